// The results of a show: the checks applied as a steward types and on import, the
// results table kept as typed, the CSV round trip, and what the results print.

#include "catalogue/Booklet.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueSource.h"
#include "print/RecordingCanvas.h"
#include "results/ResultsCsv.h"
#include "results/ResultsReports.h"
#include "results/ResultsTable.h"
#include "catalogue/CatalogueShowTest.h"

#include <gtest/gtest.h>

namespace {

using namespace bw::results;

// Breed classes 1 and 3 (group BR), a brace class 7 (BDN), a sweepstakes class 12
// (SWP); sexes as the entry says.
class ResultsTest : public bwtest::CatalogueShowTest {
protected:
    void SetUp() override
    {
        CatalogueShowTest::SetUp();
        addClass(1, "Minor Puppy Dog", "Breed", "BR", "A001");
        addClass(3, "Puppy Dog", "Breed", "BR");
        addClass(7, "Brace", "Breed", "BDN");
        addClass(12, "Puppy Sweepstakes", "Sweepstakes", "SWP");
        dog("1", "1,3", "Rex", "Smith");
        dog("2", "1", "Bess", "Jones", {{"sex", "Bitch"}});
        dog("3", "3,7", "Fly", "Brown");
        dog("10", "7", "Mo", "Green");
        dog("5", "12", "Zed", "White");
        dog("4", "1", "Pip", "Black", {{"sex", "Bitch"}});
        bw::Build_Catalog(m, "KCC", 12);
        entries = ShowEntries(m);
    }
    ShowEntries entries;
};

ClassResult placed(std::vector<std::string> arms, std::vector<std::string> absent = {})
{
    ClassResult r;
    for (size_t i = 0; i < arms.size(); ++i) r.placed[i] = arms[i];
    r.absent = std::move(absent);
    return r;
}

TEST_F(ResultsTest, EachRefusalWhileTypingSaysWhatIsWrong)
{
    struct Case {
        long classNum;
        ClassResult current;
        int place;  // -1: marking absent
        std::string arm, message;
    } cases[] = {
        {1, {}, 0, "1", ""},
        {1, {}, 0, "3", "Exhibit 3 is not entered in class 1."},
        {2, {}, 0, "1", "There is no class 2 in this show."},
        {1, placed({}, {"2"}), 1, "2", "Exhibit 2 is marked absent in class 1."},
        {1, placed({"1"}), 1, "1", "Exhibit 1 is already placed 1st in class 1."},
        {1, placed({"1"}), 0, "1", ""},  // typed again into its own box
        {1, placed({"1", "2"}), -1, "2", "Exhibit 2 is placed 2nd in class 1 and cannot be absent."},
        {1, placed({"1"}), -1, "4", ""},
        {1, placed({"1"}), 2, "", ""},  // clearing a box
    };
    for (const Case& c : cases) {
        const std::string got = c.place < 0 ? checkAbsent(entries, c.classNum, c.current, c.arm)
                                            : checkPlacing(entries, c.classNum, c.current, c.place, c.arm);
        EXPECT_EQ(got, c.message) << "class " << c.classNum << " exhibit " << c.arm;
    }
    EXPECT_EQ(checkClass(entries, 1, placed({"1", "", "4"})),
              std::vector<std::string>{"2nd is empty in class 1 while 3rd is filled."});
    EXPECT_TRUE(checkClass(entries, 1, placed({"1", "2", "4"})).empty());
}

TEST_F(ResultsTest, BreedAwardsGoToExhibitsPresentInTheGroup)
{
    ShowResults r;
    r.classes[7] = placed({}, {"10"});
    r.classes[3] = placed({}, {"3"});
    r.classes[7].absent.push_back("3");
    EXPECT_EQ(checkAward(entries, r, {"BR", "Best of Breed", "1"}), "");
    EXPECT_EQ(checkAward(entries, r, {"BR", "Best of Breed", "5"}), "Exhibit 5 is not entered in a class of BR.");
    EXPECT_EQ(checkAward(entries, r, {"BDN", "Best of Breed", "10"}), "Exhibit 10 is marked absent in every class of BDN.");
    r.setAward("BR", "Best of Breed", "1");
    EXPECT_EQ(checkAward(entries, r, {"BR", "Best Opposite Sex", "1"}),
              "Exhibit 1 is Best of Breed and cannot be Best Opposite Sex.");
    // what the club gives per section, and none for juniors
    EXPECT_EQ(breedAwards(m, entries, "BR"), (std::vector<std::string>{"Best of Breed", "Best Opposite Sex", "Best Puppy"}));
    EXPECT_TRUE(breedAwards(m, entries, "BJR").empty());
    bw::IniFile ini(m.SettingsPath());
    ini.writeString(kBreedAwardsSection, "Sweepstakes", "Best in Show | Reserve Best in Show");
    ini.save();
    EXPECT_EQ(breedAwards(m, entries, "SWP"), (std::vector<std::string>{"Best in Show", "Reserve Best in Show"}));
}

// What is saved stays saved: each class written as typed is in the table when it is
// opened again, a class typed again with fewer results frees records that the next
// class uses again, and a dBase reader sees only the live records.
TEST_F(ResultsTest, TheTableKeepsEachClassAsTyped)
{
    std::vector<std::string> backups;  // what the day's backup was asked before
    m.setBackupHook([&](const std::string& command) { backups.push_back(command); });
    {
        ResultsTable t(m);
        EXPECT_TRUE(backups.empty());
        t.saveClass(1, placed({"1", "2", "4"}));
        EXPECT_EQ(backups, std::vector<std::string>{""}) << "the first result typed asks for the day's backup";
        t.saveClass(3, placed({"3"}, {"1"}));
        t.saveAward("BR", "Best of Breed", "1");
        t.saveClass(1, placed({"2"}));  // typed again: two records freed
        t.saveClass(12, placed({"5"}, {}));
    }
    ShowResults expected;
    expected.classes[1] = placed({"2"});
    expected.classes[3] = placed({"3"}, {"1"});
    expected.classes[12] = placed({"5"});
    expected.awards.push_back({"BR", "Best of Breed", "1"});
    EXPECT_EQ(ResultsTable(m).results(), expected);

    xbase::Table raw;
    raw.setFileName(m.PerShow_Path(bw::layouts::Results(), "KCC", "00012"));
    raw.setReadOnly(true);
    raw.open();
    EXPECT_EQ(raw.recordCount(), 6u) << "class 12 takes a record class 1 freed";
    raw.setHideDeleted(true);
    EXPECT_EQ(raw.visibleRecords().size(), 5u) << "the other freed record is marked deleted";
}

TEST_F(ResultsTest, ImportTakesAllOrNothingAndRoundTrips)
{
    ResultsTable table(m);
    table.saveClass(12, placed({"5"}));
    const auto awards = [&](const std::string& g) { return breedAwards(m, entries, g); };

    const std::string bad = "Class,Placing,Exhibit\n1,1st,1\n1,Fourth,2\n3,2nd,1\n7,1st,99\nBR,Best of Breed,1\n";
    const ResultsImport refused = importResults(bad, entries, table.results(), awards);
    EXPECT_EQ(refused.problems, (std::vector<std::string>{
                                    "Row 3: \"Fourth\" is not a placing (1st, 2nd, 3rd, Reserve, VHC or Absent).",
                                    "1st is empty in class 3 while 2nd is filled.",
                                    "Exhibit 99 is not entered in class 7.",
                                }));

    const std::string good = "Class,Placing,Exhibit\n1,1,1\n1,2nd,4\n1,absent,2\n3,1st,3\nbr,best of breed,1\n";
    const ResultsImport took = importResults(good, entries, table.results(), awards);
    ASSERT_TRUE(took.problems.empty()) << took.problems.front();
    EXPECT_EQ(took.classes, (std::vector<long>{1, 3}));
    table.replaceAll(took.merged);
    EXPECT_EQ(table.results().of(12)->placed[0], "5") << "a class the file does not name keeps its results";
    EXPECT_EQ(table.results().award("BR", "Best of Breed"), "1");

    // exported and imported into an empty table, the same results
    const std::string csv = resultsCsv(table.results());
    EXPECT_EQ(csv, "Class,Placing,Exhibit\n1,1st,1\n1,2nd,4\n1,Absent,2\n3,1st,3\n12,1st,5\nBR,Best of Breed,1\n");
    const ResultsImport back = importResults(csv, entries, {}, awards);
    EXPECT_TRUE(back.problems.empty());
    EXPECT_EQ(back.merged, table.results());
}

TEST_F(ResultsTest, TheMarkedCatalogueShowsPlacingsAbsenteesAndAwards)
{
    ShowResults r;
    r.classes[1] = placed({"4", "1"}, {"2"});
    r.awards.push_back({"BR", "Best of Breed", "4"});
    const bw::CatalogueMarks marks = catalogueMarks(r);
    bw::BookletOptions o;
    o.marks = &marks;
    bw::print::RecordingCanvas c;
    bw::CatalogueSource source(m);
    bw::Print_Booklet(c, source, o, {{"Breed", {"BR"}}});
    std::vector<std::string> texts;
    for (const auto& op : c.ops())
        if (op.kind == bw::print::CanvasOp::Text) texts.push_back(op.text);
    auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    EXPECT_TRUE(has("1st 4   2nd 1")) << "class 1's placings in place of its blank line";
    EXPECT_TRUE(has("Best of Breed  4"));
    EXPECT_TRUE(has("Absent  ")) << "exhibit 2 is absent from class 1";
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return t.rfind("1st ____", 0) == 0; }), 1)
        << "class 3 has no results: its blank line stays";
}

TEST_F(ResultsTest, ResultsListAndAnalysisNameTheDogsAndCountThePresent)
{
    ShowResults r;
    r.classes[1] = placed({"4"}, {"2"});
    r.classes[3] = placed({}, {"3"});
    r.classes[7] = placed({}, {"3"});
    bw::CatalogueSource source(m);
    const std::vector<BreedResults> breeds = collectResults(source, r);
    ASSERT_EQ(breeds.size(), 1u);
    EXPECT_EQ(breeds[0].group, "BR");
    ASSERT_EQ(breeds[0].classes.size(), 1u);
    EXPECT_EQ(breeds[0].classes[0].placed[0].dog, "Pip");
    EXPECT_EQ(breeds[0].classes[0].placed[0].owner, "Jo Black");

    // the web page escapes what it shows
    BreedResults odd = breeds[0];
    odd.classes[0].placed[0].dog = "<Rex & \"Co\">";
    const std::string page = resultsHtml({odd}, {"Dogs & Co", ""});
    EXPECT_NE(page.find("&lt;Rex &amp; &quot;Co&quot;&gt;"), std::string::npos);
    EXPECT_EQ(page.find("<Rex"), std::string::npos);

    const std::vector<BreedAnalysis> a = analyseEntries(source, entries, r);
    ASSERT_GE(a.size(), 2u);
    const BreedAnalysis& br = a[0];
    EXPECT_EQ(br.group, "BR");
    EXPECT_EQ(br.dogs, 2);        // 1 and 3; 2 and 4 are bitches
    EXPECT_EQ(br.bitches, 2);
    EXPECT_EQ(br.entries, 5);     // class 1: 1, 2, 4; class 3: 1, 3
    EXPECT_EQ(br.absentees, 2);   // 2 and 3, absent from all their classes of the group
    ASSERT_EQ(br.classes.size(), 2u);
    EXPECT_EQ(br.classes[0].entered, 3);
    EXPECT_EQ(br.classes[0].present, 2);
    const std::string csv = analysisCsv(a);
    EXPECT_NE(csv.find("BR,Regular Classes,1,Minor Puppy Dog,,,,,3,2\n"), std::string::npos) << csv;
}

} // namespace
