/*
 * Fits single lines and wrapped text into widths measured on a Canvas. fitLine first tries the
 * font as given, then shrinks it in half-point steps down to a floor, and only then cuts the text
 * with cutToWidth, which appends kCutMark. drawFitted places that result in a box with alignment.
 * flowText draws text onward from a position and calls back for each new line, while wrapText only
 * returns the lines. The searches for the longest fitting prefix halve a range of character
 * counts, so the number of measurements grows with the logarithm of the text length.
 */
#include "print/TextFit.h"

#include "print/Utf8.h"

#include <algorithm>
#include <cmath>

namespace bw::print {

double smallestPoints(double points)
{
    // The floor for shrinking is kSmallestShare of the size, rounded down to half a point, and
    // never below kSmallestPoints.
    return std::max(kSmallestPoints, std::floor(points * kSmallestShare * 2) / 2);
}

namespace {

// No character is wider than the font's height: a text that short fits without being
// measured (measuring every text of a long run costs more than drawing it).
bool surelyFits(const Canvas& c, const std::string& text, int width)
{
    // E.g. 10 pt at 600 dpi gives ceil(83.3) = 84 units per character, so 12 characters fit a
    // width of 1008 without measuring.
    const long em = static_cast<long>(std::ceil(c.font().points * c.dpiX() / 72.0));
    return static_cast<long>(utf8Length(text)) * em <= width;
}

std::u32string trimmedRight(std::u32string s)
{
    while (!s.empty() && s.back() == U' ') s.pop_back();
    return s;
}

} // namespace

std::string cutToWidth(const Canvas& c, const std::string& text, int width)
{
    if (surelyFits(c, text, width) || c.textFits(text, width)) return text;
    const std::u32string u = utf8Decode(text);
    const std::string mark = kCutMark;
    // the longest beginning that fits with the mark after it
    size_t lo = 0, hi = u.size();
    // lo is always a length known to fit; mid rounds up, so every step shrinks the range and the
    // loop ends.
    while (lo < hi) {
        const size_t mid = (lo + hi + 1) / 2;
        // Trailing blanks are dropped before the mark, so the mark follows the last word directly.
        if (c.textWidth(utf8Encode(trimmedRight(u.substr(0, mid))) + mark) <= width) lo = mid;
        else hi = mid - 1;
    }
    // When even the mark alone is too wide, the result is empty.
    if (lo == 0 && c.textWidth(mark) > width) return {};
    return utf8Encode(trimmedRight(u.substr(0, lo))) + mark;
}

FittedLine fitLine(Canvas& c, const std::string& text, const Font& font, int width, double minPoints)
{
    // A width of 0 means the text was not measured; drawFitted measures it when it needs the width
    // for alignment.
    FittedLine f{text, font, 0, false};
    c.setFont(font);
    if (surelyFits(c, text, width)) return f;
    int w = c.textWidth(text);
    if (w <= width) {
        f.width = w;
        return f;
    }
    const double smallest = minPoints > 0 ? minPoints : smallestPoints(font.points);
    if (smallest < font.points && w > 0) {
        // width grows with the size: start from the size that should just fit, in half
        // points, and step down from there while it still does not
        double pt = std::floor(font.points * width / w * 2) / 2;
        pt = std::clamp(pt, smallest, font.points - 0.5);
        for (;; pt -= 0.5) {
            f.font.points = std::max(pt, smallest);
            c.setFont(f.font);
            w = c.textWidth(text);
            if (w <= width || f.font.points <= smallest) break;
        }
        if (w <= width) {
            f.width = w;
            return f;
        }
    }
    // If even the floor is too wide, the text is cut in the smallest size tried, which stays in
    // f.font and on the canvas.
    f.text = cutToWidth(c, text, width);
    f.cut = true;
    f.width = c.textWidth(f.text);
    return f;
}

FittedLine drawFitted(Canvas& c, const TextBox& box, const std::string& text, const Font& font, Align align,
                      double minPoints)
{
    FittedLine f = fitLine(c, text, font, box.width, minPoints);
    int x = box.x;
    if (align != Align::Left) {
        // Alignment needs the width, which fitLine leaves at 0 when the text fitted without
        // measuring.
        const int w = f.width ? f.width : c.textWidth(f.text);
        x += align == Align::Center ? (box.width - w) / 2 : box.width - w;
    }
    c.textBox(box.x, box.y, box.width, box.height);
    c.textOut(x, box.y, f.text);
    return f;
}

void flowText(Canvas& c, FlowPosition& pos, const std::string& text, const Font& font,
              const std::function<void(FlowPosition&)>& nextLine)
{
    c.setFont(font);
    std::u32string rest = utf8Decode(text);
    while (!rest.empty()) {
        const int room = pos.right - pos.x;
        const std::string all = utf8Encode(rest);
        if (const int w = c.textWidth(all); w <= room) {
            c.textBox(pos.x, pos.y, room, c.ptToY(font.points));
            c.textOut(pos.x, pos.y, all);
            pos.x += w;
            return;
        }
        // the longest beginning that fits, then back to its last blank
        size_t lo = 0, hi = rest.size();
        // The search finds the longest prefix that fits the room left on the current line.
        while (lo < hi) {
            const size_t mid = (lo + hi + 1) / 2;
            if (c.textWidth(utf8Encode(rest.substr(0, mid))) <= room) lo = mid;
            else hi = mid - 1;
        }
        size_t take = lo;
        if (lo < rest.size()) {
            const size_t blank = rest.find_last_of(U' ', lo);
            // The break goes at the last blank at or before the fit point; a blank at position 0
            // does not count. Without one, a line that already holds text draws nothing, and the
            // word starts on the next line.
            if (blank != std::u32string::npos && blank > 0) take = blank;
            else if (pos.x > pos.left) take = 0;  // the word starts on the next line
        }
        // A word wider than a whole line is cut at the fit point, at least one character so the
        // loop always advances.
        if (take == 0 && pos.x == pos.left) take = std::max<size_t>(1, lo);  // wider than a whole line
        if (take > 0) {
            const std::string part = utf8Encode(rest.substr(0, take));
            c.textBox(pos.x, pos.y, room, c.ptToY(font.points));
            c.textOut(pos.x, pos.y, part);
            pos.x += c.textWidth(part);
        }
        rest.erase(0, take);
        while (!rest.empty() && rest.front() == U' ') rest.erase(0, 1);
        if (rest.empty()) return;
        // nextLine must move pos to the start of a new line; the font is set again afterwards
        // because the callback may change it.
        nextLine(pos);
        c.setFont(font);
    }
}

std::vector<std::string> wrapText(const Canvas& canvas, const std::string& text, int width, int maxLines)
{
    std::vector<std::string> lines;
    std::u32string rest = utf8Decode(text);
    while (!rest.empty()) {
        // Once maxLines lines exist, the rest is appended to the last line and cut with the mark,
        // so the result never has more than maxLines lines.
        if (maxLines > 0 && int(lines.size()) == maxLines) {
            lines.back() = cutToWidth(canvas, lines.back() + " " + utf8Encode(rest), width);
            break;
        }
        if (canvas.textFits(utf8Encode(rest), width)) {
            lines.push_back(utf8Encode(rest));
            break;
        }
        // longest prefix that fits (found by halving), then back to the last blank within it
        size_t lo = 1, hi = rest.size();
        while (lo < hi) {
            const size_t mid = (lo + hi + 1) / 2;
            if (canvas.textWidth(utf8Encode(rest.substr(0, mid))) <= width) lo = mid;
            else hi = mid - 1;
        }
        const size_t n = lo;
        // The search may find the blank just after the fitting prefix, at index n; breaking there
        // keeps the whole prefix on the line.
        size_t cut = rest.find_last_of(U' ', n);
        size_t take = (cut != std::u32string::npos && cut > 0 && cut <= n) ? cut : n;
        std::u32string line = rest.substr(0, take);
        while (!line.empty() && line.back() == U' ') line.pop_back();
        lines.push_back(utf8Encode(line));
        rest.erase(0, take);
        while (!rest.empty() && rest.front() == U' ') rest.erase(0, 1);
    }
    // Empty text gives one empty line, never an empty list.
    if (lines.empty()) lines.push_back({});
    return lines;
}

} // namespace bw::print
