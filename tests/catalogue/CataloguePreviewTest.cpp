/*
 * Checks the rich-text preview of the catalogue, built from the shared catalogue show. Each test
 * fills a RichDoc through Build_CataloguePreview and compares its lines, the first-run format of
 * chosen paragraphs, indents and tab stops. SetUp adds BR classes with gaps, junior handling, NFC
 * and three dogs, then builds the catalogue. A test that adds dogs rebuilds before previewing, and
 * one that uses other sections compiles a source with Compile_Catalogue. One test saves the
 * document as RTF and reads it back with pandoc, so pandoc must be on the path.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "catalogue/Catalogue.h"
#include "catalogue/CataloguePreview.h"
#include "catalogue/CatalogueSource.h"
#include "catalogue/CatalogueShowTest.h"
#include "print/Rtf.h"

namespace {

using Strings = std::vector<std::string>;
using bw::print::CharFormat;

// The expected first-run formats: font and points, then bold, italic and underline in that order.
const CharFormat R10{"Arial", 10}, B10{"Arial", 10, true}, B14{"Arial", 14, true}, U10{"Arial", 10, false, false, true},
    BI10{"Arial", 10, true, true}, R8{"Arial", 8};

class CataloguePreviewTest : public bwtest::CatalogueShowTest {
public:
    // Breed group BR: classes 2 and 5 with entries, 3 without between them, 6 without
    // after them; junior handling; NFC.
    void SetUp() override
    {
        // The base sections, groups and judges must exist before classes and dogs refer to them.
        CatalogueShowTest::SetUp();
        addClass(2, "Puppy Dog", "Breed", "BR", "A001");
        addClass(3, "Junior Dog", "Breed", "BR");
        addClass(5, "Open Dog", "Breed", "BR");
        addClass(6, "Veteran Dog", "Breed", "BR");
        addClass(901, "Junior Handling", "Breed", "BJR", "J901");
        addClass(999, "Not For Competition", "Breed", "NFC");
        // Dog 101's main record is in class 2, shown there with "Also in Cl. 5", and class 5 lists
        // it under Also. Its junior handler appears under class 901 by number 101.
        dog("101", "2,5", "Rover", "Smith", {{"atc_num", "AB123"}, {"breed", "Beagle"}, {"bdate", "20010203"},
                                             {"jr_name", "Amy Lee"}, {"jr_allkey", "J901"}});
        dog("102", "5", "Bess", "Jones", {{"salutation", "Mrs"}, {"agent", "Kim Lee"}});
        dog("103", "NFC", "Pip", "White");
        // The preview reads the catalogue as built here, so a test that adds dogs rebuilds before
        // previewing.
        bw::Build_Catalog(m, "KCC", 12);
    }

    bw::print::RichDoc preview(const bw::PreviewOptions& o = {}, Strings groups = {"BR", "BJR", "NFC"})
    {
        bw::print::RichDoc doc;
        bw::CatalogueSource source(m);
        bw::Build_CataloguePreview(source, o, {{"Breed", groups}}, doc);
        return doc;
    }
};

TEST_F(CataloguePreviewTest, LinesAndFormatsWithTheDefaultOptions)
{
    const bw::print::RichDoc doc = preview();
    const Strings expected = {
        "Number of Exhibits: 2\t\t\t\tNumber of Entries: 4",
        "",
        "\tREGULAR CLASSES",
        "",
        "\tKENNEL CLUB CHALLENGE CERTIFICATE - DOG",
        "\tKENNEL CLUB CHALLENGE CERTIFICATE - BITCH",
        "",
        "\tJudges: Mrs Ann Smith - Dogs",
        "\t\tMr Bob Gone",
        "",
        "",
        "Class 2.   Puppy Dog (1)",
        "",
        "101  \tJo Smith.  ROVER. [AB123]  [Beagle]  03.02.01  Br: Breeder.  By Sire x Dam. Also in Cl. 5",
        "",
        "1st _________  2nd _________  3rd _________  Reserve _________  VHC _________",
        "",
        "",
        "Class 3.   Junior Dog (No Entries)",
        "",
        "",
        "Class 5.   Open Dog (2)",
        "",
        "102  \tMrs Jo Jones.  BESS.  []  .. (Dog)  Br: Breeder.  By Sire x Dam.  Handled By: Kim Lee.",
        "",
        "Also: \t101    Rover",
        "",
        "1st _________  2nd _________  3rd _________  Reserve _________  VHC _________",
        "",
        "",
        "Best of Breed ________",
        "",
        "",
        "\tJUNIOR HANDLING",
        "",
        "\tJudge: Mr Cy Young",
        "",
        "",
        "Class 901.   Junior Handling (1)",
        "",
        "101  \tAmy Lee",  // the handler by the number of the entry that names them
        "",
        "",
        "\tNOT FOR COMPETITION",
        "",
        "",
        "Not For Competition (1)",
        "",
        "103  \tJo White.  PIP.  []  .. (Dog)  Br: Breeder.  By Sire x Dam.",
    };
    const Strings lines = doc.lines();
    // Sizes are checked first, so the loop cannot index past either vector, and each failing line
    // reports its index.
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << i;
    const auto& p = doc.paragraphs();
    // Maps a paragraph index to the format of its first run: 2 is the bold 14-point group header,
    // 7 the bold italic judges, 11 the underlined class heading, 25 the 8-point Also line and 30
    // the bold footer.
    const std::vector<std::pair<size_t, CharFormat>> formats = {
        {0, R10}, {2, B14}, {4, R10}, {7, BI10}, {11, U10}, {13, R10}, {25, R8}, {15, R10}, {30, B10}};
    for (const auto& [i, f] : formats) EXPECT_EQ(p[i].firstFormat(), f) << i;
    // Entry lines are indented 40 points, while the place line starts at the margin.
    EXPECT_EQ(p[13].leftIndentPt, 40);
    EXPECT_EQ(p[15].leftIndentPt, 0);
    EXPECT_EQ(p[0].tabStopsPt, (std::vector<double>{150, 250, 350}));
}

TEST_F(CataloguePreviewTest, OptionsChangeTheTopAndTheNames)
{
    bw::PreviewOptions o;
    // Club name and date add two lines above the totals. The other options give mixed-case names
    // and no certificate lines.
    o.clubName = true;
    o.showDate = true;
    o.capsNames = false;
    o.certificates = false;
    o.classLines = 0;
    const bw::print::RichDoc doc = preview(o, {"BR"});
    const Strings lines = doc.lines();
    EXPECT_EQ(Strings(lines.begin(), lines.begin() + 4),
              (Strings{"\tKCC Kennel Club", "\t14 June 2003", "Number of Exhibits: 2\t\t\t\tNumber of Entries: 4", ""}));
    // After a club line the totals line keeps its bold.
    EXPECT_EQ(doc.paragraphs()[2].firstFormat(), B10);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "101  \tJo Smith.  Rover. [AB123]  [Beagle]  03.02.01  Br: Breeder.  By Sire x Dam. Also in Cl. 5"),
              lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "\tKENNEL CLUB CHALLENGE CERTIFICATE - DOG"), lines.end());
}

TEST_F(CataloguePreviewTest, EmptyBreederSireAndDamAreLeftOut)
{
    // Dog 104 blanks all three and has an agent, while 105 keeps only its dam. The rebuild makes
    // both reach the preview.
    dog("104", "5", "Ace", "Hill", {{"breeder", ""}, {"sire", ""}, {"dam", ""}, {"agent", "Kim"}});
    dog("105", "5", "Bo", "Hill", {{"breeder", ""}, {"sire", ""}});
    bw::Build_Catalog(m, "KCC", 12);
    const Strings lines = preview({}, {"BR"}).lines();
    for (const char* line : {"104  \tJo Hill.  ACE.  []  .. (Dog)  Handled By: Kim.",
                             "105  \tJo Hill.  BO.  []  .. (Dog)  Dam: Dam."})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

TEST_F(CataloguePreviewTest, ProposedFileNameAndRtfReadBackByPandoc)
{
    // Trailing blanks of the section name are dropped before .rtf is added.
    EXPECT_EQ(bw::Preview_FileName("Breed          "), "Breed.rtf");
    bwtest::TempDir dir;
    const std::string path = dir.file("Breed.rtf");
    ASSERT_TRUE(bw::print::saveRtfFile(preview(), path));
    int status = 0;
    // The path is single-quoted for the shell, and pandoc must be installed for this test to pass.
    const std::string md = bwtest::runCommand("pandoc -f rtf -t markdown '" + path + "'", &status);
    ASSERT_EQ(status, 0);
    // pandoc gives a tab as a blank inside the emphasis.
    EXPECT_NE(md.find("REGULAR CLASSES**"), std::string::npos) << md;
    // The underline comes back as a pandoc span, and the three blanks after the class number read
    // as one.
    EXPECT_NE(md.find("[Class 2. Puppy Dog (1)]{.underline}"), std::string::npos) << md;
    EXPECT_NE(md.find("Judges: Mrs Ann Smith - Dogs***"), std::string::npos) << md;
    EXPECT_NE(md.find("ROVER"), std::string::npos);
}

TEST_F(CataloguePreviewTest, SweepsAndObedienceFormats)
{
    addClass(10, "Puppy Sweepstakes", "Sweepstakes", "SWP");
    addClass(20, "Novice A", "Obedience", "OB");
    dog("120", "10", "Sweep", "Day");
    dog("121", "20", "Heel", "Knight", {{"atc_num", "OB77"}, {"bdate", "20190512"}, {"agent", "Kim Lee"}});
    // Compiling picks up the classes and dogs added after SetUp's build.
    bw::CatalogueSource source = bw::Compile_Catalogue(m);
    bw::print::RichDoc doc;
    bw::Build_CataloguePreview(source, {}, {{"Sweepstakes", {"SWP"}}, {"Obedience", {"OB"}}}, doc);
    const Strings lines = doc.lines();
    auto has = [&](const std::string& s) { return std::find(lines.begin(), lines.end(), s) != lines.end(); };
    EXPECT_TRUE(has("(120)\tSWEEP.  Owner:  Jo Day."));
    // Obedience lines open with a blank for the score, then number, name, registration, date, and
    // breeding with a dash between sire and dam. Sex, owner and the agent in brackets follow.
    EXPECT_TRUE(has("_____  121  \tHEEL.  OB77.   12.05.19.  Breeder:  Breeder.  By Sire - Dam. (Dog)   Owner: Jo Knight. [Kim Lee.]"));
    // The dog's name and the owners in bold.
    for (const auto& p : doc.paragraphs())
        if (p.text().rfind("(120)", 0) == 0) {
            // Runs 1 and 3 hold the bold name and owners between plain runs.
            ASSERT_EQ(p.runs.size(), 5u);
            EXPECT_TRUE(p.runs[1].format.bold);
            EXPECT_TRUE(p.runs[3].format.bold);
        }
    // Obedience judges stand under every class heading; the sweepstakes under the header.
    const auto obedience = std::find(lines.begin(), lines.end(), "Class 20.   Novice A (1)");
    ASSERT_NE(obedience, lines.end());
    // The judges line sits two lines below the heading, after one blank line.
    EXPECT_EQ(*(obedience + 2), "\tJudges: Mrs Ann Smith - Dogs");
}

TEST_F(CataloguePreviewTest, SectionWithoutFormatWritesNothingForEachGroup)
{
    addClass(30, "Agility A", "Agility", "AG");
    group("Agility", "AG", "Agility", "AGILITY", {});
    dog("130", "30", "Zoom", "Fast");
    bw::CatalogueSource source = bw::Compile_Catalogue(m);
    bw::print::RichDoc doc;
    // AG is listed twice, and each listing asks once and writes nothing.
    bw::Build_CataloguePreview(source, {}, {{"Agility", {"AG", "AG"}}}, doc);
    EXPECT_TRUE(doc.empty());
    EXPECT_EQ(prompter.questions().size(), 2u);
}

} // namespace
