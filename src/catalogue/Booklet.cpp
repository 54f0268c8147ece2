#include "catalogue/Booklet.h"

#include <algorithm>

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueSource.h"
#include "catalogue/ClassCounts.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "print/BookletPager.h"
#include "print/TextFit.h"
#include "print/Utf8.h"

namespace bw {

namespace {

using print::Font;

Font arial(double points, bool bold = false, bool italic = false)
{
    Font f;
    f.name = "Arial";
    f.points = points;
    f.bold = bold;
    f.italic = italic;
    return f;
}

const Font F8 = arial(8), F8B = arial(8, true), F9 = arial(9), F9B = arial(9, true),
           F8I = arial(8, false, true), F10B = arial(10, true), F10BI = arial(10, true, true), F12B = arial(12, true);

constexpr const char* kAwards = "1st _________  2nd _________  3rd _________  Reserve _________  VHC _________";
constexpr const char* kCertificateDog = "KENNEL CLUB CHALLENGE CERTIFICATE - DOG";
constexpr const char* kCertificateBitch = "KENNEL CLUB CHALLENGE CERTIFICATE - BITCH";
constexpr const char* kCertificateFooters[] = {
    "Challenge Certificate Dog ________          Challenge Certificate Bitch ________",
    "Reserve C.C. Dog  ________                    Reserve C.C. Bitch  ________"};

// One print job: the state of the half-page being filled and the line kinds, each with
// its font, place, blank lines before it and the test that starts a new half-page.
class BookletRun {
public:
    BookletRun(print::Canvas& canvas, CatalogueSource& source, const BookletOptions& options,
               const print::BookletGeometry& geometry, const PrintProgress& progress, size_t total)
        : c_(canvas), src_(source), o_(options), g_(geometry), progress_(progress), total_(total),
          pager_(canvas, geometry, options.startSide, options.firstPage, options.pageNumbers)
    {
    }

    bool aborted() const { return aborted_; }

    // The next section starts on a new sheet.
    void nextSheet() { pager_.nextSheet(); }

    void printSection(const BookletSection& s, CatalogueFormat format, SectionTotal totals)
    {
        format_ = format;
        totals_ = totals;
        firstPending_ = true;
        L_ = g_.lines + 1;
        anyClass_ = false;
        cur_ = 0;
        lastHeader_.clear();
        for (const std::string& code : s.groups) {
            group_ = trimRight(code);
            headingPrinted_ = false;
            if (!firstPending_) {
                if (o_.breakAfterGroup) {
                    L_ = g_.lines + 1;
                } else {
                    L_ += o_.groupLines;
                    if (L_ > g_.lines) newHalf();
                }
            }
            if (format_ == CatalogueFormat::None) {
                src_.dmod().prompter().Message_Box(BoxKind::Information, "", kNoFormatMessage);
                continue;
            }
            printGroup();
            if (aborted_) return;
        }
        pager_.endPage(true);
    }

private:
    int N() const { return g_.lines; }
    int XL() const { return pager_.left(); }
    int XR() const { return pager_.right(); }
    // The text column of a dog's line: after room for the exhibit number.
    int textColumn()
    {
        c_.setFont(F8);
        return XL() + c_.textWidth(format_ == CatalogueFormat::Score ? "_____  xxxxxx" : "xxxxxx") + g_.DX / 8;
    }

    // The line a line kind is drawn on: after its blank lines, or, when its test starts a
    // new half-page, at the top of the new one without them.
    int lineFor(int blanks, bool newHalfFirst)
    {
        if (newHalfFirst) newHalf();
        else L_ += std::max(0, blanks);
        return L_++;
    }

    // Callers work out the line first: starting a new half-page moves the left edge.
    // A text on one line is a single-line field between x and the half-page's right
    // edge (TextFit.h): too long, it is drawn smaller, then cut.
    print::FittedLine draw(int k, const Font& f, int x, const std::string& s, print::Align a = print::Align::Left)
    {
        return print::drawFitted(c_, {x, g_.lineY(k), XR() - x, c_.ptToY(f.points)}, s, f, a);
    }
    // Draws a text another follows on its line; answers where that one starts.
    int drawThen(int k, const Font& f, int x, const std::string& s)
    {
        const print::FittedLine line = draw(k, f, x, s);
        return x + (line.width ? line.width : c_.textWidth(line.text));
    }
    void drawCentred(int k, const Font& f, const std::string& s) { draw(k, f, XL(), s, print::Align::Center); }
    // A text already measured to fit between x and the right edge (the lines of a dog's
    // text): drawn without being measured again.
    void drawFitting(int k, const Font& f, int x, const std::string& s)
    {
        c_.setFont(f);
        c_.textBox(x, g_.lineY(k), XR() - x, c_.ptToY(f.points));
        c_.textOut(x, g_.lineY(k), s);
    }

    // Text that may wrap (an owner, a dog's name), from x on line k: what does not fit
    // carries on at the text column of the lines below. Answers where it ended; k is
    // left on its last line.
    int flow(int& k, const Font& f, int x, const std::string& s)
    {
        print::FlowPosition pos{textColumn(), x, g_.lineY(k), XR()};
        c_.setFont(f);
        print::flowText(c_, pos, s, f, [&](print::FlowPosition& p) {
            afterLine();
            k = nextLine();
            p = {textColumn(), textColumn(), g_.lineY(k), XR()};
            c_.setFont(f);
        });
        return pos.x;
    }

    // ---- half-pages -----------------------------------------------------------------
    void newHalf()
    {
        if (firstPending_) {
            firstPending_ = false;
            L_ = 1;
            clubInfo();
            const int k = lineFor(1, false);
            draw(k, F9, XL(), "Number of Exhibits: " + std::to_string(totals_.exhibits));
            const std::string entries = "Number of Entries: " + std::to_string(totals_.entries);
            c_.setFont(F9);
            c_.textOut(pager_.rightX(c_.textWidth(entries)), g_.lineY(k), entries);
            groupHeader(group_);
            // certificates are offered in the breed classes, not in sweepstakes, obedience
            // or junior handling
            if (o_.certificates && format_ == CatalogueFormat::Breed && upperAscii(group_) != "BJR") {
                drawCentred(lineFor(1, false), F10B, kCertificateDog);
                drawCentred(lineFor(0, false), F10B, kCertificateBitch);
            }
            // The score-line format names its judges at every class instead.
            if (format_ != CatalogueFormat::Score) judgeLines(false);
        } else {
            pager_.endPage();
            L_ = 1;
            if (o_.clubInfoEachPage) {
                clubInfo();
                // the 12-point club lines are taller than one line: a blank one follows
                ++L_;
            }
        }
    }

    void clubInfo()
    {
        // Drawn at the top of a half-page: their test cannot start another one.
        if (o_.clubName) drawCentred(lineFor(1, false), F12B, src_.clubName());
        if (o_.showDate) drawCentred(lineFor(1, false), F12B, src_.showDate());
    }

    // ---- group and class lines ---------------------------------------------------------
    void groupHeader(const std::string& g)
    {
        const std::string header = src_.header(g);
        if (!header.empty()) drawCentred(lineFor(o_.groupLines, L_ + 10 > N()), F12B, header);
        if (upperAscii(g) == "BJR") judgeLines(true);
        lastHeader_ = g;
    }

    void judgeLines(bool juniors)
    {
        for (const std::string& line : src_.judgeLines(juniors)) drawCentred(lineFor(1, L_ > N()), F10BI, line);
    }

    void classHeading(long n, bool hasRecords, bool continued = false)
    {
        const std::string name = src_.fullClassName(n);
        sexMark_ = src_.showsSex(n);
        std::string text = Class_HeadingText(n, name, group_);
        if (continued) text = Continued_HeadingText(text);
        // A class whose judge the judging plan gives is headed by the line of its ring and
        // judge when they change from the class before.
        const std::string judge = continued ? std::string() : src_.classJudgeLine(n);
        if (!judge.empty() && judge != classJudge_) drawCentred(lineFor(1, L_ + o_.classLines + 6 > N()), F10BI, judge);
        if (!judge.empty()) classJudge_ = judge;
        const int k = lineFor(o_.classLines, L_ + o_.classLines + 5 > N());
        draw(k, continued ? F9B : F10B, XL(), text);
        L_ += std::max(0, o_.classLines - 1);
        if (hasRecords) headingPrinted_ = true;
        if (format_ == CatalogueFormat::Score && !continued && judge.empty()) judgeLines(false);
    }

    // The headings of the group's classes without entries between the current class and c.
    void headingsUpTo(long c)
    {
        for (long n : src_.classesAscending(group_)) {
            if (n <= cur_) continue;
            if (n >= c) break;
            classHeading(n, false);
            cur_ = n;
        }
    }

    void awards()
    {
        if (group_ != "NFC") {
            const int k = lineFor(o_.footerLines, L_ + o_.footerLines + 1 > N());
            const std::string* placed = nullptr;
            if (o_.marks) {
                auto it = o_.marks->placings.find(cur_);
                if (it != o_.marks->placings.end()) placed = &it->second;
            }
            if (placed) draw(k, F8B, XL(), *placed);
            else draw(k, F8, XL(), kAwards);
        }
        headingPrinted_ = false;
        afterClass();
    }

    // What the results put after the class: the awards of the breed whose last class it is.
    void afterClass()
    {
        if (!o_.marks) return;
        auto it = o_.marks->afterClass.find(cur_);
        if (it == o_.marks->afterClass.end()) return;
        for (const std::string& line : it->second) {
            const int k = lineFor(0, L_ + 1 > N());
            draw(k, F9B, XL(), line);
        }
    }

    bool absent(const CatalogueRecord& rec) const
    {
        return o_.marks && o_.marks->absent.count({rec.classnum, trim(rec.arm)}) != 0;
    }

    void footers()
    {
        std::vector<std::string> lines;
        if (o_.certificates && group_ == "B1") lines.assign(std::begin(kCertificateFooters), std::end(kCertificateFooters));
        // in the marked catalogue, the footer lines with their winners written in
        const std::vector<std::string>* marked = nullptr;
        if (o_.marks)
            if (auto it = o_.marks->footers.find(group_); it != o_.marks->footers.end()) marked = &it->second;
        if (marked) lines.insert(lines.end(), marked->begin(), marked->end());
        else
            for (std::string& f : src_.footers(group_)) lines.push_back(std::move(f));
        for (const std::string& line : lines) {
            const int k = lineFor(o_.footerLines, L_ + o_.footerLines + 1 > N());
            draw(k, F9B, XL(), line);
        }
    }

    void printGroup()
    {
        const std::vector<CatalogueRecord>& records = src_.records(group_);
        // A group ticked after one with higher class numbers (NFC before the regular
        // classes) still shows every class of its own: its headings of classes without
        // entries count from the start again.
        if (!records.empty() && records.front().classnum <= cur_) cur_ = 0;
        for (const CatalogueRecord& rec : records) {
            const long c = rec.classnum;
            if (!anyClass_) {
                headingsUpTo(c);
                cur_ = c;
                if (L_ > N()) newHalf();
                classHeading(c, true);
                firstAlso_ = true;
                anyClass_ = true;
            } else if (c != cur_) {
                if (headingPrinted_) awards();
                if (group_ != lastHeader_) groupHeader(group_);
                headingsUpTo(c);
                cur_ = c;
                classHeading(c, true);
                firstAlso_ = true;
                braceOwners_.clear();
            }
            if (L_ + o_.entryLines + 3 >= N()) {
                newHalf();
                classHeading(cur_, true, true);
            }
            if (group_ == "BDN" || !rec.also) dogLine(rec);
            else alsoLine(rec);
            if (progress_ && !progress_(++done_, total_)) {
                c_.abort();
                aborted_ = true;
                return;
            }
        }
        if (!records.empty()) awards();
        for (long n : src_.classesStored(group_)) {
            if (n <= cur_) continue;
            classHeading(n, false);
            cur_ = n;
        }
        footers();
    }

    // ---- a dog's lines -------------------------------------------------------------------
    int entryLine() { return lineFor(o_.entryLines, L_ + o_.entryLines + 1 > N()); }

    // The next line of a dog's text: drawn where L stands; a new half-page follows a full one.
    int nextLine() { return L_++; }
    void afterLine()
    {
        if (L_ > N()) newHalf();
    }

    // Draws text over as many lines as it needs at the text column x of the side each
    // line falls on, the width of a line counted in characters of "x".
    void continuation(std::string rest)
    {
        while (!rest.empty()) {
            const int x0 = textColumn();
            c_.setFont(F8);
            const int width = pager_.charsToEdge(x0);
            std::string line;
            if (width < int(print::utf8Length(rest))) {
                std::string more;
                Wrap_Text(rest, width, line, more);
                rest = std::move(more);
            } else {
                line = std::move(rest);
                rest.clear();
            }
            // counted in characters as wide as "x"; wider letters may still not fit
            if (!c_.textFits(line, XR() - x0)) {
                const std::vector<std::string> measured = print::wrapText(c_, line, XR() - x0);
                line = measured.front();
                std::string more;
                for (size_t i = 1; i < measured.size(); ++i) more += (more.empty() ? "" : " ") + measured[i];
                rest = more + (rest.empty() ? "" : " " + rest);
            }
            const int k = nextLine();
            drawFitting(k, F8, x0, line);
            afterLine();
        }
    }

    std::string dogText(const CatalogueRecord& rec) const
    {
        return o_.capsNames ? print::utf8Upper(rec.dogName) : rec.dogName;
    }

    void dogLine(const CatalogueRecord& rec)
    {
        const EntryDetails e = src_.entry(rec.recnum);
        if (group_ == "BJR") {
            // a handler is known by the exhibit number of the entry that names them, as the
            // judges' books and the results know them
            const int k = entryLine();
            draw(k, F8B, XL(), rec.arm);
            draw(k, F8, absentMark(k, rec), e.jrName);
            return;
        }
        if (group_ == "BDN") {
            const std::string owner = e.ownerText();
            if (std::find(braceOwners_.begin(), braceOwners_.end(), owner) != braceOwners_.end()) {
                L_ += std::max(0, o_.entryLines);
                return;
            }
            braceOwners_.push_back(owner);
            const int k = entryLine();
            draw(k, F8, XL(), "      " + owner);
            return;
        }
        std::string also;
        const bool hasAlso = src_.alsoClasses(rec.recnum, also);
        const std::string alsoText = hasAlso ? " Also in Cl. " + also : "";
        const Font& dogFont = o_.boldNames ? F8B : F8;
        switch (format_) {
        case CatalogueFormat::Brief: {
            const int k = entryLine();
            draw(k, F8B, XL(), "(" + trim(rec.arm) + ")");
            draw(k, dogFont, absentMark(k, rec), dogText(rec) + ".");
            afterLine();
            int k2 = nextLine();
            const int x = drawThen(k2, F8, textColumn(), "Owner:  ");
            const int end = flow(k2, F8B, x, e.ownerText() + ".");
            if (!alsoText.empty()) flow(k2, F8, end, alsoText);
            afterLine();
            return;
        }
        case CatalogueFormat::Score: {
            const int k = entryLine();
            draw(k, F8B, drawThen(k, F8, XL(), "_____  "), trim(rec.arm));
            draw(k, dogFont, absentMark(k, rec), dogText(rec) + ".");
            afterLine();
            std::string details = (e.atcNum.empty() ? "" : e.atcNum + ".   ") + src_.shortDate(e.bdate) + "." +
                                  Breeding_Text(e, {"  Breeder:  ", "  By ", " - ", "  Dam: "});
            if (sexMark_) details += " (" + e.sex + ")";
            continuation(details + alsoText);
            int k2 = nextLine();
            const int x = flow(k2, F8B, drawThen(k2, F8, textColumn(), "Owner: "), e.ownerText() + ".");
            if (!e.agent.empty()) flow(k2, F8, x, " [" + e.agent + ".]");
            afterLine();
            return;
        }
        default: break;
        }
        int k = entryLine();
        draw(k, F8B, XL(), rec.arm);
        int end = flow(k, F8, absentMark(k, rec), e.ownerText() + ". ");
        end = flow(k, dogFont, end, dogText(rec));

        std::string rest = e.atcNum.empty() ? ". " : ". [" + e.atcNum + "]";
        if (!src_.oneBreed()) rest += " [" + e.breed + "] ";
        rest += src_.shortDate(e.bdate);
        if (sexMark_) rest += " (" + e.sex + ")";
        rest += Breeding_Text(e, {"   Br:  ", "   By:  ", " x ", "   Dam:  "});
        if (!e.agent.empty()) rest += "  Handled By: " + e.agent + ".";
        rest += alsoText;

        c_.setFont(F8);
        const int width = pager_.firstLineRoom(end) / std::max(1, c_.textWidth("x"));
        // With no room at all after a long owner and name, the whole rest goes on the
        // lines below.
        std::string first, more;
        if (width > 0) Wrap_Text(rest, width, first, more);
        else more = rest;
        if (!first.empty() && !c_.textFits(first, XR() - end)) {
            // counted in characters as wide as "x"; wider letters may still not fit
            more = first + (more.empty() ? "" : " " + more);
            first.clear();
        }
        if (!first.empty()) drawFitting(k, F8, end, first);
        afterLine();
        continuation(std::move(more));
    }

    void alsoLine(const CatalogueRecord& rec)
    {
        const int k = entryLine();
        draw(k, F8B, XL(), (firstAlso_ ? "Also: \t" : "\t") + rec.arm + "  " + rec.dogName + (absent(rec) ? "  (Absent)" : ""));
        firstAlso_ = false;
    }

    // "Absent" at the text column of a dog's first line when the dog is marked absent
    // from the class; answers where the line's text goes on.
    int absentMark(int k, const CatalogueRecord& rec)
    {
        if (!absent(rec)) return textColumn();
        return drawThen(k, F8I, textColumn(), "Absent  ");
    }

    print::Canvas& c_;
    CatalogueSource& src_;
    std::string classJudge_;   // the last judge line drawn for a class of the plan
    const BookletOptions& o_;
    const print::BookletGeometry& g_;
    const PrintProgress& progress_;
    size_t total_ = 0, done_ = 0;
    bool aborted_ = false;

    CatalogueFormat format_ = CatalogueFormat::Breed;
    SectionTotal totals_;
    print::BookletPager pager_;
    int L_ = 0;
    bool firstPending_ = true, anyClass_ = false;
    bool headingPrinted_ = false, firstAlso_ = false, sexMark_ = true;
    long cur_ = 0;
    std::string group_, lastHeader_;
    std::vector<std::string> braceOwners_;
};

} // namespace

std::string Class_HeadingText(long n, const std::string& fullName, const std::string& group)
{
    // Junior handling classes (numbered from 901) and Not For Competition read as titles;
    // every other class keeps its number, also a breed's junior class.
    if (upperAscii(fullName).find("NOT FOR COM") != std::string::npos || upperAscii(trimRight(group)) == "BJR")
        return print::utf8Upper(fullName);
    return "Class " + std::to_string(n) + ".   " + fullName;
}

std::string Continued_HeadingText(const std::string& heading)
{
    std::string text = heading;
    // Only the count at the end goes ("(12)", "(No Entries)"); parentheses that are part
    // of the class name stay.
    if (!text.empty() && text.back() == ')') {
        const size_t open = text.rfind('(');
        if (open != std::string::npos) text.erase(open);
    }
    return text + "  (Cont.)";
}

std::string Booklet_JobTitle(const std::vector<BookletSection>& sections)
{
    if (sections.size() == 1) return "Exhibitor Catalog - " + trimRight(sections.front().section);
    return "Exhibitor Catalog";
}

PrintOutcome Print_Booklet(print::Canvas& canvas, CatalogueSource& source, const BookletOptions& options,
                           const std::vector<BookletSection>& sections, const PrintProgress& progress)
{
    Tdmod& m = source.dmod();
    const std::map<std::string, SectionTotal>& totals = source.sectionTotals();
    size_t total = 0;
    for (const BookletSection& s : sections) total += source.recordCount(s.groups);

    canvas.setOrientation(print::Orientation::Landscape);
    if (!canvas.beginDoc(Booklet_JobTitle(sections))) return PrintOutcome::NoDevice;
    canvas.setFont(F8);
    const print::BookletGeometry geometry = print::BookletGeometry::compute(canvas, options.pageNumbers);
    BookletRun run(canvas, source, options, geometry, progress, total);
    for (size_t i = 0; i < sections.size(); ++i) {
        if (i > 0) run.nextSheet();
        const auto t = totals.find(trimRight(sections[i].section));
        run.printSection(sections[i], Catalogue_Format(m, sections[i].section),
                         t == totals.end() ? SectionTotal{} : t->second);
        if (run.aborted()) return PrintOutcome::Aborted;
    }
    canvas.endDoc();
    return PrintOutcome::Printed;
}

} // namespace bw
