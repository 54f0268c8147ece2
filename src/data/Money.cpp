/*
 * Turns typed amounts into whole cents and cents back into text. parseMoney strips blanks, one
 * minus and one currency sign, then reads digits, thousands commas and at most one decimal point,
 * refusing with a sentence that quotes the text. formatMoney writes the amount with two decimals.
 */
#include "data/Money.h"

#include <cstdlib>

#include "data/Text.h"

namespace bw {

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

MoneyReading refused(std::string_view text, const std::string& why)
{
    return {std::nullopt, "\"" + std::string(text) + "\" is not an amount: " + why + "."};
}

} // namespace

MoneyReading parseMoney(std::string_view text, bool negativeAllowed)
{
    std::string s = trim(text);
    // Empty or blank text is 0 with no problem, not a refusal.
    if (s.empty()) return {0, ""};
    bool negative = false;
    if (s[0] == '-') {
        negative = true;
        s = trim(s.substr(1));
    }
    // One sign of currency before the digits: $, or £ and € as UTF-8.
    for (std::string_view sign : {"$", "\xC2\xA3", "\xE2\x82\xAC"})
        if (s.compare(0, sign.size(), sign) == 0) {
            s = trim(s.substr(sign.size()));
            break;
        }
    // The minus may stand before or after the currency sign, but only one: in "--5" the second
    // minus is left in place and refused as a non-digit.
    if (!negative && !s.empty() && s[0] == '-') {
        negative = true;
        s = trim(s.substr(1));
    }
    if (s.empty()) return refused(text, "it holds no digits");

    int64_t whole = 0;
    int64_t fraction = 0;
    int decimals = -1;  // -1: no point seen yet
    int digits = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == ',' && decimals < 0) {
            // A thousands separator stands between digits, three before the next one.
            const bool separates = i > 0 && digit(s[i - 1]) && i + 3 < s.size() && digit(s[i + 1]) &&
                                   digit(s[i + 2]) && digit(s[i + 3]) && (i + 4 == s.size() || !digit(s[i + 4]));
            if (!separates)
                return refused(text, "a comma stands where no thousands separator can");
            continue;
        }
        if (c == '.') {
            if (decimals >= 0) return refused(text, "it has more than one decimal point");
            decimals = 0;
            continue;
        }
        if (!digit(c)) return refused(text, "it may hold only digits, one decimal point and a sign of currency");
        ++digits;
        if (decimals >= 0) {
            if (++decimals > 2) return refused(text, "an amount has at most two decimals (cents)");
            fraction = fraction * 10 + (c - '0');
        } else {
            whole = whole * 10 + (c - '0');
            // Checked at each digit, so whole never exceeds kMaxCents / 100 and the multiplication
            // cannot overflow.
            if (whole > kMaxCents / 100) return refused(text, "it is more than " + formatMoney(kMaxCents));
        }
    }
    if (digits == 0) return refused(text, "it holds no digits");
    // One decimal counts as tens of cents: "12.5" gives fraction 5, then 50, so 1250 cents; "12."
    // leaves fraction 0.
    if (decimals == 1) fraction *= 10;
    const int64_t cents = whole * 100 + fraction;
    if (cents > kMaxCents) return refused(text, "it is more than " + formatMoney(kMaxCents));
    // A negative zero such as "-0" is allowed and returns 0.
    if (negative && cents != 0 && !negativeAllowed) return refused(text, "it may not be less than 0");
    return {negative ? -cents : cents, ""};
}

std::string formatMoney(int64_t cents)
{
    const bool negative = cents < 0;
    // Negating in unsigned arithmetic also handles the smallest int64. For example, -5 gives a =
    // 5, frac "05" and the result "-0.05".
    const uint64_t a = negative ? uint64_t(0) - uint64_t(cents) : uint64_t(cents);
    std::string frac = std::to_string(a % 100);
    if (frac.size() < 2) frac.insert(0, "0");
    return (negative ? "-" : "") + std::to_string(a / 100) + "." + frac;
}

} // namespace bw
