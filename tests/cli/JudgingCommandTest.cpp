// The judging plan from the command line, on the sample club: its warnings in check, the
// schedule exported as CSV and as a calendar file read by a calendar library.
#include "cli/CliRun.h"
#include "xbase/Table.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using bwtest::contains;
using bwtest::runCli;

class JudgingCommand : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bwtest::makeSample(data())); }
    std::string data() const { return dir.path().string() + "/club"; }
    std::string planFile() const { return data() + "/catdata/KDCS00001plan.dbf"; }

    // Sets a field of the plan record of a class, as a dBase tool would.
    void setPlan(int classNum, const char* field, const std::string& value)
    {
        xbase::Table t;
        t.setFileName(planFile());
        t.open();
        for (t.first(); !t.eof(); t.next())
            if (t.fieldInt("classnum") == classNum) {
                t.edit();
                t.setField(field, value);
                t.post();
                return;
            }
        FAIL() << "class " << classNum << " is not in the plan";
    }

    bwtest::TempDir dir;
};

TEST_F(JudgingCommand, CheckListsThePlansWarnings)
{
    int status = -1;
    std::string said = runCli("check --data " + data(), &status);
    EXPECT_EQ(status, 0) << said;

    setPlan(6, "judge_num", "0");
    setPlan(7, "ring", "0");
    // Class 8 moved to ring 1, after the sweepstakes: its judge (the first breed's) is
    // still judging in ring 2 then.
    setPlan(8, "ring", "1");
    said = runCli("check --data " + data(), &status);
    EXPECT_EQ(status, 1) << said;
    EXPECT_TRUE(contains(said, "Class 6 (Labrador Retriever Puppy 9-12 Mos Dog) has no judge.")) << said;
    EXPECT_TRUE(contains(said, "Class 7 (Labrador Retriever Junior Dog) has no ring.")) << said;
    EXPECT_TRUE(contains(said, "Mr Susan Baker is in ring 1 (")) << said;
}

TEST_F(JudgingCommand, ScheduleExportsAsCsvAndAsACalendar)
{
    int status = -1;
    const std::string csv = dir.file("schedule.csv");
    std::string said = runCli("export schedule --data " + data() + " --out " + csv, &status);
    ASSERT_EQ(status, 0) << said;
    const std::string text = bwtest::readFile(csv);
    EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF" "Day,Date,Ring,Order,Start,End,Class,Class name,Entries,Judge\r\n"));
    EXPECT_TRUE(contains(text, "\r\n1,13 June 2026,1,1,09:00,")) << text.substr(0, 300);

    const std::string ics = dir.file("schedule.ics");
    said = runCli("export schedule --data " + data() + " --out " + ics, &status);
    ASSERT_EQ(status, 0) << said;
    BW_REQUIRE_PROGRAM("/usr/bin/python3");
    // Every event read back by the icalendar library: one per ring and judge, on the
    // show's day, ending after it starts.
    const std::string script =
        "import sys, icalendar\n"
        "cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())\n"
        "events = [e for e in cal.walk('VEVENT')]\n"
        "keys = set()\n"
        "for e in events:\n"
        "    s, t = e.decoded('DTSTART'), e.decoded('DTEND')\n"
        "    assert s.date().isoformat() == '2026-06-13', s\n"
        "    assert t > s, (s, t)\n"
        "    keys.add(str(e['UID']))\n"
        "assert len(keys) == len(events)\n"
        "print(len(events), events[0]['SUMMARY'], events[0].decoded('DTSTART').strftime('%H:%M'))\n";
    const std::string out =
        bwtest::runCommand("/usr/bin/python3 -c \"$(cat <<'EOF'\n" + script + "EOF\n)\" " + ics + " 2>&1", &status);
    if (contains(out, "No module named 'icalendar'")) GTEST_SKIP() << "python3-icalendar is not installed";
    ASSERT_EQ(status, 0) << out;
    EXPECT_TRUE(contains(out, "Ring 1: Mrs Michael Johnson 09:00")) << out;

    for (const std::string& args : {"export schedule --data " + data() + " --out x.txt",
                                   "export schedule --data " + data(), "export schedule --data " + data() + " --bogus"}) {
        runCli(args, &status);
        EXPECT_EQ(status, 2) << args;
    }
}

TEST_F(JudgingCommand, JudgesBooksOfOneJudgeOrNone)
{
    int status = -1;
    const std::string out = dir.file("books.pdf");
    std::string said = runCli("print judges-books --judge 'susan baker' --data " + data() + " --out " + out, &status);
    ASSERT_EQ(status, 0) << said;
    const std::string text = bwtest::runCommand("pdftotext " + out + " -");
    EXPECT_TRUE(contains(text, "Mr Susan Baker"));
    EXPECT_FALSE(contains(text, "Mrs Michael Johnson"));

    said = runCli("print judges-books --judge Nobody --data " + data() + " --out " + out, &status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(contains(said, "no judge of the show is named Nobody")) << said;
    EXPECT_TRUE(contains(said, "Mr Susan Baker")) << said;
}

} // namespace
