// brindlewick-cli print catalogue / catalogue-text: the booklet and the preview document.
#include "cli/Command.h"
#include "cli/Print.h"

#include <algorithm>
#include <functional>

#include "catalogue/Booklet.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CataloguePreview.h"
#include "catalogue/CatalogueSource.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "print/Paper.h"
#include "print/RichTextPrinter.h"
#include "results/ResultsReports.h"
#include "results/ResultsTable.h"

namespace bwcli {

namespace {

// The sections to print: the one named, or every section of the catalogue in order,
// each with the groups named or all its groups that have entries.
struct Selection {
    std::string section;  // empty: every section
    std::vector<std::string> groups;
};

// Fills out with the sections to print and returns true. On a section or group code the catalogue
// lacks, it writes the names it does have to err and returns false, and out may already hold some
// sections.
bool chooseSections(bw::Tdmod& m, const Selection& s, std::vector<bw::BookletSection>& out, std::ostream& err)
{
    std::vector<std::string> names;
    // Tab names are trimmed on the right so that the match below and the list in the error
    // messages use bare names.
    for (const std::string& tab : bw::Catalogue_Tabs(m)) names.push_back(bw::trimRight(tab));
    if (!s.section.empty()) {
        // The requested section is matched ignoring case, after trimming the text typed.
        const auto it = std::find_if(names.begin(), names.end(),
                                     [&](const std::string& n) { return bw::equalsNoCase(n, bw::trim(s.section)); });
        if (it == names.end()) {
            err << "brindlewick-cli print: the catalogue has no section named " << s.section << " (it has:";
            for (const std::string& n : names) err << " " << n;
            err << ")\n";
            return false;
        }
        // From here on names holds only the matched section, spelled as the catalogue spells it;
        // the group error below reports it as names.front().
        names = {*it};
    }
    // Groups named on the command line print in the order given, each in the section
    // that has it; a section holding none of them is left out, and a code no section
    // has is refused rather than printed as an empty page.
    std::vector<std::string> unknown = s.groups;
    for (const std::string& name : names) {
        bw::BookletSection b{name, {}};
        const std::vector<bw::CatalogueGroup> has = bw::Catalogue_Groups(m, name);
        auto find = [&](const std::string& code) {
            return std::find_if(has.begin(), has.end(),
                                [&](const bw::CatalogueGroup& g) { return bw::equalsNoCase(g.code, code); });
        };
        auto hasCode = [&](const std::string& code) { return find(code) != has.end(); };
        if (s.groups.empty()) {
            for (const bw::CatalogueGroup& g : has) b.groups.push_back(g.code);
        } else {
            // Walks the codes in the order given and stores the catalogue's own spelling of each,
            // skipping one already added, so "a2,A2" gives one group. Example: --groups "b1,a2"
            // with A2 in section Main and B1 in section Other gives Main {A2} and Other {B1}.
            for (const std::string& code : s.groups)
                if (const auto g = find(code); g != has.end() &&
                    std::find(b.groups.begin(), b.groups.end(), g->code) == b.groups.end())
                    b.groups.push_back(g->code);
            // Matching ignores case here too, so a code found in any section is struck from
            // unknown.
            std::erase_if(unknown, hasCode);
            // This skip happens only when groups were named; with none named, a section is kept
            // with whatever groups Catalogue_Groups gives it.
            if (b.groups.empty()) continue;
        }
        out.push_back(std::move(b));
    }
    if (unknown.empty()) return true;
    // When a section was named, names holds only that section, so the message and the list of
    // codes after it cover only that section.
    err << "brindlewick-cli print: the catalogue " << (s.section.empty() ? "" : "section " + names.front() + " ")
        << "has no group with entries named";
    for (const std::string& code : unknown) err << " " << code;
    err << " (it has:";
    for (const std::string& name : names)
        for (const bw::CatalogueGroup& g : bw::Catalogue_Groups(m, name)) err << " " << g.code;
    err << ")\n";
    return false;
}

// Splits on commas, trims each part, drops empty parts and upper-cases the rest: " a1,,b2 ," gives
// {"A1","B2"}.
std::vector<std::string> splitCommas(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    // The <= lets the part after the last comma be read; an empty text yields one empty part,
    // which is dropped.
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const std::string part = bw::trim(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!part.empty()) out.push_back(bw::upperAscii(part));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

// The whole number after an option; false when there is none.
bool takeNumber(const std::vector<std::string>& args, size_t& i, int& value)
{
    // i is moved onto the value only when one follows. std::stoi reads a leading number, so "12x"
    // gives 12. A value with no leading digits fails, and the option then falls through to the
    // usage error.
    if (i + 1 >= args.size()) return false;
    try {
        value = std::stoi(args[++i]);
        return true;
    } catch (...) {
        return false;
    }
}

int usageError(const char* kind, const std::string& arg, std::ostream& err)
{
    // The message names the option that could not be used; returning kExitUsage lets the
    // dispatcher add the usage line.
    err << "brindlewick-cli print " << kind << ": unexpected " << arg << "\n";
    return kExitUsage;
}

} // namespace

int onCompiledShow(PrintJob& job, const std::function<int(bw::Tdmod&)>& work)
{
    bw::Tdmod& m = job.m;
    // An empty entry table is refused before anything is compiled.
    if (m.TzDbf1.recordCount() == 0) {
        m.prompter().Message_Box(bw::BoxKind::Information, "", "You need some entries first!");
        return kExitFailed;
    }
    // The catalogue is compiled for the open show's club and show number before work reads it.
    bw::Build_Catalog(m, m.show.clubId, m.show.showNum);
    return work(m);
}

int printCatalogue(PrintJob& job)
{
    std::ostream& err = job.err;
    Selection sel;
    bw::BookletOptions o;
    bool marked = false;
    const auto& a = job.options;
    // Each option either takes its value, moving i past it, or is a flag. Anything else ends
    // parsing with kExitUsage before any data is read, including --section or --groups with
    // nothing after them.
    for (size_t i = 0; i < a.size(); ++i) {
        const std::string& s = a[i];
        const bool more = i + 1 < a.size();
        if (s == "--section" && more) sel.section = a[++i];
        else if (s == "--groups" && more) sel.groups = splitCommas(a[++i]);
        else if (s == "--start-page" && takeNumber(a, i, o.firstPage)) continue;
        else if (s == "--group-lines" && takeNumber(a, i, o.groupLines)) continue;
        else if (s == "--class-lines" && takeNumber(a, i, o.classLines)) continue;
        else if (s == "--footer-lines" && takeNumber(a, i, o.footerLines)) continue;
        else if (s == "--entry-lines" && takeNumber(a, i, o.entryLines)) continue;
        else if (s == "--right-side") o.startSide = bw::print::Side::Right;
        else if (s == "--no-page-numbers") o.pageNumbers = false;
        else if (s == "--page-break-after-group") o.breakAfterGroup = true;
        else if (s == "--no-club-name") o.clubName = false;
        else if (s == "--no-show-date") o.showDate = false;
        else if (s == "--club-info-each-page") o.clubInfoEachPage = true;
        else if (s == "--no-bold") o.boldNames = false;
        else if (s == "--caps") o.capsNames = true;
        else if (s == "--no-certificates") o.certificates = false;
        else if (s == "--marked") marked = true;
        else return usageError("catalogue", s, err);
    }
    // The lambda captures o and sel by reference. The marks are local to it, and o.marks points at
    // them only for the Print_Booklet call below.
    return onCompiledShow(job, [&](bw::Tdmod& m) {
        std::vector<bw::BookletSection> sections;
        if (!chooseSections(m, sel, sections, err)) return kExitFailed;
        bw::CatalogueSource source(m);
        bw::CatalogueMarks marks;
        // Marks are built from the results table only when --marked was given; otherwise o.marks
        // is left as it was.
        if (marked) {
            marks = bw::results::catalogueMarks(source, bw::results::ResultsTable(m).results());
            o.marks = &marks;
        }
        // Any outcome other than Printed is reported as the --out file not being writable.
        if (bw::Print_Booklet(job.canvas, source, o, sections) == bw::PrintOutcome::Printed) return kExitOk;
        err << "brindlewick-cli print: cannot write " << job.outPath << "\n";
        return kExitFailed;
    });
}

int printCatalogueText(PrintJob& job)
{
    std::ostream& err = job.err;
    Selection sel;
    bw::PreviewOptions o;
    const auto& a = job.options;
    for (size_t i = 0; i < a.size(); ++i) {
        const std::string& s = a[i];
        // This is the same walk as in printCatalogue, with the preview's own flags; a numeric
        // option whose value does not parse ends in the usage error.
        if (s == "--section" && i + 1 < a.size()) sel.section = a[++i];
        else if (s == "--group-lines" && takeNumber(a, i, o.groupLines)) continue;
        else if (s == "--class-lines" && takeNumber(a, i, o.classLines)) continue;
        else if (s == "--footer-lines" && takeNumber(a, i, o.footerLines)) continue;
        else if (s == "--entry-lines" && takeNumber(a, i, o.entryLines)) continue;
        else if (s == "--club-name") o.clubName = true;
        else if (s == "--show-date") o.showDate = true;
        else if (s == "--no-caps") o.capsNames = false;
        else if (s == "--no-certificates") o.certificates = false;
        else return usageError("catalogue-text", s, err);
    }
    return onCompiledShow(job, [&](bw::Tdmod& m) {
        std::vector<bw::BookletSection> sections;
        if (!chooseSections(m, sel, sections, err)) return kExitFailed;
        std::vector<bw::PreviewSection> preview;
        // The preview takes the same chosen sections and groups, copied into its own section type.
        for (const auto& s : sections) preview.push_back({s.section, s.groups});
        bw::print::RichDoc doc;
        bw::CatalogueSource source(m);
        bw::Build_CataloguePreview(source, o, preview, doc);
        bw::print::RichPrintSetup setup;
        // The job title comes from the chosen sections, and the paper is the one named in the
        // preferences.
        setup.title = bw::Booklet_JobTitle(sections);
        setup.paper = bw::print::paperNamed(m.prefs.paper);
        // writeDocument decides from --out whether the result becomes an RTF file or pages on the
        // canvas.
        return writeDocument(job, doc, setup);
    });
}

} // namespace bwcli
