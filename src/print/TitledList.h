#pragma once

// The plain printout of a text list that several list windows share (the group code
// list, the judge list): a title at the top of every page and the lines below it, one
// row apart, in the list's font at 12 points. Row height is the font height plus four
// tenths of it; a page holds its height in rows less four.

#include "print/Canvas.h"

#include <string>
#include <vector>

namespace bw::print {

// Prints the whole job (beginDoc .. endDoc); the title is also the job's title.
void printTitledList(Canvas& canvas, const std::string& title, const std::vector<std::string>& lines,
                     const Font& font);

} // namespace bw::print
