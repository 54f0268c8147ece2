#pragma once

// The mail server's password, kept by the desktop's password store (the Secret Service:
// GNOME Keyring, KWallet, KeePassXC ...) through libsecret, under the server's name and
// the user name. It is never written into gendefs.ini. Where no store runs (a machine
// without a desktop session, a CI run) the environment variable BRINDLEWICK_SMTP_PASSWORD
// can give it for one run.

#include <string>

namespace bw::mail {

inline constexpr const char* kPasswordVariable = "BRINDLEWICK_SMTP_PASSWORD";

struct PasswordLookup {
    enum Result { Found, Missing, NoStore };
    Result result = Missing;
    std::string password;
    std::string error;  // NoStore: the store's own reason
};

// The password kept for the server and user; else the one remembered for this run; else
// the environment variable when it is set.
PasswordLookup lookupSmtpPassword(const std::string& host, const std::string& user);

// Keeps (replaces) or forgets the password; false with the message for the user when
// the store cannot be reached.
bool storeSmtpPassword(const std::string& host, const std::string& user, const std::string& password,
                       std::string& error);
bool clearSmtpPassword(const std::string& host, const std::string& user, std::string& error);

// Remembers a password for as long as the program runs, never on disk: what the
// secretary typed when the store could not keep it. Looked up after the store.
void rememberSmtpPassword(const std::string& host, const std::string& user, const std::string& password);

// The messages for a store that does not run, for reading and for keeping a password.
std::string noStoreToRead(const std::string& reason);
std::string noStoreToKeep(const std::string& reason);

} // namespace bw::mail
