/*
 * Maps paper names to sizes and picks a default paper from the locale environment variables.
 */
#include "print/Paper.h"

#include <cctype>
#include <cstdlib>

namespace bw::print {

std::optional<std::string> paperName(std::string_view text)
{
    std::string t;
    for (char c : text)
        if (c != ' ') t += char(std::tolower(static_cast<unsigned char>(c)));
    if (t == "a4") return std::string(kPaperA4);
    if (t == "letter") return std::string(kPaperLetter);
    return std::nullopt;
}

PaperSize paperNamed(std::string_view name)
{
    return paperName(name).value_or(kPaperA4) == kPaperLetter ? PaperSize::letter() : PaperSize::a4();
}

std::string localePaper(std::string_view locale)
{
    // language_TERRITORY.codeset@modifier
    const size_t underscore = locale.find('_');
    if (underscore == std::string_view::npos) return kPaperA4;
    // The two characters after the first underscore: "en_US.UTF-8" gives "US"; "C" has no
    // underscore and gives A4.
    const std::string_view territory = locale.substr(underscore + 1, 2);
    return territory == "US" || territory == "CA" ? kPaperLetter : kPaperA4;
}

std::string localePaper()
{
    for (const char* name : {"LC_ALL", "LC_PAPER", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return localePaper(value);
    return kPaperA4;
}

} // namespace bw::print
