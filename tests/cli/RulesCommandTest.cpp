// brindlewick-cli rules: the club picks a rule set, check applies it, a file that cannot
// be read changes nothing.
#include "cli/CliRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using bwtest::contains;
using bwtest::runCli;

TEST(RulesCommand, ARuleSetPickedIsWhatCheckApplies)
{
    bwtest::TempDir dir;
    const std::string root = dir.file("club");
    ASSERT_TRUE(bwtest::makeSample(root));
    int status = -1;
    std::string out = runCli("rules --data " + root, &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(contains(out, "Puppy 6-9 Months,6-9,6,9,show,,CH,,,Puppy 9-12 Months\n")) << out;

    // FCI-style rules take the age on the day before the show and hold Puppy to 6 to 9
    // months: the sample's puppies of 9 to 12 months are outside their classes.
    out = runCli("rules --data " + root + " --use fci-style", &status);
    EXPECT_EQ(status, 0) << out;
    out = runCli("check --data " + root, &status);
    EXPECT_EQ(status, 1) << out;
    EXPECT_TRUE(contains(out, " on 12-06-2026; ")) << out;

    // A rule set that cannot be read leaves the club's rules as they were.
    const std::string bad = dir.file("bad.csv");
    std::ofstream(bad) << "kind,classes,min_months,max_months,age_on\nPuppy,Puppy,six,12,show\n";
    out = runCli("rules --data " + root + " --use " + bad, &status);
    EXPECT_EQ(status, 1) << out;
    EXPECT_TRUE(contains(out, "line 2: min_months \"six\" is not a number of months")) << out;
    out = runCli("rules --data " + root, &status);
    EXPECT_TRUE(contains(out, "Baby,Baby|Minor Puppy,3,6,before")) << out;

    // Exported, edited and taken back.
    const std::string mine = dir.file("mine.csv");
    out = runCli("rules --data " + root + " --export " + mine, &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(bwtest::readFile(mine), runCli("rules --data " + root, &status));
    out = runCli("rules --data " + root + " --use american-style", &status);
    out = runCli("check --data " + root, &status);
    EXPECT_EQ(status, 0) << out;
}

} // namespace
