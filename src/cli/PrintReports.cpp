// The print kinds of the show reports: award cards, slips, the entry confirmation, the
// exhibitor index and the lists.
#include "cli/Command.h"
#include "cli/Print.h"

#include "catalogue/Catalogue.h"
#include "data/CursorKeeper.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "print/BandReport.h"
#include "print/Paper.h"
#include "print/RichDoc.h"
#include "print/RichTextPrinter.h"
#include "reports/AwardCards.h"
#include "reports/ConfirmationMail.h"
#include "reports/EntryConfirmation.h"
#include "reports/ExhibitorIndex.h"
#include "reports/ExhibitorSlips.h"
#include "reports/Lists.h"
#include "reports/ReportTexts.h"
#include "xbase/Table.h"

namespace bwcli {

namespace {

using namespace bw;

// A wrong option of the kind: said, and the dispatcher adds the usage line.
int badOption(PrintJob& job, const std::string& why)
{
    // The reason is written first; kExitUsage lets the dispatcher follow it with the usage line.
    job.err << "brindlewick-cli print: " << why << "\n";
    return kExitUsage;
}

// The options of a kind known, and a PDF-only kind not asked for an RTF file.
bool optionsKnown(PrintJob& job, const std::vector<std::string>& flags, const std::vector<std::string>& valued,
                  bool rtfToo = false)
{
    // rtfToo lets the kinds that can write RTF through; the others refuse an --out ending in .rtf
    // in any letter case. Options beyond the named flags and valued ones are then refused.
    if (!rtfToo && job.outPath.size() >= 4 && upperAscii(job.outPath.substr(job.outPath.size() - 4)) == ".RTF") {
        job.err << "brindlewick-cli print: this printout is written as PDF only\n";
        return false;
    }
    const std::string bad = unknownKindOption(job.options, flags, valued);
    if (bad.empty()) return true;
    job.err << "brindlewick-cli print: unexpected " << bad << "\n";
    return false;
}

std::optional<std::string> optionValue(PrintJob& job, const std::string& name)
{
    std::string v;
    // Gives nullopt when kindOption reports the option absent, so callers can tell a missing
    // option from a given one.
    if (kindOption(job.options, name, v)) return v;
    return std::nullopt;
}

bool noEntries(Tdmod& m)
{
    // Returns true when there are no entries, after showing the same message box that
    // onCompiledShow shows.
    if (m.TzDbf1.recordCount() > 0) return false;
    m.prompter().Message_Box(BoxKind::Information, "", "You need some entries first!");
    return true;
}

// The placement named on the command line: the tab's caption or VHC, any case.
int placementOf(const std::string& text)
{
    // "VHC" is checked first and maps to 4. Otherwise the result is the index of the kPlacements
    // caption that equals the trimmed, upper-cased text, so "  first " matches a "First" caption.
    // -1 means nothing matched.
    const std::string t = upperAscii(trim(text));
    if (t == "VHC") return 4;
    for (size_t p = 0; p < kPlacements.size(); ++p)
        if (t == upperAscii(trimRight(kPlacements[p]))) return int(p);
    return -1;
}

// A PDF job's end: a run that printed nothing is a failure that names the file.
int finishPdf(PrintJob& job, bool ok)
{
    // false means the run printed nothing, which is reported as the file not being writable.
    if (ok) return kExitOk;
    job.err << "brindlewick-cli print: cannot write " << job.outPath << "\n";
    return kExitFailed;
}

int printReport(PrintJob& job, const print::BandReportDef& def, const print::ReportRecords& records)
{
    // printBandReport returns a page count; more than zero is success. The report is dated with
    // Print_Date.
    return finishPdf(job, print::printBandReport(job.canvas, def, records, Print_Date(job.m)) > 0);
}

print::RichPrintSetup listingSetup(const std::string& paper, const std::string& title, bool landscape = false)
{
    print::RichPrintSetup s;
    s.title = title;
    s.paper = print::paperNamed(paper);
    // Orientation is set only when landscape is asked for; otherwise the setup keeps its own
    // default.
    if (landscape) s.orientation = print::Orientation::Landscape;
    return s;
}

} // namespace

int printCards(PrintJob& job)
{
    // All option checks come before any data is read.
    if (!optionsKnown(job, {"--championship", "--all-classes"}, {"--placement", "--judge", "--classes"}))
        return kExitUsage;
    // placement stays 0 when --placement is absent.
    int placement = 0;
    if (auto p = optionValue(job, "--placement")) {
        placement = placementOf(*p);
        if (placement < 0) return badOption(job, "--placement is one of First, Second, Third, Reserve, VHC");
    }
    const bool championship = kindFlag(job.options, "--championship");
    const bool allClasses = kindFlag(job.options, "--all-classes");
    const std::optional<std::string> judge = optionValue(job, "--judge");
    std::vector<int> numbers;
    const std::optional<std::string> classes = optionValue(job, "--classes");
    // A --classes value numberList rejects, or --classes given together with --all-classes, both
    // give the usage error.
    if (classes && !numberList(*classes, numbers)) return badOption(job, "--classes takes class numbers separated by commas");
    if (classes && allClasses) return badOption(job, "give --classes or --all-classes, not both");
    Tdmod& m = job.m;
    {
        const std::string club = m.Get_ClubName();
        // A club name still equal to ini::kUnknown stops the run with the message the windows
        // show.
        if (club == ini::kUnknown) {
            m.prompter().Show_Message("", "", "Enter Club Name and Info under Options first");
            return kExitFailed;
        }
        if (noEntries(m)) return kExitFailed;
        // The catalogue is compiled before the classes are chosen from it.
        Build_Catalog(m, m.show.clubId, m.show.showNum);

        AwardPrint print;
        print.placement = placement;
        print.championship = championship;
        if (classes) {
            // The classes named, whatever their entries: the user chose them.
            std::vector<int> missing;
            // Numbers that could not be used come back in missing; any one of them fails the whole
            // run.
            print.classes = Award_ClassesNumbered(m, numbers, missing);
            if (!missing.empty()) {
                job.err << "brindlewick-cli print: the show has no class numbered";
                for (int n : missing) job.err << " " << n;
                job.err << " (Not For Competition classes get no cards)\n";
                return kExitFailed;
            }
        } else {
            // Otherwise the classes are chosen by placement and --all-classes.
            print.classes = Award_Classes(m, placement, allClasses);
        }
        // A card names the judge the judging plan gives its class.
        print.classJudges = m.Get_ClassJudges();
        const std::vector<std::string> judges = Breed_Judges(m);
        // severalJudges counts the list Breed_Judges returns before duplicates are removed;
        // offered is the distinct list, used for matching and for messages.
        print.severalJudges = judges.size() >= 2;
        const std::vector<std::string> offered = Distinct(judges);
        if (judge) {
            // The loop does not stop at a match, so when two offered names match, the last one
            // wins; the typed name is trimmed and case is ignored.
            for (const std::string& name : offered)
                if (equalsNoCase(trim(*judge), name)) print.judge = name;
            if (print.judge.empty()) {
                job.err << "brindlewick-cli print: no breed judge named " << *judge << "; the show's are:\n";
                for (const std::string& name : offered) job.err << "  " << name << "\n";
                return kExitFailed;
            }
        } else if (!print.severalJudges && !judges.empty()) {
            print.judge = judges.front();
        }
        if (print.classes.empty()) {
            m.prompter().Show_Message("", "", kNoClassesSelected);
            return kExitFailed;
        }
        xbase::Table awards;
        // Fill_Awards giving no cards is answered by asking for --judge and listing the breed
        // judges.
        if (Fill_Awards(m, awards, print) == 0) {
            job.err << "Choose the judge of the cards with --judge NAME; the show's breed judges are:\n";
            for (const std::string& name : offered) job.err << "  " << name << "\n";
            return kExitFailed;
        }
        // The club name is upper-cased for the card, and the show heading follows --championship.
        const print::BandReportDef def =
            AwardCardReport(awards, upperAscii(club), championship ? "CHAMPIONSHIP SHOW" : "OPEN SHOW",
                            m.Get_ShowDateText(), print::paperNamed(m.prefs.paper));
        // The table is rewound before the band report walks it through the eof and next callbacks,
        // and it is closed after printing whatever the status.
        awards.first();
        const int status = printReport(job, def, {[&] { return awards.eof(); }, [&] { awards.next(); }});
        awards.close();
        return status;
    }
}

int printSlips(PrintJob& job)
{
    if (!optionsKnown(job, {}, {"--owner", "--dog"})) return kExitUsage;
    SlipRequest request;
    const std::optional<std::string> owner = optionValue(job, "--owner");
    const std::optional<std::string> dog = optionValue(job, "--dog");
    // Both options at once are refused before any data is read.
    if (owner && dog) return badOption(job, "give --owner or --dog, not both");
    Tdmod& m = job.m;
    {
        const ReportSettings settings = Read_ReportSettings(m);
        if (ClubOrSecretaryMissing(settings)) {
            m.prompter().Show_Message("", "", kClubAndSecretaryFirst);
            return kExitFailed;
        }
        // "Smith, Anne" becomes "Smith Anne"; without a comma the whole text is the last name and
        // first is empty.
        if (owner) {
            // "LAST, FIRST" names the owner as the owner list shows it
            const size_t comma = owner->find(',');
            const std::string last = trim(owner->substr(0, comma));
            const std::string first = comma == std::string::npos ? "" : trim(owner->substr(comma + 1));
            request.mode = SlipMode::Owner;
            request.selection = last + " " + first;
        } else if (dog) {
            request.mode = SlipMode::Dog;
            request.selection = trim(*dog);
        }
        // The entries are put in the slip mode's order before both the search and the print run.
        Slip_Order(m.TzDbf1, request.mode);
        // the names typed need not match the letter case of the entries
        if (request.mode != SlipMode::All) {
            xbase::Table& e = m.TzDbf1;
            bool found = false;
            // Scans to the first entry whose owner or dog text equals the request ignoring case,
            // then stores the entry's own text so Print_Slips gets its exact spelling.
            for (e.first(); !e.eof() && !found; e.next()) {
                const std::string s = request.mode == SlipMode::Owner ? Owner_Selection(e) : Dog_Selection(e);
                if (equalsNoCase(s, request.selection)) {
                    request.selection = s;
                    found = true;
                }
            }
            if (!found) {
                // The message repeats the text as typed, with "Last Name " before it in owner
                // mode.
                m.prompter().Show_Message("", "", std::string("Could not find ") +
                                                      (request.mode == SlipMode::Owner ? "Last Name " : "") +
                                                      (owner ? *owner : *dog));
                return kExitFailed;
            }
        }
        const SlipResult r = Print_Slips(m, job.canvas, request);
        // No slips is a failure. Otherwise the count is printed, and a device failure or a stopped
        // run still makes the exit status a failure.
        if (r.slips == 0) {
            job.err << "brindlewick-cli print: no slip to print\n";
            return kExitFailed;
        }
        job.out << "Printed " << r.slips << " slips into " << job.outPath << ".\n";
        return finishPdf(job, !r.deviceFailed && !r.stopped);
    }
}

int printConfirmation(PrintJob& job)
{
    if (!optionsKnown(job, {}, {"--entry"}, true)) return kExitUsage;
    const std::optional<std::string> entry = optionValue(job, "--entry");
    // --entry is required; without it the usage error follows.
    if (!entry) return badOption(job, "--entry RECNO is needed");
    const int recNo = Lenient_Int(*entry);
    Tdmod& m = job.m;
    {
        const ReportSettings settings = Read_ReportSettings(m);
        if (ClubOrSecretaryMissing(settings)) {
            m.prompter().Show_Message("", "", kClubAndSecretaryFirst);
            return kExitFailed;
        }
        // A number below 1 or above the record count is refused, and the message gives the valid
        // range.
        if (recNo < 1 || uint32_t(recNo) > m.TzDbf1.recordCount()) {
            job.err << "brindlewick-cli print: the show has no entry " << *entry << " (1 to "
                    << m.TzDbf1.recordCount() << ")\n";
            return kExitFailed;
        }
        // Build_Confirmation works on the current record, so the cursor is moved to the chosen
        // entry first.
        m.TzDbf1.go(uint32_t(recNo));
        print::RichDoc doc;
        Build_Confirmation(m, settings, doc);
        return writeDocument(job, doc, Confirmation_PrintSetup(m));
    }
}

namespace {

// The exhibitors as the index windows read them: in name order, marked entries hidden.
std::vector<IndexExhibitor> exhibitorsOf(Tdmod& m)
{
    CursorKeeper keep(m.TzDbf1);
    // Deleted entries are hidden before collecting, and the preferred default country is passed
    // along with the table.
    m.TzDbf1.setHideDeleted(true);
    return Collect_Exhibitors(m.TzDbf1, m.prefs.defaultCountry);
}

int indexKind(PrintJob& job, bool booklet)
{
    // Only the plain index accepts --phones; the booklet accepts no options. Both are PDF only.
    if (!optionsKnown(job, booklet ? std::vector<std::string>{} : std::vector<std::string>{"--phones"}, {}))
        return kExitUsage;
    IndexOptions options;
    options.booklet = booklet;
    options.phones = kindFlag(job.options, "--phones");
    options.paper = print::paperNamed(job.m.prefs.paper);
    Tdmod& m = job.m;
    const std::vector<IndexExhibitor> exhibitors = exhibitorsOf(m);
    const IndexHeading heading{m.Get_ClubName(), Show_DateLine(m)};
    const IndexPrintResult r = Print_ExhibitorIndex(job.canvas, exhibitors, options, heading);
    // The exhibitor count is printed before the outcome is checked; success needs at least one
    // page and no abort.
    job.out << "Printed " << exhibitors.size() << " exhibitors on " << r.pages << " pages into " << job.outPath
            << ".\n";
    return finishPdf(job, r.pages > 0 && !r.aborted);
}

} // namespace

int printIndex(PrintJob& job) { return indexKind(job, false); }
int printIndexBooklet(PrintJob& job) { return indexKind(job, true); }

int printIndexText(PrintJob& job)
{
    // RTF is allowed here; the document uses default IndexOptions, since this kind takes no
    // options.
    if (!optionsKnown(job, {}, {}, true)) return kExitUsage;
    Tdmod& m = job.m;
    print::RichDoc doc;
    Build_ExhibitorIndexDoc(doc, exhibitorsOf(m), IndexOptions{}, {m.Get_ClubName(), Show_DateLine(m)});
    return writeDocument(job, doc, listingSetup(job.m.prefs.paper, "Preview Exhibitor Index"));
}

int printClassList(PrintJob& job)
{
    // PDF only, with no options of its own.
    if (!optionsKnown(job, {}, {})) return kExitUsage;
    const print::BandReportDef def = ClassListReport(job.m);
    return printReport(job, def, ClassListRecords(job.m));
}

int printVerify(PrintJob& job)
{
    if (!optionsKnown(job, {}, {"--order"})) return kExitUsage;
    // The order defaults to input, and only input or name is accepted.
    const std::string order = optionValue(job, "--order").value_or("input");
    if (order != "input" && order != "name") return badOption(job, "--order is input or name");
    Tdmod& m = job.m;
    if (noEntries(m)) return kExitFailed;
    // keep lives until the function returns, so the entries stay in the chosen order while
    // EntryRecords walks them.
    VerifyOrder keep(m.TzDbf1, order == "name");
    const print::BandReportDef def = VerifyReport(m, order == "name");
    return printReport(job, def, EntryRecords(m.TzDbf1));
}

namespace {

// The listings walk the entries in name order without the marked ones, as the main
// window shows them.
int listingKind(PrintJob& job, void (*build)(Tdmod&, print::RichDoc&), const char* title, bool landscape)
{
    if (!optionsKnown(job, {}, {}, true)) return kExitUsage;
    // The order and hiding are set before build runs, since the listing builders walk TzDbf1 as it
    // then stands.
    job.m.TzDbf1.setOrder("NAME");
    job.m.TzDbf1.setHideDeleted(true);
    print::RichDoc doc;
    build(job.m, doc);
    return writeDocument(job, doc, listingSetup(job.m.prefs.paper, title, landscape));
}

} // namespace

// The notes listing is set landscape; the prepaid listing keeps the setup's default orientation.
int printNotes(PrintJob& job) { return listingKind(job, Build_NotesListing, "List Of Special Notes", true); }
int printPrepaid(PrintJob& job) { return listingKind(job, Build_PrepaidListing, "Pre-Paid Catalogs Listing", false); }

} // namespace bwcli
