// Every printout of the program laid out on the hard show (support/HardShow.h) through
// the recording canvas, on A4 and on Letter, and checked: no text leaves the paper or
// the box its layout gave it, and no two texts overlap.
#include <gtest/gtest.h>

#include <functional>

#include "catalogue/Booklet.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CataloguePreview.h"
#include "data/Money.h"
#include "entries/OwnerKey.h"
#include "fees/FeesReport.h"
#include "labels/JudgeLabels.h"
#include "labels/Labels.h"
#include "print/BandReport.h"
#include "print/Paper.h"
#include "print/RecordingCanvas.h"
#include "print/RichTextPrinter.h"
#include "print/TitledList.h"
#include "reports/AwardCards.h"
#include "reports/ConfirmationMail.h"
#include "reports/EntryConfirmation.h"
#include "reports/ExhibitorIndex.h"
#include "reports/ExhibitorSlips.h"
#include "reports/Lists.h"
#include "setup/CodeLists.h"
#include "support/HardShow.h"
#include "support/LayoutCheck.h"
#include "results/ResultsReports.h"
#include "catalogue/CatalogueSource.h"
#include "xbase/Table.h"

namespace {

using bw::print::LabelStock;
using bw::print::RecordingCanvas;

// Adds to the hard show fixture the setup each printout needs; the helpers read m.prefs.paper,
// which the layout test sets before each run, so every helper follows the paper under test.
class PrintoutLayoutTest : public bwtest::HardShowTest {
public:
    bw::print::RichPrintSetup setup(bool landscape = false) const
    {
        bw::print::RichPrintSetup s;
        s.title = "Listing";
        s.paper = bw::print::paperNamed(m.prefs.paper);
        // Only the special notes listing asks for landscape; all the others print portrait.
        if (landscape) s.orientation = bw::print::Orientation::Landscape;
        return s;
    }

    bw::IndexOptions indexOptions(bool booklet) const
    {
        bw::IndexOptions o;
        o.booklet = booklet;
        o.clubName = o.showDate = o.eachPage = true;
        // The booklet form leaves phone numbers out, while the full-page form asks for them.
        o.phones = !booklet;
        o.paper = bw::print::paperNamed(m.prefs.paper);
        return o;
    }

    // The hard show takes the largest fees there can be, and its first exhibitor paid
    // too much: the widest amounts on the slips, the confirmation and the fees report.
    void takeFees()
    {
        bw::FeeSchedule s;
        // Each of the six fees is an eighth of kMaxCents, so all six together stay under kMaxCents
        // while each is a large amount.
        s.firstEntry = s.furtherClass = s.junior = s.nfc = s.catalogue = s.late = bw::kMaxCents / 8;
        s.closing = "20000101";
        bw::Write_FeeSchedule(m, m.show.clubId, m.show.showNum, s);
        // Three printouts call this on both papers within one test on one fixture; this check
        // keeps the payment to one, so repeat calls only rewrite the schedule.
        if (!bw::Read_Payments(m, m.show.clubId, m.show.showNum).empty()) return;
        m.TzDbf1.go(1);
        bw::Payment p;
        // The payment is keyed to the owner of record 1.
        p.ownerKey = bw::Owner_Key(m.TzDbf1);
        p.date = "20240101";
        p.cents = bw::kMaxCents;
        p.method = bw::PaymentMethod::OnlineService;
        // The reference and note are filled to 30 and 60 characters so those fields print at full
        // length.
        p.reference = std::string(30, 'W');
        p.note = std::string(60, 'W');
        bw::Add_Payment(m, m.show.clubId, m.show.showNum, p);
    }

    void index(RecordingCanvas& c, bool booklet)
    {
        // Deleted records are hidden before the exhibitors are collected from the entry table.
        m.TzDbf1.setHideDeleted(true);
        bw::Print_ExhibitorIndex(c, bw::Collect_Exhibitors(m.TzDbf1), indexOptions(booklet),
                                 {m.Get_ClubName(), bw::Show_DateLine(m)});
    }

    void cards(RecordingCanvas& c)
    {
        bw::Build_Catalog(m, "KCC", 12);
        bw::AwardPrint p;
        p.classes = bw::Award_Classes(m, 0, true);
        p.judge = bwtest::kLongJudge;
        xbase::Table awards;
        // Inside a void helper the ASSERT only leaves cards, so with no awards nothing is printed
        // and expectClean then also reports an empty printout.
        ASSERT_GT(bw::Fill_Awards(m, awards, p), 0);
        const auto def = bw::AwardCardReport(awards, bw::upperAscii(m.Get_ClubName()), "CHAMPIONSHIP SHOW",
                                             m.Get_ShowDateText(), bw::print::paperNamed(m.prefs.paper));
        // The band report walks the table through the two callbacks, an end test and a step, so
        // the table must start at its first record.
        awards.first();
        bw::print::printBandReport(c, def, {[&] { return awards.eof(); }, [&] { awards.next(); }}, "01/02/2024");
        // The award table is closed once it has been printed.
        awards.close();
    }

    // Results for every class of the hard show: five placed, the sixth absent, and each
    // group's awards to its first winner.
    bw::results::ShowResults results()
    {
        bw::Build_Catalog(m, "KCC", 12);
        const bw::results::ShowEntries entries(m);
        bw::results::ShowResults r;
        for (long n : entries.classNumbers()) {
            const std::vector<std::string>& arms = entries.arms(n);
            // Classes without entries get no result.
            if (arms.empty()) continue;
            // Each class takes at most six arms: indices 0 to 4 are placed and index 5 is absent,
            // so with eight arms the last two get neither.
            for (size_t i = 0; i < arms.size() && i < 6; ++i) {
                if (i < 5) r.classes[n].placed[i] = arms[i];
                else r.classes[n].absent.push_back(arms[i]);
            }
        }
        const bw::results::AwardPlan plan(m, entries);
        for (const auto& [n, due] : plan.dueAfter(entries.classNumbers()))
            for (const bw::results::AwardsDue& d : due)
                for (const std::string& award : d.names) r.setAward(d.scope, award, entries.arms(n)[0]);
        return r;
    }

    void richDoc(RecordingCanvas& c, const std::function<void(bw::print::RichDoc&)>& build, bool landscape = false)
    {
        bw::print::RichDoc doc;
        // The callback fills the document before it is printed with the fixture's setup.
        build(doc);
        bw::print::printRichDoc(c, doc, setup(landscape));
    }
};

// One printout: a name for failure messages and the call that draws it on the given canvas.
struct Printout {
    const char* name;
    std::function<void(PrintoutLayoutTest&, RecordingCanvas&)> print;
};

const std::vector<std::string> kBreedGroups = {"BR", "BJR", "NFC"};

// The first test runs each entry on a fresh canvas for each paper; entries that call takeFees or
// Build_Catalog leave those changes for the entries that run after them.
const Printout kPrintouts[] = {
    {"booklet catalogue",
     [](PrintoutLayoutTest& t, RecordingCanvas& c) {
         bw::CatalogueSource source = bw::Compile_Catalogue(t.m);
         // Default options with one Breed section holding the three groups.
         bw::Print_Booklet(c, source, {}, {{"Breed", kBreedGroups}});
     }},
    {"booklet catalogue, score lines, right side, club on every page",
     [](PrintoutLayoutTest& t, RecordingCanvas& c) {
         bw::CatalogueSource source = bw::Compile_Catalogue(t.m);
         bw::BookletOptions o;
         o.startSide = bw::print::Side::Right;
         o.clubInfoEachPage = true;
         o.capsNames = true;
         // Two single-group sections with the right-side start, club information on every page and
         // names in capitals.
         bw::Print_Booklet(c, source, o, {{"Obedience", {"BR"}}, {"Sweepstakes", {"BR"}}});
     }},
    {"marked catalogue",
     [](PrintoutLayoutTest& t, RecordingCanvas& c) {
         // Results come first, because results() builds the catalogue before this source is made
         // from the fixture.
         const bw::results::ShowResults r = t.results();
         bw::CatalogueSource source(t.m);
         // The marks go to the booklet by pointer, so they must outlive the Print_Booklet call.
         const bw::CatalogueMarks marks = bw::results::catalogueMarks(source, r);
         bw::BookletOptions o;
         o.marks = &marks;
         bw::Print_Booklet(c, source, o, {{"Breed", kBreedGroups}});
     }},
    {"results list",
     [](PrintoutLayoutTest& t, RecordingCanvas& c) {
         const bw::results::ShowResults r = t.results();
         bw::CatalogueSource source(t.m);
         t.richDoc(c, [&](bw::print::RichDoc& d) {
             bw::results::buildResultsDoc(d, bw::results::collectResults(source, r), {source.clubName(), source.showDate()});
         });
     }},
    {"entry analysis",
     [](PrintoutLayoutTest& t, RecordingCanvas& c) {
         const bw::results::ShowResults r = t.results();
         const bw::results::ShowEntries entries(t.m);
         bw::CatalogueSource source(t.m);
         t.richDoc(c, [&](bw::print::RichDoc& d) {
             bw::results::buildAnalysisDoc(d, bw::results::analyseEntries(source, entries, r),
                                           {source.clubName(), source.showDate()});
         });
     }},
    {"catalogue preview",
     [](PrintoutLayoutTest& t, RecordingCanvas& c) {
         bw::CatalogueSource source = bw::Compile_Catalogue(t.m);
         bw::PreviewOptions o;
         o.clubName = o.showDate = true;
         t.richDoc(c, [&](bw::print::RichDoc& d) { bw::Build_CataloguePreview(source, o, {{"Breed", kBreedGroups}}, d); });
     }},
    {"exhibitor slips", [](PrintoutLayoutTest& t, RecordingCanvas& c) { bw::Print_Slips(t.m, c, {}); }},
    {"exhibitor slips with the amount owed",
     [](PrintoutLayoutTest& t, RecordingCanvas& c) {
         t.takeFees();
         bw::Print_Slips(t.m, c, {});
     }},
    {"fees report",
     [](PrintoutLayoutTest& t, RecordingCanvas& c) {
         t.takeFees();
         t.richDoc(c, [&](bw::print::RichDoc& d) { bw::Build_FeesReport(t.m, d); });
     }},
    {"exhibitor index, full pages", [](PrintoutLayoutTest& t, RecordingCanvas& c) { t.index(c, false); }},
    {"exhibitor index, booklet", [](PrintoutLayoutTest& t, RecordingCanvas& c) { t.index(c, true); }},
    {"exhibitor index, document",
     [](PrintoutLayoutTest& t, RecordingCanvas& c) {
         t.richDoc(c, [&](bw::print::RichDoc& d) {
             bw::Build_ExhibitorIndexDoc(d, bw::Collect_Exhibitors(t.m.TzDbf1), t.indexOptions(false),
                                         {t.m.Get_ClubName(), bw::Show_DateLine(t.m)});
         });
     }},
    {"award cards", [](PrintoutLayoutTest& t, RecordingCanvas& c) { t.cards(c); }},
    {"class list",
     [](PrintoutLayoutTest& t, RecordingCanvas& c) {
         bw::print::printBandReport(c, bw::ClassListReport(t.m), bw::ClassListRecords(t.m), "01/02/2024");
     }},
    {"data input check",
     [](PrintoutLayoutTest& t, RecordingCanvas& c) {
         // The VerifyOrder lives until the end of this lambda, so it covers the whole print.
         bw::VerifyOrder keep(t.m.TzDbf1, true);
         bw::print::printBandReport(c, bw::VerifyReport(t.m, true), bw::EntryRecords(t.m.TzDbf1), "01/02/2024");
     }},
    {"special notes",
     [](PrintoutLayoutTest& t, RecordingCanvas& c) {
         t.richDoc(c, [&](bw::print::RichDoc& d) { bw::Build_NotesListing(t.m, d); }, true);
     }},
    {"pre-paid catalogues",
     [](PrintoutLayoutTest& t, RecordingCanvas& c) {
         t.richDoc(c, [&](bw::print::RichDoc& d) { bw::Build_PrepaidListing(t.m, d); });
     }},
    {"entry confirmation",
     [](PrintoutLayoutTest& t, RecordingCanvas& c) {
         // The confirmation is built for record 2.
         t.m.TzDbf1.go(2);
         t.richDoc(c, [&](bw::print::RichDoc& d) { bw::Build_Confirmation(t.m, d); });
     }},
    {"exhibitor confirmation, every dog of the exhibitor",
     [](PrintoutLayoutTest& t, RecordingCanvas& c) {
         t.takeFees();
         const std::vector<bw::ShowExhibitor> all = bw::Show_Exhibitors(t.m.TzDbf1);
         // Picks the exhibitor with the most entries; max_element keeps the first one on a tie.
         const auto most = std::max_element(all.begin(), all.end(), [](const auto& a, const auto& b) {
             return a.entries.size() < b.entries.size();
         });
         bw::ClassNames names(t.m);
         bw::ReportSettings settings = bw::Read_ReportSettings(t.m);
         settings.printOwed = true;
         t.richDoc(c, [&](bw::print::RichDoc& d) { bw::Build_ExhibitorConfirmation(t.m, settings, names, *most, d); });
     }},
    {"group code list",
     [](PrintoutLayoutTest& t, RecordingCanvas& c) {
         // The group code lines are read in CODE order.
         t.m.CatGroups.setOrder("CODE");
         bw::setup::printGroupCodeList(c, bw::setup::groupCodeListLines(t.m.CatGroups), {"Courier New", 12});
     }},
    {"armbands",
     [](PrintoutLayoutTest& t, RecordingCanvas& c) {
         // Armbands use parcel stock here; the second test runs every shipped stock.
         bw::labels::printArmbandLabels(t.m.TzDbf1, LabelStock::parcel(), c);
     }},
    {"entry labels", [](PrintoutLayoutTest& t, RecordingCanvas& c) { bw::labels::printEntryLabels(t.m.TzDbf1, c); }},
    {"mailing labels", [](PrintoutLayoutTest& t, RecordingCanvas& c) { bw::labels::printMailLabels(t.m.Mail, false, c); }},
    {"judge labels",
     [](PrintoutLayoutTest& t, RecordingCanvas& c) {
         std::vector<bw::labels::JudgeItem> items = bw::labels::judgeCheckList(t.m.Judges);
         // Every judge is ticked so that none of the check list is left out of the labels.
         for (auto& i : items) i.ticked = true;
         bw::labels::printJudgeLabels(t.m.Judges, items, c);
     }},
};

// Fails when nothing was printed, and lists each layout fault on its own indented line after the
// printout's name.
void expectClean(const RecordingCanvas& c, const std::string& what)
{
    EXPECT_GT(c.pageCount(), 0) << what << " printed nothing";
    const std::vector<std::string> faults = bwtest::layoutFaults(c);
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << what << ":" << all;
}

} // namespace

TEST_F(PrintoutLayoutTest, EveryPrintoutStaysInItsBoxesOnA4AndLetter)
{
    // Both papers run in one test on one fixture; m.prefs.paper is set first because setup() and
    // indexOptions() read it.
    for (const char* paper : {"A4", "Letter"}) {
        m.prefs.paper = paper;
        for (const Printout& p : kPrintouts) {
            // A fresh canvas per printout, so the layout check sees only that printout's pages.
            RecordingCanvas c(300, bw::print::paperNamed(paper));
            p.print(*this, c);
            expectClean(c, std::string(p.name) + " on " + paper);
        }
    }
}

TEST_F(PrintoutLayoutTest, LabelsOfEveryShippedStockStayInTheirBoxes)
{
    // Each shipped label stock gets its own two canvases, made without a paper argument, so
    // armbands and entry labels are checked apart.
    for (const LabelStock& stock : LabelStock::shipped()) {
        RecordingCanvas armbands(300);
        bw::labels::printArmbandLabels(m.TzDbf1, stock, armbands);
        expectClean(armbands, "armbands on " + stock.name);
        RecordingCanvas entries(300);
        bw::labels::printEntryLabels(m.TzDbf1, entries, {}, stock);
        expectClean(entries, "entry labels on " + stock.name);
    }
}
