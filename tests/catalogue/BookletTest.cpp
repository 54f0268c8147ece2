// The booklet catalogue on the recording canvas, against golden outputs: one folder per
// case under tests/catalogue/booklet/, each holding the drawing expected.
// BW_UPDATE_GOLDEN=1 writes the files from the current output (then read them!).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "catalogue/Booklet.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueShowTest.h"
#include "catalogue/CatalogueSource.h"
#include "print/RecordingCanvas.h"
#include "support/TempDir.h"

namespace {

using bw::print::CanvasOp;

// One drawn text per line: page, position, font (size, B bold, I italic) and the text
// with tabs shown as \t.
std::string drawing(const bw::print::RecordingCanvas& c)
{
    std::ostringstream out;
    for (const CanvasOp& op : c.ops()) {
        if (op.kind == CanvasOp::Begin) out << "begin \"" << op.text << "\"\n";
        if (op.kind == CanvasOp::NewPage) out << "-- sheet " << op.page << "\n";
        if (op.kind == CanvasOp::End) out << "end\n";
        if (op.kind == CanvasOp::Abort) out << "abort\n";
        if (op.kind != CanvasOp::Text) continue;
        std::string text;
        // A tab becomes the two characters backslash and t, so each drawn text stays on one line
        // of expected.txt and its tabs show in a diff.
        for (char ch : op.text) text += ch == '\t' ? std::string("\\t") : std::string(1, ch);
        out << op.x << "," << op.y << " " << op.font.points << (op.font.bold ? "B" : "") << (op.font.italic ? "I" : "")
            << " " << text << "\n";
    }
    return out.str();
}

// Reads the whole file as one string. A file that cannot be opened reads as empty, so a missing
// golden file fails the comparison unless nothing was drawn.
std::string readFile(const std::filesystem::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Adds a ready-made breed show to the catalogue show, and a helper that runs the whole booklet job
// onto a recording canvas.
class BookletTest : public bwtest::CatalogueShowTest {
public:
    // Breed classes: 1 and 3 with entries around 2 without; 4 and 5 without, then 6;
    // 7 after the last class with entries; junior handling; NFC.
    void breedShow()
    {
        // Class 1 carries library key A001, which the base fixture makes a one-sex class, so its
        // entries show no sex mark. Class 901 carries J901, the junior class that dog 103's
        // jr_allkey names.
        addClass(1, "Minor Puppy Dog", "Breed", "BR", "A001");
        addClass(2, "Puppy Dog", "Breed", "BR");
        addClass(3, "Junior Dog", "Breed", "BR");
        addClass(4, "Novice Dog", "Breed", "BR");
        addClass(5, "Graduate Dog", "Breed", "BR");
        addClass(6, "Open Dog", "Breed", "BR");
        addClass(7, "Veteran Dog", "Breed", "BR");
        addClass(901, "Junior Handling", "Breed", "BJR", "J901");
        addClass(999, "Not For Competition", "Breed", "NFC");
        // Dog 101 enters classes 1 and 3: its main record lands in class 1, and class 3 lists it
        // under Also. Its birth date 20010203 prints in the British form as 03.02.01.
        dog("101", "1,3", "Rover", "Smith", {{"atc_num", "AB123"}, {"breed", "Beagle"}, {"bdate", "20010203"}});
        dog("102", "1", "Bess", "Jones", {{"salutation", "Mrs"}, {"owner2", "Al Jones"}, {"agent", "Kim Lee"}});
        dog("103", "3", "Tess", "Brown", {{"bdate", "20010203"}, {"jr_name", "Amy Lee"}, {"jr_allkey", "J901"}});
        dog("104", "6", "Max", "Green", {{"titles", "Ch"}});
        // The classes text NFC puts this dog into class 999.
        dog("105", "NFC", "Pip", "White");
    }

    // Compiles the catalogue source from m at the time of the call, which is why a case sets
    // show.oneBreed before printing. The canvas comes back holding every operation the job
    // recorded.
    bw::print::RecordingCanvas print(const bw::BookletOptions& o, const std::vector<bw::BookletSection>& sections,
                                     bw::print::PaperSize paper = bw::print::PaperSize::letter())
    {
        bw::CatalogueSource source = bw::Compile_Catalogue(m);
        bw::print::RecordingCanvas canvas(72, paper);
        bw::Print_Booklet(canvas, source, o, sections);
        return canvas;
    }
};

// One golden case. folder names the directory under tests/catalogue/booklet that holds
// expected.txt, and with dashes made underscores it is also the test name. show fills the fixture
// and options edits the default options. oneBreed is copied onto the show before printing.
struct BookletCase {
    const char* folder;
    std::function<void(BookletTest&)> show;
    std::function<void(bw::BookletOptions&)> options;
    std::vector<bw::BookletSection> sections;
    bw::print::PaperSize paper = bw::print::PaperSize::letter();
    bool oneBreed = false;
};

// Lets gtest print a case by its folder name in failure messages rather than as raw bytes.
void PrintTo(const BookletCase& c, std::ostream* os) { *os << c.folder; }

const std::vector<std::string> kBreedGroups = {"BR", "BJR", "NFC"};

const BookletCase kCases[] = {
    {"breed-defaults", [](BookletTest& t) { t.breedShow(); }, [](bw::BookletOptions&) {}, {{"Breed", kBreedGroups}}},
    {"one-breed-caps-entry-lines", [](BookletTest& t) { t.breedShow(); },
     [](bw::BookletOptions& o) {
         // Names in capitals, one breed only, no club name and no certificate lines. The golden
         // file fixes what the entry and class line counts do.
         o.capsNames = true;
         o.boldNames = false;
         o.entryLines = 1;
         o.classLines = 2;
         o.clubName = false;
         o.certificates = false;
     },
     {{"Breed", {"BR"}}}, bw::print::PaperSize::letter(), true},
    {"right-side-no-page-numbers", [](BookletTest& t) { t.breedShow(); },
     [](bw::BookletOptions& o) {
         // Starts the first sheet on the right side and numbering from 5, while page numbers are
         // hidden. The golden file records how the three combine.
         o.startSide = bw::print::Side::Right;
         o.pageNumbers = false;
         o.firstPage = 5;
     },
     {{"Breed", {"BR"}}}},
    // NFC ticked before the regular classes: class 2 without entries still gets its heading.
    {"groups-out-of-order", [](BookletTest& t) { t.breedShow(); }, [](bw::BookletOptions&) {},
     {{"Breed", {"NFC", "BR"}}}},
    {"continued-heading",
     [](BookletTest& t) {
         t.addClass(1, "Open Dog", "Breed", "BR");
         t.addClass(2, "Open Bitch", "Breed", "BR");
         // Fifteen records in class 1 on the small paper run past one sheet, which the continued
         // heading needs. Dog 300, typed as 2,1, still has its main record in the lower class 1
         // and is listed under class 2 as also entered.
         for (int i = 0; i < 14; ++i) t.dog(std::to_string(200 + i), "1", "Dog Number " + std::to_string(i), "Owner");
         t.dog("300", "2,1", "Last", "Owner");
     },
     [](bw::BookletOptions& o) { o.clubInfoEachPage = true; }, {{"Breed", {"BR"}}}, bw::print::PaperSize{110, 280}},
    {"braces",
     [](BookletTest& t) {
         t.addClass(50, "Brace", "Breed", "BDN");
         t.dog("110", "50", "Ace", "Hill");
         t.dog("111", "50", "Bo", "Hill");
         t.dog("112", "50", "Cy", "Dale");
     },
     [](bw::BookletOptions&) {}, {{"Breed", {"BDN"}}}},
    {"sweeps-and-obedience",
     [](BookletTest& t) {
         // One class each in the brief Sweepstakes section and the scored Obedience section of the
         // base fixture, printed in one job as two sections.
         t.addClass(10, "Puppy Sweepstakes", "Sweepstakes", "SWP");
         t.addClass(20, "Novice A", "Obedience", "OB");
         t.dog("120", "10", "Sweep", "Day", {{"agent", "Kim Lee"}});
         t.dog("121", "20", "Heel", "Knight", {{"atc_num", "OB77"}, {"bdate", "20190512"}, {"agent", "Kim Lee"}});
     },
     [](bw::BookletOptions&) {}, {{"Sweepstakes", {"SWP"}}, {"Obedience", {"OB"}}}},
};

class BookletGolden : public BookletTest, public ::testing::WithParamInterface<BookletCase> {};

TEST_P(BookletGolden, Drawing)
{
    const BookletCase& c = GetParam();
    // The show comes first, then oneBreed. print compiles the catalogue only later, so both reach
    // it. The options start from their defaults before the case edits them.
    c.show(*this);
    m.show.oneBreed = c.oneBreed;
    bw::BookletOptions o;
    c.options(o);
    const std::string got = drawing(print(o, c.sections, c.paper));
    const auto file = std::filesystem::path(bwtest::sourceDir()) / "tests/catalogue/booklet" / c.folder / "expected.txt";
    // Any value of BW_UPDATE_GOLDEN, even 0 or empty, rewrites expected.txt from this output
    // before the comparison, which then passes by construction.
    if (std::getenv("BW_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before readFile opens it.
        std::ofstream(file) << got;
    }
    EXPECT_EQ(got, readFile(file));
}

// gtest test names allow only letters, digits and underscores, so breed-defaults runs as
// Cases/BookletGolden.Drawing/breed_defaults.
INSTANTIATE_TEST_SUITE_P(Cases, BookletGolden, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BookletCase>& info) {
                             std::string name = info.param.folder;
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

TEST_F(BookletTest, RestTextOfTheDogLine)
{
    breedShow();
    const auto canvas = print({}, {{"Breed", {"BR"}}});
    // Registration number, breed (not a one-breed club) and the British birth date.
    EXPECT_TRUE(canvas.findText(". [AB123] [Beagle] 03.02.01   Br:  Breeder.   By:  "));
    // Without a registration number or birth date; the class shows the sex.
    EXPECT_TRUE(canvas.findText(".  [] .. (Dog)   Br:  Breeder.   By:  Sire x Dam."));
    // Class 2 lies between classes with entries, so it keeps a heading marked as having none.
    EXPECT_TRUE(canvas.findText("Class 2.   Puppy Dog (No Entries)"));
    EXPECT_TRUE(canvas.findText("Also: \t101    Rover"));
    EXPECT_TRUE(canvas.findText("Judge: Mrs Ann Smith - Dogs") == nullptr);  // the marked judge makes two
    EXPECT_TRUE(canvas.findText("Judges: Mrs Ann Smith - Dogs"));
}

// A junior handler carries the exhibit number of the entry that names them, as the
// judges' books and the results know them; the certificate lines head the breed classes
// only, not a section of sweepstakes or of junior handling.
TEST_F(BookletTest, HandlersCarryTheirNumbersAndCertificatesHeadTheBreedClassesOnly)
{
    breedShow();
    addClass(20, "Puppy Sweepstakes", "Sweepstakes", "SWP");
    dog("106", "20", "Zip", "Gray");
    // Junior handling and sweepstakes come before the regular classes. The certificate lines must
    // therefore wait for the BR section rather than head whichever section prints first.
    const auto canvas = print({}, {{"Breed", {"BJR"}}, {"Sweepstakes", {"SWP"}}, {"Breed", {"BR"}}});
    const CanvasOp* number = canvas.findText("103  ");  // as the catalogue stores it
    const CanvasOp* handler = canvas.findText("Amy Lee");
    ASSERT_NE(number, nullptr);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(number->y, handler->y) << "the number on the handler's line";
    // Counts the drawn texts equal to the dog certificate line across every page of the job.
    int certificates = 0;
    for (const CanvasOp& op : canvas.ops())
        if (op.text == "KENNEL CLUB CHALLENGE CERTIFICATE - DOG") ++certificates;
    EXPECT_EQ(certificates, 1) << "on the breed classes' first page only";
}

TEST_F(BookletTest, EmptyBreederSireAndDamAreLeftOut)
{
    addClass(1, "Open Dog", "Breed", "BR", "A001");  // one sex: no sex mark
    // One-breed club: the breed is left out of each line.
    m.show.oneBreed = true;
    // The fixture's dogs have all three; these have only what is named.
    dog("101", "1", "Ace", "Hill", {{"bdate", "20010203"}, {"breeder", ""}, {"sire", ""}, {"dam", ""}, {"agent", "Kim"}});
    dog("102", "1", "Bo", "Hill", {{"bdate", "20010203"}, {"breeder", ""}, {"sire", ""}});
    dog("103", "1", "Cy", "Hill", {{"bdate", "20010203"}, {"breeder", "Ann"}, {"sire", "Rex"}, {"dam", ""}});
    dog("104", "1", "Di", "Hill", {{"bdate", "20010203"}, {"breeder", ""}, {"sire", ""}, {"dam", ""}});
    const auto canvas = print({}, {{"Breed", {"BR"}}});
    EXPECT_TRUE(canvas.findText(". 03.02.01  Handled By: Kim."));
    EXPECT_TRUE(canvas.findText(". 03.02.01   Dam:  Dam."));
    EXPECT_TRUE(canvas.findText(". 03.02.01   Br:  Ann.   By:  Rex."));
    EXPECT_TRUE(canvas.findText(". 03.02.01"));
    // No line anywhere may hold an empty breeder label or a sire joined to an empty dam.
    for (const CanvasOp& op : canvas.ops()) {
        EXPECT_EQ(op.text.find("Br:  ."), std::string::npos) << op.text;
        EXPECT_EQ(op.text.find(" x ."), std::string::npos) << op.text;
    }
}

TEST_F(BookletTest, GroupsAreListedInTheOrderOfTheirFirstClass)
{
    // By code the groups would read BDN, BJR, BR, NFC, VET.
    group("Breed", "VET", "Veterans", "VETERAN CLASSES", {});
    addClass(1, "Minor Puppy Dog", "Breed", "BR");
    addClass(2, "Veteran Dog", "Breed", "VET");
    addClass(3, "Open Dog", "Breed", "BR");
    addClass(50, "Brace", "Breed", "BDN");
    addClass(901, "Junior Handling", "Breed", "BJR", "J901");
    addClass(999, "Not For Competition", "Breed", "NFC");
    dog("101", "3", "Rover", "Smith", {{"jr_name", "Amy Lee"}, {"jr_allkey", "J901"}});  // class 1 has no entries
    dog("102", "2", "Old", "Smith");
    dog("103", "50", "Pair", "Smith");
    dog("104", "NFC", "Pip", "Smith");
    bw::Build_Catalog(m, "KCC", 12);
    std::vector<std::string> codes;
    for (const bw::CatalogueGroup& g : bw::Catalogue_Groups(m, "Breed")) codes.push_back(g.code);
    // BR opens with class 1, VET with 2, BDN with 50, BJR with 901 and NFC with 999. The lowest
    // class number of each group sets its place, even though class 1 has no entry.
    EXPECT_EQ(codes, (std::vector<std::string>{"BR", "VET", "BDN", "BJR", "NFC"}));
}

TEST(BreedingText, EachPartOnlyWhenKnown)
{
    struct Case {
        const char *breeder, *sire, *dam, *text;
    };
    // The labels are passed in by the caller: breeder, sire, the joiner between sire and dam, and
    // dam alone when there is no sire.
    const bw::BreedingWords words{"   Br:  ", "   By:  ", " x ", "   Dam:  "};
    // Each known part gets its label and a closing period. Sire and dam join with x into one By
    // part, and a dam without a sire takes the Dam label. When nothing is known the result is an
    // empty string.
    for (const Case& c : {Case{"Ann", "Rex", "Bess", "   Br:  Ann.   By:  Rex x Bess."},
                          Case{"", "Rex", "Bess", "   By:  Rex x Bess."}, Case{"Ann", "", "", "   Br:  Ann."},
                          Case{"", "Rex", "", "   By:  Rex."}, Case{"Ann", "", "Bess", "   Br:  Ann.   Dam:  Bess."},
                          Case{"", "", "", ""}}) {
        bw::EntryDetails e;
        e.breeder = c.breeder;
        e.sire = c.sire;
        e.dam = c.dam;
        EXPECT_EQ(bw::Breeding_Text(e, words), c.text) << c.breeder << "|" << c.sire << "|" << c.dam;
    }
}

TEST(BookletHeading, ClassNumbersStayAndAContinuedHeadingLosesOnlyTheCount)
{
    struct Case {
        long n;
        const char *name, *group, *heading, *continued;
    };
    const Case cases[] = {
        {3, "Labrador Retriever Junior Dog (3)", "REG", "Class 3.   Labrador Retriever Junior Dog (3)",
         "Class 3.   Labrador Retriever Junior Dog   (Cont.)"},
        {108, "Belgian Shepherd Dog (Groenendael) (12)", "REG", "Class 108.   Belgian Shepherd Dog (Groenendael) (12)",
         "Class 108.   Belgian Shepherd Dog (Groenendael)   (Cont.)"},
        {901, "Novice Junior Handling (9-11 yrs) (2)", "BJR", "NOVICE JUNIOR HANDLING (9-11 YRS) (2)",
         "NOVICE JUNIOR HANDLING (9-11 YRS)   (Cont.)"},
        {999, "Not For Competition (4)", "NFC", "NOT FOR COMPETITION (4)", "NOT FOR COMPETITION   (Cont.)"},
        {12, "Öland Hound Open (No Entries)", "REG", "Class 12.   Öland Hound Open (No Entries)",
         "Class 12.   Öland Hound Open   (Cont.)"},
        {7, "Unknown Class [7]", "REG", "Class 7.   Unknown Class [7]", "Class 7.   Unknown Class [7]  (Cont.)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Regular classes get "Class n." and three blanks before the name, while BJR and NFC drop
        // the number and go to capitals. The continued form drops only a final parenthesised count
        // or No Entries and adds three blanks and (Cont.). A heading without one, as with [7],
        // stays whole and gets two blanks.
        const std::string heading = bw::Class_HeadingText(c.n, c.name, c.group);
        EXPECT_EQ(heading, c.heading);
        EXPECT_EQ(bw::Continued_HeadingText(heading), c.continued);
    }
}

TEST_F(BookletTest, SectionWithoutFormatGivesTheMessageAndAnEmptyNumberedPage)
{
    // Agility is not one of the base fixture's sections, so it has no catalogue format.
    addClass(1, "Agility A", "Agility", "AG");
    group("Agility", "AG", "Agility", "AGILITY", {});
    dog("101", "1", "Zoom", "Fast");
    const auto canvas = print({}, {{"Agility", {"AG"}}});
    // One prompter question per group without a format, here one.
    ASSERT_EQ(prompter.questions().size(), 1u);
    EXPECT_EQ(prompter.questions()[0].text, "Format for non-Breed Sections not defined - Contact Programmer");
    // The job still begins, draws a single page number and ends, with no other text.
    EXPECT_EQ(drawing(canvas), "begin \"Exhibitor Catalog - Agility\"\n187,594 7 Page 1\nend\n");
}

TEST_F(BookletTest, CancelAbortsTheJob)
{
    breedShow();
    bw::CatalogueSource source = bw::Compile_Catalogue(m);
    bw::print::RecordingCanvas canvas(72, bw::print::PaperSize::letter());
    size_t calls = 0;
    // The callback receives steps done and the total, and the job goes on while it returns true.
    // Here it returns false on its second call, with done at 2, so the job stops there and the
    // canvas records an abort.
    const auto outcome = bw::Print_Booklet(canvas, source, {}, {{"Breed", kBreedGroups}}, [&](size_t done, size_t total) {
        ++calls;
        EXPECT_EQ(total, 7u);
        return done < 2;
    });
    EXPECT_EQ(outcome, bw::PrintOutcome::Aborted);
    EXPECT_EQ(calls, 2u);
    EXPECT_TRUE(canvas.aborted());
}

} // namespace
