#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bw {

// Amounts of money are whole cents (int64), never floating point: a fee of 12.50 is
// 1250. Every amount typed, imported or printed goes through the two functions below,
// so that "12.5", "12.50" and "£12.50" are read alike and every printout writes 12.50.

// The largest amount the tables hold (their fields are nine digits of cents).
inline constexpr int64_t kMaxCents = 999999999;

struct MoneyReading {
    std::optional<int64_t> cents;  // the amount; nothing when the text is no amount
    std::string problem;           // why not, one sentence naming the text
};

// Reads an amount as people write one: "12", "12.5", "12.50", "1,250.00", with blanks
// around it and a currency sign before it ($, £, €); an empty text is 0. Refused, with a
// sentence saying why: letters, more than two decimals, a second point, a negative
// amount (unless negativeAllowed, for a refund), more than kMaxCents.
MoneyReading parseMoney(std::string_view text, bool negativeAllowed = false);

// "12.50", "0.00", "-5.00", "1250.00": two decimals, no thousands separators, no sign
// of currency (spreadsheets read it as a number).
std::string formatMoney(int64_t cents);

} // namespace bw
