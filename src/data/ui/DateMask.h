#pragma once

class QLineEdit;

namespace bw {

// Makes a line edit a date box: the mask "99/99/9999" with "_" for a missing digit, and
// typing into an empty box starts at its first position wherever it was clicked (a
// click into the middle of an empty box would otherwise put 01022024 at its end).
void setDateMask(QLineEdit* edit);

} // namespace bw
