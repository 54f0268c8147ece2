/*
 * Reads and writes the SMTP settings in the ini file, builds the test message and its outcome
 * text, and sends a message through libcurl's SMTP and MIME support. One SmtpTransport keeps a
 * single easy handle for its whole life. Each send resets that handle's options, sets them again
 * for the message, performs the transfer, and frees the per-message lists afterwards. While the
 * transfer runs, a debug callback tracks the commands sent and the server's replies in the Impl.
 * send() then uses the first error reply and the command it answered to choose Refused (only this
 * message failed) or NoServer (stop the run).
 */
#include "mail/SmtpTransport.h"

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <mutex>

#include <unistd.h>

#include "data/IniFile.h"
#include "data/Text.h"

namespace bw::mail {

SmtpSettings readSmtpSettings(const IniFile& file)
{
    SmtpSettings s;
    s.host = file.readString(kSmtpSection, "Host", "");
    // Security is read before the port because the port's default depends on it.
    s.security = securityNamed(file.readString(kSmtpSection, "Security", "STARTTLS"));
    s.port = int(file.readInteger(kSmtpSection, "Port", defaultPort(s.security)));
    // An out-of-range port falls back to the default of the security kind. For example, Port=0
    // with Security=TLS gives 465.
    if (s.port <= 0 || s.port > 65535) s.port = defaultPort(s.security);
    s.user = file.readString(kSmtpSection, "User", "");
    return s;
}

void writeSmtpSettings(IniFile& file, const SmtpSettings& s)
{
    file.writeString(kSmtpSection, "Host", s.host);
    file.writeInteger(kSmtpSection, "Port", s.port);
    file.writeString(kSmtpSection, "Security", securityName(s.security));
    file.writeString(kSmtpSection, "User", s.user);
}

OutgoingMail Test_Message(const SmtpSettings& s, const std::string& name, const std::string& address)
{
    OutgoingMail m;
    m.fromName = m.toName = name;
    m.fromAddress = m.toAddress = address;
    m.subject = "Brindlewick Manager test message";
    m.body = "This test message went through the mail server " + s.host + ", port " + std::to_string(s.port) + " (" +
             securityName(s.security) + (s.user.empty() ? std::string(", no login") : ", user " + s.user) +
             ").\nThe confirmations to the exhibitors will go the same way.\n";
    return m;
}

std::string Test_MessageOutcome(const SendOutcome& outcome, const std::string& address)
{
    if (outcome.kind == SendOutcome::Sent)
        return "The server took the test message to " + address + ": look for it in that mailbox.";
    if (outcome.kind == SendOutcome::Refused)
        return "The server refused the test message to " + address + ": " + outcome.error;
    return "The test message was not sent. " + outcome.error + ".";
}

const char* securityName(SmtpSecurity s)
{
    switch (s) {
    case SmtpSecurity::None: return "None";
    case SmtpSecurity::Tls: return "TLS";
    // StartTls leaves the switch, so it and any value outside the enum both give "STARTTLS".
    case SmtpSecurity::StartTls: break;
    }
    return "STARTTLS";
}

SmtpSecurity securityNamed(const std::string& name)
{
    // Trimmed and upper-cased before comparing, so " ssl " gives Tls. Any other text, including an
    // empty one, gives StartTls.
    const std::string n = upperAscii(trim(name));
    if (n == "NONE") return SmtpSecurity::None;
    if (n == "TLS" || n == "SSL") return SmtpSecurity::Tls;
    return SmtpSecurity::StartTls;
}

int defaultPort(SmtpSecurity s)
{
    switch (s) {
    case SmtpSecurity::None: return 25;
    case SmtpSecurity::Tls: return 465;
    case SmtpSecurity::StartTls: break;
    }
    return 587;
}

namespace {

void globalInit()
{
    static std::once_flag once;
    // curl_global_init runs once per process however many transports are made, and before any easy
    // handle is created.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A Message-ID of the sender's own domain, different for every message of every run.
std::string messageId(const std::string& from)
{
    // Microseconds, the process id and this counter together keep two messages sent in the same
    // microsecond apart. An address without '@' gets the domain "localhost".
    static std::atomic<unsigned> counter{0};
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const size_t at = from.find('@');
    const std::string domain = at == std::string::npos ? "localhost" : from.substr(at + 1);
    return "bw." + std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(now).count()) + "." +
           std::to_string(::getpid()) + "." + std::to_string(++counter) + "@" + domain;
}

} // namespace

struct SmtpTransport::Impl {
    CURL* curl = nullptr;
    // The first error reply of the server in this message (a number from 400 up) and the
    // first word of the command it answered, as libcurl's trace gives them: curl's own
    // error texts hold only the reply's number, and after an error it says QUIT, whose
    // "221 Bye" would be the last reply.
    std::string reply;    // the reply being read, its lines joined by blanks
    std::string command;  // the command sent last
    std::string failedReply, failedCommand;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    void clear()
    {
        reply.clear();
        command.clear();
        failedReply.clear();
        failedCommand.clear();
        // Only the first byte is reset, which is enough to make the buffer read as empty. send()
        // uses that to tell whether curl wrote its own text.
        errorBuffer[0] = 0;
    }

    static int trace(CURL*, curl_infotype type, char* data, size_t size, void* self)
    {
        auto* d = static_cast<Impl*>(self);
        if (type == CURLINFO_HEADER_OUT) {
            const std::string line(data, size);
            // The command is the first word of the line sent, upper-cased. For example, "RCPT
            // TO:<a@b>" gives "RCPT". A new command starts a new reply.
            d->command = upperAscii(line.substr(0, line.find_first_of(" :\r\n")));
            d->reply.clear();
        } else if (type == CURLINFO_DATA_OUT) {
            // Message bytes count as the DATA command, so the server's answer after the message
            // body is charged to DATA.
            d->command = "DATA";
            d->reply.clear();
        } else if (type == CURLINFO_HEADER_IN) {
            std::string line(data, size);
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
            if (!d->reply.empty()) d->reply += " ";
            d->reply += line;
            // "550-..." goes on; "550 ..." ends the reply.
            const bool last = line.size() < 4 || line[3] != '-';
            // Only the first 4xx or 5xx reply is kept. The later "221 Bye" to QUIT, or any other
            // later reply, cannot overwrite it.
            if (last && d->failedReply.empty() && !line.empty() && (line[0] == '4' || line[0] == '5')) {
                d->failedReply = d->reply;
                d->failedCommand = d->command;
            }
        }
        // Returning 0 is what libcurl requires of a debug callback.
        return 0;
    }
};

SmtpTransport::SmtpTransport(SmtpSettings settings, std::string password)
    : d(std::make_unique<Impl>()), settings_(std::move(settings)), password_(std::move(password))
{
    globalInit();
}

SmtpTransport::~SmtpTransport()
{
    if (d->curl) curl_easy_cleanup(d->curl);
}

SendOutcome SmtpTransport::send(const OutgoingMail& mail)
{
    const std::string where = settings_.host + ", port " + std::to_string(settings_.port);
    // A bad recipient is Refused before any connection is made, so the run can go on to the next
    // message.
    if (!Plausible_Address(mail.toAddress))
        return {SendOutcome::Refused, "\"" + mail.toAddress + "\" is not an e-mail address"};
    if (!d->curl) {
        d->curl = curl_easy_init();
        if (!d->curl) return {SendOutcome::NoServer, "The mail library could not be started"};
    }
    CURL* c = d->curl;
    // Reset clears the options set by the previous message but keeps the handle, and with it
    // libcurl's open connection for reuse.
    curl_easy_reset(c);
    const std::string scheme = settings_.security == SmtpSecurity::Tls ? "smtps://" : "smtp://";
    // The name the program greets the server with: the sender's domain, as mail programs do.
    const size_t at = mail.fromAddress.find('@');
    const std::string helo = at == std::string::npos ? "localhost" : mail.fromAddress.substr(at + 1);
    const std::string url = scheme + settings_.host + ":" + std::to_string(settings_.port) + "/" + helo;
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, connectTimeout_);
    // A server that stops answering mid-message ends the message after a minute.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, d->errorBuffer);
    // Verbose is needed for libcurl to call the debug function that fills reply and command.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &Impl::trace);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, d.get());
    // CURLUSESSL_ALL makes the transfer fail with CURLE_USE_SSL_FAILED when the server offers no
    // STARTTLS, instead of going on in plain text.
    if (settings_.security == SmtpSecurity::StartTls) curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    if (!caFile_.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, caFile_.c_str());
    // With no user set, no login is attempted and the password is ignored.
    if (!settings_.user.empty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, settings_.user.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password_.c_str());
    }
    const std::string from = "<" + mail.fromAddress + ">";
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
    curl_slist* rcpt = curl_slist_append(nullptr, ("<" + mail.toAddress + ">").c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);

    curl_slist* headers = nullptr;
    // The Date header is taken when the message is sent. The header is built here because Eml_Text
    // is not used on this path.
    for (const std::string& h : {"From: " + Header_Address(mail.fromName, mail.fromAddress),
                                 "To: " + Header_Address(mail.toName, mail.toAddress),
                                 "Subject: " + Header_Text(mail.subject), "Date: " + Header_Date(std::time(nullptr)),
                                 "Message-ID: <" + messageId(mail.fromAddress) + ">"})
        headers = curl_slist_append(headers, h.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);

    curl_mime* mime = curl_mime_init(c);
    // Lines end in CR LF on the wire; libcurl's quoted-printable keeps only those as breaks.
    std::string body;
    // The extra fortieth is a guess at the room the added CRs need. For example, 4000 bytes
    // reserve 4100.
    body.reserve(mail.body.size() + mail.body.size() / 40);
    for (size_t i = 0; i < mail.body.size(); ++i) {
        // A lone LF becomes CR LF, and an existing CR LF is left as it is. For example, "a\nb"
        // gives "a\r\nb".
        if (mail.body[i] == '\n' && (i == 0 || mail.body[i - 1] != '\r')) body += '\r';
        body += mail.body[i];
    }
    curl_mimepart* text = curl_mime_addpart(mime);
    curl_mime_data(text, body.data(), body.size());
    curl_mime_type(text, "text/plain; charset=UTF-8");
    curl_mime_encoder(text, "quoted-printable");
    for (const MailAttachment& a : mail.attachments) {
        curl_mimepart* part = curl_mime_addpart(mime);
        curl_mime_data(part, a.bytes.data(), a.bytes.size());
        curl_mime_type(part, a.mimeType.c_str());
        curl_mime_filename(part, a.fileName.c_str());
        curl_mime_encoder(part, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime);

    d->clear();
    const CURLcode result = curl_easy_perform(c);

    // The MIME tree and both lists are freed only after perform, because libcurl reads them during
    // the transfer.
    curl_mime_free(mime);
    curl_slist_free_all(headers);
    curl_slist_free_all(rcpt);

    if (result == CURLE_OK) return {SendOutcome::Sent, ""};
    // curl's own detail text is preferred, and the generic text for the code is used when the
    // buffer stayed empty.
    const std::string curlText = d->errorBuffer[0] ? d->errorBuffer : curl_easy_strerror(result);
    const std::string& reply = d->failedReply;
    const std::string& command = d->failedCommand;
    switch (result) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return {SendOutcome::NoServer, "The mail server's name \"" + settings_.host + "\" cannot be used: " + curlText};
    case CURLE_COULDNT_RESOLVE_HOST:
        return {SendOutcome::NoServer, "The mail server " + settings_.host + " is not known (" + curlText + ")"};
    case CURLE_LOGIN_DENIED:
        // The server's failing reply is preferred over curl's text where one was kept.
        return {SendOutcome::NoServer, "The mail server " + where + " did not accept the user name \"" +
                                           settings_.user + "\" and its password: " + (reply.empty() ? curlText : reply)};
    case CURLE_USE_SSL_FAILED:
        return {SendOutcome::NoServer, "The mail server " + where + " offers no encryption (STARTTLS): " +
                                           (reply.empty() ? curlText : reply)};
    default: break;
    }
    if (reply.empty()) {
        // No word from the server: it could not be reached, or went silent.
        if (result == CURLE_COULDNT_CONNECT || result == CURLE_OPERATION_TIMEDOUT)
            return {SendOutcome::NoServer, "The mail server " + where + " cannot be reached: " + curlText};
        return {SendOutcome::NoServer, "The mail server " + where + " failed: " + curlText};
    }
    // A refusal of this message's own recipient or text: the next message may go. A
    // refused sender refuses every message, and a server that closes (421) takes none.
    const bool closing = reply.rfind("421", 0) == 0;
    // For example, "550 5.1.1 No such user" answering RCPT gives Refused, while the same reply
    // answering MAIL gives NoServer.
    if (!closing && (command == "RCPT" || command == "DATA")) return {SendOutcome::Refused, reply};
    if (!closing && command == "MAIL")
        return {SendOutcome::NoServer, "The mail server " + where + " refused the sender " + mail.fromAddress + ": " + reply};
    return {SendOutcome::NoServer, "The mail server " + where + " failed: " + reply};
}

} // namespace bw::mail
