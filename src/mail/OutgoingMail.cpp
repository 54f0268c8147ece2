#include "mail/OutgoingMail.h"

#include <cstdio>

namespace bw::mail {

namespace {

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64(std::string_view bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 | (unsigned char)bytes[i + 2];
        out += kBase64[v >> 18];
        out += kBase64[(v >> 12) & 63];
        out += kBase64[(v >> 6) & 63];
        out += kBase64[v & 63];
    }
    if (i < bytes.size()) {
        unsigned v = (unsigned char)bytes[i] << 16;
        if (i + 1 < bytes.size()) v |= (unsigned char)bytes[i + 1] << 8;
        out += kBase64[v >> 18];
        out += kBase64[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kBase64[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

bool plainHeaderText(std::string_view s)
{
    for (unsigned char c : s)
        if (c < 0x20 || c >= 0x7f) return false;
    // A text that looks like an encoded word would be decoded by the reader.
    return s.find("=?") == std::string_view::npos;
}

// The length of the UTF-8 character starting at s[i] (1 for a stray byte).
size_t charLength(std::string_view s, size_t i)
{
    const unsigned char c = s[i];
    size_t n = c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (i + n > s.size()) n = 1;
    return n;
}

// Quoted-printable (RFC 2045) of a text whose lines end in '\n': CR LF line ends, lines
// no longer than 76 characters with soft breaks, blanks before a line end encoded.
std::string quotedPrintable(std::string_view text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    size_t column = 0;
    auto put = [&](std::string_view piece) {
        if (column + piece.size() > 75) {
            out += "=\r\n";
            column = 0;
        }
        out += piece;
        column += piece.size();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (c == '\n') {
            out += "\r\n";
            column = 0;
            continue;
        }
        const bool lineEnd = i + 1 == text.size() || text[i + 1] == '\n' || text[i + 1] == '\r';
        const bool literal = (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !lineEnd);
        // A line starting "From " or "." is changed by some servers: encode its first character.
        const bool lineStart = column == 0 && (c == '.' || (c == 'F' && text.substr(i, 5) == "From "));
        if (literal && !lineStart) {
            put(std::string_view(text.data() + i, 1));
        } else {
            const char enc[3] = {'=', hex[c >> 4], hex[c & 15]};
            put(std::string_view(enc, 3));
        }
    }
    if (!out.empty() && out.substr(out.size() - 2) != "\r\n") out += "\r\n";
    return out;
}

} // namespace

std::string Header_Text(std::string_view utf8)
{
    if (plainHeaderText(utf8)) return std::string(utf8);
    // Encoded words of at most 45 bytes each (60 base64 characters), never splitting a
    // character; control characters become blanks.
    std::string out;
    std::string chunk;
    auto flush = [&] {
        if (chunk.empty()) return;
        if (!out.empty()) out += "\r\n ";
        out += "=?UTF-8?B?" + base64(chunk) + "?=";
        chunk.clear();
    };
    for (size_t i = 0; i < utf8.size();) {
        const size_t n = charLength(utf8, i);
        std::string ch(utf8.substr(i, n));
        if (n == 1 && (unsigned char)ch[0] < 0x20) ch = " ";
        if (chunk.size() + ch.size() > 45) flush();
        chunk += ch;
        i += n;
    }
    flush();
    return out;
}

std::string Header_Address(std::string_view name, std::string_view address)
{
    if (name.empty()) return "<" + std::string(address) + ">";
    std::string shown;
    if (plainHeaderText(name)) {
        shown = "\"";
        for (char c : name) {
            if (c == '"' || c == '\\') shown += '\\';
            shown += c;
        }
        shown += "\"";
    } else {
        shown = Header_Text(name);
    }
    return shown + " <" + std::string(address) + ">";
}

std::string Header_Date(std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S %z", &local);
    return text;
}

bool Plausible_Address(std::string_view address)
{
    const size_t at = address.find('@');
    if (at == std::string_view::npos || at == 0 || at + 1 >= address.size()) return false;
    if (address.find('@', at + 1) != std::string_view::npos) return false;
    for (unsigned char c : address)
        if (c <= ' ' || c == 0x7f || c == '<' || c == '>' || c == ',' || c == ';' || c == '"' || c == '(' ||
            c == ')')
            return false;
    return true;
}

std::string Base64_Lines(std::string_view bytes)
{
    const std::string all = base64(bytes);
    std::string out;
    out.reserve(all.size() + all.size() / 76 * 2 + 2);
    for (size_t i = 0; i < all.size(); i += 76) {
        out.append(all, i, 76);
        out += "\r\n";
    }
    return out;
}

std::string Eml_Text(const OutgoingMail& mail, std::time_t when, std::string_view messageId)
{
    std::string out;
    out += "From: " + Header_Address(mail.fromName, mail.fromAddress) + "\r\n";
    out += "To: " + Header_Address(mail.toName, mail.toAddress) + "\r\n";
    out += "Subject: " + Header_Text(mail.subject) + "\r\n";
    out += "Date: " + Header_Date(when) + "\r\n";
    out += "Message-ID: <" + std::string(messageId) + ">\r\n";
    out += "MIME-Version: 1.0\r\n";
    const std::string textHeaders =
        "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: quoted-printable\r\n";
    if (mail.attachments.empty()) {
        out += textHeaders + "\r\n" + quotedPrintable(mail.body);
        return out;
    }
    // The boundary cannot occur in the parts: quoted-printable and base64 never hold "=_".
    const std::string boundary = "=_brindlewick_" + std::string(messageId.substr(0, messageId.find('@')));
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    // The line break before a boundary belongs to the boundary: each part ends with one of
    // its own, so that the text keeps its last line break.
    out += "--" + boundary + "\r\n" + textHeaders + "\r\n" + quotedPrintable(mail.body);
    for (const MailAttachment& a : mail.attachments) {
        out += "\r\n--" + boundary + "\r\n";
        out += "Content-Type: " + a.mimeType + "; name=\"" + a.fileName + "\"\r\n";
        out += "Content-Disposition: attachment; filename=\"" + a.fileName + "\"\r\n";
        out += "Content-Transfer-Encoding: base64\r\n\r\n";
        out += Base64_Lines(a.bytes);
    }
    out += "\r\n--" + boundary + "--\r\n";
    return out;
}

} // namespace bw::mail
