#pragma once

#include <QString>

namespace bw {

// A number as the status bars and counters show it: right-aligned in a field of width
// characters, blanks before it ("   12"); a longer number is shown whole.
inline QString rightAligned(long n, int width) { return QString::number(n).rightJustified(width, ' '); }

} // namespace bw
