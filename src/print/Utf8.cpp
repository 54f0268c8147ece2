/*
 * Converts between UTF-8 bytes, code points and Windows-1252 bytes, and derives capitalised and
 * accent-folded forms. utf8Upper and utf8FoldAccents decode with utf8Decode, work on code points
 * and encode again through utf8Append. validUtf8 checks strictly, while utf8Decode never fails and
 * puts U+FFFD for each bad sequence.
 */
#include "print/Utf8.h"

namespace bw::print {

namespace {

// Bytes 0x80..0x9F of Windows-1252; 0 marks the five bytes without a character.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

bool validUtf8(std::string_view s)
{
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        char32_t cp;
        // Leads 0xC0 and 0xC1 are refused because they could only encode values below 0x80. For C3
        // A9, cp starts at 0x03 and becomes (0x03 << 6) | 0x29 = 0xE9.
        if (c >= 0xC2 && c <= 0xDF) extra = 1, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF) extra = 2, cp = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4) extra = 3, cp = c & 0x07;
        else return false;
        // The last continuation byte sits at i + extra, so a sequence cut off by the end of the
        // text is rejected.
        if (i + extra >= s.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (t & 0x3F);
        }
        // Rejects overlong three- and four-byte forms, values an F4 lead can reach beyond
        // U+10FFFF, and UTF-16 surrogates.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += size_t(extra) + 1;
    }
    return true;
}

std::u32string utf8Decode(const std::string& s)
{
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = s[i];
        int extra;
        char32_t cp;
        if (c < 0x80) { out.push_back(c); ++i; continue; }
        // The lead's top bits give the count of continuation bytes; a lone continuation byte or
        // 0xF8..0xFF matches none and becomes U+FFFD.
        if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
        else { out.push_back(0xFFFD); ++i; continue; }
        bool ok = i + extra < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char t = s[i + k];
            if ((t & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (t & 0x3F);
        }
        // Only the lead byte is consumed on failure, so the bytes after it are decoded afresh and
        // each may give its own U+FFFD.
        if (!ok) { out.push_back(0xFFFD); ++i; continue; }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

void utf8Append(std::string& out, char32_t cp)
{
    // Picks the shortest form by range: U+00E9 gives 0xC0 | 0x03 = 0xC3, then 0x80 | 0x29 = 0xA9.
    if (cp < 0x80) out += static_cast<char>(cp);
    else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string utf8Encode(const std::u32string& s)
{
    std::string out;
    out.reserve(s.size());
    for (char32_t cp : s) utf8Append(out, cp);
    return out;
}

int utf8Length(const std::string& s)
{
    int n = 0;
    // Counts each byte that is not a continuation byte (10xxxxxx), so each ASCII or lead byte is
    // one character.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string utf8Upper(const std::string& s)
{
    std::u32string t = utf8Decode(s);
    for (char32_t& c : t) {
        // Small letters of ASCII and Latin-1 stand 0x20 above their capitals; 0xF7 in that run is
        // not a letter and is left alone.
        if (c >= U'a' && c <= U'z') c -= 0x20;
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) c -= 0x20;
        else if (c == 0xFF) c = 0x178;
        // Latin Extended-A pairs capital and small letter as even and odd code points, with
        // the run from U+0139 to U+0148 and from U+0179 to U+017E the other way round.
        else if (c >= 0x100 && c <= 0x137 && (c & 1) && c != 0x131) c -= 1;
        else if (((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) && !(c & 1)) c -= 1;
        else if (c >= 0x14A && c <= 0x177 && (c & 1)) c -= 1;
    }
    return utf8Encode(t);
}

std::string utf8FoldAccents(const std::string& s)
{
    // The base letters of U+00C0 to U+00FF and of Latin Extended-A (U+0100 to U+017F);
    // '*' marks a character that is no letter with an accent (×, ÷) or folds to two
    // letters (below).
    static const char kLatin1[] = "AAAAAA*CEEEEIIIIDNOOOOO*OUUUUY**aaaaaa*ceeeeiiiidnooooo*ouuuuy*y";
    static const char kExtendedA[] = "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi**JjKkkLlLlLlLlLlNnNnNnnNnOoOoOo**"
                                     "RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
    std::string out;
    out.reserve(s.size());
    for (char32_t c : utf8Decode(s)) {
        char base = 0;
        // Both tables are indexed by offset from the start of their range, so U+00C0 takes the
        // first letter of kLatin1.
        if (c >= 0xC0 && c <= 0xFF) base = kLatin1[c - 0xC0];
        else if (c >= 0x100 && c <= 0x17F) base = kExtendedA[c - 0x100];
        // A '*' entry falls through to the switch; a marked character that the switch does not
        // list is appended unchanged.
        if (base && base != '*') {
            out += base;
            continue;
        }
        switch (c) {
        case 0xC6: out += "AE"; break;
        case 0xE6: out += "ae"; break;
        case 0xDE: out += "TH"; break;
        case 0xFE: out += "th"; break;
        case 0xDF: out += "ss"; break;
        case 0x132: out += "IJ"; break;
        case 0x133: out += "ij"; break;
        case 0x152: out += "OE"; break;
        case 0x153: out += "oe"; break;
        default: utf8Append(out, c);
        }
    }
    return out;
}

std::optional<unsigned char> toCp1252(char32_t cp)
{
    // Here the Windows-1252 byte equals the code point; only 0x80..0x9F need the table.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] && kCp1252High[i] == cp) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

char32_t fromCp1252(unsigned char b)
{
    if (b >= 0x80 && b < 0xA0) {
        char16_t c = kCp1252High[b - 0x80];
        return c ? c : 0xFFFD;
    }
    return b;
}

} // namespace bw::print
