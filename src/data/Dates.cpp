/*
 * Turns dates stored as YYYYMMDD into text for display: a long form with English month names, a
 * short form with points, and a form with slashes. Each is ordered American or British, chosen by
 * the first letter of a setting after trimming and upper-casing.
 */
#include "data/Dates.h"

#include "data/Text.h"

namespace bw {

namespace {

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

// Reads the digits at [pos, pos+len) of a stored date; -1 when they are not all digits.
int digitsAt(std::string_view d, size_t pos, size_t len)
{
    // A date too short to hold the field reads as unreadable, so Long_Date returns blanks.
    if (d.size() < pos + len) return -1;
    int v = 0;
    for (size_t i = pos; i < pos + len; ++i) {
        if (d[i] < '0' || d[i] > '9') return -1;
        v = v * 10 + (d[i] - '0');
    }
    return v;
}

char firstLetter(std::string_view s)
{
    // " british" and "b" both give 'B'; an empty or blank setting gives NUL, which reads as
    // American.
    std::string t = upperAscii(trim(s));
    return t.empty() ? '\0' : t[0];
}

std::string at(std::string_view d, size_t pos, size_t len)
{
    return pos < d.size() ? std::string(d.substr(pos, len)) : std::string();
}

} // namespace

DateFormat dateFormatFrom(std::string_view setting)
{
    return firstLetter(setting) == 'B' ? DateFormat::British : DateFormat::American;
}

std::string Long_Date(std::string_view d, DateFormat format)
{
    int year = digitsAt(d, 0, 4), month = digitsAt(d, 4, 2), day = digitsAt(d, 6, 2);
    // Any field that fails to read gives blanks at least 8 wide; an empty date gives 8 blanks.
    if (year < 0 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::string(d.size() < 8 ? 8 : d.size(), ' ');
    std::string y = std::to_string(year);
    while (y.size() < 4) y.insert(0, 1, '0');
    if (format == DateFormat::British)
        return std::to_string(day) + " " + kMonths[month - 1] + " " + y;
    return std::string(kMonths[month - 1]) + " " + std::to_string(day) + ", " + y;
}

std::string Short_Date(std::string_view d, std::string_view setting)
{
    std::string yy = at(d, 2, 2), mm = at(d, 4, 2), dd = at(d, 6, 2);
    switch (firstLetter(setting)) {
    case 'A':
    // For example, 20261209 gives 12.09.26 here and 09.12.26 for British.
    case 'U': return mm + "." + dd + "." + yy;
    case 'B': return dd + "." + mm + "." + yy;
    default: return "";
    }
}

std::string shownDate(std::string_view s, DateFormat format)
{
    // Only the first eight characters are used; a short or all-blank date shows nothing.
    if (s.size() < 8 || trim(s).empty()) return "";
    const std::string y(s.substr(0, 4)), m(s.substr(4, 2)), d(s.substr(6, 2));
    return format == DateFormat::British ? d + "/" + m + "/" + y : m + "/" + d + "/" + y;
}

} // namespace bw
