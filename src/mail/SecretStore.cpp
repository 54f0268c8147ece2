/*
 * Looks up, keeps and forgets the mail server's password in the desktop's Secret Service through
 * libsecret, under a fixed schema whose two attributes are the server name and the user. A lookup
 * tries the store first, then a process-wide map of passwords typed during this run, then the
 * environment variable. The map is guarded by a mutex, so lookups and remembering may run on
 * different threads. Store and clear report a failure with the text from noStoreToKeep, which
 * wraps the store's own reason.
 */
#include "mail/SecretStore.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>

namespace bw::mail {

namespace {

// Built once as a function-local static. Lookup, store and clear all pass the same "server" and
// "user" attributes, so an item that was stored is found and cleared again by that pair. The
// nullptr entry ends the attribute list.
const SecretSchema* schema()
{
    static const SecretSchema s = {"org.brindlewick.SmtpServer",
                                   SECRET_SCHEMA_NONE,
                                   {{"server", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                    {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                    {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                   0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &s;
}

// Returns the error's message and frees the GError, so callers must not use it afterwards. A null
// error, or one without a message, gives a fixed text instead.
std::string take(GError* error)
{
    std::string text = error && error->message ? error->message : "the password store did not answer";
    if (error) g_error_free(error);
    return text;
}

std::mutex rememberedMutex;
// Keyed by the (host, user) pair. Callers lock rememberedMutex before touching it.
std::map<std::pair<std::string, std::string>, std::string>& remembered()
{
    static std::map<std::pair<std::string, std::string>, std::string> passwords;
    return passwords;
}

} // namespace

void rememberSmtpPassword(const std::string& host, const std::string& user, const std::string& password)
{
    std::lock_guard lock(rememberedMutex);
    // An empty password removes the pair, so a later lookup falls through to the environment
    // variable.
    if (password.empty()) remembered().erase({host, user});
    else remembered()[{host, user}] = password;
}

PasswordLookup lookupSmtpPassword(const std::string& host, const std::string& user)
{
    PasswordLookup r;
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(schema(), nullptr, &error, "server", host.c_str(), "user",
                                               user.c_str(), nullptr);
    // A store that fails is not the end of the lookup. The remembered map and the environment are
    // still tried, and a Found from either replaces NoStore while the store's error text stays in
    // r.error.
    if (error) {
        r.result = PasswordLookup::NoStore;
        r.error = take(error);
    } else if (found) {
        r.result = PasswordLookup::Found;
        // The password is copied into r.password before libsecret's buffer is freed.
        r.password = found;
        secret_password_free(found);
        return r;
    }
    {
        std::lock_guard lock(rememberedMutex);
        if (const auto it = remembered().find({host, user}); it != remembered().end()) {
            r.result = PasswordLookup::Found;
            r.password = it->second;
            return r;
        }
    }
    // An empty variable counts as unset, so the result stays Missing or NoStore.
    if (const char* given = std::getenv(kPasswordVariable); given && *given) {
        r.result = PasswordLookup::Found;
        r.password = given;
    }
    return r;
}

bool storeSmtpPassword(const std::string& host, const std::string& user, const std::string& password,
                       std::string& error)
{
    GError* e = nullptr;
    const std::string label = "Brindlewick Manager mail server " + user + "@" + host;
    const bool ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), password.c_str(),
                                               nullptr, &e, "server", host.c_str(), "user", user.c_str(), nullptr);
    // Either a false result or a set GError counts as failure. take() copes with a null GError.
    if (!ok || e) {
        error = noStoreToKeep(take(e));
        return false;
    }
    return true;
}

bool clearSmtpPassword(const std::string& host, const std::string& user, std::string& error)
{
    GError* e = nullptr;
    // Only the GError is checked, so clearing a pair that was never stored succeeds.
    secret_password_clear_sync(schema(), nullptr, &e, "server", host.c_str(), "user", user.c_str(), nullptr);
    if (e) {
        error = noStoreToKeep(take(e));
        return false;
    }
    return true;
}

std::string noStoreToRead(const std::string& reason)
{
    return "The desktop's password store is not running, so the mail server's password cannot be read (" +
           reason + "). Log in to a desktop session that has one (GNOME Keyring, KWallet), or give the "
           "password for this run in the environment variable " + std::string(kPasswordVariable) + ".";
}

std::string noStoreToKeep(const std::string& reason)
{
    return "The desktop's password store is not running, so the password cannot be kept (" + reason +
           "). The program never writes it into gendefs.ini: enter it again once the store runs, or give it "
           "in the environment variable " + std::string(kPasswordVariable) + ".";
}

} // namespace bw::mail
