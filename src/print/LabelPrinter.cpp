/*
 * Works out label sheet geometry and prints runs of labels. LabelStock holds a sheet's sizes in
 * tenths of a millimetre, with counts across and down either given or derived. LabelPrinter walks
 * the run's records through its callbacks, places each label by its index on the sheet, starting a
 * new page when the sheet is full, and draws each label's lines, texts, size-matched text groups
 * and stacks, scaled from the layout's design size to the stock's label.
 */
#include "print/LabelPrinter.h"

#include "print/BandReport.h"
#include "print/Utf8.h"

#include <algorithm>
#include <cmath>

namespace bw::print {

// With no fixed column count, as many labels fit as the width allows; one gap is added back
// because n labels need only n - 1 gaps. Width 2100, margins 50 each, labels 635 and gaps 25 give
// (2100 - 100 + 25) / 660 = 3.
int LabelStock::across() const
{
    if (columns > 0) return columns;
    int step = labelWidth + columnGap;
    return step > 0 ? (paperWidth - leftMargin - rightMargin + columnGap) / step : 0;
}

// Rows are derived the same way from the height, top and bottom margins and row gap.
int LabelStock::down() const
{
    if (rows > 0) return rows;
    int step = labelHeight + rowGap;
    return step > 0 ? (paperHeight - topMargin - bottomMargin + rowGap) / step : 0;
}

LabelStock LabelStock::grid(std::string name, PaperSize paper, int columns, int rows, double labelWidthMm,
                            double labelHeightMm, double columnPitchMm, double rowPitchMm, double leftMarginMm,
                            double topMarginMm, Orientation orientation)
{
    // Millimetres are rounded to the nearest tenth, the unit of every LabelStock size.
    auto tenths = [](double mm) { return static_cast<int>(std::lround(mm * 10)); };
    LabelStock s;
    s.name = std::move(name);
    s.paperWidth = tenths(paper.widthMm);
    s.paperHeight = tenths(paper.heightMm);
    s.columns = std::max(1, columns);
    s.rows = std::max(1, rows);
    s.labelWidth = tenths(labelWidthMm);
    s.labelHeight = tenths(labelHeightMm);
    // Gaps are pitch less label size: a 66.0 mm pitch with 63.5 mm labels gives 660 - 635 = 25.
    s.columnGap = tenths(columnPitchMm) - s.labelWidth;
    s.rowGap = tenths(rowPitchMm) - s.labelHeight;
    s.leftMargin = tenths(leftMarginMm);
    s.topMargin = tenths(topMarginMm);
    // the margins left over on the sheet as it is printed
    const bool turned = orientation == Orientation::Landscape;
    // In landscape the sheet's height runs across. Three columns of 635 with gaps of 25 and a left
    // margin of 72 on a width of 2100 leave a right margin of 2100 - 72 - 1905 - 50 = 73.
    const int across = turned ? s.paperHeight : s.paperWidth, down = turned ? s.paperWidth : s.paperHeight;
    s.rightMargin = across - s.leftMargin - s.columns * s.labelWidth - (s.columns - 1) * s.columnGap;
    s.bottomMargin = down - s.topMargin - s.rows * s.labelHeight - (s.rows - 1) * s.rowGap;
    s.orientation = orientation;
    return s;
}

// Four fixed stocks followed by three A4 sheets built from their grid measurements.
std::vector<LabelStock> LabelStock::shipped()
{
    const PaperSize a4 = PaperSize::a4();
    return {parcel(),
            shipping(),
            address(),
            judge(),
            grid("a4-21", a4, 3, 7, 63.5, 38.1, 66.0, 38.1, 7.2, 15.2),
            grid("a4-14", a4, 2, 7, 99.1, 38.1, 101.6, 38.1, 4.7, 15.2),
            grid("a4-65", a4, 5, 13, 38.1, 21.2, 40.6, 21.2, 4.7, 10.7)};
}

LabelStock LabelStock::parcel()
{
    return {"parcel", 1390, 991, 102, 47, -781, 914, 0, 26, Orientation::Landscape};
}

LabelStock LabelStock::shipping()
{
    return {"shipping", 990, 570, 47, 67, 48, 52, 26, 0, Orientation::Portrait};
}

LabelStock LabelStock::address()
{
    return {"address", 990, 381, 47, 159, 48, 143, 26, 0, Orientation::Portrait};
}

LabelStock LabelStock::judge()
{
    return {"judge", 635, 381, 72, 159, 74, 143, 25, 0, Orientation::Portrait};
}

// Labels count from 1 along each row: with 3 across, label 5 is row 2, column 2. Values below 1
// are raised to 1.
LabelPosition labelPosition(int k, int across)
{
    if (across < 1) across = 1;
    if (k < 1) k = 1;
    return {(k - 1) / across + 1, (k - 1) % across + 1};
}

// Sheets are rounded up; the second value is labels % perSheet, 0 when the last sheet is full, so
// 23 labels at 21 a sheet give 2 and 2.
SheetCount sheetsNeeded(int labels, int perSheet)
{
    if (labels <= 0 || perSheet <= 0) return {};
    return {(labels + perSheet - 1) / perSheet, labels % perSheet};
}

std::vector<int> stackLineTops(const LabelStack& stack)
{
    std::vector<int> tops;
    int y = 0;
    for (const auto& line : stack.lines) {
        std::string t = line.currentText();
        if (t.find_first_not_of(' ') == std::string::npos) {
            tops.push_back(-1);
            continue;
        }
        y += stack.gap;
        tops.push_back(y);
        y += line.height;
    }
    return tops;
}

// The index counts from 0 within the sheet, row by row; tenths of a millimetre become pixels as
// tenths × dpi / 254, rounded.
void LabelPrinter::labelOrigin(const Canvas& canvas, int index, bool centre, int& x, int& y) const
{
    const int across = std::max(1, stock_.across());
    const int row = index / across, col = index % across;
    // tenths of a millimetre to device pixels
    auto px = [](int tenths, int dpi) { return static_cast<int>(tenths * dpi / 254.0 + 0.5); };
    int left = px(stock_.leftMargin, canvas.dpiX());
    // Centred, the whole grid of labels and gaps sits in the middle of the page width instead of
    // at the left margin; the top always comes from the stock's top margin.
    if (centre) {
        int grid = px(across * stock_.labelWidth + (across - 1) * stock_.columnGap, canvas.dpiX());
        left = (canvas.pageWidth() - grid) / 2;
    }
    x = left + px(col * (stock_.labelWidth + stock_.columnGap), canvas.dpiX());
    y = px(stock_.topMargin + row * (stock_.labelHeight + stock_.rowGap), canvas.dpiY());
}

LabelRunResult LabelPrinter::print(Canvas& canvas, const LabelRun& run)
{
    LabelRunResult result;
    const int perSheet = stock_.perSheet();
    if (perSheet <= 0) return result;
    const int across = stock_.across();
    // The start position is clamped into the sheet and sets the first index, so labels already
    // used on a part-used sheet are skipped.
    int row = std::clamp(run.startRow, 1, stock_.down());
    int col = std::clamp(run.startColumn, 1, across);
    int index = (row - 1) * across + (col - 1);
    bool begun = false;

    while (true) {
        // With no atEnd callback the run counts as at its end and prints nothing.
        bool atEnd = run.atEnd ? run.atEnd() : true;
        LabelAction action = atEnd ? LabelAction::Stop : LabelAction::Print;
        // The hook may change the proposed action; any action other than Print or Stop prints
        // nothing for this record but the run still moves on.
        if (run.beforePrint) run.beforePrint(action);
        // past the last record there is nothing to print, whatever the hook answered
        if (action == LabelAction::Stop || atEnd) break;
        if (action == LabelAction::Print) {
            for (int copy = 0; copy < std::max(1, run.copies); ++copy) {
                // The job begins only at the first label printed, so a run with nothing to print
                // opens no device and reports no sheets; each copy takes its own position.
                if (!begun) {
                    canvas.setPaperSize(stock_.paper());
                    canvas.setOrientation(stock_.orientation);
                    if (!canvas.beginDoc(run.title)) {
                        result.deviceFailed = true;
                        return result;
                    }
                    begun = true;
                    result.sheets = 1;
                } else if (index >= perSheet) {
                    canvas.newPage();
                    ++result.sheets;
                    index = 0;
                }
                int x, y;
                labelOrigin(canvas, index, run.centre, x, y);
                drawLabel(canvas, x, y);
                ++index;
                ++result.labels;
            }
            if (run.afterPrint) run.afterPrint();
        }
        // Abort is checked after each record, and an aborted run returns without endDoc.
        if (canvas.aborted()) {
            result.aborted = true;
            return result;
        }
        if (run.next) run.next();
    }
    if (begun) canvas.endDoc();
    return result;
}

void LabelPrinter::drawLabel(Canvas& canvas, int x, int y)
{
    // Lines come first, then texts, then stacks. Texts in a size group above 0 all take one size,
    // worked out once per label by groupSize and given as both their size and their smallest size,
    // so they match.
    const Scale k = scale(canvas);
    for (const auto& l : layout_.lines)
        canvas.line(x + k.x(l.left), y + k.y(l.top), x + k.x(l.left + l.length), y + k.y(l.top), l.style, 0, l.grey);
    std::vector<std::pair<int, double>> groupSizes;  // group, its size (1/96 inch)
    for (const auto& t : layout_.texts) {
        if (t.sizeGroup <= 0) {
            drawText(canvas, t, x, y, t.currentText());
            continue;
        }
        auto g = std::find_if(groupSizes.begin(), groupSizes.end(), [&](const auto& p) { return p.first == t.sizeGroup; });
        if (g == groupSizes.end()) {
            groupSizes.emplace_back(t.sizeGroup, groupSize(canvas, t.sizeGroup));
            g = groupSizes.end() - 1;
        }
        LabelText same = t;
        same.charHeight = same.minCharHeight = g->second;
        drawText(canvas, same, x, y, t.currentText());
    }
    for (const auto& s : layout_.stacks) {
        std::vector<int> tops = stackLineTops(s);
        for (size_t i = 0; i < s.lines.size(); ++i) {
            if (tops[i] < 0) continue;
            LabelText line = s.lines[i];
            line.left += s.left;
            line.top = s.top + tops[i];
            drawText(canvas, line, x, y, s.lines[i].currentText());
        }
    }
}

// Starts from the first member's size and lowers it to the size each non-empty member needs to fit
// its width, turned back into 1/96 inch, so the group takes the smallest fitted size. Sizes in
// 1/96 inch become points by × 72 / 96: 16 gives 12 points before scaling.
double LabelPrinter::groupSize(Canvas& canvas, int group) const
{
    const Scale k = scale(canvas);
    double height = 0;
    for (const auto& t : layout_.texts) {
        if (t.sizeGroup != group) continue;
        if (height == 0) height = t.charHeight;
        const std::string text = t.currentText();
        if (text.empty()) continue;
        const Font font{t.fontName, t.charHeight * k.text * 72.0 / 96.0, t.bold};
        const double minPoints = t.minCharHeight > 0 ? t.minCharHeight * k.text * 72.0 / 96.0 : 0;
        const FittedLine f = fitLine(canvas, text, font, k.x(t.width), minPoints);
        height = std::min(height, f.font.points / k.text * 96.0 / 72.0);
    }
    return height;
}

LabelPrinter::Scale LabelPrinter::scale(const Canvas& canvas) const
{
    Scale k;
    k.dpiX = canvas.dpiX();
    k.dpiY = canvas.dpiY();
    // A layout drawn for another label size is laid out in proportion on this stock's
    // labels; its texts take the smaller of the two proportions, and then the rule of
    // every text (TextFit.h) keeps them in their boxes.
    if (layout_.designWidth > 0 && layout_.designHeight > 0 && stock_.labelWidth > 0 && stock_.labelHeight > 0) {
        k.sx = double(stock_.labelWidth) / layout_.designWidth;
        k.sy = double(stock_.labelHeight) / layout_.designHeight;
    }
    k.text = std::min(k.sx, k.sy);
    return k;
}

void LabelPrinter::drawText(Canvas& canvas, const LabelText& t, int x, int y, const std::string& text)
{
    const Scale k = scale(canvas);
    const double charHeight = t.charHeight * k.text;
    const Font font{t.fontName, charHeight * 72.0 / 96.0, t.bold};
    // An item as wide as its text may still reach no further than the label's edge.
    const int labelRight = static_cast<int>(stock_.labelWidth * canvas.dpiX() / 254.0);
    TextBox box{x + k.x(t.left), y + k.y(t.top), k.x(t.width), k.y(t.height)};
    // A text sized to its content, or with no width, gets a box reaching to the label's right
    // edge, never of negative width.
    if (t.autoSize || t.width <= 0) box.width = std::max(0, x + labelRight - box.x);
    canvas.setFont(font);
    if (t.wordWrap && t.width > 0) {
        const int lh = canvas.lineHeight();
        // A wrapped text with a height is held to as many lines as fit in it, at least one; with
        // no height 0 is passed.
        const int fits = t.height > 0 ? std::max(1, box.height / std::max(1, lh)) : 0;
        int top = box.y;
        for (const std::string& line : wrapText(canvas, text, box.width, fits)) {
            canvas.textBox(box.x, box.y, box.width, std::max(box.height, lh));
            canvas.textOut(box.x, top, line);
            top += lh;
        }
        return;
    }
    // Otherwise the text is fitted into its box, and never drawn smaller than the smallest size
    // turned into points.
    const double minPoints = t.minCharHeight > 0 ? t.minCharHeight * k.text * 72.0 / 96.0 : 0;
    drawFitted(canvas, box, text, font, t.align, minPoints);
}

} // namespace bw::print
