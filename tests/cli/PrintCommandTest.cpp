// brindlewick-cli print, run as the user runs it, on the sample club.
#include "support/TempDir.h"
#include "xbase/Table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace {

// The program path is taken once for the whole test program.
const std::string kCli = bwtest::cliProgram();

// All tests of this suite share one sample club built once in SetUpTestSuite, so each test only
// reads it or writes printouts beside it. A test that needs changed data copies the club first.
class PrintCommand : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Created here and deleted in TearDownTestSuite, so the one directory lasts across every
        // test of the suite.
        dir_ = new bwtest::TempDir;
        int status = -1;
        bwtest::runCommand(kCli + " sample --data " + data() + " 2>&1", &status);
        ASSERT_EQ(status, 0);
    }
    static void TearDownTestSuite() { delete dir_; }
    static std::string data() { return dir_->path().string() + "/club"; }

    std::string run(const std::string& args, int* status)
    {
        // Puts print before the arguments and --data after them, so args hold only the kind and
        // its options; stderr is merged into the returned text.
        return bwtest::runCommand(kCli + " print " + args + " --data " + data() + " 2>&1", status);
    }
    // Returns the first five bytes, which are enough to tell a PDF (%PDF-) from an RTF ({\rtf).
    // With a missing or shorter file the remaining bytes stay NUL, so the comparison fails.
    static std::string head(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::string s(5, '\0');
        in.read(s.data(), 5);
        return s;
    }

    static bwtest::TempDir* dir_;
};

bwtest::TempDir* PrintCommand::dir_ = nullptr;

TEST_F(PrintCommand, EveryKindWritesItsFile)
{
    // Each pair gives the arguments and the output file. The extension picks the format, which is
    // why confirmation appears twice, once as RTF and once as PDF.
    const std::pair<std::string, std::string> kinds[] = {
        {"cards --judge 'Mr Susan Baker' --placement VHC --championship", "cards.pdf"},
        {"slips", "slips.pdf"},
        {"slips --owner 'Baker, Mark'", "owner.pdf"},
        {"confirmation --entry 3", "confirmation.rtf"},
        {"confirmation --entry 3", "confirmation.pdf"},
        {"index --phones", "index.pdf"},
        {"index-booklet", "booklet.pdf"},
        {"index-text", "index.rtf"},
        {"class-list", "classes.pdf"},
        {"verify --order name", "verify.pdf"},
        {"notes", "notes.rtf"},
        {"prepaid", "prepaid.pdf"},
        {"judging-schedule", "schedule.pdf"},
        {"ring-plan", "rings.pdf"},
        {"judges-books", "books.pdf"},
        {"judges-books --judge 'Mr Susan Baker'", "one-book.pdf"},
    };
    for (const auto& [args, file] : kinds) {
        const std::string out = dir_->file(file);
        int status = -1;
        const std::string said = run(args + " --out " + out, &status);
        EXPECT_EQ(status, 0) << args << "\n" << said;
        // Only the file's signature is checked here, not its content.
        EXPECT_EQ(head(out), file.ends_with(".pdf") ? "%PDF-" : "{\\rtf") << args;
    }
}

TEST_F(PrintCommand, CardsOfTheClassesNamed)
{
    std::map<int, std::string> names;
    {
        xbase::Table t;
        // Class names come from the show's classes table, so the test follows whatever names the
        // sample holds rather than fixed text.
        t.setFileName(data() + "/catdata/KDCS00001classes.dbf");
        t.setReadOnly(true);
        t.open();
        for (t.first(); !t.eof(); t.next()) names[int(t.fieldInt("classnum"))] = t.text("classname");
    }
    ASSERT_TRUE(names.count(5) && names.count(6) && names.count(7));
    const std::string out = dir_->file("some-cards.pdf");
    int status = -1;
    // The classes are given out of order (7,5). Each card carries one JUDGE: label, so counting
    // those labels counts the cards.
    const std::string said = run("cards --classes 7,5 --judge 'Mr Susan Baker' --out " + out, &status);
    ASSERT_EQ(status, 0) << said;
    const std::string text = bwtest::runCommand("pdftotext " + out + " -");
    size_t cards = 0;
    // Searching again from at + 1 counts each occurrence once.
    for (size_t at = text.find("JUDGE:"); at != std::string::npos; at = text.find("JUDGE:", at + 1)) ++cards;
    EXPECT_EQ(cards, 2u);
    EXPECT_NE(text.find(names[5]), std::string::npos);
    EXPECT_NE(text.find(names[7]), std::string::npos);
    // Class 6 lies between the two named but was not asked for, so it must be absent.
    EXPECT_EQ(text.find(names[6]), std::string::npos);

    // A class number the show lacks refuses the run with status 1. A non-number in the list, or
    // --classes together with --all-classes, is a usage error with status 2.
    EXPECT_NE(run("cards --classes 5,777 --judge 'Mr Susan Baker' --out " + out, &status)
                  .find("the show has no class numbered 777"),
              std::string::npos);
    EXPECT_EQ(status, 1);
    for (const std::string args : {"cards --classes 5,x --out x.pdf", "cards --classes 5 --all-classes --out x.pdf"}) {
        run(args, &status);
        EXPECT_EQ(status, 2) << args;
    }
}

TEST_F(PrintCommand, CardsNameTheJudgeThePlanGivesTheirClass)
{
    // The sample's plan: the sweepstakes (classes 1 to 4) to its own judge, the first
    // breed's classes to the judge who also takes junior handling.
    const std::string out = dir_->file("planned-cards.pdf");
    int status = -1;
    // No --judge is given, so the judging plan must supply each class's judge.
    const std::string said = run("cards --classes 1,5 --out " + out, &status);
    ASSERT_EQ(status, 0) << said;
    const std::string text = bwtest::runCommand("pdftotext -layout " + out + " -");
    // -layout keeps the label and the name on one line with the card's own spacing, so the exact
    // blanks after JUDGE: are part of the match.
    EXPECT_NE(text.find("JUDGE:   Mrs Michael Johnson"), std::string::npos) << text;
    EXPECT_NE(text.find("JUDGE:   Mr Susan Baker"), std::string::npos) << text;
    // --judge names only the judge of classes the plan leaves without one.
    run("cards --classes 1 --judge 'Mr Susan Baker' --out " + out, &status);
    // The plan's judge of class 1 still appears, so --judge did not override the plan.
    EXPECT_NE(bwtest::runCommand("pdftotext -layout " + out + " -").find("Mrs Michael Johnson"), std::string::npos);
}

TEST_F(PrintCommand, PaperIsOneSettingForEveryPrintout)
{
    const std::string kinds[] = {"cards --judge 'Mr Susan Baker'", "slips", "index", "index-booklet", "class-list",
                                 "verify", "prepaid", "catalogue", "catalogue-text", "judging-schedule", "ring-plan",
                                 "judges-books"};
    // Every kind is printed on both papers into the same file, each run replacing the last.
    for (const char* paper : {"letter", "a4"}) {
        // pdfinfo names the paper of each page, upright or turned
        const std::string name = std::string(paper) == "letter" ? "(letter)" : "(A4)";
        for (const std::string& kind : kinds) {
            const std::string out = dir_->file("paper.pdf");
            int status = -1;
            const std::string said = run(kind + " --paper " + paper + " --out " + out, &status);
            ASSERT_EQ(status, 0) << kind << "\n" << said;
            // Only pages 1 and 2 are inspected. grep keeps the per-page size lines that pdfinfo
            // prints with -f and -l, so a one-page printout gives one line.
            const std::string sizes = bwtest::runCommand("pdfinfo -f 1 -l 2 " + out + " | grep '^Page .*size:'");
            size_t pages = 0, named = 0;
            for (size_t at = sizes.find("size:"); at != std::string::npos; at = sizes.find("size:", at + 1)) {
                ++pages;
                const size_t end = sizes.find('\n', at);
                // A page counts as named when its own line, up to the newline, holds the paper
                // name; every inspected page must match.
                named += sizes.substr(at, end - at).find(name) != std::string::npos;
            }
            EXPECT_GT(pages, 0u) << kind;
            EXPECT_EQ(named, pages) << kind << " on " << paper << ": " << sizes;
        }
    }
    int status = -1;
    // Any paper other than a4 or letter is a usage error with status 2, and the message lists the
    // two accepted papers.
    const std::string said = run("class-list --paper legal --out " + dir_->file("legal.pdf"), &status);
    EXPECT_EQ(status, 2);
    EXPECT_NE(said.find("--paper is a4 or letter"), std::string::npos) << said;
}

TEST_F(PrintCommand, RefusalsAndWrongCommandLines)
{
    int status = -1;
    // Without its judging plan the sample show has several breed judges and no judge of
    // each class: the cards need one chosen.
    const std::string noPlan = dir_->path().string() + "/no-plan";
    // The shared club is copied, so removing the plan table leaves the other tests' data intact.
    std::filesystem::copy(data(), noPlan, std::filesystem::copy_options::recursive);
    std::filesystem::remove(noPlan + "/catdata/KDCS00001plan.dbf");
    std::string said =
        bwtest::runCommand(kCli + " print cards --data " + noPlan + " --out " + dir_->file("c.pdf") + " 2>&1", &status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(said.find("Not Done Yet for More than ONE Judge"), std::string::npos) << said;
    EXPECT_NE(said.find("--judge"), std::string::npos);
    // A refused cards run must not leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(dir_->file("c.pdf")));

    // An unknown judge, entry or dog is a refusal with status 1. An unknown kind, an RTF for
    // cards, an unknown placement, an unknown option or an unknown verify order is a usage error
    // with status 2.
    said = run("cards --judge Nobody --out " + dir_->file("c.pdf"), &status);
    EXPECT_EQ(status, 1) << said;
    said = run("confirmation --entry 9999 --out " + dir_->file("c.rtf"), &status);
    EXPECT_EQ(status, 1) << said;
    said = run("slips --dog 'No Such Dog' --out " + dir_->file("s.pdf"), &status);
    EXPECT_EQ(status, 1) << said;

    for (const std::string args : {"posters --out x.pdf", "cards --out x.rtf", "cards --placement Tenth --out x.pdf",
                                   "notes --bogus --out x.rtf", "verify --order size --out x.pdf"}) {
        run(args, &status);
        EXPECT_EQ(status, 2) << args;
    }
}

} // namespace
