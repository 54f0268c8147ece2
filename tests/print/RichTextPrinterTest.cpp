/*
 * Tests of printRichDoc, which lays a RichDoc out on a RecordingCanvas and returns the page count.
 * Every page carries a frame of title and page number, the body wraps inside the margins and keeps
 * its order, tab stops (left and right-aligned) and indents place text, empty lines keep their
 * format's height, and borders are drawn per page. Most tests use kDpi, so pixel values are ten
 * times millimetres: the 150-pixel right margin checked below is 15 mm.
 */
#include "print/RecordingCanvas.h"
#include "print/RichTextPrinter.h"

#include <gtest/gtest.h>

using namespace bw::print;

namespace {

constexpr int kDpi = 254;  // 10 pixels per millimetre, so margins read as millimetres

// Frame texts (title and page number) are told apart from the body by their font alone. Body text
// in these tests never uses that font.
bool isFrame(const CanvasOp& op) { return op.font.name == "Courier New"; }

} // namespace

TEST(RichTextPrinter, EveryPageHasTheTitleAtTheRightAndItsPageNumber)
{
    RichDoc doc;
    for (int i = 0; i < 150; ++i) doc.addLine("Line " + std::to_string(i));
    RecordingCanvas canvas(kDpi);
    RichPrintSetup setup;
    setup.title = "Class Counts";
    int pages = printRichDoc(canvas, doc, setup);
    ASSERT_GE(pages, 3);
    EXPECT_EQ(canvas.pageCount(), pages);
    // Right edge of the text area: the title must end exactly there.
    const int right = canvas.pageWidth() - 150;
    for (int p = 1; p <= pages; ++p) {
        std::vector<CanvasOp> frame;
        for (const auto& op : canvas.texts(p))
            if (isFrame(op)) frame.push_back(op);
        ASSERT_EQ(frame.size(), 2u) << "page " << p;
        EXPECT_EQ(frame[0].text, "Class Counts");
        EXPECT_EQ(frame[0].x + canvas.textWidth("Class Counts"), right);
        EXPECT_LT(frame[0].y, 300);  // in the top margin
        EXPECT_EQ(frame[1].text, "Page " + std::to_string(p));
        EXPECT_EQ(frame[1].font.points, 10);
        EXPECT_GT(frame[1].y, canvas.pageHeight() - 250);  // in the bottom margin
    }
}

TEST(RichTextPrinter, BodyStaysWithinTheMarginsAndKeepsItsOrder)
{
    RichDoc doc;
    std::string words;
    for (int i = 0; i < 400; ++i) words += "word" + std::to_string(i) + " ";
    doc.addLine(words);
    RecordingCanvas canvas(kDpi);
    RichPrintSetup setup;
    setup.orientation = Orientation::Landscape;
    // A single 400-word line has to wrap and may spread over several pages. Landscape must give a
    // page wider than it is tall.
    int pages = printRichDoc(canvas, doc, setup);
    ASSERT_GE(pages, 1);
    EXPECT_GT(canvas.pageWidth(), canvas.pageHeight());
    std::string seen;
    for (int p = 1; p <= pages; ++p)
        for (const auto& op : canvas.texts(p)) {
            if (isFrame(op)) continue;
            // Each op's own font is set first, so textWidth and lineHeight measure the op as it
            // was drawn.
            canvas.setFont(op.font);
            EXPECT_GE(op.x, 250);
            EXPECT_LE(op.x + canvas.textWidth(op.text), canvas.pageWidth() - 150) << op.text;
            EXPECT_GE(op.y, 300);
            EXPECT_LE(op.y + canvas.lineHeight(), canvas.pageHeight() - 250);
            seen += op.text + " ";
        }
    // every word printed once, in order (the line ends are where the blanks were)
    std::string expected = words;
    // Collapses runs of blanks and trims leading and trailing ones, so "a  b " becomes "a b". The
    // comparison then ignores where the lines broke.
    auto squeeze = [](std::string s) {
        std::string o;
        for (char c : s)
            if (c != ' ' || (!o.empty() && o.back() != ' ')) o += c;
        while (!o.empty() && o.back() == ' ') o.pop_back();
        return o;
    };
    EXPECT_EQ(squeeze(seen), squeeze(expected));
}

TEST(RichTextPrinter, TabsAlignToTheStopsAndIndentMovesTheLine)
{
    RichDoc doc;
    doc.setTabStops({50, 200});
    doc.addLine("  1\tMinor Puppy\t   12");
    doc.setLeftIndent(40);
    doc.addLine("indented");
    doc.addLine("\t\t\tpast the stops");
    // At 288 dpi a point is 4 pixels. The 50 pt stop therefore sits 200 pixels past the 288-pixel
    // margin.
    RecordingCanvas canvas(72 * 4);  // 4 pixels per point
    RichPrintSetup setup;
    setup.leftMm = 25.4;  // one inch: 288 pixels
    printRichDoc(canvas, doc, setup);
    const int left = 288;
    ASSERT_NE(canvas.findText("Minor Puppy"), nullptr);
    EXPECT_EQ(canvas.findText("  1")->x, left);
    EXPECT_EQ(canvas.findText("Minor Puppy")->x, left + 50 * 4);
    EXPECT_EQ(canvas.findText("   12")->x, left + 200 * 4);
    EXPECT_EQ(canvas.findText("indented")->x, left + 40 * 4);
    // beyond the last stop, tabs fall every half inch after it
    EXPECT_EQ(canvas.findText("past the stops")->x, left + (200 + 36) * 4);
}

// At a right-aligned stop the text up to the next tab ends at the stop: amounts of any
// width line up on their last digit.
TEST(RichTextPrinter, ARightAlignedStopEndsTheTextAtIt)
{
    RichDoc doc;
    // The second list marks 200 as right-aligned, while 220 stays a left stop.
    doc.setTabStops({200, 220}, {200});
    doc.addLine("Fees\t12.50\tpaid");
    doc.addLine("Late\t1250.00\tdue");
    RecordingCanvas canvas(72 * 4);
    RichPrintSetup setup;
    setup.leftMm = 25.4;
    printRichDoc(canvas, doc, setup);
    const int left = 288;
    for (const char* amount : {"12.50", "1250.00"}) {
        const CanvasOp* op = canvas.findText(amount);
        ASSERT_NE(op, nullptr) << amount;
        // widthOf measures the op in its own font. Both amounts must end on the same pixel.
        EXPECT_EQ(op->x + canvas.widthOf(*op), left + 200 * 4) << amount;
    }
    EXPECT_EQ(canvas.findText("paid")->x, left + 220 * 4) << "the stop after it is a left one";
}

TEST(RichTextPrinter, EmptyLinesTakeTheHeightOfTheirFormat)
{
    RichDoc doc;
    doc.addLine("first");
    doc.setFont("Arial", 20);
    doc.addLine("");
    doc.setFont("Arial", 10);
    doc.addLine("after");
    RecordingCanvas canvas(kDpi);
    printRichDoc(canvas, doc, {});
    canvas.setFont(Font{"Arial", 10});
    int small = canvas.lineHeight();
    canvas.setFont(Font{"Arial", 20});
    int big = canvas.lineHeight();
    // The gap from "first" to "after" is one 10-pt line plus the empty 20-pt line. An empty line
    // that took no height, or the wrong one, would change the difference.
    EXPECT_EQ(canvas.findText("after")->y - canvas.findText("first")->y, small + big);
}

TEST(RichTextPrinter, BordersFrameTheTextAreaOnEveryPage)
{
    RichDoc doc;
    for (int i = 0; i < 100; ++i) doc.addLine("help line");
    RecordingCanvas canvas(kDpi);
    RichPrintSetup setup;
    setup.topMm = setup.bottomMm = setup.leftMm = setup.rightMm = 30;
    setup.pageBorders = true;
    int pages = printRichDoc(canvas, doc, setup);
    ASSERT_GE(pages, 2);
    // Four lines per page, one for each side of the text area, on every one of at least two pages.
    for (int p = 1; p <= pages; ++p) EXPECT_EQ(canvas.lines(p).size(), 4u);
}
