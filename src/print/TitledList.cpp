#include "print/TitledList.h"

#include <cstdlib>

namespace bw::print {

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
    canvas.textOut(250, 3 * h, title);
    int row = 5;
    for (const std::string& line : lines) {
        if (canvas.aborted()) return;
        if (row >= rowsPerPage) {
            canvas.newPage();
            canvas.textOut(250, 3 * h, title);
            row = 4;
        }
        // Tabs stand for the columns of the screen text; on paper they go to the next
        // column of eight characters.
        std::string text;
        for (char c : line) {
            if (c == '\t') text.append(8 - text.size() % 8, ' ');
            else text += c;
        }
        canvas.textOut(150, row * h, text);
        ++row;
    }
    canvas.endDoc();
}

} // namespace bw::print
