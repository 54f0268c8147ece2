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
#include "data/IniFile.h"
#include "xbase/Field.h"

#include <gtest/gtest.h>

namespace {

using namespace bw::results;

// Group BR holds two breeds: Labrador classes 1 and 3, Chow Chow classes 5 and 9 (no
// entries); a brace
// class 7 (BDN), a sweepstakes class 12 (SWP) of two breeds; sexes as the entry says.
const AwardScope kLab = AwardScope::ofBreed("Breed", "Labrador Retriever");
const AwardScope kChow = AwardScope::ofBreed("Breed", "Chow Chow");

class ResultsTest : public bwtest::CatalogueShowTest {
protected:
    void SetUp() override
    {
        CatalogueShowTest::SetUp();
        addClass(1, "Minor Puppy Dog", "Breed", "BR", "A001");
        addClass(3, "Puppy Dog", "Breed", "BR");
        addClass(5, "Chow Chow Open", "Breed", "BR");
        addClass(9, "Chow Chow Veteran", "Breed", "BR");  // no entries
        addClass(7, "Brace", "Breed", "BDN");
        addClass(12, "Puppy Sweepstakes", "Sweepstakes", "SWP");
        const std::string lab = "Labrador Retriever", chow = "Chow Chow";
        dog("1", "1,3", "Rex", "Smith", {{"breed", lab}});
        dog("2", "1", "Bess", "Jones", {{"sex", "Bitch"}, {"breed", lab}});
        dog("3", "3,7", "Fly", "Brown", {{"breed", lab}});
        dog("10", "7", "Mo", "Green", {{"breed", lab}});
        dog("5", "12", "Zed", "White", {{"breed", chow}});
        dog("4", "1", "Pip", "Black", {{"sex", "Bitch"}, {"breed", lab}});
        dog("6", "5,12", "Ling", "Lee", {{"breed", chow}});
        dog("8", "12", "Kees", "Hart", {{"breed", "Keeshond"}});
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

// A breed's awards are due after its last class in its section, whichever group holds
// its classes; a group's own awards (named in its footer lines) after the group's last
// class; a class of several breeds (sweepstakes) belongs to none.
TEST_F(ResultsTest, AwardsAreDueAfterTheLastClassOfTheirBreedOrGroup)
{
    EXPECT_EQ(entries.classBreed(1), "Labrador Retriever");
    EXPECT_EQ(entries.classBreed(5), "Chow Chow");
    EXPECT_EQ(entries.classBreed(12), "") << "two breeds";
    EXPECT_EQ(entries.classBreed(7), "") << "a brace";

    const AwardPlan plan(m, entries);
    const std::vector<std::string> breed = defaultBreedAwards();
    const std::map<long, std::vector<AwardsDue>> due = plan.dueAfter({1, 3, 5, 7, 12});
    ASSERT_EQ(due.size(), 3u);
    ASSERT_EQ(due.at(3).size(), 1u);
    EXPECT_EQ(due.at(3)[0].scope, kLab);
    EXPECT_EQ(due.at(3)[0].names, breed);
    ASSERT_EQ(due.at(5).size(), 1u) << "BR's footer names only a breed award: BR gives none of its own";
    EXPECT_EQ(due.at(5)[0].scope, kChow);
    ASSERT_EQ(due.at(12).size(), 1u);
    EXPECT_EQ(due.at(12)[0].scope, AwardScope::ofGroup("SWP"));
    EXPECT_EQ(due.at(12)[0].names, std::vector<std::string>{"Best in Sweepstakes"});
    // judged in another order, the Labradors end with class 1
    EXPECT_EQ(plan.dueAfter({3, 5, 1}).count(1), 1u);

    EXPECT_EQ(footerAwardNames({"Best Dog ______   Reserve Best Dog: ____", "Prize money to 1st", "____"}),
              (std::vector<std::string>{"Best Dog", "Reserve Best Dog"}));
}

TEST_F(ResultsTest, AwardsGoToExhibitsPresentInTheirBreedOrGroup)
{
    ShowResults r;
    r.classes[7] = placed({}, {"10"});
    r.classes[3] = placed({}, {"3"});
    r.classes[7].absent.push_back("3");
    EXPECT_EQ(checkAward(entries, r, {kLab, "Best of Breed", "1"}), "");
    EXPECT_EQ(checkAward(entries, r, {kLab, "Best of Breed", "6"}),
              "Exhibit 6 is not entered in a class of Labrador Retriever (Breed).");
    EXPECT_EQ(checkAward(entries, r, {kLab, "Best of Breed", "3"}),
              "Exhibit 3 is marked absent in every class of Labrador Retriever (Breed).");
    EXPECT_EQ(checkAward(entries, r, {AwardScope::ofGroup("SWP"), "Best in Sweepstakes", "8"}), "");
    EXPECT_EQ(checkAward(entries, r, {AwardScope::ofGroup("BDN"), "Best Brace", "10"}),
              "Exhibit 10 is marked absent in every class of BDN.");
    r.setAward(kLab, "Best of Breed", "1");
    EXPECT_EQ(checkAward(entries, r, {kLab, "Best Opposite Sex", "1"}),
              "Exhibit 1 is Best of Breed and cannot be Best Opposite Sex.");
    EXPECT_EQ(checkAward(entries, r, {kChow, "Best Opposite Sex", "6"}), "") << "another breed's Best of Breed";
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
        t.saveAward(kLab, "Best of Breed", "1");
        t.saveAward(AwardScope::ofGroup("SWP"), "Best in Sweepstakes", "5");
        t.saveClass(1, placed({"2"}));  // typed again: two records freed
        t.saveClass(12, placed({"5"}, {}));
    }
    ShowResults expected;
    expected.classes[1] = placed({"2"});
    expected.classes[3] = placed({"3"}, {"1"});
    expected.classes[12] = placed({"5"});
    expected.awards.push_back({kLab, "Best of Breed", "1"});
    expected.awards.push_back({AwardScope::ofGroup("SWP"), "Best in Sweepstakes", "5"});
    EXPECT_EQ(ResultsTable(m).results(), expected);

    xbase::Table raw;
    raw.setFileName(m.PerShow_Path(bw::layouts::Results(), "KCC", "00012"));
    raw.setReadOnly(true);
    raw.open();
    EXPECT_EQ(raw.recordCount(), 7u) << "class 12 takes a record class 1 freed";
    raw.setHideDeleted(true);
    EXPECT_EQ(raw.visibleRecords().size(), 6u) << "the other freed record is marked deleted";
}

// A table kept before breed awards went by breed (no section and breed fields, awards
// by catalogue group) is read so: an award the group's footer lines name stays the
// group's; the others go to the awarded exhibit's breed in the group's section; one the
// breed already has stays the group's, so nothing is lost. The file gets the new layout.
TEST_F(ResultsTest, AnEarlierTableWithAwardsByGroupIsReadByBreed)
{
    const std::string path = m.CatDataPath + "/KCC00012results.dbf";
    {
        xbase::Table old({xbase::C("kind", 1), xbase::N("classnum", 3), xbase::N("placing", 1), xbase::C("catgroup", 3),
                          xbase::C("award", 30), xbase::C("arm", 5)});
        old.setFileName(path);
        old.open();
        struct Row {
            const char *kind, *group, *award, *arm;
            long cls, place;
        } rows[] = {{"P", "", "", "4", 1, 1},
                    {"B", "BR", "Best of Breed", "4", 0, 0},
                    {"B", "BR", "Best Opposite Sex", "6", 0, 0},
                    {"B", "BR", "Best of Breed", "2", 0, 0},
                    {"B", "SWP", "Best in Sweepstakes", "8", 0, 0}};
        for (const Row& r : rows) {
            old.append();
            old.setField("kind", r.kind);
            old.setFieldInt("classnum", r.cls);
            old.setFieldInt("placing", r.place);
            old.setField("catgroup", r.group);
            old.setField("award", r.award);
            old.setField("arm", r.arm);
            old.post();
        }
        old.close();
    }
    ShowResults expected;
    expected.classes[1] = placed({"4"});
    expected.awards = {{kLab, "Best of Breed", "4"},
                       {kChow, "Best Opposite Sex", "6"},
                       {AwardScope::ofGroup("BR"), "Best of Breed", "2"},
                       {AwardScope::ofGroup("SWP"), "Best in Sweepstakes", "8"}};
    EXPECT_EQ(ResultsTable(m).results(), expected);
    EXPECT_EQ(ResultsTable(m).results(), expected) << "read again from the rewritten file";
    xbase::Table raw;
    raw.setFileName(path);
    raw.setReadOnly(true);
    raw.open();
    EXPECT_GT(raw.fieldNumber("breed"), 0);
    EXPECT_EQ(raw.recordCount(), 5u);
}

TEST_F(ResultsTest, ImportTakesAllOrNothingAndRoundTrips)
{
    ResultsTable table(m);
    table.saveClass(12, placed({"5"}));
    const AwardPlan plan(m, entries);

    const std::string bad = "Class,Placing,Exhibit\n1,1st,1\n1,Fourth,2\n3,2nd,1\n7,1st,99\nBR,Best of Breed,1\n"
                            "Poodle,Best of Breed,1\nChow Chow,Best in Show,6\n";
    const ResultsImport refused = importResults(bad, entries, table.results(), plan);
    EXPECT_EQ(refused.problems, (std::vector<std::string>{
                                    "Row 3: \"Fourth\" is not a placing (1st, 2nd, 3rd, Reserve, VHC or Absent).",
                                    "Row 7: \"Poodle\" is not a class number, a catalogue group or a breed of the show.",
                                    "Row 8: Chow Chow is given no award \"Best in Show\".",
                                    "1st is empty in class 3 while 2nd is filled.",
                                    "Exhibit 99 is not entered in class 7.",
                                }));

    // a breed by name, and a group with a breed award as files kept them (the exhibit's breed)
    const std::string good = "Class,Placing,Exhibit\n1,1,1\n1,2nd,4\n1,absent,2\n3,1st,3\n"
                             "labrador retriever,best of breed,1\nbr,Best of Breed,6\nSWP,best in sweepstakes,8\n";
    const ResultsImport took = importResults(good, entries, table.results(), plan);
    ASSERT_TRUE(took.problems.empty()) << took.problems.front();
    EXPECT_EQ(took.classes, (std::vector<long>{1, 3}));
    table.replaceAll(took.merged);
    EXPECT_EQ(table.results().of(12)->placed[0], "5") << "a class the file does not name keeps its results";
    EXPECT_EQ(table.results().award(kLab, "Best of Breed"), "1");
    EXPECT_EQ(table.results().award(kChow, "Best of Breed"), "6");
    EXPECT_EQ(table.results().award(AwardScope::ofGroup("SWP"), "Best in Sweepstakes"), "8");

    // exported and imported into an empty table, the same results
    const std::string csv = resultsCsv(table.results());
    EXPECT_EQ(csv, "Class,Placing,Exhibit,Section\n1,1st,1,\n1,2nd,4,\n1,Absent,2,\n3,1st,3,\n12,1st,5,\n"
                   "Labrador Retriever,Best of Breed,1,Breed\nChow Chow,Best of Breed,6,Breed\n"
                   "SWP,Best in Sweepstakes,8,\n");
    const ResultsImport back = importResults(csv, entries, {}, plan);
    EXPECT_TRUE(back.problems.empty());
    EXPECT_EQ(back.merged, table.results());
}

// The columns are found by their names in the first row, in any order, letter case and
// blanks ignored; a first row that does not name them is refused, not taken as results.
TEST_F(ResultsTest, ImportReadsColumnsByTheirNames)
{
    const AwardPlan plan(m, entries);
    const ResultsImport r =
        importResults("exhibit no , CLASS,Placing\n2,1,1st\n4,1,2nd\n1,1,3rd\n", entries, {}, plan);
    ASSERT_TRUE(r.problems.empty()) << r.problems.front();
    EXPECT_EQ(r.merged.of(1)->placed, (std::array<std::string, kPlaces>{"2", "4", "1", "", ""}));

    const std::string expects = "The first row of the results file must name its columns Class, Placing and Exhibit "
                                "(in any order; Section may follow for breed awards); it holds ";
    for (const auto& [file, holds] : std::vector<std::pair<std::string, std::string>>{
             {"1,1st,2\n1,2nd,4\n", "\"1\", \"1st\", \"2\"."},
             {"Class,Place,Dog\n1,1st,2\n", "\"Class\", \"Place\", \"Dog\"."}}) {
        const ResultsImport refused = importResults(file, entries, {}, plan);
        EXPECT_EQ(refused.problems, std::vector<std::string>{expects + holds}) << file;
    }
}

TEST_F(ResultsTest, TheMarkedCatalogueShowsPlacingsAbsenteesAndAwards)
{
    ShowResults r;
    r.classes[1] = placed({"4", "1"}, {"2"});
    r.awards = {{kLab, "Best of Breed", "4"}, {kChow, "Best of Breed", "6"}, {AwardScope::ofGroup("SWP"), "Best in Sweepstakes", "8"}};
    bw::CatalogueSource source(m);
    const bw::CatalogueMarks marks = catalogueMarks(source, r);
    bw::BookletOptions o;
    o.marks = &marks;
    bw::print::RecordingCanvas c;
    bw::Print_Booklet(c, source, o, {{"Breed", {"BR"}}, {"Sweepstakes", {"SWP"}}});
    std::vector<std::string> texts;
    for (const auto& op : c.ops())
        if (op.kind == bw::print::CanvasOp::Text) texts.push_back(op.text);
    auto at = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) - texts.begin(); };
    auto has = [&](const std::string& t) { return at(t) < std::ptrdiff_t(texts.size()); };
    EXPECT_TRUE(has("1st 4   2nd 1")) << "class 1's placings in place of its blank line";
    EXPECT_TRUE(has("Absent  ")) << "exhibit 2 is absent from class 1";
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return t.rfind("1st ____", 0) == 0; }), 3)
        << "classes 3, 5 and 12 have no placings: their blank lines stay";
    // each breed's award after its own last class, named in a group of two breeds
    const auto lab = at("Labrador Retriever  Best of Breed  4"), chow = at("Chow Chow  Best of Breed  6");
    ASSERT_TRUE(has("Labrador Retriever  Best of Breed  4"));
    ASSERT_TRUE(has("Chow Chow  Best of Breed  6"));
    EXPECT_LT(lab, at("Class 5.   Chow Chow Open (1)"));
    EXPECT_GT(chow, at("Class 5.   Chow Chow Open (1)"));
    EXPECT_FALSE(has("Best of Breed ________")) << "BR's footer names a breed award of two breeds: given above";
    EXPECT_TRUE(has("Best in Sweepstakes 8")) << "the group's own award in its footer line";
}

// Every placed exhibit is named with its owner, also in a class that is not its first
// (dog 1 in class 3, dog 3 in the brace class 7, dog 6 in the sweepstakes).
TEST_F(ResultsTest, TheResultsListNamesEveryPlacedExhibit)
{
    ShowResults r;
    r.classes[1] = placed({"4"}, {"2"});
    r.classes[3] = placed({"1"}, {"3"});
    r.classes[7] = placed({"10"}, {"3"});
    r.classes[12] = placed({"6"});
    r.awards = {{kLab, "Best of Breed", "1"}};
    bw::CatalogueSource source(m);
    const std::vector<BreedResults> breeds = collectResults(source, r);
    std::vector<std::string> named;
    for (const BreedResults& b : breeds)
        for (const ClassResults& c : b.classes) {
            for (const PlacedExhibit& p : c.placed) named.push_back(p.place + " " + p.arm + " " + p.dog + " (" + p.owner + ")");
            for (const PlacedExhibit& p : c.awards) named.push_back(c.breed + ": " + p.place + " " + p.arm + " " + p.dog);
        }
    EXPECT_EQ(named, (std::vector<std::string>{"1st 4 Pip (Jo Black)", "1st 1 Rex (Jo Smith)",
                                               "Labrador Retriever: Best of Breed 1 Rex", "1st 10 Mo (Jo Green)",
                                               "1st 6 Ling (Jo Lee)"}));
    EXPECT_EQ(breeds[0].group, "BR");

    // the web page names them too, and escapes what it shows
    EXPECT_NE(resultsHtml(breeds, {"Dogs", ""}).find("<td>Rex</td><td>Jo Smith</td>"), std::string::npos);
    BreedResults odd = breeds[0];
    odd.classes[0].placed[0].dog = "<Rex & \"Co\">";
    const std::string page = resultsHtml({odd}, {"Dogs & Co", ""});
    EXPECT_NE(page.find("&lt;Rex &amp; &quot;Co&quot;&gt;"), std::string::npos);
    EXPECT_EQ(page.find("<Rex"), std::string::npos);
}

// The analysis a kennel club asks for: a row per breed, whatever group its classes are
// in, a row for a group's classes of no breed, the classes without entries, show totals.
TEST_F(ResultsTest, TheEntryAnalysisHasARowPerBreedAndShowTotals)
{
    ShowResults r;
    r.classes[1] = placed({"4"}, {"2"});
    r.classes[3] = placed({}, {"3"});
    r.classes[7] = placed({}, {"3"});
    bw::CatalogueSource source(m);
    const EntryAnalysis a = analyseEntries(source, entries, r);
    std::vector<std::string> rows;
    for (const BreedAnalysis& b : a.rows)
        rows.push_back(b.description + ": dogs " + std::to_string(b.dogs) + ", bitches " + std::to_string(b.bitches) +
                       ", entries " + std::to_string(b.entries) + ", absent " + std::to_string(b.absentees) +
                       ", empty classes " + std::to_string(b.emptyClasses));
    EXPECT_EQ(rows, (std::vector<std::string>{
                        // 3 is absent from its Labrador class: the brace is another row
                        "Labrador Retriever: dogs 2, bitches 2, entries 5, absent 2, empty classes 0",
                        "Chow Chow: dogs 1, bitches 0, entries 1, absent 0, empty classes 1",
                        "Braces: dogs 2, bitches 0, entries 2, absent 1, empty classes 0",
                        "Sweepstakes: dogs 3, bitches 0, entries 3, absent 0, empty classes 0"}));
    ASSERT_EQ(a.rows[0].classes.size(), 2u);
    EXPECT_EQ(a.rows[0].classes[0].entered, 3);
    EXPECT_EQ(a.rows[0].classes[0].present, 2);
    // each exhibit once; 3 absent from all its classes
    EXPECT_EQ(a.totals.dogs, 6);
    EXPECT_EQ(a.totals.bitches, 2);
    EXPECT_EQ(a.totals.entries, 11);
    EXPECT_EQ(a.totals.absentees, 2);
    const std::string csv = analysisCsv(a);
    EXPECT_NE(csv.find("Labrador Retriever,BR,1,Minor Puppy Dog,,,,,,3,2\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("Chow Chow,BR,9,Chow Chow Veteran,,,,,,0,0\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\nShow totals,,,,6,2,11,2,1,,\n"), std::string::npos) << csv;
}

// One dog holds at most one of two awards that exclude each other, whichever was given
// first: Best of Breed and Best Opposite Sex, an award and its reserve (club-added too).
TEST_F(ResultsTest, AnAwardAndItsReserveGoToTwoDogs)
{
    struct Case {
        const char* given;
        const char* then;
        bool refused;
    };
    for (const Case& c : {Case{"Best of Breed", "Best Opposite Sex", true}, Case{"Best Opposite Sex", "Best of Breed", true},
                          Case{"Best of Breed", "Reserve Best of Breed", true},
                          Case{"Reserve Best of Breed", "Best of Breed", true},
                          Case{"Best in Show", "Reserve Best in Show", true}, Case{"Best of Breed", "Best Puppy", false},
                          Case{"Reserve Best of Breed", "Best Puppy", false}}) {
        SCOPED_TRACE(std::string(c.given) + " then " + c.then);
        ShowResults r;
        r.setAward(kLab, c.given, "1");
        EXPECT_EQ(checkAward(entries, r, {kLab, c.then, "1"}),
                  c.refused ? "Exhibit 1 is " + std::string(c.given) + " and cannot be " + c.then + "." : "");
    }
}

} // namespace
