#pragma once

// What the judging printouts share: A4 (or the paper given) upright with even margins,
// a running y, a "Page n" footer on every page and a header drawn again at the top of
// each new page; rows of columns whose texts are fitted to their boxes.

#include <functional>
#include <string>
#include <vector>

#include "print/Canvas.h"
#include "print/RichDoc.h"

namespace bw::judging {

struct Column {
    double leftMm;    // from the left margin
    double widthMm;
    print::Align align = print::Align::Left;
};

class PrintFrame {
public:
    // Begins the document; false when the device cannot be opened.
    PrintFrame(print::Canvas& canvas, print::PaperSize paper, const std::string& title);
    ~PrintFrame();

    bool ok() const { return ok_; }
    print::Canvas& canvas() { return c_; }
    int pages() const { return page_; }

    // Drawn at the top of every page after the first page break (and of the first page
    // when set before anything is drawn).
    void setPageHeader(std::function<void()> header) { header_ = std::move(header); }

    int left() const { return left_; }
    int right() const { return right_; }
    int width() const { return right_ - left_; }
    int y() const { return y_; }
    void setY(int y) { y_ = y; }
    void advance(int px) { y_ += px; }
    int mmX(double mm) const { return c_.mmToX(mm); }
    int mmY(double mm) const { return c_.mmToY(mm); }
    // The height of a line of text in the font, with a little room below it.
    int lineHeight(const print::Font& font);

    // Starts a new page when fewer than px pixels are left above the footer; true when it
    // did. The first call on an empty document starts the first page.
    bool need(int px);
    void newPage();
    bool atPageTop() const { return y_ == top_; }
    // The height between the top and the footer of a page.
    int pageRoom() const { return bottom_ - top_; }

    // One line of text in a box across the frame (centred, left or right), then y moves on.
    void line(const std::string& text, const print::Font& font, print::Align align = print::Align::Left);
    // A row of columns at y (texts fitted to their columns); y moves on by one line.
    void row(const std::vector<Column>& columns, const std::vector<std::string>& texts, const print::Font& font);
    // A rule across the frame at y.
    void rule(int widthPx = 0);
    // An empty box (the judge writes in it).
    void box(int x, int y, int w, int h, int widthPx = 0);

    // Ends the last page and the document; returns the number of pages.
    int finish();

private:
    void footer();

    print::Canvas& c_;
    bool ok_ = false;
    bool started_ = false;
    int page_ = 0;
    int left_ = 0, right_ = 0, top_ = 0, bottom_ = 0, y_ = 0;
    std::function<void()> header_;
    bool finished_ = false;
};

} // namespace bw::judging
