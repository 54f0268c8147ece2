/*
 * Reads and writes the raw bytes of dBase fields without using the process locale. Numbers,
 * logicals and fixed-width dates are parsed from text, and dates convert to Julian day numbers and
 * back. Numbers, currency and date-times are formatted as text. dateKey chains parseDate and
 * julianDayNumber and falls back on kBlankDateKey. formatNumber hands whole numbers under 1e15 to
 * formatInteger. No function keeps state.
 */
#include "xbase/FieldValue.h"

#include "xbase/Mdx.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace xbase::fieldvalue {

double parseNumber(std::string_view raw)
{
    size_t i = 0;
    while (i < raw.size() && raw[i] == ' ') ++i;
    bool negative = false;
    if (i < raw.size() && (raw[i] == '-' || raw[i] == '+')) {
        negative = raw[i] == '-';
        ++i;
    }
    // Digits accumulate left to right and fraction digits are scaled by falling powers of ten: "
    // -12.5" skips the blank, takes the sign, builds 12, then adds 0.5 to give -12.5.
    double value = 0;
    while (i < raw.size() && raw[i] >= '0' && raw[i] <= '9')
        value = value * 10 + (raw[i++] - '0');
    if (i < raw.size() && raw[i] == '.') {
        ++i;
        double scale = 0.1;
        while (i < raw.size() && raw[i] >= '0' && raw[i] <= '9') {
            value += (raw[i++] - '0') * scale;
            scale /= 10;
        }
    }
    return negative ? -value : value;
}

Logical parseLogical(char raw)
{
    switch (raw) {
    case 'T': case 't': case 'Y': case 'y': return Logical::True;
    case 'F': case 'f': case 'N': case 'n': return Logical::False;
    default: return Logical::Unset;
    }
}

bool parseDate(std::string_view raw, int& year, int& month, int& day)
{
    // A field of the wrong width is treated as the empty date, like all blanks, which fail the
    // digit test below.
    if (raw.size() != 8) return false;
    int v[8];
    for (int i = 0; i < 8; ++i) {
        if (raw[i] < '0' || raw[i] > '9') return false;
        v[i] = raw[i] - '0';
    }
    year = v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3];
    month = v[4] * 10 + v[5];
    day = v[6] * 10 + v[7];
    // February allows 29 here and the leap test below rejects it in common years: 1900-02-29 fails
    // because 1900 is divisible by 100 but not by 400. Year 0 rejects an all-zero field.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year == 0 || month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return !(month == 2 && day == 29 && !leap);
}

double julianDayNumber(int year, int month, int day)
{
    // The usual integer form for the proleptic Gregorian calendar.
    long a = (14 - month) / 12;
    // Worked example: 2000-01-01 gives a=1, y=6799, m=10, and the sum comes to 2451545.
    long y = year + 4800 - a;
    long m = month + 12 * a - 3;
    return double(day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045);
}

void civilFromJulianDay(long jdn, int& year, int& month, int& day)
{
    // The usual integer inverse for the proleptic Gregorian calendar.
    long a = jdn + 32044;
    long b = (4 * a + 3) / 146097;
    long c = a - 146097 * b / 4;
    long d = (4 * c + 3) / 1461;
    long e = c - 1461 * d / 4;
    long m = (5 * e + 2) / 153;
    day = int(e - (153 * m + 2) / 5 + 1);
    month = int(m + 3 - 12 * (m / 10));
    year = int(100 * b + d - 4800 + m / 10);
}

std::string formatDateTime(long julianDay, long milliseconds)
{
    // Day numbers outside years 1..9999 are not dates any program writes.
    if (julianDay < 1721426 || julianDay > 5373484) return {};
    // A time of day outside one day is shown as midnight rather than rejecting the date.
    if (milliseconds < 0 || milliseconds >= 86400000L) milliseconds = 0;
    int y, m, d;
    civilFromJulianDay(julianDay, y, m, d);
    long seconds = milliseconds / 1000;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02ld:%02ld:%02ld", y, m, d, seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return buf;
}

std::string formatDouble(double value)
{
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return res.ec == std::errc() ? std::string(buf, res.ptr) : std::string();
}

std::string formatCurrency(int64_t tenThousandths)
{
    bool negative = tenThousandths < 0;
    // Negating in unsigned arithmetic keeps the most negative value from overflowing.
    uint64_t v = negative ? 0 - uint64_t(tenThousandths) : uint64_t(tenThousandths);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%s%llu.%04llu", negative ? "-" : "", (unsigned long long)(v / 10000),
                  (unsigned long long)(v % 10000));
    return buf;
}

double dateKey(std::string_view raw)
{
    int y, m, d;
    if (!parseDate(raw, y, m, d)) return kBlankDateKey;
    return julianDayNumber(y, m, d);
}

bool formatInteger(long value, int width, char* out)
{
    char buf[24];
    bool negative = value < 0;
    unsigned long v = negative ? 0UL - (unsigned long)value : (unsigned long)value;
    int n = 0;
    do {
        buf[n++] = char('0' + v % 10);
        v /= 10;
    } while (v);
    if (negative) buf[n++] = '-';
    // The count includes the minus sign: -42 in width 2 needs 3 characters, so it returns false
    // before anything is written.
    if (n > width) return false;
    std::memset(out, ' ', width - n);
    // The digits were gathered lowest first, so they are placed from the right end backwards.
    for (int i = 0; i < n; ++i) out[width - 1 - i] = buf[i];
    return true;
}

bool formatNumber(double value, int width, int decimals, char* out)
{
    if (decimals == 0 && std::fabs(value) < 1e15) // the common case, without floating-point text
        return formatInteger(long(std::round(value)), width, out);
    if (!std::isfinite(value)) return false;
    // Decimals are dropped one at a time until the text fits: 123.456 with 2 decimals in width 5
    // fails as "123.46" and succeeds as "123.5".
    for (int dec = decimals; dec >= 0; --dec) {
        double scale = std::pow(10.0, dec);
        double rounded = std::round(value * scale) / scale;
        // Rounding a small negative value such as -0.001 yields -0.0, which compares equal to 0
        // and is replaced by +0.
        if (rounded == 0) rounded = 0; // no "-0"
        char buf[400];
        auto res = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, dec);
        if (res.ec != std::errc()) return false;
        int len = int(res.ptr - buf);
        if (len <= width) {
            std::memset(out, ' ', size_t(width - len));
            std::memcpy(out + width - len, buf, size_t(len));
            return true;
        }
    }
    return false;
}

} // namespace xbase::fieldvalue
