// The judging plan on an open show: its tables, what other printouts take from it, the
// judges' books, and every printout of the plan laid out on the show that breaks layouts.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalogue/Catalogue.h"
#include "catalogue/CataloguePreview.h"
#include "catalogue/CatalogueSource.h"
#include "data/Tables.h"
#include "judging/JudgesBooks.h"
#include "judging/JudgingPlan.h"
#include "judging/JudgingSchedule.h"
#include "print/RecordingCanvas.h"
#include "reports/AwardCards.h"
#include "support/HardShow.h"
#include "support/LayoutCheck.h"

using namespace bw;
using namespace bw::judging;

namespace {

class PlanTables : public bwtest::CatalogueShowTest {
protected:
    // Builds a show with three breed classes, the NFC class and three dogs, and reads the show's
    // judges into m.ShwJudges.
    void SetUp() override
    {
        CatalogueShowTest::SetUp();
        addClass(1, "Minor Puppy Dog", "Breed", "BR");
        addClass(2, "Open Dog", "Breed", "BR");
        addClass(3, "Open Bitch", "Breed", "BR");
        addClass(999, "Not For Competition", "Breed", "NFC");
        // The judges of the assignment with their register numbers.
        m.Open_ShwJudges("KCC", "00012");
        for (uint32_t r = 1; r <= m.ShwJudges.recordCount(); ++r) {
            m.ShwJudges.go(r);
            m.ShwJudges.edit();
            m.ShwJudges.setFieldInt("judge_num", int(r));
            m.ShwJudges.post();
        }
        dog("1", "1,2", "Rex", "Smith");
        dog("2", "2", "Sam", "Jones");
        dog("3", "3", "Bess", "Brown");
    }
};

TEST_F(PlanTables, SavedPlanReadsBackAndFitsItsLayout)
{
    // Reading the class judges of a show with no plan must not create the plan file as a side
    // effect.
    EXPECT_FALSE(hasPlan(m));
    EXPECT_TRUE(m.Get_ClassJudges().empty()) << "no plan, no file made by asking";
    EXPECT_FALSE(std::filesystem::exists(m.Plan_Path("KCC", "00012")));

    Plan p = loadPlan(m);
    ASSERT_EQ(p.classes.size(), 4u);
    // The plan is built from the tables, with the NFC class among its four classes.
    ASSERT_EQ(p.judges.size(), 2u) << "the marked assignment is not offered";
    EXPECT_EQ(p.judges[0].name, "Mrs Ann Smith");
    // Ring 2 gets 1 then 3 in catalogue order, and the move below puts 3 ahead of 1, so the saved
    // order is 2 in ring 1, then 3, 1 in ring 2.
    assign(p, {3, 1}, 1, 2, "1");
    assign(p, {2}, 3, 1, "1");
    move(p, 3, -1);
    p.times.showStart = 8 * 60;
    p.times.showMinutes = 2.5;
    p.times.ringStart[{"1", 2}] = 10 * 60 + 15;
    p.times.ringMinutes[{"1", 1}] = 1.25;
    p.times.judgeMinutes[3] = 4;
    // savePlan writes both the class placements and the times, which the two layout checks cover
    // table by table.
    savePlan(m, p);
    EXPECT_TRUE(checkLayout(m.Plan, layouts::JudgingPlan()).empty());
    EXPECT_TRUE(checkLayout(m.RingTimes, layouts::RingTimes()).empty());

    // Saving again writes nothing twice; a setting taken away goes.
    p.times.ringMinutes.clear();
    savePlan(m, p);
    // One plan record per class, so the second save updates the four records rather than adding
    // more.
    EXPECT_EQ(m.Plan.recordCount(), 4u);
    // Closing and reopening the show tables makes loadPlan read what is on disk, not what is still
    // held in m.
    m.Close_ShowTables();
    m.Open_ShowEntries(m.show.entriesPath);
    const Plan back = loadPlan(m);
    for (const PlanClass& c : p.classes) {
        const PlanClass* b = back.find(c.number);
        ASSERT_TRUE(b);
        EXPECT_EQ(std::tie(b->day, b->ring, b->order, b->judge), std::tie(c.day, c.ring, c.order, c.judge)) << c.number;
    }
    EXPECT_EQ(planOrder(m), (std::vector<int>{2, 3, 1, 999}));
    EXPECT_EQ(back.times.showStart, 8 * 60);
    EXPECT_DOUBLE_EQ(back.times.showMinutes, 2.5);
    EXPECT_EQ(back.times.startOf("1", 2), 10 * 60 + 15);
    EXPECT_TRUE(back.times.ringMinutes.empty());
    // Ring 1 on day 1 has lost its own minutes, so judge 3's own 4 minutes win over the show's
    // 2.5.
    EXPECT_DOUBLE_EQ(back.times.minutesFor("1", 1, 3), 4.0);

    // Only classes with a judge appear; the NFC class has none and is left out.
    EXPECT_EQ(m.Get_ClassJudges(), (std::map<int, std::string>{{1, "Mrs Ann Smith"}, {2, "Mr Cy Young"}, {3, "Mrs Ann Smith"}}));
}

TEST_F(PlanTables, AwardCardsAndCatalogueNameTheClassesJudge)
{
    Plan p = loadPlan(m);
    // Class 1 goes to judge 1 in ring 2 and classes 2 and 3 to judge 3 in ring 1, so catalogue
    // order changes ring once, after class 1.
    assign(p, {1}, 1, 2, "1");
    assign(p, {2, 3}, 3, 1, "1");
    savePlan(m, p);
    // The catalogue must be built before award cards or the catalogue preview can list the
    // classes' exhibits.
    Build_Catalog(m, "KCC", 12);

    AwardPrint print;
    print.classes = Award_Classes(m, 0, false);
    print.classJudges = m.Get_ClassJudges();
    print.severalJudges = true;   // two breed judges, none chosen: the plan names them
    xbase::Table awards;
    // Three award rows, one for each competition class, each naming the judge the plan gives its
    // class.
    ASSERT_EQ(Fill_Awards(m, awards, print), 3);
    std::vector<std::string> judges;
    for (awards.first(); !awards.eof(); awards.next()) judges.push_back(awards.text("judgename"));
    EXPECT_EQ(judges, (std::vector<std::string>{"Mrs Ann Smith", "Mr Cy Young", "Mr Cy Young"}));
    awards.close();

    // The catalogue heads a class with its ring and judge when they change.
    print::RichDoc doc;
    PreviewOptions options;
    CatalogueSource source(m);
    Build_CataloguePreview(source, options, {{"Breed", {"BR"}}}, doc);
    const std::vector<std::string> lines = doc.lines();
    auto at = [&](const std::string& text) {
        // Returns lines.size() when the text is absent, so the ASSERT_LT below is the check that
        // the heading is there at all.
        return std::find(lines.begin(), lines.end(), text) - lines.begin();
    };
    ASSERT_LT(size_t(at("\tRing 2   Judge: Mrs Ann Smith")), lines.size());
    EXPECT_LT(at("\tRing 2   Judge: Mrs Ann Smith"), at("\tRing 1   Judge: Mr Cy Young"));
    // Classes 2 and 3 share ring and judge, so their heading is printed once, before class 2.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "\tRing 1   Judge: Mr Cy Young"), 1);
}

} // namespace

// ---- the judges' books ---------------------------------------------------------------

namespace {

Plan bookPlan()
{
    Plan p;
    // Class 2 has 130 entries so that its exhibit list cannot fit on one page.
    const std::pair<int, int> classes[] = {{1, 3}, {2, 130}, {3, 2}, {4, 1}, {5, 0}};
    for (const auto& [n, count] : classes) {
        PlanClass c;
        c.number = n;
        c.name = "Class" + std::to_string(n);
        c.catGroup = "BR";
        c.count = count;
        p.classes.push_back(c);
    }
    // The judges have no name keys, since the books never match names.
    p.judges = {{7, "Mrs Ann Smith", false, {}}, {8, "Mr Bob Lee", false, {}}};
    p.firstDate = "20260613";
    return p;
}

std::map<int, std::vector<std::string>> bookExhibits()
{
    std::map<int, std::vector<std::string>> e;
    // The exhibits are not in numeric order, so the books are checked to keep the order given
    // rather than sort it.
    e[1] = {"10", "12", "11"};   // catalogue order: main entries, then the also-entered
    for (int i = 0; i < 130; ++i) e[2].push_back(std::to_string(100 + i));
    e[3] = {"20", "21"};
    e[4] = {"30"};
    return e;
}

} // namespace

TEST(JudgesBooks, PerJudgeAndRingInPlanOrder)
{
    Plan p = bookPlan();
    // Ring 1 starts with class 4 under judge 8; classes 3 and 1 follow under judge 7 in catalogue
    // order, 1 then 3.
    assign(p, {4}, 8, 1, "1");
    assign(p, {3, 1}, 7, 1, "1");
    assign(p, {5}, 8, 2, "1");
    assign(p, {2}, 7, 2, "1");
    // One book for each pair of judge and ring that has classes, four here.
    const std::vector<Book> books = judgesBooks(p, bookExhibits());
    ASSERT_EQ(books.size(), 4u);
    // Mr Lee judges first (ring 1), so his books come first, ring by ring.
    const struct {
        int judge, ring;
        std::vector<int> classes;
    } want[] = {{8, 1, {4}}, {8, 2, {5}}, {7, 1, {1, 3}}, {7, 2, {2}}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(books[i].judge, want[i].judge) << i;
        EXPECT_EQ(books[i].ring, want[i].ring) << i;
        std::vector<int> classes;
        for (const BookClass& c : books[i].classes) classes.push_back(c.number);
        EXPECT_EQ(classes, want[i].classes) << i;
    }
    EXPECT_EQ(books[2].classes[0].exhibits, (std::vector<std::string>{"10", "12", "11"}));
    // The third argument keeps only judge 7's books, one per ring.
    EXPECT_EQ(judgesBooks(p, bookExhibits(), 7).size(), 2u);
}

TEST(JudgesBooks, ALongClassGoesOnUnderItsHeadingAgain)
{
    Plan p = bookPlan();
    assign(p, {1, 2, 3}, 7, 1, "1");
    print::RecordingCanvas canvas(300);
    ShowTitles titles{"Club", "13 June 2026", "KCC-12", DateFormat::British};
    // The return value is the number of pages printed.
    const int pages = printJudgesBooks(canvas, judgesBooks(p, bookExhibits()), titles, print::PaperSize::a4());
    ASSERT_GE(pages, 2);
    // Texts drawn on page n go to texts[n]; slot 0 stays empty because pages count from 1.
    std::vector<std::vector<std::string>> texts(size_t(pages) + 1);
    for (const auto& op : canvas.ops())
        if (op.kind == print::CanvasOp::Text && op.page >= 1 && op.page <= pages) texts[size_t(op.page)].push_back(op.text);
    auto has = [&](int page, const std::string& text) {
        return std::find(texts[size_t(page)].begin(), texts[size_t(page)].end(), text) != texts[size_t(page)].end();
    };
    EXPECT_TRUE(has(1, "Class 1   Class1   (3 entries)"));
    EXPECT_TRUE(has(1, "Class 2   Class2   (130 entries)"));
    // The page the class runs onto repeats the class heading marked as continued, and the page it
    // starts on does not.
    EXPECT_TRUE(has(2, "Class 2   Class2  (continued)"));
    EXPECT_FALSE(has(1, "Class 2   Class2  (continued)"));
    for (int page = 1; page <= pages; ++page) {
        EXPECT_TRUE(has(page, "Mrs Ann Smith")) << page;
        EXPECT_TRUE(has(page, "Page " + std::to_string(page))) << page;
    }
    // Every exhibit of the class once, in order, with the placings after the last.
    std::vector<std::string> numbers;
    int placingsPage = 0, lastNumberPage = 0;
    for (const auto& op : canvas.ops()) {
        if (op.kind != print::CanvasOp::Text) continue;
        // Only class 2's exhibit numbers have three digits from 100 up, so this picks out that
        // class's numbers in drawing order.
        if (op.text.size() == 3 && op.text.find_first_not_of("0123456789") == std::string::npos && op.text >= "100") {
            numbers.push_back(op.text);
            lastNumberPage = op.page;
        }
        // The first VHC drawn after all 130 numbers is taken as where class 2's placings start.
        if (op.text == "VHC" && numbers.size() == 130 && !placingsPage) placingsPage = op.page;
    }
    ASSERT_EQ(numbers.size(), 130u);
    EXPECT_EQ(numbers.front(), "100");
    EXPECT_EQ(numbers.back(), "229");
    // The placings may not come before the page holding the class's last exhibit.
    EXPECT_GE(placingsPage, lastNumberPage);
    EXPECT_TRUE(bwtest::layoutFaults(canvas).empty()) << bwtest::layoutFaults(canvas).front();
}

// A small class is not split from its placing boxes and the judge's signature.
TEST(JudgesBooks, ASmallClassStaysWholeOnItsPage)
{
    Plan p;
    std::map<int, std::vector<std::string>> exhibits;
    std::vector<int> numbers;
    // 24 classes of three exhibits each under one judge, enough to need at least two pages.
    for (int n = 1; n <= 24; ++n) {
        PlanClass c;
        c.number = n;
        c.name = "Class" + std::to_string(n);
        c.catGroup = "BR";
        c.count = 3;
        p.classes.push_back(c);
        exhibits[n] = {std::to_string(n * 10), std::to_string(n * 10 + 1), std::to_string(n * 10 + 2)};
        numbers.push_back(n);
    }
    p.judges = {{7, "Mrs Ann Smith", false, {}}};
    assign(p, numbers, 7, 1, "1");
    print::RecordingCanvas canvas(300);
    ShowTitles titles{"Club", "13 June 2026", "KCC-12", DateFormat::British};
    ASSERT_GE(printJudgesBooks(canvas, judgesBooks(p, exhibits), titles, print::PaperSize::a4()), 2);
    int headingPage = 0, classes = 0;
    for (const auto& op : canvas.ops()) {
        if (op.kind != print::CanvasOp::Text) continue;
        // A heading with "(3 entries)" marks the start of a class; the signature line closing it
        // must be on the same page.
        if (op.text.rfind("Class ", 0) == 0 && op.text.find("(3 entries)") != std::string::npos) headingPage = op.page;
        if (op.text == "Judge's signature") {
            ++classes;
            EXPECT_EQ(op.page, headingPage) << "class " << classes;
        }
    }
    EXPECT_EQ(classes, 24);
}

// ---- every printout of the plan on the hard show ---------------------------------------

class PlanLayout : public bwtest::HardShowTest {};

TEST_F(PlanLayout, PrintoutsStayOnThePaperWithoutOverlaps)
{
    Build_Catalog(m, "KCC", 12);
    Plan p = loadPlan(m);
    // A judge with a very long name and one with non-ASCII letters test line width in every
    // printout.
    p.judges.push_back({1, bwtest::kLongJudge, false, {}});
    p.judges.push_back({2, "Mr Øystein Ørsted-Kristiansen", true, {}});
    assign(p, {1, 2, 3}, 1, 1, "1");
    // Ring 12 checks that a two-digit ring number fits where ring numbers are printed.
    assign(p, {4}, 1, 12, "1");
    assign(p, {901}, 2, 12, "1");
    // Every class has entries or is NFC, so none of the printouts has an empty class to skip.
    for (const PlanClass& c : p.classes) ASSERT_GT(c.count + (c.notForCompetition() ? 1 : 0), 0) << c.number;
    const ShowTitles titles = showTitles(m);
    ASSERT_EQ(titles.clubName, bwtest::kLongClub);
    // Each printout is run on its own recording canvas on the paper size given, and layoutFaults
    // then checks that canvas.
    const std::pair<const char*, std::function<int(print::Canvas&)>> printouts[] = {
        {"schedule", [&](print::Canvas& c) { return printSchedule(c, p, titles, print::PaperSize::a4()); }},
        {"ring cards", [&](print::Canvas& c) { return printRingCards(c, p, titles, print::PaperSize::letter()); }},
        {"judges' books",
         [&](print::Canvas& c) { return printJudgesBooks(c, judgesBooks(m, p), titles, print::PaperSize::letter()); }},
    };
    for (const auto& [name, run] : printouts) {
        print::RecordingCanvas canvas(300);
        EXPECT_GT(run(canvas), 0) << name;
        const std::vector<std::string> faults = bwtest::layoutFaults(canvas);
        EXPECT_TRUE(faults.empty()) << name << ": " << faults.front();
    }
}
