// brindlewick-cli print with the label kinds, run as the user runs it on a sample club.
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// The program path is taken once for the whole test program.
const std::string kCli = bwtest::cliProgram();

class PrintLabelsCommandTest : public ::testing::Test {
protected:
    // Skips unless help print succeeds, then requires pdftotext and builds a fresh sample club in
    // this test's own directory.
    void SetUp() override
    {
        // The shell echoes the exit status of help print, so the output is exactly "0" and a
        // newline only when that command succeeded.
        if (bwtest::runCommand(kCli + " help print >/dev/null 2>&1; echo $?") != "0\n")
            GTEST_SKIP() << "brindlewick-cli was built without the printouts";
        BW_REQUIRE_PROGRAM("pdftotext");
        int status = -1;
        bwtest::runCommand(kCli + " sample --data " + root(), &status);
        ASSERT_EQ(status, 0);
    }

    std::string root() const { return dir.file("club"); }
    std::string pdf() const { return dir.file("out.pdf"); }

    // Every call writes to the same out.pdf, replacing the previous printout. stdout is returned;
    // stderr goes to a file that is read back only when errors is given.
    std::string print(const std::string& args, int* status, std::string* errors = nullptr)
    {
        const std::string errFile = dir.file("stderr.txt");
        std::string out = bwtest::runCommand(kCli + " print " + args + " --data " + root() + " --out " + pdf() +
                                                 " 2>" + errFile,
                                             status);
        if (errors) *errors = bwtest::runCommand("cat " + errFile);
        return out;
    }

    // awk prints the number after Pages:. stoi throws if pdfinfo printed nothing, for example when
    // no PDF was written.
    int pages() { return std::stoi(bwtest::runCommand("pdfinfo " + pdf() + " | awk '/^Pages:/ {print $2}'")); }

    // The words of the PDF's text, page by page joined.
    std::vector<std::string> words()
    {
        std::istringstream in(bwtest::runCommand("pdftotext " + pdf() + " -"));
        std::vector<std::string> w;
        for (std::string s; in >> s;) w.push_back(s);
        return w;
    }

    bwtest::TempDir dir;
};

} // namespace

TEST_F(PrintLabelsCommandTest, ArmbandsOnBothStocks)
{
    // The sample show has 150 entries, 3 of them withdrawn (marked deleted), numbered
    // 1 to 150 in catalogue order.
    int status = -1;
    std::string out = print("armbands", &status);
    EXPECT_EQ(status, 0);
    // 147 of the 150 entries remain after the 3 withdrawn ones. At 4 labels a sheet, 36 full
    // sheets hold 144 and the 37th takes the last 3, which matches the --start range of 1 to 4
    // refused below.
    EXPECT_EQ(out,
              "Your Database contains 147  Records\nYou will need \n37\nsheets of labels\n"
              "The last sheet will use\n3 labels\nPrinted 147 labels on 37 sheets into " + pdf() + ".\n");
    EXPECT_EQ(pages(), 37);
    const std::vector<std::string> w = words();
    EXPECT_EQ(w.size(), 147u);
    // Every word must parse as a number, so the armbands carry nothing but entry numbers, in
    // ascending order.
    EXPECT_TRUE(std::is_sorted(w.begin(), w.end(), [](auto& a, auto& b) { return std::stoi(a) < std::stoi(b); }));

    out = print("armbands --stock shipping --start 8", &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("Printed 147 labels on 16 sheets"), std::string::npos) << out;
    EXPECT_EQ(pages(), 16);
}

TEST_F(PrintLabelsCommandTest, EntryAndJudgeLabels)
{
    int status = -1;
    std::string out = print("entry-labels --start 14", &status);
    EXPECT_EQ(status, 0);
    // One label per exhibitor of the sample show (76, the one typed with hard data among them).
    EXPECT_NE(out.find("Your Database contains  76  unique Records\n"), std::string::npos) << out;
    // From the last label of the first sheet: 1 there and 75 on six more sheets.
    EXPECT_NE(out.find("Printed 76 labels on 7 sheets"), std::string::npos) << out;
    // With 14 labels a sheet, --start 14 leaves room for 1 label on the first sheet. The other 75
    // need 6 sheets, since 5 hold only 70.
    EXPECT_EQ(pages(), 7);

    // Only judges 2 and 5 are selected, and both fit on one sheet.
    out = print("judge-labels --judges 2,5", &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "Selected records = 2\nPrinted 2 labels on 1 sheet into " + pdf() + ".\n");
    // Every judge of the register but number 3, whom the sample marks deleted.
    out = print("judge-labels", &status);
    EXPECT_EQ(out, "Selected records = 9\nPrinted 9 labels on 1 sheet into " + pdf() + ".\n");
    // grep -c prints 0 when no line matches, so the deleted judge's name must appear on no label.
    EXPECT_EQ(bwtest::runCommand("pdftotext " + pdf() + " - | grep -c 'Elizabeth Baker'"), "0\n");
}

// A show processed into the mailing list brings the exhibitors' countries with their
// addresses: the mailing labels carry each country as often as the entry labels do.
TEST_F(PrintLabelsCommandTest, MailingLabelsCarryTheCountryOfTheShow)
{
    int status = -1;
    // mail process fills the mailing list from the show, so mail-labels has addresses to print.
    bwtest::runCommand(kCli + " mail process --data " + root() + " >/dev/null 2>&1", &status);
    ASSERT_EQ(status, 0);
    // grep -o puts each match on its own line, so wc -l counts occurrences rather than lines. The
    // counts are compared as the text wc prints.
    auto occurrences = [this](const std::string& word) {
        return bwtest::runCommand("pdftotext " + pdf() + " - | grep -o '" + word + "' | wc -l");
    };
    print("entry-labels", &status);
    ASSERT_EQ(status, 0);
    const std::string swissOnEntryLabels = occurrences("Switzerland"), englandOnEntryLabels = occurrences("England");
    print("mail-labels", &status);
    ASSERT_EQ(status, 0);
    // A nonzero count of one country rules out both printouts matching only because both counts
    // are zero.
    EXPECT_NE(swissOnEntryLabels, "0\n");
    EXPECT_EQ(occurrences("Switzerland"), swissOnEntryLabels);
    EXPECT_EQ(occurrences("England"), englandOnEntryLabels);
}

TEST_F(PrintLabelsCommandTest, ReturnAddressLabelsOfTheClub)
{
    int status = -1;
    std::string out = print("return-labels --count 16 --start 3", &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("You have  16  return address labels to print\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Printed 16 labels on 2 sheets"), std::string::npos) << out;
    // grep -c counts lines holding the club's address text; a count other than zero shows the
    // return address was printed.
    const std::string text = bwtest::runCommand("pdftotext " + pdf() + " - | grep -c 'Heatherlea Cottage'");
    EXPECT_NE(text, "0\n");
}

TEST_F(PrintLabelsCommandTest, AnyStockShippedOrAddedByTheUser)
{
    int status = -1;
    // With 21 labels a sheet and --start 21, one label goes on the first sheet. The other 146 need
    // 7 more sheets, since 6 hold only 126, giving 8 in all.
    std::string out = print("armbands --stock a4-21 --start 21", &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("Printed 147 labels on 8 sheets"), std::string::npos) << out;
    EXPECT_EQ(words().size(), 147u);

    // A user stock is added through labelstocks.ini in the club's userdata folder. [Stocks] lists
    // its name, and its own section gives the page, grid, label size, pitches and margins.
    std::ofstream(root() + "/userdata/labelstocks.ini")
        << "[Stocks]\n1=Club 24\n[Stock Club 24]\nPageWidth=210\nPageHeight=297\nColumns=3\nRows=8\n"
           "LabelWidth=63.5\nLabelHeight=33.9\nColumnPitch=66\nRowPitch=33.9\nLeftMargin=7.2\nTopMargin=13.1\n";
    // The stock is named in lower case, so stock names match regardless of case. Its 3 columns by
    // 8 rows hold 24 labels, so 76 labels need 4 sheets, since 3 hold only 72.
    out = print("entry-labels --stock 'club 24'", &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("Your Database contains  76  unique Records\nYou will need  4\n"), std::string::npos) << out;
    EXPECT_EQ(pages(), 4);
}

TEST_F(PrintLabelsCommandTest, WrongOptionsAreRefused)
{
    // Each case gives the arguments, the expected exit status and text that stderr must contain.
    // Malformed options give 2; judge numbers that parse but name no usable judge give 1.
    struct Case {
        std::string args;
        int status;
        std::string error;
    };
    // The --start range depends on the kind: 1 to 4 for armbands, 1 to 14 for entry labels. Judge
    // 3 exists but is marked deleted, and is refused like an unknown number.
    for (const Case& c : {Case{"stickers", 2, "no printout named stickers"},
                          Case{"armbands --stock huge", 2, "no label stock named huge"},
                          Case{"armbands --start 5", 2, "--start must be 1 to 4"},
                          Case{"entry-labels --start 0", 2, "--start must be 1 to 14"},
                          Case{"entry-labels --postal-only", 2, "unexpected --postal-only"},
                          Case{"return-labels --count 0", 2, "--count must be 1 or more"},
                          Case{"judge-labels --judges 2,x", 2, "--judges takes judge numbers"},
                          Case{"judge-labels --judges 99", 1, "no judge numbered 99"},
                          Case{"judge-labels --judges 2,3", 1, "no judge numbered 3 in the register (or marked deleted)"}}) {
        int status = -1;
        std::string errors;
        // Only stderr is searched for the message; stdout is ignored.
        print(c.args, &status, &errors);
        EXPECT_EQ(status, c.status) << c.args;
        EXPECT_NE(errors.find(c.error), std::string::npos) << c.args << ": " << errors;
    }
}
