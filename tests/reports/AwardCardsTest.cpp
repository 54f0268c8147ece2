/*
 * Tests the award-card report: which classes each placement may list, which judges count for the
 * breed, and how Fill_Awards fills an xbase award table from an AwardPrint. The fixture's helpers
 * build prints for the fixture's classes 2, 5 and 7 and read the filled table back. The printing
 * test calls Fill_Awards before AwardCardReport, because the report starts from the table's
 * current record and moves through it with the eof and next callbacks given to printBandReport.
 */
#include "ReportsFixture.h"

#include "catalogue/Catalogue.h"
#include "reports/AwardCards.h"
#include "xbase/Table.h"

namespace bwtest {
namespace {

using namespace bw;

class AwardCardsTest : public ReportsTest {
protected:
    // A print of the first placement of the fixture's classes, as a window ticks them
    // (2 Puppy Dog, 5 Open Dog, 7 Veteran Bitch).
    static AwardPrint cardsOf(std::initializer_list<int> numbers, const std::string& judge, bool severalJudges = false)
    {
        // Only classes 2, 5 and 7 are in the map; any other number makes at() throw
        // std::out_of_range, so tests may pass only these.
        static const std::map<int, const char*> names = {{2, "Puppy Dog"}, {5, "Open Dog"}, {7, "Veteran Bitch"}};
        AwardPrint print;
        // The last member is the class number, which the classJudges keys are matched against in
        // ACardNamesTheJudgeOfItsClass.
        for (int n : numbers) print.classes.push_back({names.at(n), "", 0, n});
        print.judge = judge;
        print.severalJudges = severalJudges;
        return print;
    }
    // Reads every record from first to eof as "class: judge", leaving the cursor at eof, so a
    // comparison also checks the order in which Fill_Awards wrote the cards.
    std::vector<std::string> cards(xbase::Table& awards)
    {
        std::vector<std::string> out;
        for (awards.first(); !awards.eof(); awards.next())
            out.push_back(awards.text("classname") + ": " + awards.text("judgename"));
        return out;
    }

    // Names of the classes Award_Classes offers for a placement index; showAll widens the list
    // beyond the classes whose entry counts reach that placement.
    std::vector<std::string> listed(int placement, bool showAll)
    {
        std::vector<std::string> names;
        for (const AwardClass& c : Award_Classes(m, placement, showAll)) names.push_back(c.name);
        return names;
    }
};

TEST_F(AwardCardsTest, ClassesAreListedUnderThePlacementsTheirCountsReach)
{
    // Three entries in class 2 and one in class 5; the NFC entry belongs to no class.
    // Build_Catalog then sets the counts the listing reads.
    for (int i = 0; i < 3; ++i) addEntry({{"dog", "Dog" + std::to_string(i)}, {"classes", "2"}});
    addEntry({{"dog", "Solo"}, {"classes", "5"}});
    addEntry({{"dog", "Visitor"}, {"classes", "NFC"}});
    Build_Catalog(m, "KCC", 12);

    // Indexes 0 to 4 follow kPlacements: Open Dog's single entry reaches only the first placement,
    // Puppy Dog's three reach the first three, no class reaches the last two, and Veteran Bitch,
    // with no entries, is never listed.
    const std::vector<std::vector<std::string>> expected = {
        {"Puppy Dog", "Open Dog"}, {"Puppy Dog"}, {"Puppy Dog"}, {}, {}};
    for (int p = 0; p < 5; ++p) {
        EXPECT_EQ(listed(p, false), expected[p]) << kPlacements[p];
        // show-all lists every class but NFC, with or without entries
        EXPECT_EQ(listed(p, true), (std::vector<std::string>{"Puppy Dog", "Open Dog", "Veteran Bitch"}));
    }
}

TEST_F(AwardCardsTest, AMarkedJudgeAssignmentStillCountsAsABreedJudge)
{
    // Breed_Judges leaves out the assignment made with the second flag set but keeps the one made
    // with the third flag set.
    assignJudge("Mr A Judge");
    assignJudge("Mrs Junior", true);
    EXPECT_EQ(Breed_Judges(m), std::vector<std::string>{"Mr A Judge"});
    assignJudge("Mr Gone", false, true);
    EXPECT_EQ(Breed_Judges(m), (std::vector<std::string>{"Mr A Judge", "Mr Gone"}));
    // Distinct drops later repeats and keeps the first-seen order: {"A","B","A"} gives {"A","B"}.
    EXPECT_EQ(Distinct({"A", "B", "A"}), (std::vector<std::string>{"A", "B"}));
}

TEST_F(AwardCardsTest, EachPrintHoldsOnlyItsOwnCards)
{
    xbase::Table awards;
    AwardPrint first = cardsOf({2, 5}, "Mr A Judge");
    first.placement = 1;
    // Placement index 1 puts SECOND in each card; the return value is the number of cards written,
    // two for the two classes.
    EXPECT_EQ(Fill_Awards(m, awards, first), 2);
    EXPECT_EQ(awards.text("placement"), "SECOND");
    EXPECT_EQ(awards.text("judgename"), "Mr A Judge");

    AwardPrint second = cardsOf({7}, "Mr A Judge");
    second.placement = 4;
    // A second fill replaces the table's records rather than adding to them: afterwards there is
    // one record, the Veteran Bitch card at index 4.
    EXPECT_EQ(Fill_Awards(m, awards, second), 1);
    EXPECT_EQ(awards.recordCount(), 1u);
    EXPECT_EQ(awards.text("placement"), "VERY HIGHLY COMMENDED");
    EXPECT_EQ(awards.text("classname"), "Veteran Bitch");
}

TEST_F(AwardCardsTest, SeveralJudgesNeedAChosenOne)
{
    xbase::Table awards;
    AwardPrint print = cardsOf({2, 5}, "", true);
    // With severalJudges set and no judge named, no card is written, and kSeveralJudges is shown
    // once for the whole print.
    EXPECT_EQ(Fill_Awards(m, awards, print), 0);
    EXPECT_EQ(prompter.messages(), std::vector<std::string>{kSeveralJudges});  // once, not per class
    EXPECT_EQ(awards.recordCount(), 0u);

    print.judge = "Mrs B Judge";
    // Naming a judge on the same print lets both cards through.
    EXPECT_EQ(Fill_Awards(m, awards, print), 2);
    EXPECT_EQ(awards.text("judgename"), "Mrs B Judge");
}

TEST_F(AwardCardsTest, ACardNamesTheJudgeOfItsClass)
{
    xbase::Table awards;
    // Judges tied to classes 2 and 7; class 5 has none and takes the judge of the print.
    AwardPrint print = cardsOf({2, 5, 7}, "Ms Chosen", true);
    print.classJudges = {{2, "Mrs Chow"}, {7, "Mr Lab"}};
    // Classes 2 and 7 take their own judges from classJudges; class 5, absent from the map, falls
    // back to print.judge.
    EXPECT_EQ(Fill_Awards(m, awards, print), 3);
    EXPECT_EQ(cards(awards), (std::vector<std::string>{"Puppy Dog: Mrs Chow", "Open Dog: Ms Chosen",
                                                       "Veteran Bitch: Mr Lab"}));
    // With several judges and none chosen only the classes with a judge get cards.
    print.judge.clear();
    // With no print judge the unmapped class 5 gets no card, and the warning still appears just
    // once.
    EXPECT_EQ(Fill_Awards(m, awards, print), 2);
    EXPECT_EQ(cards(awards), (std::vector<std::string>{"Puppy Dog: Mrs Chow", "Veteran Bitch: Mr Lab"}));
    EXPECT_EQ(prompter.messages(), std::vector<std::string>{kSeveralJudges});
}

TEST_F(AwardCardsTest, ClassesChosenByNumber)
{
    std::vector<int> missing;
    // Numbers that give no class go to missing once each, in the order asked, so 999 comes first
    // and the repeated 44 appears once; the found classes come back sorted.
    const std::vector<AwardClass> chosen = Award_ClassesNumbered(m, {7, 2, 999, 44, 44}, missing);
    std::vector<int> numbers;
    for (const AwardClass& c : chosen) numbers.push_back(c.number);
    EXPECT_EQ(numbers, (std::vector<int>{2, 7}));  // in class order, whatever their entries
    EXPECT_EQ(chosen[1].name, "Veteran Bitch");
    EXPECT_EQ(missing, (std::vector<int>{999, 44}));  // NFC gets no cards
}

TEST_F(AwardCardsTest, TwoCardsFillAnA4Sheet)
{
    xbase::Table awards;
    AwardPrint print = cardsOf({2, 5, 7}, "Mr A Judge");
    print.championship = true;
    Fill_Awards(m, awards, print);
    // The report is built over the filled table; its title lines are passed in as strings.
    const print::BandReportDef def = AwardCardReport(awards, "KCC KENNEL CLUB", "CHAMPIONSHIP SHOW", "14 June 2003");
    print::RecordingCanvas canvas(300);
    // The callbacks let printBandReport test for eof and advance the table; it starts from the
    // record Fill_Awards left current.
    const int pages = print::printBandReport(canvas, def, {[&] { return awards.eof(); }, [&] { awards.next(); }}, "");
    // Three cards at two to a sheet need two pages.
    EXPECT_EQ(pages, 2);
    const auto page1 = canvas.texts(1);
    // Both cards on page one carry the default placement, so FIRST is drawn once per card.
    ASSERT_EQ(std::count_if(page1.begin(), page1.end(), [](auto& op) { return op.text == "FIRST"; }), 2);
    const print::CanvasOp* cls = canvas.findText("Open Dog");
    ASSERT_TRUE(cls);
    // the second card starts 139.7 mm below the first
    EXPECT_EQ(cls->y - canvas.findText("Puppy Dog")->y, canvas.mmToY(139.7));
    EXPECT_TRUE(canvas.findText("CHAMPIONSHIP SHOW"));
    EXPECT_TRUE(canvas.findText("JUDGE:   "));
    EXPECT_EQ(canvas.lines(1).size(), 4u);  // awarded and exhibit lines of two cards
}

} // namespace
} // namespace bwtest
