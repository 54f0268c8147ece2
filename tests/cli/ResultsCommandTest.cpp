// brindlewick-cli results import, export results and the results' printouts, run on the
// sample club as the user runs them.
#include <gtest/gtest.h>

#include "cli/CliRun.h"

#include <fstream>

namespace {

using bwtest::contains;
using bwtest::readFile;
using bwtest::runCli;

TEST(ResultsCommand, ImportExportAndPrintOnTheSampleClub)
{
    bwtest::TempDir dir;
    const std::string root = dir.file("club");
    ASSERT_TRUE(bwtest::makeSample(root));
    int status = -1;

    // the sample's first day, exported and taken back unchanged
    const std::string csv = dir.file("results.csv");
    runCli("export results --data " + root + " --out " + csv, &status);
    ASSERT_EQ(status, 0);
    const std::string first = readFile(csv);
    EXPECT_TRUE(contains(first, "Class,Placing,Exhibit,Section\n")) << first;
    EXPECT_TRUE(contains(first, "Labrador Retriever,Best of Breed,")) << "awards by breed: " << first;
    EXPECT_TRUE(contains(first, ",Best of Breed,")) << first;
    std::string said = runCli("results import --data " + root + " " + csv, &status);
    EXPECT_EQ(status, 0) << said;
    runCli("export results --data " + root + " --out " + dir.file("again.csv"), &status);
    EXPECT_EQ(readFile(dir.file("again.csv")), first);

    // a file with a fault takes nothing and says every problem
    std::ofstream(dir.file("bad.csv")) << "Class,Placing,Exhibit\n1,1st,99999\n1,Sixth,1\n";
    said = runCli("results import --data " + root + " " + dir.file("bad.csv"), &status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(contains(said, "Exhibit 99999 is not entered in class 1.")) << said;
    EXPECT_TRUE(contains(said, "\"Sixth\" is not a placing")) << said;
    runCli("export results --data " + root + " --out " + dir.file("after.csv"), &status);
    EXPECT_EQ(readFile(dir.file("after.csv")), first);

    // the web page, the marked catalogue, the results list and the entry analysis
    runCli("export results --data " + root + " --out " + dir.file("results.html"), &status);
    EXPECT_EQ(status, 0);
    const std::string page = readFile(dir.file("results.html"));
    EXPECT_TRUE(contains(page, "<h3>Class 1."));
    EXPECT_FALSE(contains(page, "</td><td></td><td>")) << "every placed exhibit is named";
    for (const std::string kind : {"catalogue --marked", "results", "entry-analysis"}) {
        const std::string pdf = dir.file("out.pdf");
        said = runCli("print " + kind + " --data " + root + " --out " + pdf, &status);
        EXPECT_EQ(status, 0) << kind << ": " << said;
        const std::string text = bwtest::runCommand("pdftotext -layout " + pdf + " -");
        EXPECT_TRUE(contains(text, kind == "entry-analysis" ? "Absentees" : "1st ")) << kind;
        // each breed its own Best of Breed, after its classes
        if (kind != "catalogue --marked") continue;
        size_t lines = 0;
        for (size_t at = text.find("Best of Breed"); at != std::string::npos; at = text.find("Best of Breed", at + 1))
            ++lines;
        EXPECT_GE(lines, 3u) << text;
    }
    runCli("print entry-analysis --data " + root + " --out " + dir.file("analysis.csv"), &status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(contains(readFile(dir.file("analysis.csv")), "Breed,Group,Class,Class name,Dogs,Bitches"));
    said = runCli("export results --data " + root + " --out " + dir.file("results.txt"), &status);
    EXPECT_EQ(status, 2) << said;
}

} // namespace
