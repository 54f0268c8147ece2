// The fees of the sample club from the command line: the report as a PDF that pdftotext
// reads, the spreadsheet, and what they say against each other.
#include "cli/CliRun.h"

#include <gtest/gtest.h>

namespace {

using bwtest::contains;
using bwtest::runCli;

// Each test gets a fresh sample club in its own temporary folder. data() is the club folder, and
// out() names output files beside it.
class FeesCommand : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bwtest::makeSample(data())); }
    std::string data() const { return dir.path().string() + "/club"; }
    std::string out(const char* name) const { return dir.path().string() + "/" + name; }
    bwtest::TempDir dir;
};

// The cells of the spreadsheet's row starting with first.
std::vector<std::string> rowOf(const std::string& csv, const std::string& first)
{
    // The preceding "\n" anchors the match to the start of a line. Only lines after the first one
    // of the file can match.
    const size_t at = csv.find("\n" + first + ",");
    if (at == std::string::npos) return {};
    // The line ends at the '\r' of the CRLF ending, and at + 1 skips the newline. For example,
    // "...\r\nTotal,3,4\r\n" gives the line "Total,3,4".
    const std::string line = csv.substr(at + 1, csv.find('\r', at) - at - 1);
    std::vector<std::string> cells;
    size_t start = 0;
    // Every comma ends a cell, and the text after the last comma is added as the final cell, so
    // "Total,3,4" gives {"Total", "3", "4"}.
    for (size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
        cells.push_back(line.substr(start, comma - start));
    cells.push_back(line.substr(start));
    return cells;
}

TEST_F(FeesCommand, PrintAndExportTellTheSameTotals)
{
    int status = -1;
    std::string said = runCli("export fees --data " + data() + " --out " + out("fees.csv"), &status);
    ASSERT_EQ(0, status) << said;
    EXPECT_TRUE(contains(said, "Exported the fees of ")) << said;
    const std::string csv = bwtest::readFile(out("fees.csv"));
    EXPECT_TRUE(contains(csv, "Exhibitor,Owner Key,Entries,First entry,Further classes,Junior handling,"
                              "Not for competition,Catalogue,Late entry,Owed,Paid,Balance,Phone,E-mail\r\n"));
    EXPECT_TRUE(contains(csv, "Payment Date,Owner Key,Amount,Method,Reference,Note\r\n"));
    const std::vector<std::string> total = rowOf(csv, "Total");
    // Fourteen cells, one for each column of the exhibitor header checked above.
    ASSERT_EQ(14u, total.size()) << csv;

    said = runCli("print fees --data " + data() + " --out " + out("fees.pdf"), &status);
    ASSERT_EQ(0, status) << said;
    const std::string text = bwtest::runCommand("pdftotext " + out("fees.pdf") + " -", &status);
    ASSERT_EQ(0, status);
    for (const char* heading : {"Fees by kind", "Payments by method", "Payments by date", "Exhibitors who still owe"})
        EXPECT_TRUE(contains(text, heading)) << heading << "\n" << text;
    // Owed, paid and still owed of the spreadsheet's total row are the report's.
    EXPECT_TRUE(contains(text, total[9])) << total[9];
    EXPECT_TRUE(contains(text, total[10])) << total[10];
    EXPECT_TRUE(contains(text, total[11])) << total[11];
    EXPECT_TRUE(contains(text, "Late entry")) << text;

    // A .rtf output name is accepted too.
    said = runCli("print fees --data " + data() + " --out " + out("fees.rtf"), &status);
    EXPECT_EQ(0, status) << said;
    said = runCli("print fees --bogus --data " + data() + " --out " + out("x.pdf"), &status);
    // An unknown option exits with status 2.
    EXPECT_EQ(2, status) << said;
}

TEST_F(FeesCommand, TheAmountOwedIsOnTheConfirmation)
{
    int status = -1;
    std::string said = runCli("print confirmation --entry 1 --data " + data() + " --out " + out("c.pdf"), &status);
    ASSERT_EQ(0, status) << said;
    const std::string text = bwtest::runCommand("pdftotext " + out("c.pdf") + " -", &status);
    // Either wording is accepted, depending on which side of zero entry 1's balance falls.
    EXPECT_TRUE(contains(text, "Amount owed: ") || contains(text, "Overpaid: ")) << text;
}

} // namespace
