/*
 * Tests of label printing: the grid each stock gives, how label positions are numbered and counted
 * into sheets, and how LabelPrinter walks records onto a RecordingCanvas. A Walk holds the records
 * as strings plus a current index, and its LabelRun callbacks test for the end and advance. The
 * single text made by oneTextLayout reads the current record, so each drawn text names the record
 * that was printed. indexOf recovers a label's slot by matching where its text was drawn against
 * each labelOrigin, which lets tests check placement by slot instead of by raw coordinates.
 */
#include "print/LabelPrinter.h"
#include "print/RecordingCanvas.h"

#include <gtest/gtest.h>

using namespace bw::print;

TEST(LabelStock, GridCountsFollowFromSheetMarginsAndGaps)
{
    // Each case pairs a stock with the grid and paper orientation it must give; the stock's name
    // is streamed into failures to tell which case broke.
    struct Case { LabelStock stock; int across, down; Orientation o; };
    for (const auto& c : {Case{LabelStock::parcel(), 2, 2, Orientation::Landscape},
                          Case{LabelStock::shipping(), 2, 5, Orientation::Portrait},
                          Case{LabelStock::address(), 2, 7, Orientation::Portrait},
                          Case{LabelStock::judge(), 3, 7, Orientation::Portrait}}) {
        EXPECT_EQ(c.stock.across(), c.across) << c.stock.name;
        EXPECT_EQ(c.stock.down(), c.down) << c.stock.name;
        EXPECT_EQ(c.stock.orientation, c.o) << c.stock.name;
    }
}

TEST(LabelStock, PositionsAreNumberedRowByRow)
{
    // With the default of two labels across, position n is row (n-1)/2+1 and column (n-1)%2+1: for
    // 6 that is (5/2+1, 5%2+1) = (3, 2). The second argument sets the count across: for 5 with 3
    // across, it is (4/3+1, 4%3+1) = (2, 2).
    EXPECT_EQ(labelPosition(1), (LabelPosition{1, 1}));
    EXPECT_EQ(labelPosition(2), (LabelPosition{1, 2}));
    EXPECT_EQ(labelPosition(6), (LabelPosition{3, 2}));
    EXPECT_EQ(labelPosition(7), (LabelPosition{4, 1}));
    EXPECT_EQ(labelPosition(14), (LabelPosition{7, 2}));
    EXPECT_EQ(labelPosition(5, 3), (LabelPosition{2, 2}));
}

TEST(LabelStock, SheetsNeeded)
{
    struct Case { int labels, perSheet, sheets, last; };
    // lastSheetLabels is 0 when the last sheet is full, as with 28 on 14; 15 on 14 gives 2 sheets
    // with 1 label on the second; no labels need no sheets.
    for (const auto& c : {Case{14, 14, 1, 0}, Case{15, 14, 2, 1}, Case{28, 14, 2, 0},
                          Case{5, 4, 2, 1}, Case{0, 14, 0, 0}, Case{10, 10, 1, 0}}) {
        SheetCount s = sheetsNeeded(c.labels, c.perSheet);
        EXPECT_EQ(s.sheets, c.sheets) << c.labels << " on " << c.perSheet;
        EXPECT_EQ(s.lastSheetLabels, c.last) << c.labels << " on " << c.perSheet;
    }
}

namespace {

// Records as the label printer walks them: one text per record.
struct Walk {
    // The text of each record, in the order the run visits them.
    std::vector<std::string> records;
    // Index of the current record. The layout reads records[at] while a label is drawn, so it must
    // be below records.size() whenever the printer draws.
    size_t at = 0;
    // row and col are the 1-based start position. atEnd and next capture this, so the Walk must
    // outlive the returned LabelRun.
    LabelRun run(int row = 1, int col = 1)
    {
        LabelRun r;
        r.startRow = row;
        r.startColumn = col;
        r.atEnd = [this] { return at >= records.size(); };
        r.next = [this] { ++at; };
        return r;
    }
};

LabelLayout oneTextLayout(Walk& w)
{
    LabelText t;
    t.left = 0;
    t.top = 0;
    t.width = 300;
    t.height = 20;
    // Captures the Walk by reference, so the text is whatever record the run is on at the moment
    // of drawing, not at layout time.
    t.value = [&w] { return w.records[w.at]; };
    return {{t}, {}};
}

// Index on the sheet (0-based) of a printed label, from where its text was drawn.
int indexOf(const LabelPrinter& p, const RecordingCanvas& c, const CanvasOp& op)
{
    for (int i = 0; i < p.stock().perSheet(); ++i) {
        int x, y;
        // centred is false here, so the result matches the uncentred origins the printer uses in
        // these tests; -1 is returned when no slot matches.
        p.labelOrigin(c, i, false, x, y);
        if (x == op.x && y == op.y) return i;
    }
    return -1;
}

} // namespace

TEST(LabelPrinter, StartsAtTheChosenPositionAndGoesOnRowByRow)
{
    Walk w{{"A", "B", "C"}};
    LabelPrinter printer(LabelStock::address(), oneTextLayout(w));
    RecordingCanvas canvas;
    // Position 6 on two-across stock is row 3, column 2. Three records therefore fill (3,2), then
    // wrap to (4,1) and (4,2).
    LabelPosition start = labelPosition(6);
    auto result = printer.print(canvas, w.run(start.row, start.column));
    EXPECT_EQ(result.labels, 3);
    auto texts = canvas.texts(1);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(labelPosition(indexOf(printer, canvas, texts[0]) + 1), (LabelPosition{3, 2}));
    EXPECT_EQ(labelPosition(indexOf(printer, canvas, texts[1]) + 1), (LabelPosition{4, 1}));
    EXPECT_EQ(labelPosition(indexOf(printer, canvas, texts[2]) + 1), (LabelPosition{4, 2}));
    // position 6 on A4: left margin + one label and gap across, top margin + two rows down
    EXPECT_EQ(texts[0].x, static_cast<int>((47 + 990 + 26) * 300 / 254.0 + 0.5));
    // Stock measures are in tenths of a millimetre (the 254-dpi test below reads them directly as
    // pixels). Here they are turned into 300-dpi pixels and rounded to nearest.
    EXPECT_EQ(texts[0].y, static_cast<int>((159 + 2 * 381) * 300 / 254.0 + 0.5));
}

TEST(LabelPrinter, SkippedRecordUsesNoPositionAndStopEndsTheRun)
{
    Walk w{{"A", "skip", "B", "stop", "C"}};
    LabelPrinter printer(LabelStock::address(), oneTextLayout(w));
    RecordingCanvas canvas;
    int after = 0;
    LabelRun run = w.run();
    // Records marked skip are drawn nowhere and take no slot. The stop record ends the run, so C
    // is never reached.
    run.beforePrint = [&](LabelAction& a) {
        // The hook is always offered Print first; it may change the action only for the record it
        // is shown.
        ASSERT_EQ(a, LabelAction::Print);
        if (w.records[w.at] == "skip") a = LabelAction::Skip;
        if (w.records[w.at] == "stop") a = LabelAction::Stop;
    };
    // Counts only labels actually printed, which is why it ends at 2 while five records exist.
    run.afterPrint = [&] { ++after; };
    auto result = printer.print(canvas, run);
    EXPECT_EQ(result.labels, 2);
    EXPECT_EQ(after, 2);
    auto texts = canvas.texts(1);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, "B");
    EXPECT_EQ(indexOf(printer, canvas, texts[1]), 1);  // right beside A
}

TEST(LabelPrinter, HookSeesStopAtTheEndAndAFullSheetStartsANewPageInOneJob)
{
    Walk w;
    for (int i = 0; i < 5; ++i) w.records.push_back(std::to_string(i));
    // Parcel stock is 2 by 2, so it holds 4 labels per sheet. Five records fill sheet 1, and the
    // fifth goes alone on sheet 2.
    LabelPrinter printer(LabelStock::parcel(), oneTextLayout(w));
    RecordingCanvas canvas;
    LabelRun run = w.run();
    std::vector<LabelAction> seen;
    run.beforePrint = [&](LabelAction& a) { seen.push_back(a); };
    auto result = printer.print(canvas, run);
    EXPECT_EQ(result.labels, 5);
    EXPECT_EQ(result.sheets, 2);
    EXPECT_EQ(seen.back(), LabelAction::Stop);
    // Six calls: five offer Print, and a sixth, after the records run out, offers Stop.
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(canvas.pageCount(), 2);
    EXPECT_EQ(canvas.texts(2).size(), 1u);
    int begins = 0;
    for (const auto& op : canvas.ops()) begins += op.kind == CanvasOp::Begin;
    // Both sheets are pages of a single job, so only one Begin is recorded.
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(canvas.texts(1)[0].orientation, Orientation::Landscape);
}

TEST(LabelPrinter, EmptyRunOpensNoJob)
{
    Walk w;
    LabelPrinter printer(LabelStock::address(), oneTextLayout(w));
    RecordingCanvas canvas;
    auto result = printer.print(canvas, w.run());
    EXPECT_EQ(result.labels, 0);
    // With no records, nothing reaches the canvas, not even a Begin.
    EXPECT_TRUE(canvas.ops().empty());
}

TEST(LabelPrinter, BlankLinesOfAStackTakeNoRoom)
{
    LabelStack s;
    for (int i = 0; i < 7; ++i) {
        LabelText t;
        t.height = i == 0 ? 18 : 17;
        t.text = "x";
        s.lines.push_back(t);
    }
    // Each line's top is the previous top plus the previous height plus 1: 1+18+1 = 20, then
    // 20+17+1 = 38.
    EXPECT_EQ(stackLineTops(s), (std::vector<int>{1, 20, 38, 56, 74, 92, 110}));
    s.lines[2].text = "   ";
    // A blank-only line gets -1 and adds no height, so the line after it takes the top of 38 that
    // the blank line would have had.
    EXPECT_EQ(stackLineTops(s), (std::vector<int>{1, 20, -1, 38, 56, 74, 92}));
}

TEST(LabelPrinter, CentringPutsTheGridInTheMiddleOfThePage)
{
    LabelPrinter printer(LabelStock::address(), {});
    // At 254 dpi a pixel equals one stock unit, so adding the label width 990 to the second
    // column's x gives the grid's right edge.
    RecordingCanvas canvas(254);  // 10 pixels per millimetre
    int x0, y0, x1, y1;
    printer.labelOrigin(canvas, 0, true, x0, y0);
    printer.labelOrigin(canvas, 1, true, x1, y1);
    int gridRight = x1 + 990;
    // The left gap must equal the right gap within one pixel of rounding, while the top keeps its
    // margin unchanged.
    EXPECT_NEAR(x0, canvas.pageWidth() - gridRight, 1);
    EXPECT_EQ(y0, 159);
}

TEST(LabelPrinter, TextTooWideIsDrawnSmallerThenCutWithAMark)
{
    Walk w{{"ABCDEFGHIJ"}};
    LabelText t;
    t.width = 24;        // 1/4 inch = 75 pixels at 300 dpi
    t.charHeight = 16;   // 12 pt: 25 pixels a character on the recording canvas
    t.value = [&w] { return w.records[w.at]; };
    LabelPrinter printer(LabelStock::address(), {{t}, {}});
    RecordingCanvas canvas;
    printer.print(canvas, w.run());
    // 8 points is the smallest size of a 12-point text; at 8 points three letters and
    // the mark fit
    EXPECT_EQ(canvas.texts(1).at(0).text, "ABC\u2026");
    EXPECT_EQ(canvas.texts(1).at(0).font.points, 8);
}

TEST(LabelPrinter, AbortedJobEndsTheRunAndIsReported)
{
    Walk w{{"A", "B", "C"}};
    LabelPrinter printer(LabelStock::address(), oneTextLayout(w));
    RecordingCanvas canvas;
    LabelRun run = w.run();
    // afterPrint runs before next(), so at == 1 means B has just printed. The job is aborted
    // there, and C is never drawn.
    run.afterPrint = [&] { if (w.at == 1) canvas.abort(); };  // Esc pressed while B printed
    auto result = printer.print(canvas, run);
    EXPECT_TRUE(result.aborted);
    EXPECT_EQ(result.labels, 2);
    // Nothing is recorded after the abort.
    EXPECT_EQ(canvas.ops().back().kind, CanvasOp::Abort);
}
