#pragma once

// The paper every printout is laid out on: one setting (General Preferences, and
// `--paper` on the command line), A4 or Letter. Without a setting it follows the
// locale: Letter where the territory is the US or Canada, A4 everywhere else.

#include "print/Canvas.h"

#include <optional>
#include <string>
#include <string_view>

namespace bw::print {

inline constexpr const char* kPaperA4 = "A4";
inline constexpr const char* kPaperLetter = "Letter";

// "A4" or "Letter" in any letter case; nothing for any other text.
std::optional<std::string> paperName(std::string_view text);
// The paper of a name paperName accepts (A4 for anything else).
PaperSize paperNamed(std::string_view name);
// The paper the locale suggests: the first of LC_ALL, LC_PAPER and LANG that is set
// decides ("en_US.UTF-8", "fr_CA" give Letter).
std::string localePaper();
std::string localePaper(std::string_view localeName);

} // namespace bw::print
