/*
 * Lays out the judging printouts on a Canvas page by page. The constructor opens the document and
 * fixes the margins. need() starts the first page lazily and breaks pages, while line() and row()
 * draw at the running y and move it down. finish(), or the destructor if finish() was not called,
 * closes the last page. An optional header is redrawn at the top of each page, and footer() stamps
 * the page number before every break.
 */
#include "judging/PrintFrame.h"

#include "print/TextFit.h"

namespace bw::judging {

namespace {
constexpr double kMarginMm = 15.0;
constexpr double kFooterMm = 10.0;
const print::Font kFooterFont{"Arial", 8, false, false, false};
} // namespace

PrintFrame::PrintFrame(print::Canvas& canvas, print::PaperSize paper, const std::string& title) : c_(canvas)
{
    c_.setPaperSize(paper);
    c_.setOrientation(print::Orientation::Portrait);
    // When beginDoc fails, the margins stay 0 and finish() returns 0 without drawing anything.
    ok_ = c_.beginDoc(title);
    if (!ok_) return;
    left_ = c_.mmToX(kMarginMm);
    right_ = c_.pageWidth() - c_.mmToX(kMarginMm);
    top_ = c_.mmToY(kMarginMm);
    // The usable area stops the margin plus the footer band above the page bottom, so text never
    // reaches the "Page n" line drawn in that band.
    bottom_ = c_.pageHeight() - c_.mmToY(kMarginMm + kFooterMm);
    y_ = top_;
}

PrintFrame::~PrintFrame()
{
    if (ok_ && !finished_) finish();
}

int PrintFrame::lineHeight(const print::Font& font)
{
    c_.setFont(font);
    // A gap of 1.5 pt is added below each line so that consecutive lines do not touch.
    return c_.lineHeight() + c_.ptToY(1.5);
}

// The first call only starts page 1 and draws the header, whatever px is, and it reports true
// without a canvas page break. Later calls break only on overflow: with y 900, px 40 and bottom
// 930, 940 > 930 gives a new page.
bool PrintFrame::need(int px)
{
    if (!started_) {
        started_ = true;
        page_ = 1;
        y_ = top_;
        if (header_) header_();
        return true;
    }
    if (y_ + px <= bottom_) return false;
    newPage();
    return true;
}

// A newPage() before anything is drawn just starts page 1, so a document never opens with a blank
// page.
void PrintFrame::newPage()
{
    if (!started_) {
        need(0);
        return;
    }
    // The footer is drawn before the canvas break so it lands on the page being left, numbered
    // with the old page_.
    footer();
    c_.newPage();
    ++page_;
    y_ = top_;
    if (header_) header_();
}

void PrintFrame::footer()
{
    const std::string text = "Page " + std::to_string(page_);
    c_.setFont(kFooterFont);
    const int h = c_.lineHeight();
    // The footer box sits directly above the bottom margin, inside the band that bottom_ keeps
    // free.
    print::drawFitted(c_, {left_, c_.pageHeight() - c_.mmToY(kMarginMm) - h, right_ - left_, h}, text, kFooterFont,
                      print::Align::Right);
}

void PrintFrame::line(const std::string& text, const print::Font& font, print::Align align)
{
    const int h = lineHeight(font);
    need(h);
    c_.setFont(font);
    print::drawFitted(c_, {left_, y_, right_ - left_, c_.lineHeight()}, text, font, align);
    y_ += h;
}

void PrintFrame::row(const std::vector<Column>& columns, const std::vector<std::string>& texts, const print::Font& font)
{
    const int h = lineHeight(font);
    need(h);
    c_.setFont(font);
    const int textHeight = c_.lineHeight();
    // Surplus columns or surplus texts are ignored, and an empty text draws nothing in its column.
    for (size_t i = 0; i < columns.size() && i < texts.size(); ++i) {
        if (texts[i].empty()) continue;
        const Column& col = columns[i];
        print::drawFitted(c_, {left_ + c_.mmToX(col.leftMm), y_, c_.mmToX(col.widthMm), textHeight}, texts[i], font,
                          col.align);
    }
    y_ += h;
}

void PrintFrame::rule(int widthPx) { c_.line(left_, y_, right_, y_, print::LineStyle::Solid, widthPx); }

void PrintFrame::box(int x, int y, int w, int h, int widthPx)
{
    c_.line(x, y, x + w, y, print::LineStyle::Solid, widthPx);
    c_.line(x + w, y, x + w, y + h, print::LineStyle::Solid, widthPx);
    c_.line(x + w, y + h, x, y + h, print::LineStyle::Solid, widthPx);
    c_.line(x, y + h, x, y, print::LineStyle::Solid, widthPx);
}

// An untouched document still gets page 1, with its header and footer, through need(0). A second
// call returns page_ without ending the document again.
int PrintFrame::finish()
{
    if (!ok_ || finished_) return page_;
    finished_ = true;
    if (!started_) need(0);
    footer();
    c_.endDoc();
    // An aborted job reports 0 pages, which callers treat as a print failure.
    return c_.aborted() ? 0 : page_;
}

} // namespace bw::judging
