#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace xbase {

// The code page of the text in a table. The language-driver byte of the .dbf header
// (byte 29) names it, so that other readers pick the same one. The program writes its
// own tables in CP850, CP437 or CP1252; the others are read from tables other programs
// wrote. The last four (Japanese, Chinese and Korean) hold characters of two bytes.
enum class CodePage {
    CP850, CP437, CP1252,
    CP852, CP857, CP860, CP861, CP863, CP865, CP866,
    CP737, CP874, CP1250, CP1251, CP1253, CP1254, CP1255, CP1256, CP1257,
    CP932, CP936, CP949, CP950,
};

// True for the code pages with characters of two bytes: text in them is converted
// whole, a field's width is in bytes, and upper() leaves their characters alone.
bool isMultiByte(CodePage cp);

uint8_t languageDriverByte(CodePage cp);                 // 0x02, 0x01, 0x03, ...
// The code page a language-driver byte names; false in known (and CP850 in cp) when the
// byte names none the engine knows, 0 included, which is how such tables are read.
CodePage codePageFromLanguageDriver(uint8_t byte, bool* known = nullptr);
// dBase 7 names its language driver in the header instead ("DBWINWE0", "DB437US0", ...).
CodePage codePageFromDriverName(std::string_view name, bool* known = nullptr);
const char* codePageName(CodePage cp);                   // "CP850", "CP1251", ...

// Conversions at the engine's edge. toUtf8 never fails (every byte has a character).
// fromUtf8 transliterates a character the code page cannot hold (e.g. "€" -> "EUR") and
// writes "?" for one that has no transliteration; it never stores invalid bytes.
std::string toUtf8(std::string_view oem, CodePage cp);
std::string fromUtf8(std::string_view utf8, CodePage cp);

// Number of characters (not bytes) of a UTF-8 text.
size_t utf8Length(std::string_view utf8);

// upper() of dBase key expressions, byte by byte in the code page: a-z to capitals, and
// every small letter >= 0x80 to the code page's own capital of it where the code page
// holds one (CP850 has all of Latin-1; CP437 lacks some, e.g. a-grave stays). The
// table has 256 entries.
const unsigned char* upperTable(CodePage cp);

} // namespace xbase
