#include "ReportsFixture.h"

#include "catalogue/Catalogue.h"
#include "reports/AwardCards.h"
#include "xbase/Table.h"

namespace bwtest {
namespace {

using namespace bw;

class AwardCardsTest : public ReportsTest {
protected:
    std::vector<std::string> listed(int placement, bool showAll)
    {
        std::vector<std::string> names;
        for (const AwardClass& c : Award_Classes(m, placement, showAll)) names.push_back(c.name);
        return names;
    }
};

TEST_F(AwardCardsTest, ClassesAreListedUnderThePlacementsTheirCountsReach)
{
    for (int i = 0; i < 3; ++i) addEntry({{"dog", "Dog" + std::to_string(i)}, {"classes", "2"}});
    addEntry({{"dog", "Solo"}, {"classes", "5"}});
    addEntry({{"dog", "Visitor"}, {"classes", "NFC"}});
    Build_Catalog(m, "KCC", 12);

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
    assignJudge("Mr A Judge");
    assignJudge("Mrs Junior", true);
    EXPECT_EQ(Breed_Judges(m), std::vector<std::string>{"Mr A Judge"});
    assignJudge("Mr Gone", false, true);
    EXPECT_EQ(Breed_Judges(m), (std::vector<std::string>{"Mr A Judge", "Mr Gone"}));
    EXPECT_EQ(Distinct({"A", "B", "A"}), (std::vector<std::string>{"A", "B"}));
}

TEST_F(AwardCardsTest, EachPrintHoldsOnlyItsOwnCards)
{
    xbase::Table awards;
    AwardPrint first{1, {"Puppy Dog", "Open Dog"}, false, "Mr A Judge", false};
    EXPECT_EQ(Fill_Awards(m, awards, first), 2);
    EXPECT_EQ(awards.text("placement"), "SECOND");
    EXPECT_EQ(awards.text("judgename"), "Mr A Judge");

    AwardPrint second{4, {"Veteran Bitch"}, false, "Mr A Judge", false};
    EXPECT_EQ(Fill_Awards(m, awards, second), 1);
    EXPECT_EQ(awards.recordCount(), 1u);
    EXPECT_EQ(awards.text("placement"), "VERY HIGHLY COMMENDED");
    EXPECT_EQ(awards.text("classname"), "Veteran Bitch");
}

TEST_F(AwardCardsTest, SeveralJudgesNeedAChosenOne)
{
    xbase::Table awards;
    AwardPrint print{0, {"Puppy Dog", "Open Dog"}, false, "", true};
    EXPECT_EQ(Fill_Awards(m, awards, print), 0);
    EXPECT_EQ(prompter.messages(), std::vector<std::string>{kSeveralJudges});  // once, not per class
    EXPECT_EQ(awards.recordCount(), 0u);

    print.judge = "Mrs B Judge";
    EXPECT_EQ(Fill_Awards(m, awards, print), 2);
    EXPECT_EQ(awards.text("judgename"), "Mrs B Judge");
}

TEST_F(AwardCardsTest, TwoCardsFillAnA4Sheet)
{
    xbase::Table awards;
    Fill_Awards(m, awards, {0, {"Puppy Dog", "Open Dog", "Veteran Bitch"}, true, "Mr A Judge", false});
    const print::BandReportDef def = AwardCardReport(awards, "KCC KENNEL CLUB", "CHAMPIONSHIP SHOW", "14 June 2003");
    print::RecordingCanvas canvas(300);
    const int pages = print::printBandReport(canvas, def, {[&] { return awards.eof(); }, [&] { awards.next(); }}, "");
    EXPECT_EQ(pages, 2);
    const auto page1 = canvas.texts(1);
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
