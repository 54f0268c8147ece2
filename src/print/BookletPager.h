#pragma once

// The page being filled in a print run laid out line by line on booklet geometry: which
// half of the landscape sheet it is, its edges and its page number. Ending a page prints
// its number at its foot and moves on to the right half, or to a new sheet. The same
// pager also serves a layout of one page to a sheet between given margins.

#include "print/BookletGeometry.h"
#include "print/Canvas.h"

namespace bw::print {

class BookletPager {
public:
    // Two half-pages to a landscape sheet, the first one on the given side.
    BookletPager(Canvas& canvas, const BookletGeometry& g, Side start, int firstPage, bool pageNumbers = true);
    // One page to a sheet, its lines between the x positions left and right.
    static BookletPager singlePages(Canvas& canvas, const BookletGeometry& g, int left, int right, int firstPage);

    Side side() const { return side_; }
    int page() const { return page_; }   // the number of the page being filled
    int left() const { return left_; }
    int right() const { return right_; }
    // Where a text of the given width starts when centred, or right-aligned, on the page.
    int centredX(int textWidth) const { return left_ + (right_ - left_ - textWidth) / 2; }
    int rightX(int textWidth) const { return right_ - textWidth; }

    // The room after x for the rest of a first line of text. On the left half-page the left
    // edge is taken off once more, which leaves that line a little short of the edge; the
    // printed booklets have always been laid out so, and reprints must match them.
    int firstLineRoom(int x) const { return right_ - x - (halves_ && side_ == Side::Left ? left_ : 0); }
    // How many characters as wide as "x" in the canvas's current font fit from x to the
    // right edge; at least one.
    int charsToEdge(int x) const;

    // Ends the page being filled: its page number centred at its foot, then the right half
    // of the sheet, or a new sheet unless this was the last page of the run.
    void endPage(bool last = false);
    // Starts the next part of a run on a new sheet, after endPage(true). A right half left
    // empty by the part before still counts as a page.
    void nextSheet();

private:
    BookletPager(Canvas& canvas, const BookletGeometry& g, bool halves, Side start, int firstPage, bool pageNumbers);
    void setSide(Side s);

    Canvas& c_;
    BookletGeometry g_;
    bool halves_;
    bool pageNumbers_;
    Side side_ = Side::Left;
    int page_;
    int left_ = 0, right_ = 0;
};

} // namespace bw::print
