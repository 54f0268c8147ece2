// brindlewick-cli mail process and mail emails, run as the user runs them on a sample
// club.
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

// Path of the command-line program, fetched once for every test here.
const std::string kCli = bwtest::cliProgram();

class MailCommandTest : public ::testing::Test {
protected:
    // Each test starts from a freshly made sample club.
    void SetUp() override
    {
        int status = -1;
        bwtest::runCommand(kCli + " sample --data " + root(), &status);
        ASSERT_EQ(status, 0);
    }
    std::string root() const { return dir.file("club"); }

    std::string mail(const std::string& args, int* status, std::string* errors = nullptr)
    {
        const std::string errFile = dir.file("stderr.txt");
        // Errors go to a file, so the returned string holds the standard output only. The file is
        // overwritten by each call and read back only when errors is asked for.
        std::string out = bwtest::runCommand(kCli + " mail " + args + " --data " + root() + " 2>" + errFile, status);
        if (errors) *errors = bwtest::runCommand("cat " + errFile);
        return out;
    }

    // Splits the line at commas and drops a piece that is only "\n", so "a@x,b@y,\n" gives {"a@x",
    // "b@y"}.
    static std::vector<std::string> addresses(const std::string& line)
    {
        std::vector<std::string> out;
        std::istringstream in(line);
        for (std::string a; std::getline(in, a, ',');)
            if (a != "\n") out.push_back(a);
        return out;
    }

    bwtest::TempDir dir;
};

} // namespace

TEST_F(MailCommandTest, ProcessThenEmailsListsEveryExhibitorOnce)
{
    int status = -1;
    std::string errors;
    // The sample show's 150 entries come from 76 exhibitors (the first of them the one
    // typed with hard data).
    std::string out = mail("process", &status, &errors);
    EXPECT_EQ(status, 0) << errors;
    // The summary must show 76 exhibitors added.
    EXPECT_NE(out.find(": 76 added, "), std::string::npos) << out;

    const std::vector<std::string> fromList = addresses(mail("emails --list KDCSMail.dbf", &status));
    EXPECT_EQ(status, 0);
    const std::vector<std::string> fromShow = addresses(mail("emails", &status));
    EXPECT_FALSE(fromList.empty());
    // No address appears twice.
    EXPECT_EQ(std::set<std::string>(fromList.begin(), fromList.end()).size(), fromList.size());
    // The list read from the mailing-list file matches, element by element and in order, the one
    // built from the show.
    EXPECT_EQ(fromList, fromShow);

    // Again: asked (and answered) about the show processed already, nobody added.
    out = mail("process", &status, &errors);
    EXPECT_EQ(status, 0);
    EXPECT_NE(errors.find("That show has already been processed."), std::string::npos) << errors;
    // The second run adds nobody; the updated count is checked as the command prints it.
    EXPECT_NE(out.find(": 0 added, 77 updated"), std::string::npos) << out;
}

TEST_F(MailCommandTest, ListOfAnotherClubIsRefused)
{
    int status = -1;
    std::string errors;
    mail("process", &status);
    // The copy's file name carries the code OTHER while its contents stay those of KDCS.
    bwtest::runCommand("cp " + root() + "/maildata/KDCSMail.dbf " + root() + "/maildata/OTHERMail.dbf");
    mail("process --list OTHERMail.dbf", &status, &errors);
    EXPECT_EQ(status, 1);
    EXPECT_NE(errors.find("The Club Codes differ - OTHER vs KDCS"), std::string::npos) << errors;

    // A list that does not exist fails with status 1.
    mail("emails --list NOSUCHMail.dbf", &status, &errors);
    EXPECT_EQ(status, 1);
    EXPECT_NE(errors.find("No such mailing list"), std::string::npos) << errors;
    // An unknown mail subcommand exits with status 2.
    mail("sort", &status);
    EXPECT_EQ(status, 2);
}
