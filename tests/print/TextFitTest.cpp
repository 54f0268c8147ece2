// The rule of every printout's texts: single-line fields shrink to their smallest size,
// then are cut with a mark; texts that may wrap break within their width.
#include <gtest/gtest.h>

#include "print/RecordingCanvas.h"
#include "print/TextFit.h"

using namespace bw::print;

namespace {

// At 72 dpi a character of the recording canvas is half the font's points wide.
RecordingCanvas canvas72()
{
    RecordingCanvas c(72);
    c.beginDoc("t");
    return c;
}

} // namespace

TEST(TextFit, SingleLineFieldKeepsItsSizeShrinksThenIsCutWithAMark)
{
    RecordingCanvas c = canvas72();
    const Font f{"Arial", 10};
    struct Case {
        std::string text;
        int width;
        double points;     // size drawn in
        std::string shown;
    } cases[] = {
        {"abcdefghij", 50, 10, "abcdefghij"},            // 10 x 5 px: fits as it is
        {"abcdefghijkl", 50, 8, "abcdefghijkl"},         // 12 x 4 px at 8 pt
        {"abcdefghijklmn", 50, 7, "abcdefghijklmn"},     // 14 x 3.5 px at 7 pt, the smallest of 10 pt
        {"abcdefghijklmnopqrst", 50, 7, "abcdefghijklm\u2026"},  // cut at 7 pt: 13 letters and the mark
        {"abcd efgh ijklmnopqrstuvw", 42, 7, "abcd efgh i\u2026"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        const FittedLine line = fitLine(c, k.text, f, k.width);
        EXPECT_EQ(line.font.points, k.points);
        EXPECT_EQ(line.text, k.shown);
        EXPECT_LE(c.textWidth(line.text), k.width);
    }
}

TEST(TextFit, SmallestSizeIsSevenTenthsButNeverBelowSixPoints)
{
    EXPECT_EQ(smallestPoints(10), 7);
    EXPECT_EQ(smallestPoints(14), 9.5);
    EXPECT_EQ(smallestPoints(8), 6);
    EXPECT_EQ(smallestPoints(7), 6);
    // a layout may state its own smallest size; at the field's own size it never shrinks
    RecordingCanvas c = canvas72();
    EXPECT_EQ(fitLine(c, "abcdefghijkl", {"Arial", 10}, 50, 10).text, "abcdefghi\u2026");
    EXPECT_EQ(fitLine(c, "abcdefghijklmnopqrst", {"Arial", 10}, 50, 5).font.points, 5);
}

TEST(TextFit, DrawnFieldIsAlignedInItsBoxAndTellsTheBox)
{
    RecordingCanvas c = canvas72();
    drawFitted(c, {100, 20, 60, 12}, "abcd", {"Arial", 10}, Align::Center);
    drawFitted(c, {100, 40, 60, 12}, "abcd", {"Arial", 10}, Align::Right);
    const auto texts = c.texts(1);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].x, 120);
    EXPECT_EQ(texts[1].x, 140);
    EXPECT_TRUE(texts[0].boxed);
    EXPECT_EQ(texts[0].boxX, 100);
    EXPECT_EQ(texts[0].boxWidth, 60);
}

TEST(TextFit, WrappedTextBreaksAtBlanksAndEndsInTheMarkWhenLinesRunOut)
{
    RecordingCanvas c = canvas72();
    c.setFont({"Arial", 10});
    EXPECT_EQ(wrapText(c, "one two three four five", 40),
              (std::vector<std::string>{"one two", "three", "four", "five"}));
    EXPECT_EQ(wrapText(c, "one two three four five", 40, 2), (std::vector<std::string>{"one two", "three f\u2026"}));
    EXPECT_EQ(wrapText(c, "", 40), (std::vector<std::string>{""}));
}

TEST(TextFit, FlowingTextCarriesOnAtTheLineStartOfTheLinesBelow)
{
    RecordingCanvas c = canvas72();
    const Font f{"Arial", 10};
    FlowPosition pos{10, 30, 0, 80};  // 50 px left on the first line: 10 characters
    int lines = 1;
    flowText(c, pos, "Smith and Jones-Featherstonehaugh Kennels.", f, [&](FlowPosition& p) {
        p = {10, 10, 12 * lines++, 80};
    });
    std::vector<std::string> drawn;
    for (const auto& op : c.texts(1)) drawn.push_back(op.text);
    EXPECT_EQ(drawn, (std::vector<std::string>{"Smith and", "Jones-Feathers", "tonehaugh", "Kennels."}));
    EXPECT_EQ(pos.y, 36);
    EXPECT_EQ(pos.x, 10 + 8 * 5);
    // a word that does not fit after text already on the line starts the next line
    RecordingCanvas c2 = canvas72();
    FlowPosition p2{10, 70, 0, 80};
    flowText(c2, p2, "Rex", f, [&](FlowPosition& p) { p = {10, 10, 12, 80}; });
    ASSERT_EQ(c2.texts(1).size(), 1u);
    EXPECT_EQ(c2.texts(1)[0].x, 10);
    EXPECT_EQ(c2.texts(1)[0].y, 12);
}
