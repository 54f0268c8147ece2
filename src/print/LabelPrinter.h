#pragma once

// Prints sheets of sticky labels: a label stock (sheet, label size, margins, gaps), a
// layout of text items in 1/96-inch units, and a walk over records with a before-print
// hook that may print, skip or stop, and an after-print hook. Positions are numbered row
// by row, left to right, from 1; a run may start at any position of the first sheet.

#include "print/Canvas.h"
#include "print/RichDoc.h"
#include "print/TextFit.h"

#include <functional>
#include <string>
#include <vector>

namespace bw::print {

// Sizes in tenths of a millimetre, so that the grid arithmetic is exact. The sheet is
// measured upright; margins, label sizes and gaps are measured on the sheet as it is
// printed (a landscape stock has its left and top margins on the turned sheet).
struct LabelStock {
    std::string name;
    int labelWidth = 0, labelHeight = 0;
    int leftMargin = 0, topMargin = 0, rightMargin = 0, bottomMargin = 0;
    int columnGap = 0, rowGap = 0;
    Orientation orientation = Orientation::Portrait;
    int paperWidth = 2101, paperHeight = 2969;  // A4 as the label makers give it
    // Labels across and down as the maker gives them; 0: worked out from the margins.
    int columns = 0, rows = 0;

    // Counts as given, else they follow from the upright sheet less both margins plus one
    // gap, divided by the label size plus the gap, in whole numbers.
    int across() const;
    int down() const;
    int perSheet() const { return across() * down(); }
    PaperSize paper() const { return {paperWidth / 10.0, paperHeight / 10.0}; }

    static LabelStock parcel();    // 4 large labels, printed landscape
    static LabelStock shipping();  // 10 labels
    static LabelStock address();   // 14 address labels
    static LabelStock judge();     // 21 address labels, 3 across

    // A stock as label makers describe one: labels across and down, label size, the
    // distance from one label to the next (pitch) and the top and left margins, in
    // millimetres on the sheet as it is printed.
    static LabelStock grid(std::string name, PaperSize paper, int columns, int rows, double labelWidthMm,
                           double labelHeightMm, double columnPitchMm, double rowPitchMm, double leftMarginMm,
                           double topMarginMm, Orientation orientation = Orientation::Portrait);
    // The stocks the program ships: the four above and the common A4 sheets of 21, 14
    // and 65 labels.
    static std::vector<LabelStock> shipped();
};

struct LabelPosition {
    int row = 1;
    int column = 1;
    bool operator==(const LabelPosition&) const = default;
};

// Position k (from 1) on a sheet with the given labels across.
LabelPosition labelPosition(int k, int across = 2);

// Sheets a run of n labels needs from the first position, and how many labels the last
// sheet uses when it is not full (0 when it is full or there are no labels).
struct SheetCount {
    int sheets = 0;
    int lastSheetLabels = 0;
};
SheetCount sheetsNeeded(int labels, int perSheet);

// A text item of a label layout, in units of 1/96 inch from the label's top left
// corner (or, for the lines of a stack, from the stack's box).
struct LabelText {
    int left = 0, top = 0, width = 0, height = 0;
    std::string fontName = "Arial";
    double charHeight = 13;  // 1/96 inch (10 points = 40/3)
    bool bold = false;
    Align align = Align::Left;
    bool autoSize = false;  // its box reaches to the label's right edge
    // A text too wide for its box is drawn smaller, in steps of half a point, down to this
    // height (1/96 inch; 0: the smallest size of TextFit.h), then cut with a mark.
    double minCharHeight = 0;
    // Broken into lines at blanks within its width; the lines that fit its height show,
    // the last one ending in the cut mark when text is left over.
    bool wordWrap = false;
    // Texts of one group above 0 are drawn in one size: the size the widest of them fits
    // in (each then cut, should one still not fit at the smallest size).
    int sizeGroup = 0;
    std::string text;
    // Bound to a field of the current record: when set, gives the text of each label.
    std::function<std::string()> value;

    std::string currentText() const { return value ? value() : text; }
};

// Lines stacked from the top of a box, with a gap before each line; a line whose text
// is blank takes no room, so the lines below it move up.
struct LabelStack {
    int left = 0, top = 0, width = 0, height = 0;
    int gap = 1;
    std::vector<LabelText> lines;  // top is ignored: the stack places them
};

// A straight line of a label layout (a cut line between slips), in 1/96 inch.
struct LabelLine {
    int left = 0, top = 0, length = 0;
    LineStyle style = LineStyle::Solid;
    bool grey = false;
};

struct LabelLayout {
    std::vector<LabelText> texts;
    std::vector<LabelStack> stacks;
    std::vector<LabelLine> lines = {};
    // The label size the layout was drawn for, in tenths of a millimetre (0: the stock's
    // own). On a stock of another size the layout is laid out in proportion.
    int designWidth = 0, designHeight = 0;
};

// Tops of the lines of a stack within its box, -1 for a blank line.
std::vector<int> stackLineTops(const LabelStack& stack);

enum class LabelAction { Print, Skip, Stop };

struct LabelRun {
    std::string title = "Labels";
    int startRow = 1, startColumn = 1;
    bool centre = false;  // centre the grid across the page
    int copies = 1;
    // The walk over the records, from the current one.
    std::function<bool()> atEnd;
    std::function<void()> next;
    // Called before each label with Print (Stop at the end of the records); it may
    // answer Skip (no label, no position used) or Stop.
    std::function<void(LabelAction&)> beforePrint;
    std::function<void()> afterPrint;
};

struct LabelRunResult {
    int labels = 0;   // labels printed
    int sheets = 0;   // sheets begun
    bool aborted = false;
    bool deviceFailed = false;
};

// What a run may be told while it goes: cancelled() is asked before each label and ends
// the run (reported as aborted).
struct RunControl {
    LabelPosition start;
    std::function<bool()> cancelled;
};

// The figures a label window shows before printing, one text per line as the window
// stacks them: the record count, the sheets needed with their words, and (when the last
// sheet is part-used and the window shows it) what the last sheet uses.
struct CountTexts {
    std::vector<std::string> lines;
};

class LabelPrinter {
public:
    LabelPrinter(LabelStock stock, LabelLayout layout)
        : stock_(std::move(stock)), layout_(std::move(layout)) {}

    const LabelStock& stock() const { return stock_; }
    LabelLayout& layout() { return layout_; }

    // One print job on the canvas: begun at the first label printed, ended after the
    // last; a run that prints nothing opens no job.
    LabelRunResult print(Canvas& canvas, const LabelRun& run);

    // Top left corner, in device pixels, of a position (0-based index on the sheet).
    void labelOrigin(const Canvas& canvas, int index, bool centre, int& x, int& y) const;

private:
    // Layout units (1/96 inch) to device pixels on this stock.
    struct Scale {
        int dpiX = 96, dpiY = 96;
        double sx = 1, sy = 1, text = 1;
        int x(int u) const { return static_cast<int>(u * sx * dpiX / 96.0 + 0.5); }
        int y(int u) const { return static_cast<int>(u * sy * dpiY / 96.0 + 0.5); }
    };
    Scale scale(const Canvas& canvas) const;
    // The character height (1/96 inch) the texts of a size group are drawn in.
    double groupSize(Canvas& canvas, int group) const;
    void drawLabel(Canvas& canvas, int x, int y);
    void drawText(Canvas& canvas, const LabelText& t, int x, int y, const std::string& text);

    LabelStock stock_;
    LabelLayout layout_;
};

} // namespace bw::print
