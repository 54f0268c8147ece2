/*
 * Tests the judge helpers on a show opened by the fixture: judge numbers and their five-wide text,
 * the register list, the pick list, sort keys of judge assignments and catalogue lines. Records
 * marked deleted are mixed in to show which helpers count them and which skip them.
 */
#include <gtest/gtest.h>

#include "support/OpenShowTest.h"
#include "judges/Judges.h"

namespace {

using Strings = std::vector<std::string>;

class JudgesTest : public bwtest::OpenShowTest {
protected:
    void SetUp() override
    {
        OpenShowTest::SetUp();
        m.Open_Judges();
        m.Open_ShwJudges("KCC", "00012");
    }

    // Appends a judge with salutation Mrs and posts it. When asked, it then marks the judge
    // deleted by writing "*" into field 0 of that record. Returns the record number.
    uint32_t addJudge(int num, const std::string& first, const std::string& last, bool deleted = false)
    {
        xbase::Table& t = m.Judges;
        t.append();
        t.setFieldInt("judge_num", num);
        t.setField("salutation", "Mrs");
        t.setField("first", first);
        t.setField("last", last);
        t.post();
        if (deleted) t.poke("*", 0, t.recNo());
        return t.recNo();
    }

    // Writes an assignment straight into ShwJudges with a sort key given by hand, not through
    // Add_JudgeAssignment.
    void assign(const std::string& name, const std::string& desc, bool juniors, const std::string& key,
                bool deleted = false)
    {
        xbase::Table& t = m.ShwJudges;
        t.append();
        t.setField("fullname", name);
        t.setField("cat_desc", desc);
        t.setFieldBool("juniors", juniors);
        t.setField("srtkey", key);
        t.post();
        if (deleted) t.poke("*", 0, t.recNo());
    }
};

TEST_F(JudgesTest, NextJudgeNumberCountsMarkedJudges)
{
    // An empty register gives highest 0, so the first number proposed is 1, right-aligned in five
    // characters.
    EXPECT_EQ(bw::JudgeNum_Text(bw::Highest_JudgeNum(m.Judges) + 1), "    1");
    for (int j = 1; j <= 7; ++j) addJudge(j, "A", "B" + std::to_string(j), j == 7);
    EXPECT_EQ(bw::Highest_JudgeNum(m.Judges), 7);  // judge 7 is marked deleted: Add proposes 8
}

TEST_F(JudgesTest, TypedJudgeNumbersAreStoredPlainAndRightAligned)
{
    const std::pair<const char*, const char*> cases[] = {
        {"+12", "   12"}, {"12   ", "   12"}, {"  3", "    3"}, {"", "    0"}, {"1,234", " 1234"}, {"40000", "32767"}};
    for (auto [typed, stored] : cases) EXPECT_EQ(bw::Normalize_JudgeNum(typed), stored) << typed;
}

TEST_F(JudgesTest, ListSkipsMarkedJudgesAndAlwaysSeparatesTheFirstTwoAddressLines)
{
    addJudge(1, "Ann", "Smith");
    m.Judges.go(1);
    m.Judges.setField("address1", "1 High St");
    m.Judges.setField("address3", "Leeds");
    m.Judges.setField("phone", "0113");
    m.Judges.setField("zip", "LS1");
    m.Judges.setField("email", "a@b.uk");
    m.Judges.post();
    addJudge(2, "Bob", "Gone", true);
    m.Judges.setOrder("NAME");
    EXPECT_EQ(bw::Judge_ListLines(m.Judges),
              (Strings{" ", "Ann Smith  \t0113\t1 High St, , Leeds\t  LS1\ta@b.uk"}));
}

TEST_F(JudgesTest, SortKeysFollowTheHighestEvenWhenMarkedOrNotNumbers)
{
    addJudge(4, "Ann", "Smith");
    int highest = bw::Highest_SortKey(m.ShwJudges);
    EXPECT_EQ(highest, 0);
    // highest is passed by reference and raised by each add, so 0 becomes 1 and the key is "001".
    bw::Add_JudgeAssignment(m, 4, highest);
    m.ShwJudges.post();
    EXPECT_EQ(m.ShwJudges.text("srtkey"), "001");
    EXPECT_EQ(m.ShwJudges.text("fullname"), "Mrs Ann Smith");
    m.ShwJudges.deleteRecord();
    // The same judge again (juniors): the marked 001 still counts; a cancelled add uses a key up.
    bw::Add_JudgeAssignment(m, 4, highest);
    m.ShwJudges.post();
    EXPECT_EQ(m.ShwJudges.text("srtkey"), "002");
    EXPECT_EQ(m.ShwJudges.fieldInt("judge_num"), 4);
    bw::Add_JudgeAssignment(m, 4, highest);
    m.ShwJudges.cancel();
    // The cancelled add still raised highest from 2 to 3.
    EXPECT_EQ(highest, 3);
    assign("X", "", false, "ab");
    // Rescanning the table gives 2: the key "ab" does not count, and key 3 was never stored.
    EXPECT_EQ(bw::Highest_SortKey(m.ShwJudges), 2);
}

TEST_F(JudgesTest, UnknownJudgeNumberStillGivesAnAssignment)
{
    int highest = 0;
    bw::Add_JudgeAssignment(m, 99, highest);
    m.ShwJudges.post();
    // An unknown number still gets an assignment named after the number, and the user gets one
    // message.
    EXPECT_EQ(m.ShwJudges.text("fullname"), "Unknown Judge 99");
    EXPECT_EQ(prompter.messages().size(), 1u);
}

TEST_F(JudgesTest, ChoicesAreSortedByLastNameAndCarryTheNumber)
{
    addJudge(1, "Zoe", "Young");
    addJudge(2, "Al", "Brown");
    const auto choices = bw::Judge_Choices(m.Judges);
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].text, "Brown, Al");
    EXPECT_EQ(choices[0].judgeNum, 2);
}

TEST_F(JudgesTest, CatalogueLinesInStoredOrderWithMarkedRecords)
{
    EXPECT_TRUE(bw::Judge_Lines(m.ShwJudges, false).empty());
    assign("Mrs Ann Smith", "Dogs", false, "002");
    assign("Mr Bo Lee", "", true, "003");
    assign("Dr Cy Ray", "Bitches", false, "001", true);
    // Lines follow record order, not srtkey order, and include the marked Dr Cy Ray. With two
    // judges the first line says "Judges:", later lines start with a tab, and an empty description
    // drops " - ".
    EXPECT_EQ(bw::Judge_Lines(m.ShwJudges, false), (Strings{"Judges: Mrs Ann Smith - Dogs", "\tDr Cy Ray - Bitches"}));
    EXPECT_EQ(bw::Judge_Lines(m.ShwJudges, true), (Strings{"Judge: Mr Bo Lee"}));
}

} // namespace
