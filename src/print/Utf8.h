#pragma once

// UTF-8 and Windows-1252 conversions used by the RTF writer and reader, and the length
// in characters that text layouts wrap by.

#include <optional>
#include <string>
#include <string_view>

namespace bw::print {

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool validUtf8(std::string_view s);
// Decodes UTF-8; a malformed byte becomes U+FFFD.
std::u32string utf8Decode(const std::string& s);
void utf8Append(std::string& out, char32_t cp);
std::string utf8Encode(const std::u32string& s);
// Number of characters (code points) in a UTF-8 string.
int utf8Length(const std::string& s);

// Letters in capitals, also the accented letters of Western and Central European names
// (é -> É, ø -> Ø, ł -> Ł, ÿ -> Ÿ); ß and other characters stay as they are.
std::string utf8Upper(const std::string& s);

// Latin letters with accents as their base letters, in the same case (É -> E, ø -> o,
// ł -> l), and Æ, Œ, Ĳ, Þ, ß as two letters (AE, OE, IJ, TH, ss): names compared or filed
// the way an English index files them. Other characters stay as they are.
std::string utf8FoldAccents(const std::string& s);

// The Windows-1252 byte of a character, when it has one.
std::optional<unsigned char> toCp1252(char32_t cp);
// The character of a Windows-1252 byte (bytes without a character map to U+FFFD).
char32_t fromCp1252(unsigned char b);

} // namespace bw::print
