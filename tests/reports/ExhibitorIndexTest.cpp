/*
 * Tests the exhibitors' index: Collect_Exhibitors groups live entries under one key per owner,
 * sorted with accented initials beside their plain letter, each with an address and an exhibit
 * list. Print_ExhibitorIndex draws that list on a canvas with letter separators and page breaks,
 * and Build_ExhibitorIndexDoc writes the same list into a RichDoc. Index_Letter and Exhibit_Text
 * supply the heading letter and the text of each exhibit. SetUp gives every test one owner with
 * three distinct exhibits (one typed twice), another with two, and a deleted entry that must be
 * skipped.
 */
#include "ReportsFixture.h"

#include "print/RichDoc.h"
#include "reports/ExhibitorIndex.h"
#include "xbase/Table.h"

namespace bwtest {
namespace {

using namespace bw;

class ExhibitorIndexTest : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        // The entries share name and address, so they all land under one key; only the arm number
        // and section differ.
        auto smith = [&](const char* arm, const char* section) {
            addEntry({{"salutation", "Mrs"}, {"first", "Jane"}, {"last", "Smith"}, {"address1", "1 High St"},
                      {"address2", "Leeds"}, {"zip", "LS1"}, {"arm", arm}, {"section", section}, {"classes", "2"}});
        };
        smith("15", "Breed");
        smith("40", "Sweepstakes");
        smith("12", "Breed");
        smith("12", "Breed");  // an exhibit already listed is not repeated
        // noprintadd is set on this entry, so its address is not shown.
        addEntry({{"first", "Bob"}, {"last", "Brown"}, {"arm", "10"}, {"noprintadd", "T"}, {"address1", "Secret"},
                  {"classes", "2"}});
        addEntry({{"first", "Bob"}, {"last", "Brown"}, {"arm", "101"}, {"classes", "2"}});
        addEntry({{"first", "Al"}, {"last", "Adams"}, {"arm", "7"}, {"classes", "2"}}, true);
    }
};

TEST_F(ExhibitorIndexTest, OneExhibitorPerKeyWithItsExhibits)
{
    const auto x = Collect_Exhibitors(m.TzDbf1);
    ASSERT_EQ(x.size(), 2u);  // the marked entry of Adams is passed over
    // A key is "Last, First", with the salutation included when there is one.
    EXPECT_EQ(x[0].key, "Brown, Bob");
    EXPECT_EQ(x[0].address, "");
    EXPECT_EQ(x[0].exhibitsText(), "Exhibits: 10, 101");
    EXPECT_EQ(x[1].key, "Smith, Mrs Jane");
    EXPECT_EQ(x[1].address, "1 High St, Leeds  LS1");
    EXPECT_EQ(x[1].exhibitsText(), "Exhibits: 12, 15, Swps (40)") << "in the order of their numbers";

    // An empty address line leaves no ", , " behind.
    addEntry({{"first", "Cy"}, {"last", "Dale"}, {"address1", "2 Mill Lane"}, {"address3", "Norfolk"}, {"zip", "NR1"},
              {"classes", "2"}});
    // The new exhibitor sorts between the two others, at index 1; the empty address2 leaves no
    // empty part in the joined address.
    EXPECT_EQ(Collect_Exhibitors(m.TzDbf1)[1].address, "2 Mill Lane, Norfolk  NR1");
    // an exhibitor abroad with the country; one at home without
    addEntry({{"first", "Ulla"}, {"last", "Berg"}, {"address1", "Storgatan 1"}, {"country", "Sweden"}, {"classes", "2"}});
    addEntry({{"first", "Eve"}, {"last", "Eden"}, {"address1", "3 Lane"}, {"country", "england"}, {"classes", "2"}});
    // With "England" as the home country, Sweden is added to the Swedish address, while "england"
    // matches despite its case and is left out; Eden sorts to index 3.
    const auto abroad = Collect_Exhibitors(m.TzDbf1, "England");
    EXPECT_EQ(abroad[0].address, "Storgatan 1, Sweden");
    EXPECT_EQ(abroad[3].address, "3 Lane");

    const std::pair<const char*, const char*> texts[] = {
        {"Agility", "Agil 3"}, {"Junior", "JrShw 3"}, {"Obedience", "Obed 3"}, {"Rally", "Rally 3"},
        {"Sweeps", "Swps (3)"}, {"Veteran", "Vet Swps (3)"}, {"Breed", "3"}, {"", "3"}};
    // "Breed", an empty section and any section not listed give the bare number.
    for (const auto& [section, text] : texts) EXPECT_EQ(Exhibit_Text(section, "3"), text) << section;
}

TEST_F(ExhibitorIndexTest, PrintedIndexSeparatesLettersAndWrapsTheRest)
{
    const auto x = Collect_Exhibitors(m.TzDbf1);
    IndexOptions o;
    o.clubName = true;
    print::RecordingCanvas canvas(96);
    // The two strings are the club line and a second heading line.
    const IndexPrintResult r = Print_ExhibitorIndex(canvas, x, o, {"KCC Kennel Club", "Saturday  -  June 14, 2003"});
    EXPECT_EQ(r.pages, 1);
    auto texts = drawn(canvas);
    EXPECT_EQ(texts[0], "KCC Kennel Club");
    EXPECT_EQ(texts[1], "Exhibitors Index");
    EXPECT_EQ(texts[2], "-- B --");
    EXPECT_EQ(texts[3], "Brown, Bob");
    EXPECT_EQ(texts[4], "   Exhibits: 10, 101");  // no address: three blanks, then the exhibits
    EXPECT_EQ(texts[5], "-- S --");
    EXPECT_EQ(texts.back(), "Page 1");
    // lines go down one line height at a time; the title two lines below the club name
    const int lh = canvas.findText("-- S --")->y - canvas.findText("Brown, Bob")->y;
    EXPECT_EQ(canvas.findText("Exhibitors Index")->y - canvas.findText("KCC Kennel Club")->y, 2 * lh);

    // BlankLine separation drops the letter headings, and the first name then falls three line
    // gaps below the title.
    o.style = Separation::BlankLine;
    print::RecordingCanvas blank(96);
    Print_ExhibitorIndex(blank, x, o, {"KCC Kennel Club", ""});
    texts = drawn(blank);
    EXPECT_FALSE(has(texts, "-- B --"));
    EXPECT_EQ(blank.findText("Brown, Bob")->y - blank.findText("Exhibitors Index")->y, 3 * lh);
}

TEST_F(ExhibitorIndexTest, LongListsRunOverPagesWithTheClubLinesOnEachPage)
{
    std::vector<IndexExhibitor> many;
    // 300 exhibitors, each with an unbroken 300-character address, force many pages and a word
    // wider than a half-page, so wrapping has to break inside the word.
    for (int i = 0; i < 300; ++i) many.push_back({"Name" + std::to_string(1000 + i), std::string(300, 'a'), "", {"1"}});
    IndexOptions o;
    // booklet puts two half-pages on each sheet, eachPage repeats the club line on every page, and
    // startPage numbers the first page 5.
    o.booklet = true;
    o.clubName = true;
    o.eachPage = true;
    o.startPage = 5;
    print::RecordingCanvas canvas(96, print::PaperSize::letter());
    const IndexPrintResult r = Print_ExhibitorIndex(canvas, many, o, {"Club", ""});
    ASSERT_GT(r.pages, 4);
    const auto texts = drawn(canvas);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Club"), r.pages);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Page 5"), 1);
    // For example, 5 half-pages take 3 sheets.
    EXPECT_EQ(canvas.pageCount(), (r.pages + 1) / 2);  // two half-pages to a sheet
    // every continuation line of the long word stays within the half-page
    for (int p = 1; p <= canvas.pageCount(); ++p)
        for (const auto& op : canvas.texts(p)) EXPECT_LE(op.x + canvas.textWidth(op.text), canvas.pageWidth());
}

TEST_F(ExhibitorIndexTest, AccentedInitialsFileUnderTheirLetterInEveryVersion)
{
    // Accented initials must sort beside their plain letters: Ærø and Ågren after Abbott,
    // Østergaard after Olsen, Über before Zeller.
    for (const char* last : {"Zeller", "Über", "Østergaard", "Olsen", "Evans", "Éluard", "Cole", "Çelik", "Ågren",
                             "Ærø", "Abbott"})
        addEntry({{"first", "Jo"}, {"last", last}, {"arm", "5"}, {"classes", "2"}});
    const auto x = Collect_Exhibitors(m.TzDbf1);
    std::vector<std::string> order;
    // Keeps the surname, the part of the key before its comma.
    for (const IndexExhibitor& e : x) order.push_back(e.key.substr(0, e.key.find(',')));
    EXPECT_EQ(order, (std::vector<std::string>{"Abbott", "Ærø", "Ågren", "Brown", "Çelik", "Cole", "Éluard", "Evans",
                                               "Olsen", "Østergaard", "Smith", "Über", "Zeller"}));
    const std::vector<std::string> letters = {"A", "B", "C", "E", "O", "S", "U", "Z"};

    for (const bool booklet : {false, true}) {
        SCOPED_TRACE(booklet ? "booklet" : "full page");
        IndexOptions o;
        o.booklet = booklet;
        o.caps = true;
        print::RecordingCanvas canvas(96);
        Print_ExhibitorIndex(canvas, x, o, {"Club", ""});
        std::vector<std::string> headings;
        for (const std::string& t : drawn(canvas))
            if (t.rfind("-- ", 0) == 0) headings.push_back(t.substr(3, t.size() - 6));
        EXPECT_EQ(headings, letters);
        EXPECT_TRUE(canvas.findText("ÉLUARD, JO"));  // capitals of accented letters too
    }

    print::RichDoc doc;
    Build_ExhibitorIndexDoc(doc, x, IndexOptions{}, {"Club", "Date"});
    std::vector<std::string> headings;
    for (const std::string& line : doc.lines())
        if (line.rfind("\t\t-- ", 0) == 0) headings.push_back(line.substr(5, line.size() - 8));
    EXPECT_EQ(headings, letters);

    const std::pair<const char*, const char*> initials[] = {
        {"Émile", "E"}, {"østergaard", "O"}, {"Ærø", "A"}, {"Łucja", "L"}, {"Þór", "T"}, {"'t Hooft", "'"}, {"", " "}};
    for (const auto& [key, letter] : initials) EXPECT_EQ(Index_Letter(key), letter) << key;
}

TEST_F(ExhibitorIndexTest, PreviewDocument)
{
    const auto x = Collect_Exhibitors(m.TzDbf1);
    IndexOptions o;
    o.caps = true;
    print::RichDoc doc;
    Build_ExhibitorIndexDoc(doc, x, o, {"Club", "Date"});
    // caps upper-cases the names but not the addresses or exhibits, and each heading has a blank
    // line before and after it.
    EXPECT_EQ(doc.lines(), (std::vector<std::string>{"\tExhibitors Index", "", " ", "\t\t-- B --", " ",
                                                     "BROWN, BOB      Exhibits: 10, 101", " ", "\t\t-- S --", " ",
                                                     "SMITH, MRS JANE   1 High St, Leeds  LS1   Exhibits: 12, 15, Swps (40)"}));
}

} // namespace
} // namespace bwtest
