/*
 * Lays out and prints rich documents on a Canvas. runAll opens the job, turns the setup's
 * millimetre margins into device units and, for each document, draws the page frame and feeds each
 * paragraph through paragraph(). paragraph() splits the paragraph into words, blanks and tabs,
 * packs them into Line objects and hands each finished line to emit(). emit() starts a new page
 * when the line would pass the bottom margin, then draws the line and advances y_. The margins, y_
 * and page_ are state shared by these methods; only runAll and emit change them.
 */
#include "print/RichTextPrinter.h"

#include "print/Utf8.h"

#include <algorithm>

namespace bw::print {

namespace {

const Font kHeaderFont{"Courier New", 10};

// One piece of a paragraph that is placed as a whole: a word, a run of blanks, or a tab.
struct Piece {
    enum Kind { Word, Space, Tab } kind;
    std::string text;
    // Points into the paragraph's run, so a piece is usable only while that paragraph lives.
    const CharFormat* format;
};

// Splits each run into maximal stretches of blanks or of other text, with every tab as a piece of
// its own; e.g. "ab  c\td" gives Word "ab", Space "  ", Word "c", Tab, Word "d". Pieces never
// cross run boundaries, so each keeps the format of its run.
std::vector<Piece> splitPieces(const Paragraph& p)
{
    std::vector<Piece> out;
    for (const auto& run : p.runs) {
        const std::string& t = run.text;
        size_t i = 0;
        while (i < t.size()) {
            if (t[i] == '\t') {
                out.push_back({Piece::Tab, "\t", &run.format});
                ++i;
                continue;
            }
            bool space = t[i] == ' ';
            size_t j = i;
            while (j < t.size() && t[j] != '\t' && (t[j] == ' ') == space) ++j;
            out.push_back({space ? Piece::Space : Piece::Word, t.substr(i, j - i), &run.format});
            i = j;
        }
    }
    return out;
}

// A piece placed on a line, x relative to the page.
struct Placed {
    int x;
    std::string text;
    const CharFormat* format;
};

struct Line {
    std::vector<Placed> items;
    int height = 0;
    int ascent = 0;
    int right = 0;  // x where the last visible piece ends
};

class Layout {
public:
    Layout(Canvas& c, const RichPrintSetup& s) : c_(c), s_(s) {}

    int run(const RichDoc& doc)
    {
        // run() is runAll with one document; it returns that document's page count, or 0 when the
        // job failed.
        const std::vector<int> pages = runAll({&doc});
        return pages.empty() ? 0 : pages.front();
    }

    // Each document from a page of its own, its pages numbered from 1, all in one job.
    std::vector<int> runAll(const std::vector<const RichDoc*>& docs)
    {
        c_.setOrientation(s_.orientation);
        if (s_.paper) c_.setPaperSize(*s_.paper);
        // When beginDoc fails, nothing is drawn and the empty result reports the failure; endDoc
        // is not called.
        if (!c_.beginDoc(s_.title)) return {};
        left_ = c_.mmToX(s_.leftMm);
        right_ = c_.pageWidth() - c_.mmToX(s_.rightMm);
        top_ = c_.mmToY(s_.topMm);
        bottom_ = c_.pageHeight() - c_.mmToY(s_.bottomMm);
        // Margins that leave less than a quarter inch of text area are widened to a quarter inch,
        // so wrapping and page breaks always have room; e.g. at 600 dpi the area is at least 150
        // units wide.
        if (right_ <= left_ + c_.dpiX() / 4) right_ = left_ + c_.dpiX() / 4;
        if (bottom_ <= top_ + c_.dpiY() / 4) bottom_ = top_ + c_.dpiY() / 4;
        std::vector<int> pages;
        for (const RichDoc* doc : docs) {
            // Every document after the first starts on a fresh page, and its page numbers restart
            // at 1.
            if (!pages.empty()) c_.newPage();
            page_ = 1;
            y_ = top_;
            pageFrame();
            for (const auto& p : doc->paragraphs()) {
                paragraph(p);
                // An aborted job returns at once without endDoc, and the empty result makes
                // printRichDoc report 0.
                if (c_.aborted()) return {};
            }
            pages.push_back(page_);
        }
        c_.endDoc();
        return pages;
    }

private:
    int width(const std::string& text, const CharFormat& f)
    {
        c_.setFont(f);
        return c_.textWidth(text);
    }

    void paragraph(const Paragraph& p)
    {
        const int indent = left_ + c_.ptToX(p.leftIndentPt);
        // A negative first indent may hang left of the paragraph's indent, but never past the left
        // margin.
        const int firstStart = std::max(left_, indent + c_.ptToX(p.firstIndentPt));
        Line line;
        int x = firstStart;
        bool wrapped = false;  // the line being built continues the paragraph
        auto measureFont = [&](const CharFormat& f) {
            c_.setFont(f);
            // Height and ascent are the largest over all fonts on the line, so mixed sizes share
            // one baseline.
            line.height = std::max(line.height, c_.lineHeight());
            line.ascent = std::max(line.ascent, c_.ascent());
        };
        auto flush = [&]() {
            // A line without pieces, such as an empty paragraph, still takes the height of its
            // first format, so blank lines keep their space.
            if (line.height == 0) measureFont(p.firstFormat());
            emit(line, p.align, indent);
            line = Line();
            x = indent;
            wrapped = true;
        };

        const std::vector<Piece> pieces = splitPieces(p);
        for (size_t i = 0; i < pieces.size(); ++i) {
            const Piece& piece = pieces[i];
            measureFont(*piece.format);
            if (piece.kind == Piece::Tab) {
                bool rightAligned = false;
                int stop = nextTab(p, x, rightAligned);
                // at a right-aligned stop the text up to the next tab ends there
                int w = 0;
                // Only for a right-aligned stop is the text up to the next tab measured. For
                // example, a stop at x=1000 and a text 120 wide place that text from 880.
                if (rightAligned)
                    for (size_t j = i + 1; j < pieces.size() && pieces[j].kind != Piece::Tab; ++j)
                        w += width(pieces[j].text, *pieces[j].format);
                // A stop at or past the right margin starts a new line, and the stop is looked up
                // again from the indent of the wrapped line.
                if (stop >= right_) {
                    flush();
                    measureFont(*piece.format);
                    stop = nextTab(p, x, rightAligned);
                }
                // A right-aligned text wider than the space before its stop starts at x instead of
                // backing over text already placed.
                x = rightAligned ? std::max(x, stop - w) : stop;
                continue;
            }
            int w = width(piece.text, *piece.format);
            if (piece.kind == Piece::Space) {
                // blanks that open a paragraph are kept; those at a line break are not
                if (!line.items.empty() || !wrapped) {
                    line.items.push_back({x, piece.text, piece.format});
                    x += w;
                }
                continue;
            }
            // A word that overflows a line already holding pieces moves to the next line. A word
            // that is alone on its line is never moved, only cut below.
            if (x + w > right_ && !line.items.empty()) {
                // the blanks before a wrapped word are not carried to the next line
                while (!line.items.empty() && line.items.back().text.find_first_not_of(' ') == std::string::npos)
                    line.items.pop_back();
                flush();
                measureFont(*piece.format);
            }
            if (x + w > right_) {
                // a word longer than the whole line is cut where it no longer fits
                std::u32string rest = utf8Decode(piece.text);
                while (!rest.empty()) {
                    // Each part is the longest character prefix that still fits, but at least one
                    // character, so the loop always advances even when a single character is wider
                    // than the room.
                    size_t n = 1;
                    while (n < rest.size() && x + width(utf8Encode(rest.substr(0, n + 1)), *piece.format) <= right_) ++n;
                    std::string part = utf8Encode(rest.substr(0, n));
                    int pw = width(part, *piece.format);
                    line.items.push_back({x, part, piece.format});
                    x += pw;
                    line.right = x;
                    rest.erase(0, n);
                    if (!rest.empty()) {
                        flush();
                        measureFont(*piece.format);
                    }
                }
                continue;
            }
            line.items.push_back({x, piece.text, piece.format});
            x += w;
            line.right = x;
        }
        flush();
    }

    // Returns the first explicit stop right of x and whether it is right-aligned. Past the
    // explicit stops, default stops fall every kDefaultTabPt from the last explicit stop, or from
    // the left margin when there is none; e.g. with step 50, last stop 300 and x 320 the result is
    // 300 + (20/50 + 1) * 50 = 350.
    int nextTab(const Paragraph& p, int x, bool& rightAligned)
    {
        rightAligned = false;
        for (double t : p.tabStopsPt) {
            int pos = left_ + c_.ptToX(t);
            if (pos <= x) continue;
            rightAligned = p.rightTab(t);
            return pos;
        }
        // The step is at least 1, so the division below never divides by zero.
        int step = std::max(1, c_.ptToX(kDefaultTabPt));
        int lastStop = p.tabStopsPt.empty() ? left_ : left_ + c_.ptToX(p.tabStopsPt.back());
        if (x < lastStop) return lastStop;
        return lastStop + ((x - lastStop) / step + 1) * step;
    }

    void emit(const Line& line, Align align, int indent)
    {
        // A line that does not fit goes to a new page, except when y_ is still at the top: a line
        // taller than the text area is then drawn as it is, rather than pushed onto page after
        // page.
        if (y_ + line.height > bottom_ && y_ > top_) {
            c_.newPage();
            ++page_;
            y_ = top_;
            pageFrame();
        }
        int shift = 0;
        if (align != Align::Left && !line.items.empty()) {
            // The whole line moves by the gap between its used width and the room from its first
            // piece to the right margin; e.g. room 1000 and used 600 give a shift of 400 for right
            // and 200 for centred. A negative gap becomes 0.
            int used = line.right - line.items.front().x;
            int room = right_ - line.items.front().x;
            shift = align == Align::Right ? room - used : (room - used) / 2;
            if (shift < 0) shift = 0;
        }
        // consecutive pieces in one format are drawn as one text, so that a PDF's text
        // comes back as words and sentences
        size_t i = 0;
        while (i < line.items.size()) {
            const Placed& first = line.items[i];
            std::string text = first.text;
            size_t j = i + 1;
            int expectX = first.x + width(first.text, *first.format);
            // Pieces merge only while they point at the same format object and each starts exactly
            // where the previous one ended, so a tab gap or a dropped blank ends the text.
            while (j < line.items.size() && line.items[j].format == first.format && line.items[j].x == expectX) {
                text += line.items[j].text;
                expectX += width(line.items[j].text, *first.format);
                ++j;
            }
            c_.setFont(*first.format);
            // The text is lowered by the difference between the line's ascent and its own font's
            // ascent, so all fonts on the line sit on one baseline.
            c_.textOut(first.x + shift, y_ + line.ascent - c_.ascent(), text);
            i = j;
        }
        y_ += line.height;
    }

    // Header, footer and border of the current page.
    void pageFrame()
    {
        c_.setFont(s_.frameFont ? *s_.frameFont : kHeaderFont);
        int lh = c_.lineHeight();
        if (!s_.title.empty()) {
            // The header is centred vertically in the top margin, clamped to the page top when the
            // margin is smaller than a line.
            int hy = std::max(0, (top_ - lh) / 2);
            c_.textOut(right_ - c_.textWidth(s_.title), hy, s_.title);
        }
        std::string footer = "Page " + std::to_string(page_);
        // The footer is centred in the space between the bottom of the text area and the page
        // edge.
        int fy = bottom_ + std::max(0, (c_.pageHeight() - bottom_ - lh) / 2);
        c_.textOut(right_ - c_.textWidth(footer), fy, footer);
        if (s_.pageBorders) {
            int m = c_.dpiX() / 20;  // a little air between the frame and the text
            int l = left_ - m, r = right_ + m, t = top_ - m, b = bottom_ + m;
            c_.line(l, t, r, t);
            c_.line(r, t, r, b);
            c_.line(r, b, l, b);
            c_.line(l, b, l, t);
        }
    }

    Canvas& c_;
    const RichPrintSetup& s_;
    int left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
    int y_ = 0;
    int page_ = 0;
};

} // namespace

int printRichDoc(Canvas& canvas, const RichDoc& doc, const RichPrintSetup& setup)
{
    return Layout(canvas, setup).run(doc);
}

std::vector<int> printRichDocs(Canvas& canvas, const std::vector<const RichDoc*>& docs, const RichPrintSetup& setup)
{
    // An empty list returns an empty result without opening a job.
    if (docs.empty()) return {};
    return Layout(canvas, setup).runAll(docs);
}

} // namespace bw::print
