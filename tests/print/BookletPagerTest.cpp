#include "print/BookletPager.h"
#include "print/RecordingCanvas.h"

#include <gtest/gtest.h>

using namespace bw::print;

namespace {

struct Sheet {
    RecordingCanvas canvas{72, PaperSize::letter()};
    BookletGeometry g;
    Sheet()
    {
        canvas.setOrientation(Orientation::Landscape);
        canvas.beginDoc("pager");
        g = BookletGeometry::compute(canvas, true);
    }
    // The x a page number is drawn at when centred between left and right.
    int numberX(const std::string& text, int left, int right)
    {
        canvas.setFont(Font{"Arial", 7});
        return left + (right - left - canvas.textWidth(text)) / 2;
    }
};

} // namespace

TEST(BookletPager, NumbersEachHalfAndCountsAnEmptyRightHalf)
{
    Sheet s;
    BookletPager p(s.canvas, s.g, Side::Right, 5);
    p.endPage();      // page 5 alone on the right half of sheet 1
    p.endPage();      // page 6, left half of sheet 2
    p.endPage(true);  // page 7, its right half; the last page: no new sheet
    p.nextSheet();    // the next part on sheet 3
    p.endPage(true);  // page 8, left half
    p.nextSheet();    // sheet 4: the empty right half of sheet 3 was page 9
    EXPECT_EQ(p.page(), 10);
    EXPECT_EQ(p.side(), Side::Left);

    const struct {
        int sheet;
        const char* text;
        Side side;
    } expected[] = {{1, "Page 5", Side::Right}, {2, "Page 6", Side::Left}, {2, "Page 7", Side::Right},
                    {3, "Page 8", Side::Left}};
    std::vector<CanvasOp> texts;
    for (const CanvasOp& op : s.canvas.ops())
        if (op.kind == CanvasOp::Text) texts.push_back(op);
    ASSERT_EQ(texts.size(), std::size(expected));
    for (size_t i = 0; i < texts.size(); ++i) {
        const auto& e = expected[i];
        EXPECT_EQ(texts[i].page, e.sheet) << e.text;
        EXPECT_EQ(texts[i].text, e.text);
        EXPECT_EQ(texts[i].x, s.numberX(e.text, s.g.left(e.side), s.g.right(e.side))) << e.text;
        EXPECT_EQ(texts[i].y, s.g.H - 3 * s.g.lineHeight / 2) << e.text;
    }
    EXPECT_EQ(s.canvas.pageCount(), 4);
}

TEST(BookletPager, UnnumberedHalvesAndSinglePages)
{
    Sheet s;
    BookletPager halves(s.canvas, s.g, Side::Left, 1, false);
    // the first line on the left half loses the left edge once more; on the right it does not
    EXPECT_EQ(halves.firstLineRoom(100), s.g.right(Side::Left) - 100 - s.g.left(Side::Left));
    halves.endPage();
    EXPECT_EQ(halves.firstLineRoom(500), s.g.right(Side::Right) - 500);
    halves.endPage();
    EXPECT_EQ(halves.page(), 3);  // unnumbered pages still count
    EXPECT_TRUE(s.canvas.texts(1).empty());

    BookletPager single = BookletPager::singlePages(s.canvas, s.g, 100, 500, 1);
    EXPECT_EQ(single.firstLineRoom(200), 300);
    single.endPage();  // a new sheet after every page
    single.endPage(true);
    EXPECT_EQ(single.side(), Side::Left);
    EXPECT_EQ(s.canvas.pageCount(), 3);
    ASSERT_EQ(s.canvas.texts(2).size(), 1u);
    EXPECT_EQ(s.canvas.texts(2)[0].text, "Page 1");
    EXPECT_EQ(s.canvas.texts(2)[0].x, s.numberX("Page 1", 100, 500));
    ASSERT_EQ(s.canvas.texts(3).size(), 1u);
    EXPECT_EQ(s.canvas.texts(3)[0].text, "Page 2");
}
