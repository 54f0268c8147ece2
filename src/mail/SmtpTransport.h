#pragma once

// Sending the program's messages through an SMTP server with libcurl (its SMTP and MIME
// support): plain, STARTTLS or TLS from the first byte, with or without a login. One
// object keeps the connection open between messages of a run.

#include <memory>
#include <string>

#include "mail/OutgoingMail.h"

namespace bw {
class IniFile;
}

namespace bw::mail {

enum class SmtpSecurity { None, StartTls, Tls };

// The server the secretary set in Club Defaults (gendefs.ini, section "SmtpServer"). The
// password is never kept there: it lives in the desktop's password store.
struct SmtpSettings {
    std::string host;
    int port = 587;
    SmtpSecurity security = SmtpSecurity::StartTls;
    std::string user;  // empty: the server takes mail without a login

    bool configured() const { return !host.empty(); }
};

inline constexpr const char* kSmtpSection = "SmtpServer";
SmtpSettings readSmtpSettings(const IniFile& file);
void writeSmtpSettings(IniFile& file, const SmtpSettings& s);
// "STARTTLS", "TLS", "None" as written in gendefs.ini and shown in the window.
const char* securityName(SmtpSecurity s);
SmtpSecurity securityNamed(const std::string& name);  // unknown: STARTTLS
// The usual port of each kind: 25, 587, 465.
int defaultPort(SmtpSecurity s);

// What became of one message.
struct SendOutcome {
    enum Kind {
        Sent,      // the server took the message
        Refused,   // the server refused this message (its words in error); others may go
        NoServer,  // no message can go now (server down, login refused, ...): stop the run
    };
    Kind kind = Sent;
    std::string error;  // for the user; the server's own reply where it gave one
};

// Where the messages of a run go: the SMTP server, or the dry run's folder.
class MailTransport {
public:
    virtual ~MailTransport() = default;
    virtual SendOutcome send(const OutgoingMail& mail) = 0;
};

// The test message of Club Defaults: from the secretary to the secretary's own address,
// saying which server it went through.
OutgoingMail Test_Message(const SmtpSettings& s, const std::string& name, const std::string& address);
// What the secretary is told of the test message: that the server took it, or why not.
std::string Test_MessageOutcome(const SendOutcome& outcome, const std::string& address);

class SmtpTransport : public MailTransport {
public:
    SmtpTransport(SmtpSettings settings, std::string password);
    ~SmtpTransport() override;
    SmtpTransport(const SmtpTransport&) = delete;
    SmtpTransport& operator=(const SmtpTransport&) = delete;

    SendOutcome send(const OutgoingMail& mail) override;

    // Seconds allowed to reach the server (tests shorten it).
    void setConnectTimeout(long seconds) { connectTimeout_ = seconds; }
    // A file of certificate authorities besides the system's (a club's own server).
    void setCaFile(std::string path) { caFile_ = std::move(path); }

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    SmtpSettings settings_;
    std::string password_;
    long connectTimeout_ = 20;
    std::string caFile_;
};

} // namespace bw::mail
