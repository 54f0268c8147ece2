// brindlewick-cli print catalogue and catalogue-text, run as the user runs it, on the sample club.
#include "support/TempDir.h"
#include "xbase/Table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>

namespace {

// The program path is taken once for the whole test program; SetUp skips every test when no file
// exists at that path.
const std::string kCli = bwtest::cliProgram();

// Runs the program with the given arguments and merges its stderr into the returned text, so
// refusals can be searched in the same string as normal output. The exit status goes into status.
std::string run(const std::string& args, int* status)
{
    return bwtest::runCommand(kCli + " " + args + " 2>&1", status);
}

// Each test gets its own fixture object, so it also gets its own temporary directory, into which
// SetUp writes a fresh sample club. No test sees another test's printouts.
class PrintCatalogueCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(kCli)) GTEST_SKIP() << "no brindlewick-cli";
        int status = 0;
        // The sample command builds the club under data(), and every later command in the test is
        // pointed at that folder with --data.
        run("sample --data " + data(), &status);
        ASSERT_EQ(status, 0);
    }
    std::string data() const { return dir.path().string() + "/club"; }

    // A field of the show's entries that are not marked deleted, where it is not empty.
    std::vector<std::string> entries(const char* field = "dog") const
    {
        std::vector<std::string> out;
        // Every .dbf in the shows folder is read, so values from all of the club's show tables are
        // pooled together; other files in that folder are skipped.
        for (const auto& f : std::filesystem::directory_iterator(data() + "/shows")) {
            if (f.path().extension() != ".dbf") continue;
            xbase::Table t;
            t.setFileName(f.path().string());
            // Opened read-only so that collecting values leaves untouched the tables the program
            // reads afterwards.
            t.setReadOnly(true);
            t.open();
            for (t.first(); !t.eof(); t.next())
                if (!t.deleted() && !t.text(field).empty()) out.push_back(t.text(field));
        }
        return out;
    }
    std::vector<std::string> dogs() const { return entries("dog"); }

    // The text of a PDF with its runs of white space made one blank.
    std::string pdfText(const std::string& pdf) const
    {
        int status = 0;
        const std::string text = bwtest::runCommand("pdftotext " + pdf + " -", &status);
        EXPECT_EQ(status, 0);
        // pdftotext breaks lines wherever the layout does. Folding every run of white space to one
        // blank lets a name that wrapped, or sat among columns, still be found with find.
        return std::regex_replace(text, std::regex("\\s+"), " ");
    }
    // The text of a booklet in reading order: each sheet's left half-page, then its right.
    std::string bookletText(const std::string& pdf) const
    {
        std::istringstream info(bwtest::runCommand("pdfinfo " + pdf));
        int pages = 0;
        double w = 0, h = 0;
        for (std::string line; std::getline(info, line);) {
            // The value after "Pages:" keeps its leading blanks, which stoi skips; the page size
            // is read in points.
            if (line.rfind("Pages:", 0) == 0) pages = std::stoi(line.substr(6));
            if (line.rfind("Page size:", 0) == 0) std::sscanf(line.c_str(), "Page size: %lf x %lf", &w, &h);
        }
        EXPECT_GT(pages, 0);
        std::string text;
        // Each sheet holds two booklet pages side by side, so pdftotext runs twice per sheet on a
        // crop of half the width. For a width of 792 the crops start at x 0 and at x 396, each 396
        // wide. The height is the truncated page height plus one, so the crop reaches the bottom
        // edge.
        for (int p = 1; p <= pages; ++p)
            for (int half = 0; half < 2; ++half)
                text += bwtest::runCommand("pdftotext -f " + std::to_string(p) + " -l " + std::to_string(p) + " -x " +
                                           std::to_string(half * int(w / 2)) + " -y 0 -W " + std::to_string(int(w / 2)) +
                                           " -H " + std::to_string(int(h) + 1) + " " + pdf + " -");
        return std::regex_replace(text, std::regex("\\s+"), " ");
    }

    bwtest::TempDir dir;
};

TEST_F(PrintCatalogueCommand, CataloguePdfHoldsEveryDogOfTheShow)
{
    const std::string pdf = dir.file("catalogue.pdf");
    int status = 0;
    const std::string said = run("print catalogue --data " + data() + " --out " + pdf, &status);
    ASSERT_EQ(status, 0) << said;
    std::string text = bwtest::runCommand("pdftotext " + pdf + " -", &status);
    ASSERT_EQ(status, 0);
    text = std::regex_replace(text, std::regex("\\s+"), " ");
    const auto names = dogs();
    // Requiring more than 100 names keeps the loop below from passing with an empty or near-empty
    // sample.
    ASSERT_GT(names.size(), 100u);
    // Each missing name fails on its own, so one run lists every dog that was left out.
    for (const std::string& dog : names) EXPECT_NE(text.find(dog), std::string::npos) << dog;
    EXPECT_NE(text.find("REGULAR CLASSES"), std::string::npos);
    EXPECT_NE(text.find("Page 1"), std::string::npos);
}

TEST_F(PrintCatalogueCommand, JuniorHandlersAreInTheBookletAndThePreview)
{
    // The sample's junior classes form a section of their own ("Junior Handling").
    const auto juniors = entries("jr_name");
    // The junior field is empty on ordinary entries, so a non-empty list shows the sample has
    // junior entries to look for.
    ASSERT_FALSE(juniors.empty());
    const std::string pdf = dir.file("catalogue.pdf"), preview = dir.file("catalogue-text.pdf");
    int status = 0;
    // The comma operator runs the command first and then yields status, so the assertion checks
    // the exit status of that run.
    ASSERT_EQ((run("print catalogue --data " + data() + " --out " + pdf, &status), status), 0);
    ASSERT_EQ((run("print catalogue-text --data " + data() + " --out " + preview, &status), status), 0);
    const std::string booklet = pdfText(pdf), text = pdfText(preview);
    EXPECT_NE(booklet.find("JUNIOR HANDLING"), std::string::npos);
    for (const std::string& name : juniors) {
        EXPECT_NE(booklet.find(name), std::string::npos) << name;
        EXPECT_NE(text.find(name), std::string::npos) << name;
    }
    // Only that section, too.
    const std::string only = dir.file("juniors.pdf");
    ASSERT_EQ((run("print catalogue --data " + data() + " --section 'Junior Handling' --out " + only, &status), status),
              0);
    // With --section only that section is printed; the first junior's name serves as a sample of
    // its content.
    EXPECT_NE(pdfText(only).find(juniors.front()), std::string::npos);
}

TEST_F(PrintCatalogueCommand, GroupsPrintInClassOrderOrInTheOrderGiven)
{
    const std::string pdf = dir.file("breed.pdf");
    int status = 0;
    ASSERT_EQ((run("print catalogue --data " + data() + " --section Breed --out " + pdf, &status), status), 0);
    // Plain pdftotext of a two-up sheet would mix the two halves, so positions in bookletText
    // follow the order in which the pages are read.
    std::string text = bookletText(pdf);
    // The show's classes: regular classes, then veterans, Not For Competition last.
    const size_t regular = text.find("REGULAR CLASSES"), veterans = text.find("VETERAN CLASSES"),
                 nfc = text.find("NOT FOR COMPETITION");
    // Only the last heading is asserted present. A missing earlier heading yields npos, which
    // fails the ordering check it sits on the left of.
    ASSERT_NE(nfc, std::string::npos);
    EXPECT_LT(regular, veterans);
    EXPECT_LT(veterans, nfc);

    // The order given, without naming the section: only the sections holding the groups.
    ASSERT_EQ((run("print catalogue --data " + data() + " --groups nfc,VET --out " + pdf, &status), status), 0);
    text = bookletText(pdf);
    EXPECT_LT(text.find("NOT FOR COMPETITION"), text.find("VETERAN CLASSES"));
    EXPECT_EQ(text.find("REGULAR CLASSES"), std::string::npos);
    EXPECT_EQ(text.find("SWEEPSTAKES"), std::string::npos);
}

TEST_F(PrintCatalogueCommand, AGroupTheShowDoesNotHaveIsRefused)
{
    const std::string pdf = dir.file("x.pdf");
    int status = 0;
    // One unknown code refuses the whole run even though REG is valid, and no file is written.
    std::string said = run("print catalogue --data " + data() + " --groups REG,XYZ --out " + pdf, &status);
    EXPECT_EQ(status, 1) << said;
    // The message is matched only up to the start of the list of the show's groups; the list
    // itself is not checked.
    EXPECT_NE(said.find("has no group with entries named XYZ (it has:"), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(pdf));
    // A group of another section than the one named.
    said = run("print catalogue --data " + data() + " --section Breed --groups SWP --out " + pdf, &status);
    EXPECT_EQ(status, 1) << said;
    EXPECT_NE(said.find("section Breed has no group with entries named SWP"), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(PrintCatalogueCommand, CatalogueTextOfOneSectionAsRtfAndPdf)
{
    int status = 0;
    const std::string rtf = dir.file("Breed.rtf");
    // Section names match regardless of case: breed here, Breed below. pandoc turns the RTF into
    // plain text for searching.
    ASSERT_EQ((run("print catalogue-text --data " + data() + " --section breed --no-caps --out " + rtf, &status), status),
              0);
    const std::string text = bwtest::runCommand("pandoc -f rtf -t plain " + rtf, &status);
    EXPECT_NE(text.find("Number of Exhibits:"), std::string::npos);
    EXPECT_EQ(text.find("SWEEPSTAKES"), std::string::npos);  // one section only
    const std::string pdf = dir.file("Breed.pdf");
    ASSERT_EQ((run("print catalogue-text --data " + data() + " --section Breed --out " + pdf, &status), status), 0);
    // The PDF form carries page numbers starting at Page 1.
    EXPECT_NE(bwtest::runCommand("pdftotext " + pdf + " -", &status).find("Page 1"), std::string::npos);
}

TEST_F(PrintCatalogueCommand, WrongSectionKindOrOptionIsRefused)
{
    int status = 0;
    const std::string pdf = dir.file("x.pdf");
    // An unknown section is a refusal with status 1. The unknown kind, unknown option and missing
    // --out below are command-line errors with status 2.
    EXPECT_NE(run("print catalogue --data " + data() + " --section Nowhere --out " + pdf, &status)
                  .find("no section named Nowhere"),
              std::string::npos);
    EXPECT_EQ(status, 1);
    run("print nothing --data " + data() + " --out " + pdf, &status);
    EXPECT_EQ(status, 2);
    run("print catalogue --data " + data() + " --bogus --out " + pdf, &status);
    EXPECT_EQ(status, 2);
    run("print catalogue --data " + data(), &status);  // no --out
    EXPECT_EQ(status, 2);
    // None of the four failing runs may leave the PDF behind.
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

} // namespace
