#pragma once

// The one rule every printout follows for a text that may not fit its place.
//
// - A text that may wrap (an owner, an address, a note) is broken at blanks into lines no
//   wider than its column or half-page; a word wider than the whole line is broken where
//   it no longer fits. When a box holds only so many lines, the last one shown ends in "…".
// - A single-line field (a label's line, a column, a heading) keeps its size when it
//   fits; otherwise it is drawn smaller, in half-point steps, down to its smallest size,
//   and what still does not fit is cut and ends in "…". The smallest size is
//   kSmallestShare of the field's own size, never below kSmallestPoints, unless the
//   layout states its own.
//
// Either way a text stays inside its box, so nothing is drawn over anything else or
// beyond the paper. The box is told to the canvas (Canvas::textBox) before the text is
// drawn, so that a test can check every text against the room its layout gave it.

#include "print/Canvas.h"
#include "print/RichDoc.h"

#include <functional>
#include <string>
#include <vector>

namespace bw::print {

inline constexpr double kSmallestPoints = 6.0;
inline constexpr double kSmallestShare = 0.7;
// The mark that ends a text that was cut.
inline constexpr const char* kCutMark = "\u2026";

// The smallest size a single-line field of the given size is drawn in.
double smallestPoints(double points);

// A box on the page in device pixels.
struct TextBox {
    int x = 0, y = 0, width = 0, height = 0;
};

// A single-line text made to fit: the text as drawn (maybe cut, with its mark) and the
// font it is drawn in (maybe smaller).
struct FittedLine {
    std::string text;
    Font font;
    int width = 0;  // its width in that font
    bool cut = false;
};

// Fits text into width pixels by the single-line rule. minPoints 0 takes
// smallestPoints(font.points); a minimum at or above the font's size never shrinks.
// Leaves the canvas's font set to the fitted font.
FittedLine fitLine(Canvas& canvas, const std::string& text, const Font& font, int width, double minPoints = 0);

// Draws a single-line field in its box by the rule, aligned within the box's width;
// the top of the text's line box is the box's top. Returns the fitted line.
FittedLine drawFitted(Canvas& canvas, const TextBox& box, const std::string& text, const Font& font,
                      Align align = Align::Left, double minPoints = 0);

// Splits a text into lines no wider than width pixels in the canvas's current font,
// breaking at blanks where possible. With maxLines above 0 only that many lines are
// kept, the last ending in the cut mark when text was left over.
std::vector<std::string> wrapText(const Canvas& canvas, const std::string& text, int width, int maxLines = 0);

// Where running text stands: the line's left edge (where a carried-on line starts), the
// x where the next text goes, the top of the line and its right edge.
struct FlowPosition {
    int left = 0, x = 0, y = 0, right = 0;
};

// Draws a text that may wrap from where pos stands, in the font given: what fits before
// the line's right edge goes on this line, broken at a blank where possible, and the rest
// on the lines below, each asked of nextLine (which moves pos to its start). A word
// wider than a whole line is broken where it no longer fits. pos is left after the text.
void flowText(Canvas& canvas, FlowPosition& pos, const std::string& text, const Font& font,
              const std::function<void(FlowPosition&)>& nextLine);

// Cuts a text to fit width pixels in the canvas's current font, ending it in the cut
// mark when anything was taken off.
std::string cutToWidth(const Canvas& canvas, const std::string& text, int width);

} // namespace bw::print
