/*
 * Builds and prints the judges' books. judgesBooks walks the timed schedule of the plan, groups
 * its slots into one book per day, ring and judge, and fills each class with the exhibit numbers
 * that catalogueExhibits reads from the catalogue table. printJudgesBooks hands the books to
 * BookWriter, which registers a page header on the PrintFrame and then lays out each class as a
 * heading, a grid of exhibit cells with absent boxes, and the placing boxes with a signature line.
 * Before each block it asks the frame for room, and when a page break follows, the class heading
 * is repeated marked continued. The header reads book_, so book_ must be set before anything is
 * drawn.
 */
#include "judging/JudgesBooks.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "judging/PrintFrame.h"
#include "print/TextFit.h"
#include "xbase/Table.h"

namespace bw::judging {

using print::Align;
using print::Font;

std::vector<Book> judgesBooks(const Plan& plan, const std::map<int, std::vector<std::string>>& exhibits, int judge)
{
    std::vector<Book> books;
    std::map<std::tuple<std::string, int, int>, size_t> bookOf;
    for (const Slot& s : schedule(plan)) {
        // Slots without a judge are left out, so a ringed class with no judge appears in no book;
        // with judge > 0 only that judge's slots are kept.
        if (s.judge <= 0 || (judge > 0 && s.judge != judge)) continue;
        // A judge who works two rings on one day, or one ring on two days, gets a separate book
        // for each pair.
        const auto key = std::make_tuple(s.day, s.ring, s.judge);
        auto it = bookOf.find(key);
        if (it == bookOf.end()) {
            Book b;
            b.judge = s.judge;
            b.judgeName = plan.judgeName(s.judge);
            b.day = s.day;
            b.ring = s.ring;
            books.push_back(b);
            // bookOf keeps an index into books rather than a pointer, because push_back may move
            // the vector's elements.
            it = bookOf.emplace(key, books.size() - 1).first;
        }
        BookClass c;
        c.number = s.classNumber;
        // A slot whose class is missing from plan.classes keeps an empty name.
        if (const PlanClass* pc = plan.find(s.classNumber)) c.name = pc->name;
        c.count = s.count;
        c.start = s.start;
        // A class with no catalogue entries keeps an empty exhibit list, which writeClass prints
        // as "No entries".
        if (const auto e = exhibits.find(s.classNumber); e != exhibits.end()) c.exhibits = e->second;
        books[it->second].classes.push_back(std::move(c));
    }
    // A judge's books stay together, in the order of the judge's first class.
    std::stable_sort(books.begin(), books.end(), [&](const Book& a, const Book& b) {
        // Index of the first book that holds judge j, or books.size() when no book does.
        auto firstOf = [&](int j) {
            for (size_t i = 0; i < books.size(); ++i)
                if (books[i].judge == j) return i;
            return books.size();
        };
        return firstOf(a.judge) < firstOf(b.judge);
    });
    return books;
}

std::map<int, std::vector<std::string>> catalogueExhibits(Tdmod& m)
{
    std::map<int, std::vector<std::string>> exhibits;
    const xbase::Table& t = m.Catalog;
    if (!t.isOpen()) return exhibits;
    const int cls = t.fieldNumber(tables::Catalog::classnum), arm = t.fieldNumber(tables::Catalog::arm);
    for (uint32_t r : t.visibleRecords()) {
        // A first field of "*" marks a deleted record, which is skipped.
        if (t.peek(0, r) == "*") continue;
        const std::string a = trim(t.peek(arm, r));
        // Exhibits are listed per class in the order visibleRecords gives them. A record with a
        // blank exhibit number is shown as "?", so it still takes a cell.
        exhibits[Lenient_Int(t.peek(cls, r))].push_back(a.empty() ? "?" : a);
    }
    return exhibits;
}

std::vector<Book> judgesBooks(Tdmod& m, const Plan& plan, int judge)
{
    return judgesBooks(plan, catalogueExhibits(m), judge);
}

namespace {

const Font kHead{"Arial", 10, true};
const Font kHeadText{"Arial", 9};
const Font kClassFont{"Arial", 12, true};
const Font kSmall{"Arial", 7};
const Font kNumber{"Arial", 11, true};
const Font kLabel{"Arial", 9, true};

// The cell width decides how many exhibits fit across a row: a print area 180 mm wide gives 180 /
// 30 = 6 cells.
constexpr double kCellMm = 30.0;       // one exhibit: its number and the absent box
constexpr double kNumberMm = 16.0;
constexpr double kAbsentBoxMm = 5.5;
constexpr double kRowMm = 8.0;
constexpr double kPlacingBoxMm = 32.0;
constexpr double kPlacingGapMm = 4.0;
constexpr double kPlacingHeightMm = 11.0;

class BookWriter {
public:
    // The header callback runs on each new page the frame starts, and draws for whichever book
    // book_ points at then.
    BookWriter(PrintFrame& f, const ShowTitles& titles) : f_(f), c_(f.canvas()), titles_(titles)
    {
        f_.setPageHeader([this] { pageHeader(); });
    }

    void book(const Book& b)
    {
        book_ = &b;
        // The first book asks only for no room, so it does not force a fresh page; every later
        // book starts on a new page.
        if (started_) f_.newPage();
        else f_.need(0);
        started_ = true;
        for (const BookClass& cls : b.classes) writeClass(cls);
    }

private:
    // At least one cell per row, even when the page is narrower than one cell.
    int cellsPerRow() const { return std::max(1, int(f_.width() / f_.mmX(kCellMm))); }

    void pageHeader()
    {
        // Before the first book there is nothing to head.
        if (!book_) return;
        // Each box's height is measured before its text is drawn: a text made smaller to
        // fit leaves the canvas in its smaller font.
        const int half = f_.width() / 2;
        c_.setFont(kHead);
        const int headH = c_.lineHeight();
        // The left text keeps a 2 mm gap from the right half, whose text is right-aligned to the
        // margin.
        print::drawFitted(c_, {f_.left(), f_.y(), half - f_.mmX(2), headH}, "JUDGE'S BOOK", kHead);
        print::drawFitted(c_, {f_.left() + half, f_.y(), half, headH}, book_->judgeName, kHead, Align::Right);
        f_.advance(f_.lineHeight(kHead));
        c_.setFont(kHeadText);
        const int textH = c_.lineHeight();
        print::drawFitted(c_, {f_.left(), f_.y(), half - f_.mmX(2), textH}, titles_.clubName + ", " + titles_.showDate,
                          kHeadText);
        print::drawFitted(c_, {f_.left() + half, f_.y(), half, textH},
                          "Day " + book_->day + ", Ring " + std::to_string(book_->ring), kHeadText, Align::Right);
        f_.advance(f_.lineHeight(kHeadText));
        // A rule one point thick, then 3 mm of space before the body.
        f_.rule(c_.ptToX(1));
        f_.advance(f_.mmY(3));
    }

    void heading(const BookClass& cls, bool continued)
    {
        std::string text = "Class " + std::to_string(cls.number) + "   " + cls.name;
        if (continued) text += "  (continued)";
        else text += "   (" + std::to_string(cls.count) + (cls.count == 1 ? " entry)" : " entries)");
        const int h = f_.lineHeight(kClassFont);
        c_.setFont(kClassFont);
        // The right 30 mm is kept for the estimated start time, and the title is fitted into the
        // rest.
        const int timeWidth = f_.mmX(30);
        print::drawFitted(c_, {f_.left(), f_.y(), f_.width() - timeWidth, c_.lineHeight()}, text, kClassFont);
        if (!continued) {
            c_.setFont(kHeadText);
            print::drawFitted(c_, {f_.right() - timeWidth, f_.y(), timeWidth, c_.lineHeight()},
                              "about " + timeText(cls.start), kHeadText, Align::Right);
        }
        f_.advance(h);
    }

    void gridHeads(size_t cells)
    {
        c_.setFont(kSmall);
        const int h = c_.lineHeight();
        for (size_t i = 0; i < cells; ++i) {
            const int x = f_.left() + int(i) * f_.mmX(kCellMm);
            print::drawFitted(c_, {x, f_.y(), f_.mmX(kNumberMm), h}, "Exhibit", kSmall, Align::Right);
            // The "Absent" label starts 1.5 mm past the 16 mm number column and is 30 - 16 - 2 =
            // 12 mm wide.
            print::drawFitted(c_, {x + f_.mmX(kNumberMm + 1.5), f_.y(), f_.mmX(kCellMm - kNumberMm - 2), h}, "Absent",
                              kSmall);
        }
        f_.advance(h + f_.mmY(1));
    }

    void gridRow(const std::vector<std::string>& numbers, size_t from, size_t cells)
    {
        const int rowH = f_.mmY(kRowMm);
        c_.setFont(kNumber);
        const int textH = c_.lineHeight();
        const int box = f_.mmX(kAbsentBoxMm);
        // The last row of a class may hold fewer cells than a row allows; the loop stops at the
        // end of the numbers.
        for (size_t i = 0; i < cells && from + i < numbers.size(); ++i) {
            const int x = f_.left() + int(i) * f_.mmX(kCellMm);
            print::drawFitted(c_, {x, f_.y() + (rowH - textH) / 2, f_.mmX(kNumberMm), textH}, numbers[from + i], kNumber,
                              Align::Right);
            // The absent box sits 2.5 mm right of the number column and, like the number, is
            // centred in the 8 mm row.
            f_.box(x + f_.mmX(kNumberMm + 2.5), f_.y() + (rowH - box) / 2, box, box);
        }
        f_.advance(rowH);
    }

    int placingsHeight()
    {
        c_.setFont(kLabel);
        // This must add up to exactly what placings advances. Changing one without the other would
        // make the room check in writeClass wrong.
        return f_.mmY(2) + c_.lineHeight() + f_.mmY(kPlacingHeightMm) + f_.mmY(6) + f_.lineHeight(kLabel) + f_.mmY(6);
    }

    void placings()
    {
        f_.advance(f_.mmY(2));
        c_.setFont(kLabel);
        const int labelH = c_.lineHeight();
        // Five boxes of 32 mm with 4 mm gaps take 5 × 32 + 4 × 4 = 176 mm of width.
        const int w = f_.mmX(kPlacingBoxMm), gap = f_.mmX(kPlacingGapMm);
        for (size_t i = 0; i < std::size(kPlacingLabels); ++i) {
            const int x = f_.left() + int(i) * (w + gap);
            print::drawFitted(c_, {x, f_.y(), w, labelH}, kPlacingLabels[i], kLabel, Align::Center);
            f_.box(x, f_.y() + labelH, w, f_.mmY(kPlacingHeightMm));
        }
        f_.advance(labelH + f_.mmY(kPlacingHeightMm) + f_.mmY(6));
        const std::string label = "Judge's signature";
        c_.setFont(kLabel);
        // The signature line starts 3 mm after the label, whose width is counted as at most 40 mm,
        // and runs to 120 mm from the left margin.
        const int labelW = std::min(c_.textWidth(label), f_.mmX(40));
        print::drawFitted(c_, {f_.left(), f_.y(), f_.mmX(40), c_.lineHeight()}, label, kLabel);
        // The line is drawn on the label's baseline.
        const int lineY = f_.y() + c_.ascent();
        c_.line(f_.left() + labelW + f_.mmX(3), lineY, f_.left() + f_.mmX(120), lineY);
        f_.advance(f_.lineHeight(kLabel) + f_.mmY(6));
    }

    void writeClass(const BookClass& cls)
    {
        const size_t cells = size_t(cellsPerRow());
        c_.setFont(kSmall);
        const int headsH = c_.lineHeight() + f_.mmY(1);
        const int classH = f_.lineHeight(kClassFont);
        const int rowH = f_.mmY(kRowMm);
        // An empty class needs only its heading, one "No entries" line and 4 mm of space.
        if (cls.exhibits.empty()) {
            f_.need(classH + f_.lineHeight(kHeadText) + f_.mmY(4));
            heading(cls, false);
            f_.line("No entries", kHeadText);
            f_.advance(f_.mmY(4));
            return;
        }
        // A small class stays whole, with its placing boxes and the judge's signature; a
        // long one's heading never stands alone at the foot of a page: one row comes with it.
        const size_t rows = (cls.exhibits.size() + cells - 1) / cells;
        const int whole = classH + headsH + int(rows) * rowH + placingsHeight();
        f_.need(whole <= f_.pageRoom() / 2 ? whole : classH + headsH + rowH);
        heading(cls, false);
        // Column heads are drawn only over as many cells as there are exhibits, so a class of 2
        // shows two heads.
        gridHeads(std::min(cells, cls.exhibits.size()));
        for (size_t from = 0; from < cls.exhibits.size(); from += cells) {
            // A true result from need is taken as a fresh page: the heading, marked continued, and
            // the column heads for the exhibits still to come are drawn again.
            if (f_.need(rowH)) {
                heading(cls, true);
                gridHeads(std::min(cells, cls.exhibits.size() - from));
            }
            gridRow(cls.exhibits, from, cells);
        }
        // When the placing boxes go to a new page, the continued heading goes with them.
        if (f_.need(placingsHeight())) heading(cls, true);
        placings();
    }

    PrintFrame& f_;
    print::Canvas& c_;
    const ShowTitles& titles_;
    const Book* book_ = nullptr;
    bool started_ = false;
};

} // namespace

int printJudgesBooks(print::Canvas& canvas, const std::vector<Book>& books, const ShowTitles& titles,
                     print::PaperSize paper)
{
    PrintFrame f(canvas, paper, "Judges' Books");
    // A canvas the frame cannot use prints nothing and reports 0 pages.
    if (!f.ok()) return 0;
    BookWriter w(f, titles);
    for (const Book& b : books) w.book(b);
    // The page count comes from the frame's finish.
    return f.finish();
}

} // namespace bw::judging
