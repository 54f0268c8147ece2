#include "print/TitledList.h"

#include <cstdlib>

#include "print/TextFit.h"

namespace bw::print {

namespace {
// where the title and the lines start, in device pixels
constexpr int kTitleLeft = 250;
constexpr int kLeft = 150;
} // namespace

void printTitledList(Canvas& canvas, const std::string& title, const std::vector<std::string>& lines,
                     const Font& font)
{
    if (!canvas.beginDoc(title)) return;
    Font f = font;
    f.points = 12;
    canvas.setFont(f);
    const int fontHeight = std::abs(static_cast<int>(f.points * canvas.dpiY() / 72.0));
    const int h = fontHeight + fontHeight * 4 / 10;
    const int rowsPerPage = h > 0 ? canvas.pageHeight() / h - 4 : 1;
    auto heading = [&] { drawFitted(canvas, {kTitleLeft, 3 * h, canvas.pageWidth() - 2 * kTitleLeft, h}, title, f); };
    heading();
    int row = 5;
    for (const std::string& line : lines) {
        if (canvas.aborted()) return;
        // Tabs stand for the columns of the screen text; on paper they go to the next
        // column of eight characters.
        std::string text;
        for (char c : line) {
            if (c == '\t') text.append(8 - text.size() % 8, ' ');
            else text += c;
        }
        // a line longer than the page carries on in the rows below (TextFit.h)
        canvas.setFont(f);
        for (const std::string& part : wrapText(canvas, text, canvas.pageWidth() - 2 * kLeft)) {
            if (row >= rowsPerPage) {
                canvas.newPage();
                heading();
                canvas.setFont(f);
                row = 4;
            }
            canvas.textBox(kLeft, row * h, canvas.pageWidth() - 2 * kLeft, h);
            canvas.textOut(kLeft, row * h, part);
            ++row;
        }
    }
    canvas.endDoc();
}

} // namespace bw::print
