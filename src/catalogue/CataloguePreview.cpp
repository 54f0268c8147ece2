/*
 * Writes the catalogue into a rich-text document by walking the compiled catalogue records section
 * by section and group by group. Build_CataloguePreview clears the document, sets its base format
 * and tab stops, then passes each section, with its catalogue format and totals, to one
 * PreviewWriter. Across groups the writer keeps several pieces of state: whether the section's
 * header block has been written, the current class number (so headings of classes without entries
 * are filled in), the last judge line named, and whether the current class shows the dog's sex.
 * For each record it writes class headings as the class number changes, then a dog, junior, brace
 * or "Also" line. It closes each class with award lines and each group with its footers.
 */
#include "catalogue/CataloguePreview.h"

#include <algorithm>

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueSource.h"
#include "catalogue/ClassCounts.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "print/Utf8.h"

namespace bw {

namespace {

using print::CharFormat;

CharFormat arial(double points, bool bold = false, bool italic = false, bool underline = false)
{
    return CharFormat{"Arial", points, bold, italic, underline};
}

// These are the run formats every line uses: regular, bold and underlined 10 point, bold 14 point
// for group headers, bold italic 10 point for judges, and regular 8 point for the "Also" lines.
const CharFormat R10 = arial(10), B10 = arial(10, true), B14 = arial(14, true), U10 = arial(10, false, false, true),
                 BI10 = arial(10, true, true), R8 = arial(8);

// Dog paragraphs are indented by this many points, and the blank lines before them get the same
// indent.
constexpr double kDogIndentPt = 40;
// Written after every class except in the NFC and BJR groups.
constexpr const char* kAwards = "1st _________  2nd _________  3rd _________  Reserve _________  VHC _________";
// These lines open the footer of group B1 when the certificates option is on, before that group's
// own footers.
constexpr const char* kCertificateFooters[] = {
    "Challenge Certificate Dog ________          Challenge Certificate Bitch ________",
    "Reserve C.C. Dog  ________                    Reserve C.C. Bitch  ________"};

// One preview: the document, the first-group mark and the current class carried across
// the groups.
class PreviewWriter {
public:
    PreviewWriter(CatalogueSource& source, const PreviewOptions& options, print::RichDoc& doc)
        : src_(source), o_(options), doc_(doc)
    {
    }

    // Per-section state is reset here, so every section gets its own header block, totals and
    // class numbering from zero.
    void section(const PreviewSection& s, CatalogueFormat format, SectionTotal totals)
    {
        format_ = format;
        totals_ = totals;
        firstGroup_ = true;
        cur_ = 0;
        for (const std::string& code : s.groups) {
            group_ = trimRight(code);
            // firstGroup_ only turns false once a group block has been written, so a section whose
            // groups are all skipped for lacking a format gets no blank lines at all.
            if (!firstGroup_) empties(o_.groupLines);
            if (format_ == CatalogueFormat::None) {
                src_.dmod().prompter().Message_Box(BoxKind::Information, "", kNoFormatMessage);
                continue;
            }
            writeGroup();
        }
    }

private:
    void fmt(const CharFormat& f) { doc_.setFormat(f); }
    void add(const std::string& text) { doc_.addLine(text); }
    void empties(int n)
    {
        for (int i = 0; i < n; ++i) add("");
    }

    void writeGroup()
    {
        const std::vector<CatalogueRecord>& records = src_.records(group_);
        // A group ticked after one with higher class numbers (NFC before the regular
        // classes) still shows every class of its own: its headings of classes without
        // entries count from the start again.
        if (!records.empty() && records.front().classnum <= cur_) cur_ = 0;
        bool first = true;
        for (const CatalogueRecord& rec : records) {
            const long c = rec.classnum;
            // The first record opens the group block and the headings of the group's classes below
            // its own. Every later change of class first closes the previous class with its
            // awards.
            if (first) {
                groupBlock();
                headingsUpTo(c);
                cur_ = c;
                classHeading(c);
                firstAlso_ = true;
                first = false;
            } else if (c != cur_) {
                awards();
                headingsUpTo(c);
                cur_ = c;
                classHeading(c);
                firstAlso_ = true;
                // A brace owner is therefore named once per class and named again in the next
                // class.
                braceOwners_.clear();
            }
            // In the BDN group every record is written as a full line, even further-class records.
            // Elsewhere those records only get a short "Also" line.
            if (group_ == "BDN" || !rec.also) dogLine(rec);
            else alsoLine(rec);
        }
        // A group without records still gets its header block and footers, but no class headings
        // and no awards.
        if (first) groupBlock();
        else awards();
        footerBlock();
    }

    void groupBlock()
    {
        // Only the first group written in a section carries the club name, the show date, the
        // totals, the certificate lines and the section judges. Later groups get only their
        // header.
        if (!firstGroup_) {
            groupHeader();
            return;
        }
        if (o_.clubName) {
            fmt(B10);
            add("\t" + src_.clubName());
        }
        if (o_.showDate) {
            fmt(B10);
            add("\t" + src_.showDate());
        }
        add("Number of Exhibits: " + std::to_string(totals_.exhibits) + "\t\t\t\t" +
            "Number of Entries: " + std::to_string(totals_.entries));
        groupHeader();
        if (o_.certificates) {
            empties(o_.groupLines);
            fmt(R10);
            add("\tKENNEL CLUB CHALLENGE CERTIFICATE - DOG");
            add("\tKENNEL CLUB CHALLENGE CERTIFICATE - BITCH");
        }
        // The score-line format names its judges at every class instead.
        if (format_ != CatalogueFormat::Score) judges(false);
        firstGroup_ = false;
    }

    void groupHeader()
    {
        // An empty header writes nothing, not even its blank line.
        const std::string header = src_.header(group_);
        if (!header.empty()) {
            add("");
            fmt(B14);
            add("\t" + header);
            fmt(R10);
        }
        // The junior group names the junior judges right under its header.
        if (group_ == "BJR") judges(true);
    }

    void judges(bool juniors)
    {
        add("");
        fmt(BI10);
        for (const std::string& line : src_.judgeLines(juniors)) add("\t" + line);
    }

    void headingsUpTo(long c)
    {
        // The group's show class numbers come sorted and without duplicates. Headings are written
        // for those strictly between cur_ and c. For example, cur_ 3, classes 1,2,4,5,7 and c 7
        // write 4 and 5 and leave cur_ at 5.
        for (long n : src_.classesAscending(group_)) {
            if (n <= cur_) continue;
            if (n >= c) break;
            classHeading(n);
            cur_ = n;
        }
    }

    void classHeading(long n)
    {
        // The ring and judge the judging plan gives the class, when they change from the
        // class before.
        const std::string judge = src_.classJudgeLine(n);
        // The judge line is repeated only when it differs from the last one named. A class without
        // a plan judge keeps the previous one as the comparison.
        if (!judge.empty() && judge != classJudge_) {
            add("");
            fmt(BI10);
            add("\t" + judge);
        }
        if (!judge.empty()) classJudge_ = judge;
        // There are always classLines + 1 blank lines before the heading, so the default setting
        // gives two.
        empties(o_.classLines + 1);
        fmt(U10);
        const std::string name = src_.fullClassName(n);
        // A name containing "NOT FOR COM" in any ASCII case is printed alone, without the "Class
        // n." prefix.
        add(upperAscii(name).find("NOT FOR COM") != std::string::npos ? name
                                                                        : "Class " + std::to_string(n) + ".   " + name);
        // The dog lines of this class add " (sex)" only when this is set.
        sexMark_ = src_.showsSex(n);
        // In the score-line format, a class the plan gives no judge names the section judges under
        // its heading.
        if (format_ == CatalogueFormat::Score && judge.empty()) judges(false);
    }

    // A dog's line: one paragraph indented 40 points, its runs in the formats given.
    void dogParagraph(std::vector<print::TextRun> runs)
    {
        fmt(R10);
        // The blank lines before the paragraph take the indent too. Resetting it to 0 afterwards
        // keeps later headings and award lines flush left.
        doc_.setLeftIndent(kDogIndentPt);
        empties(o_.entryLines);
        print::Paragraph p;
        p.runs = std::move(runs);
        p.leftIndentPt = kDogIndentPt;
        // The paragraph copies the document's current tab stops, which Build_CataloguePreview set
        // to 150, 250 and 350 points.
        p.tabStopsPt = doc_.tabStops();
        doc_.addParagraph(std::move(p));
        doc_.setLeftIndent(0);
    }

    void dogLine(const CatalogueRecord& rec)
    {
        // rec.recnum is the record number of the entry in the entries table, so its owner and
        // breeding details are read from there.
        const EntryDetails e = src_.entry(rec.recnum);
        if (group_ == "BJR") {
            // a handler is known by the exhibit number of the entry that names them
            dogParagraph({{rec.arm + "\t", R10}, {e.jrName, R10}});
            return;
        }
        if (group_ == "BDN") {
            const std::string owner = e.ownerText();
            // An owner already named in this class writes only the blank lines, so each owner's
            // brace appears once per class.
            if (std::find(braceOwners_.begin(), braceOwners_.end(), owner) != braceOwners_.end()) {
                fmt(R10);
                doc_.setLeftIndent(kDogIndentPt);
                empties(o_.entryLines);
                doc_.setLeftIndent(0);
                return;
            }
            braceOwners_.push_back(owner);
            dogParagraph({{owner, R10}});
            return;
        }
        const std::string dog = o_.capsNames ? print::utf8Upper(rec.dogName) : rec.dogName;
        std::string also;
        // The text is added only for an entry in two or more classes. For example, an entry in
        // classes 3, 7 and 12 gets " Also in Cl. 7,12".
        const std::string alsoText = src_.alsoClasses(rec.recnum, also) ? " Also in Cl. " + also : "";
        const std::string sex = sexMark_ ? " (" + e.sex + ")" : "";
        const std::string birth = src_.shortDate(e.bdate);
        switch (format_) {
        // Example brief line: "(12)\tFIDO.  Owner:  Mrs Ann Lee.". The exhibit number is trimmed
        // here but not in the other formats.
        case CatalogueFormat::Brief:
            dogParagraph({{"(" + trim(rec.arm) + ")\t", R10},
                          {dog, B10},
                          {".  Owner:  ", R10},
                          {e.ownerText() + ".", B10},
                          {alsoText, R10}});
            return;
        case CatalogueFormat::Score:
            // The score line starts with a blank for the mark, and the ATC number is left out when
            // empty.
            dogParagraph({{"_____  " + rec.arm + "\t", R10},
                          {dog, B10},
                          {".  " + (e.atcNum.empty() ? "" : e.atcNum + ".   ") + birth + "." +
                               Breeding_Text(e, {"  Breeder:  ", "  By ", " - ", "  Dam: "}) + sex + "   Owner: ",
                           R10},
                          {e.ownerText() + ".", B10},
                          {(e.agent.empty() ? "" : " [" + e.agent + ".]") + alsoText, R10}});
            return;
        default: break;
        }
        // This is the full breed format and every other format value: one regular run holding the
        // number, owner, name, ATC number, breed (for multi-breed shows), birth date, sex,
        // breeding, handler and further classes.
        std::string line = rec.arm + "\t" + e.ownerText() + ".  " + dog;
        line += e.atcNum.empty() ? ". " : ". [" + e.atcNum + "] ";
        if (!src_.oneBreed()) line += " [" + e.breed + "] ";
        line += " " + birth + sex;
        line += Breeding_Text(e, {"  Br: ", "  By ", " x ", "  Dam: "});
        if (!e.agent.empty()) line += "  Handled By: " + e.agent + ".";
        dogParagraph({{line + alsoText, R10}});
    }

    void alsoLine(const CatalogueRecord& rec)
    {
        // Further-class records of a class share one "Also:" label on their first line; the later
        // ones are only tab-indented.
        empties(o_.entryLines);
        fmt(R8);
        add((firstAlso_ ? "Also: \t" : "\t") + rec.arm + "  " + rec.dogName);
        firstAlso_ = false;
    }

    void awards()
    {
        if (group_ == "NFC" || group_ == "BJR") return;
        fmt(R10);
        empties(o_.entryLines);
        add(kAwards);
    }

    void footerBlock()
    {
        std::vector<std::string> lines;
        // The certificate lines come before the group's own footers, which are already trimmed and
        // free of blanks.
        if (o_.certificates && group_ == "B1") lines.assign(std::begin(kCertificateFooters), std::end(kCertificateFooters));
        for (std::string& f : src_.footers(group_)) lines.push_back(std::move(f));
        if (lines.empty()) return;
        // footerLines blank lines come before the block and again before each line, so the default
        // setting puts two before the first footer.
        empties(o_.footerLines);
        for (const std::string& line : lines) {
            empties(o_.footerLines);
            fmt(B10);
            add(line);
        }
    }

    CatalogueSource& src_;
    std::string classJudge_;   // the last judge named for a class of the plan
    const PreviewOptions& o_;
    print::RichDoc& doc_;
    CatalogueFormat format_ = CatalogueFormat::Breed;
    SectionTotal totals_;
    bool firstGroup_ = true, firstAlso_ = false, sexMark_ = true;
    long cur_ = 0;
    std::string group_;
    std::vector<std::string> braceOwners_;
};

} // namespace

void Build_CataloguePreview(CatalogueSource& source, const PreviewOptions& options,
                            const std::vector<PreviewSection>& sections, print::RichDoc& doc)
{
    Tdmod& m = source.dmod();
    // The totals are keyed by the section name without trailing blanks, and a section missing from
    // them gets a default SectionTotal.
    const std::map<std::string, SectionTotal>& totals = source.sectionTotals();
    doc.clear();
    doc.setFormat(R10);
    // These tab stops are copied into every dog paragraph, so they must be set before any section
    // is written.
    doc.setTabStops({150, 250, 350});
    PreviewWriter writer(source, options, doc);
    for (const PreviewSection& s : sections) {
        const auto t = totals.find(trimRight(s.section));
        writer.section(s, Catalogue_Format(m, s.section), t == totals.end() ? SectionTotal{} : t->second);
    }
}

std::string Preview_FileName(const std::string& section)
{
    return trimRight(section) + ".rtf";
}

} // namespace bw
