/*
 * Keeps the page being filled in a booklet print run: which half of the sheet, its edges from the
 * geometry and its page number. The private constructor does the work; singlePages sets fixed
 * edges afterwards, which setSide then leaves alone since halves is false.
 */
#include "print/BookletPager.h"

#include <algorithm>
#include <string>

namespace bw::print {

namespace {
const Font kPageNumberFont{"Arial", 7};
}

BookletPager::BookletPager(Canvas& canvas, const BookletGeometry& g, Side start, int firstPage, bool pageNumbers)
    : BookletPager(canvas, g, true, start, firstPage, pageNumbers)
{
}

BookletPager::BookletPager(Canvas& canvas, const BookletGeometry& g, bool halves, Side start, int firstPage,
                           bool pageNumbers)
    : c_(canvas), g_(g), halves_(halves), pageNumbers_(pageNumbers), page_(firstPage)
{
    setSide(start);
}

BookletPager BookletPager::singlePages(Canvas& canvas, const BookletGeometry& g, int left, int right, int firstPage)
{
    BookletPager p(canvas, g, false, Side::Left, firstPage, true);
    p.left_ = left;
    p.right_ = right;
    return p;
}

void BookletPager::setSide(Side s)
{
    side_ = s;
    if (!halves_) return;
    left_ = g_.left(s);
    right_ = g_.right(s);
}

int BookletPager::charsToEdge(int x) const
{
    // With right edge 2000, x at 400 and "x" 40 px wide, 40 characters fit; the divisor is at
    // least 1.
    return std::max(1, (right_ - x) / std::max(1, c_.textWidth("x")));
}

void BookletPager::endPage(bool last)
{
    c_.setFont(kPageNumberFont);
    if (pageNumbers_) {
        const std::string s = "Page " + std::to_string(page_);
        c_.textOut(centredX(c_.textWidth(s)), g_.H - 3 * g_.lineHeight / 2, s);
    }
    if (halves_ && side_ == Side::Left) {
        setSide(Side::Right);
    } else {
        if (!last) c_.newPage();
        setSide(Side::Left);
    }
    ++page_;
}

void BookletPager::nextSheet()
{
    // When the part before ended on a left half, the pager already stands on the empty right half,
    // which is counted before the new sheet.
    if (side_ == Side::Right) ++page_;
    c_.newPage();
    setSide(Side::Left);
}

} // namespace bw::print
