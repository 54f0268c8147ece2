#pragma once

// A message the program sends itself (confirmations, the test message of Club Defaults):
// one recipient, a plain-text body and attachments. The SMTP transport hands it to
// libcurl; the dry run writes it as an .eml file with Eml_Text.

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace bw::mail {

struct MailAttachment {
    std::string fileName;  // as the recipient sees it, "confirmation.pdf"
    std::string mimeType;  // "application/pdf"
    std::string bytes;
};

struct OutgoingMail {
    std::string fromName, fromAddress;  // the secretary
    std::string toName, toAddress;      // the exhibitor
    std::string subject;
    std::string body;  // UTF-8, lines ended by '\n'
    std::vector<MailAttachment> attachments;
};

// The header value of a text that may hold any UTF-8: as it is when plain ASCII without
// control characters, otherwise as RFC 2047 encoded words ("=?UTF-8?B?...?="), each whole
// characters. Line breaks never reach a header.
std::string Header_Text(std::string_view utf8);
// "Name" <address>, or <address> alone without a name; the name encoded as above.
std::string Header_Address(std::string_view name, std::string_view address);
// RFC 5322 date of a moment in local time: "Sun, 13 Dec 2026 12:42:54 +0000".
std::string Header_Date(std::time_t when);
// True for an address a server can be given: one @ with text on both sides, no blanks,
// no control characters, no angle brackets or commas (a line of several addresses).
bool Plausible_Address(std::string_view address);

// Base64 in lines of 76 characters ended by CR LF.
std::string Base64_Lines(std::string_view bytes);

// The whole message as it goes over the wire (CR LF line ends): headers (From, To,
// Subject, Date, Message-ID, MIME-Version), then a multipart/mixed body with the text
// (UTF-8, quoted-printable) and each attachment (base64). With no attachment the text
// is the body itself.
std::string Eml_Text(const OutgoingMail& mail, std::time_t when, std::string_view messageId);

} // namespace bw::mail
