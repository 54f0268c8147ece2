/*
 * Gathers the exhibitors of a show's entries table for the exhibitors index and prints that index,
 * either drawn on a Canvas as booklet half-pages or full pages, or written as RichDoc text.
 * Collect_Exhibitors walks the NAME order, merges each record into the exhibitor before it when
 * their Exhibitor_Key matches, orders each exhibitor's exhibits by armband number and then
 * reorders the exhibitors by an accent-folded filing key. Print_ExhibitorIndex hands the list to
 * IndexWriter, which keeps a line counter over a BookletPager, begins new pages with their headers
 * as lines run out, and groups names under Index_Letter separators. Build_ExhibitorIndexDoc makes
 * the same grouping as plain lines.
 */
#include "reports/ExhibitorIndex.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "catalogue/Catalogue.h"
#include "data/Dates.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "print/BookletPager.h"
#include "print/TextFit.h"
#include "print/Utf8.h"
#include "print/RichDoc.h"
#include "reports/ReportTexts.h"
#include "xbase/Table.h"

namespace bw {

namespace {
using E = tables::Entries;
using SD = tables::ShowDates;
} // namespace

std::string IndexExhibitor::exhibitsText() const
{
    std::string t = "Exhibits: ";
    // For example, exhibits {"12", "Obed 30"} give "Exhibits: 12, Obed 30".
    for (size_t i = 0; i < exhibits.size(); ++i) t += (i ? ", " : "") + exhibits[i];
    return t;
}

std::string Exhibitor_Key(const xbase::Table& e)
{
    const std::string salutation = e.text(E::salutation);
    // For example, last "Smith", salutation "Mrs", first "Jane" give "Smith, Mrs Jane"; an empty
    // salutation adds no extra blank. A second owner is appended, so co-owned entries make an
    // exhibitor of their own.
    std::string key = e.text(E::last) + ", " + (salutation.empty() ? "" : salutation + " ") + e.text(E::first);
    if (const std::string owner2 = e.text(E::owner2); !owner2.empty()) key += ", " + owner2;
    return key;
}

std::string Exhibit_Text(std::string_view section, std::string_view arm)
{
    const std::string a(arm);
    // Only the section's first letter, upper-cased, picks the prefix; an empty section or any
    // other letter leaves the armband bare. For example, section "sweeps" with armband "7" gives
    // "Swps (7)".
    switch (section.empty() ? ' ' : std::toupper(static_cast<unsigned char>(section[0]))) {
    case 'A': return "Agil " + a;
    case 'J': return "JrShw " + a;
    case 'O': return "Obed " + a;
    case 'R': return "Rally " + a;
    case 'S': return "Swps (" + a + ")";
    case 'V': return "Vet Swps (" + a + ")";
    default: return a;
    }
}

namespace {

// Text folded for filing and padded with blanks to width characters.
std::string filed(const std::string& text, size_t width)
{
    // Folding comes before padding, and padding counts characters rather than bytes, so an
    // accented name takes the same width in the key as a plain one.
    std::string t = print::utf8FoldAccents(text);
    const size_t chars = size_t(print::utf8Length(t));
    if (chars < width) t.append(width - chars, ' ');
    return t;
}

size_t widthOf(const xbase::Table& t, const xbase::FieldRef& field)
{
    // The field's defined width; 0 when the table has no such field, and then filed() pads
    // nothing.
    for (const xbase::FieldDef& f : t.fields())
        if (f.name == field.name()) return size_t(f.length);
    return 0;
}

} // namespace

std::string Index_FilingKey(const std::string& last, const std::string& first, const std::string& owner2,
                            size_t lastWidth, size_t firstWidth)
{
    const std::u32string second = print::utf8Decode(owner2);
    // Only the first ten characters of the second owner count, cut on decoded characters so a
    // multibyte letter is never split.
    const std::string owner2Start = print::utf8Encode(second.substr(0, std::min<size_t>(10, second.size())));
    // Padding last and first names to their field widths keeps "Smit"+"h..." from sorting like
    // "Smith"; the upper-casing keeps letter case from changing the order.
    return upperAscii(filed(last, lastWidth) + filed(first, firstWidth) + print::utf8FoldAccents(owner2Start));
}

std::string Index_Letter(const std::string& key)
{
    const std::u32string chars = print::utf8Decode(key);
    // An empty key files under a blank, the value the writers start their last letter at, so it
    // never gets a separator of its own.
    if (chars.empty()) return " ";
    const std::string folded = print::utf8Upper(print::utf8FoldAccents(print::utf8Encode(chars.substr(0, 1))));
    // The first letter of a folded Æ (AE) or Þ (TH) files it.
    return print::utf8Encode(print::utf8Decode(folded).substr(0, 1));
}

std::vector<IndexExhibitor> Collect_Exhibitors(xbase::Table& e, const std::string& homeCountry)
{
    // Leaves the table in NAME order, and at the end on its first record.
    e.setOrder("NAME");
    std::vector<IndexExhibitor> out;
    // The tag NAME orders the code page's bytes, which put every accented initial after
    // Z; the index files each name under its letter without the accent (Émile among the
    // E names), so the exhibitors are ordered again by the same key with accents folded.
    // Names without accents keep the tag's order.
    std::vector<std::string> filing;
    std::vector<std::vector<long>> numbers;  // of each exhibitor's exhibits, as listed
    const size_t lastWidth = widthOf(e, E::last), firstWidth = widthOf(e, E::first);
    for (e.first(); !e.eof(); e.next()) {
        if (e.deleted()) continue;
        std::string key = Exhibitor_Key(e);
        const std::string arm = trim(e.fieldText(E::arm));
        const std::string exhibit = Exhibit_Text(e.text(E::section), arm);
        // strtol gives 0 for an armband that does not start with digits, so such an exhibit sorts
        // ahead of numbered ones.
        const long number = std::strtol(arm.c_str(), nullptr, 10);
        // A record joins the exhibitor before it only when the keys match; with NAME order that is
        // every record of the same name and second owner.
        if (out.empty() || out.back().key != key) {
            IndexExhibitor x;
            x.key = std::move(key);
            // An exhibitor marked noprintadd gets no address at all. The country is added only
            // when a home country is given and this one differs from it, ignoring case.
            if (!e.fieldBool(E::noprintadd)) {
                x.address = Address_Text(e);
                const std::string country = e.text(E::country);
                if (!homeCountry.empty() && !country.empty() && !equalsNoCase(country, homeCountry))
                    x.address += (x.address.empty() ? "" : ", ") + country;
            }
            // Address and phone come from the exhibitor's first record; later records add only
            // exhibits.
            x.phone = e.text(E::phone);
            x.exhibits.push_back(exhibit);
            out.push_back(std::move(x));
            numbers.push_back({number});
            filing.push_back(Index_FilingKey(e.text(E::last), e.text(E::first), e.text(E::owner2), lastWidth, firstWidth));
        } else if (auto& list = out.back().exhibits; std::find(list.begin(), list.end(), exhibit) == list.end()) {
            list.push_back(exhibit);
            numbers.back().push_back(number);
        }
    }
    e.first();
    // Each exhibitor's exhibits by their numbers, as the catalogue has them.
    for (size_t i = 0; i < out.size(); ++i) {
        // Indices are sorted, not the strings, so that each number stays paired with its exhibit;
        // the sort is stable, so equal numbers keep their listed order. For example, exhibits
        // {"12", "Obed 3"} with numbers {12, 3} end up as "Obed 3, 12".
        std::vector<size_t> by(out[i].exhibits.size());
        for (size_t k = 0; k < by.size(); ++k) by[k] = k;
        std::stable_sort(by.begin(), by.end(), [&](size_t a, size_t b) { return numbers[i][a] < numbers[i][b]; });
        std::vector<std::string> listed;
        for (size_t k : by) listed.push_back(std::move(out[i].exhibits[k]));
        out[i].exhibits = std::move(listed);
    }
    std::vector<size_t> order(out.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Stable, so exhibitors whose filing keys are equal keep their NAME order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return filing[a] < filing[b]; });
    std::vector<IndexExhibitor> sorted;
    sorted.reserve(out.size());
    for (size_t i : order) sorted.push_back(std::move(out[i]));
    return sorted;
}

std::string Show_DateLine(Tdmod& m)
{
    static const char* const kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
    // Empty when ShowDates is closed or stands on no record; Long_Date is then given the empty
    // text.
    const std::string d = m.ShowDates.isOpen() && m.ShowDates.recNo() ? m.ShowDates.fieldText(SD::show_date) : "";
    std::string dayName;
    // A weekday is named only for eight digits that make a valid year, month and day; otherwise
    // the line starts with its separator.
    if (d.size() == 8 && std::all_of(d.begin(), d.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
        using namespace std::chrono;
        const year_month_day ymd{year{std::stoi(d.substr(0, 4))}, month{unsigned(std::stoi(d.substr(4, 2)))},
                                 day{unsigned(std::stoi(d.substr(6, 2)))}};
        // c_encoding counts Sunday as 0, the order of kWeekdays.
        if (ymd.ok()) dayName = kWeekdays[weekday{sys_days{ymd}}.c_encoding()];
    }
    return dayName + "  -  " + Long_Date(d, m.prefs.dateFormat);
}

namespace {

const print::Font kF8{"Arial", 8};
const print::Font kF8B{"Arial", 8, true};
const print::Font kF9B{"Arial", 9, true};
const print::Font kF10B{"Arial", 10, true};
const print::Font kF14B{"Arial", 14, true};

// Draws the index line by line. The line counter L is the number of the line last used;
// each line goes to L + 1.
class IndexWriter {
public:
    // Sets the canvas up for the chosen layout: the geometry is worked out in its font.
    IndexWriter(print::Canvas& c, const IndexOptions& o, const IndexHeading& h)
        : c_(c), o_(o), h_(h), g_(geometry(c, o)), pager_(pager(c, g_, o))
    {
    }

    IndexPrintResult run(const std::vector<IndexExhibitor>& exhibitors, const std::atomic<bool>* stop)
    {
        // When the canvas cannot begin the document, nothing is drawn and the default result is
        // returned.
        if (!c_.beginDoc("Exhibitors Index")) return {};
        header(true);
        for (const IndexExhibitor& x : exhibitors) {
            // Checked before each exhibitor, so a stop takes effect only between names. The canvas
            // is aborted only if it has not aborted already, and the pages finished so far are
            // reported with true.
            if ((stop && stop->load()) || c_.aborted()) {
                if (!c_.aborted()) c_.abort();
                return {pagesDone(), true};
            }
            exhibitor(x);
        }
        // Passing true means no header is drawn after the last page.
        endPage(true);
        c_.endDoc();
        return {pagesDone(), false};
    }

private:
    static print::BookletGeometry geometry(print::Canvas& c, const IndexOptions& o)
    {
        c.setPaperSize(o.paper);
        c.setOrientation(o.booklet ? print::Orientation::Landscape : print::Orientation::Portrait);
        c.setFont(kF8);
        print::BookletGeometry g = print::BookletGeometry::compute(c, true);
        if (!o.booklet) {
            // A full page starts lower; it ends as many lines sooner, above its page number.
            const int lower = g.DY / 2 - g.top;
            g.top = g.DY / 2;
            g.lines -= (lower + g.lineHeight - 1) / g.lineHeight;
        }
        return g;
    }

    // Booklet half-pages, or full pages with a wider margin on the left.
    static print::BookletPager pager(print::Canvas& c, const print::BookletGeometry& g, const IndexOptions& o)
    {
        // Full pages run from one and a half DX from the left edge to half a DX short of the width
        // W.
        if (!o.booklet) return print::BookletPager::singlePages(c, g, g.DX / 2 + g.DX, g.W - g.DX / 2, o.startPage);
        return print::BookletPager(c, g, o.rightSide ? print::Side::Right : print::Side::Left, o.startPage);
    }

    int pagesDone() const { return pager_.page() - o_.startPage; }
    int left() const { return pager_.left(); }
    int y(int k) const { return g_.lineY(k); }

    // A heading is a single-line field across the page (TextFit.h).
    void centred(int k, const std::string& text, const print::Font& f)
    {
        print::drawFitted(c_, {left(), y(k), pager_.right() - left(), c_.ptToY(f.points)}, text, f,
                          print::Align::Center);
    }

    // The top of a page: the title on the first, the club lines on every page when chosen.
    void header(bool first)
    {
        int k = 0;
        if (first || o_.eachPage) {
            if (o_.clubName) centred(k = 1, h_.clubName, kF10B);
            if (o_.showDate) centred(++k, h_.dateLine, kF10B);
        }
        if (first) {
            const int title = k ? k + 2 : 2;
            centred(title, "Exhibitors Index", kF14B);
            L_ = title + 1;
        } else if (o_.eachPage) {
            L_ = k ? k + 1 : 1;
        } else {
            L_ = 0;
        }
    }

    void endPage(bool last)
    {
        pager_.endPage(last);
        if (!last) header(false);
    }

    void exhibitor(const IndexExhibitor& x)
    {
        // A new page unless L_ + 2 is still below the line count, checked before the separator, so
        // a letter separator is not left alone at the foot of a page.
        if (L_ + 2 >= g_.lines) endPage(false);
        const std::string letter = Index_Letter(x.key);
        // The writer starts at " ", so the first exhibitor gets a separator unless its key files
        // under a blank.
        if (letter != lastLetter_) {
            if (o_.style == Separation::Alpha) centred(++L_, "-- " + letter + " --", kF9B);
            else if (o_.style == Separation::BlankLine) ++L_;
            lastLetter_ = letter;
        }
        const std::string name = o_.caps ? print::utf8Upper(x.key) : x.key;
        // A name too long for its line carries on below, at the column of the address.
        int line = ++L_;
        print::FlowPosition pos{left() + g_.DX / 2, left(), y(line), pager_.right()};
        // The callback runs when the name needs another line: it starts a new page when this one
        // is full, and every later line of the name begins at the indented column. When the name
        // is done, pos holds where it ended.
        print::flowText(c_, pos, name, o_.boldNames ? kF8B : kF8, [&](print::FlowPosition& p) {
            if (L_ + 1 > g_.lines) endPage(false);
            line = ++L_;
            p = {left() + g_.DX / 2, left() + g_.DX / 2, y(line), pager_.right()};
        });
        // The rest starts an eighth of DX right of where the name ended.
        const int xr = pos.x + g_.DX / 8;

        std::string rest = x.address;
        if (o_.phones) rest += "  " + x.phone;
        if (o_.armbands) rest += "   " + x.exhibitsText();
        c_.setFont(kF8);
        // Room counted in characters as wide as "x"; the max(1, ...) keeps a zero width from
        // dividing by zero.
        const int width = pager_.firstLineRoom(xr) / std::max(1, c_.textWidth("x"));
        std::string first, more;
        if (width > 0) Wrap_Text(rest, width, first, more);
        // When there is no room, or the first wrapped piece is too wide by measure, the whole rest
        // starts on the next line.
        if (width > 0 && c_.textFits(first, pager_.right() - xr)) {
            c_.textBox(xr, y(line), pager_.right() - xr, c_.ptToY(kF8.points));
            c_.textOut(xr, y(line), first);
        } else {
            // a name that leaves no room on its line: the text starts on the next line
            more = rest;
        }
        continuation(trimLeading(more));
    }

    static std::string trimLeading(const std::string& s)
    {
        const size_t p = s.find_first_not_of(' ');
        return p == std::string::npos ? std::string() : s.substr(p);
    }

    void continuation(std::string rest)
    {
        // Each pass writes one line at the address column; a new page comes when L_ + 1 would pass
        // the last line.
        while (!rest.empty()) {
            if (L_ + 1 > g_.lines) endPage(false);
            c_.setFont(kF8);
            const int col = left() + g_.DX / 2;
            const int width = pager_.charsToEdge(col);
            std::string line = rest, more;
            if (print::utf8Length(rest) > width) Wrap_Text(rest, width, line, more);
            // counted in characters as wide as "x"; wider letters may still not fit
            if (!c_.textFits(line, pager_.right() - col)) {
                // The measured wrap keeps its first piece for this line and puts the other pieces
                // ahead of what was already left over, joined by blanks.
                const std::vector<std::string> measured = print::wrapText(c_, line, pager_.right() - col);
                line = measured.front();
                std::string carried;
                for (size_t i = 1; i < measured.size(); ++i) carried += (carried.empty() ? "" : " ") + measured[i];
                more = carried + (more.empty() ? "" : " " + more);
            }
            // The box is drawn at line L_ + 1, and the increment on the next line writes the text
            // on that same line.
            c_.textBox(col, y(L_ + 1), pager_.right() - col, c_.ptToY(kF8.points));
            c_.textOut(col, y(++L_), line);
            rest = trimLeading(more);
        }
    }

    print::Canvas& c_;
    const IndexOptions& o_;
    const IndexHeading& h_;
    print::BookletGeometry g_;
    print::BookletPager pager_;
    int L_ = 0;
    std::string lastLetter_ = " ";
};

} // namespace

IndexPrintResult Print_ExhibitorIndex(print::Canvas& canvas, const std::vector<IndexExhibitor>& exhibitors,
                                      const IndexOptions& options, const IndexHeading& heading,
                                      const std::atomic<bool>* stop)
{
    // The writer holds references to options and heading, and it lives only for this call.
    return IndexWriter(canvas, options, heading).run(exhibitors, stop);
}

void Build_ExhibitorIndexDoc(print::RichDoc& doc, const std::vector<IndexExhibitor>& exhibitors,
                             const IndexOptions& o, const IndexHeading& h)
{
    doc.clear();
    doc.setFont("Arial", 10);
    // Headings and the title sit one tab in, letter separators two.
    doc.setTabStops({50, 200});
    auto headingLine = [&](const std::string& text) {
        doc.setFont("Arial", 10, true);
        doc.addLine("\t" + text);
        doc.addLine("");
    };
    if (o.clubName) headingLine(h.clubName);
    if (o.showDate) headingLine(h.dateLine);
    doc.setFont("Arial", 14, true);
    doc.addLine("\tExhibitors Index");
    doc.setFont("Arial", 8);
    doc.addLine("");
    std::string lastLetter = " ";
    for (const IndexExhibitor& x : exhibitors) {
        const std::string letter = Index_Letter(x.key);
        if (letter != lastLetter) {
            if (o.style == Separation::Alpha) {
                doc.addLine(" ");
                doc.setFont("Arial", 9, true);
                doc.addLine("\t\t-- " + letter + " --");
                // The blank line after a separator is 10-point; each exhibitor line switches to
                // 8-point itself.
                doc.setFont("Arial", 10);
                doc.addLine(" ");
            } else if (o.style == Separation::BlankLine) {
                doc.addLine(" ");
            }
            lastLetter = letter;
        }
        doc.setFont("Arial", 8);
        // Unlike the drawn index, this never lists phones and does not wrap: name, address and
        // exhibits go on one line.
        std::string line = (o.caps ? print::utf8Upper(x.key) : x.key) + "   " + x.address;
        if (o.armbands) line += "   " + x.exhibitsText();
        doc.addLine(line);
    }
}

} // namespace bw
