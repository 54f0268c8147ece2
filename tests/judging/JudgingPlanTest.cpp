/*
 * Checks the plain judging-plan functions on a hand-built Plan with no tables behind it: time
 * parsing and printing, assign/clear/move keeping each ring's places numbered, planOrder, and the
 * schedule of start and end minutes that loads and warnings are both derived from. Every test
 * starts from a fresh smallPlan() and calls assign before anything that reads times, because an
 * unassigned class has no ring and so no slot. Warnings are checked as exact sentences, so
 * changing their wording means changing these expectations.
 */
#include <gtest/gtest.h>

#include "judging/JudgingPlan.h"

using namespace bw::judging;

namespace {

// Five classes of a one-day show and the NFC class, three judges.
Plan smallPlan()
{
    Plan p;
    // Pairs of class number and entry count; class 5 has no entries, so it takes no judging time
    // wherever it is placed.
    const std::pair<int, int> classes[] = {{1, 4}, {2, 10}, {3, 6}, {4, 3}, {5, 0}};
    for (const auto& [n, count] : classes) {
        PlanClass c;
        c.number = n;
        c.name = "Class" + std::to_string(n);
        c.catGroup = "BR";
        c.count = count;
        p.classes.push_back(c);
    }
    // The NFC group is the class that warnings never report as lacking a judge or ring.
    PlanClass nfc;
    nfc.number = 999;
    nfc.name = "Not For Competition";
    nfc.catGroup = "NFC";
    nfc.count = 2;
    p.classes.push_back(nfc);
    // Each judge carries the name keys its name is matched against in entries, in both first-last
    // and last-first order, so that "Smith, Ann" style names match too.
    p.judges = {{7, "Mrs Ann Smith", false, {"ANN SMITH", "SMITH ANN"}},
                {8, "Mr Bob Lee", false, {"BOB LEE", "LEE BOB"}},
                {9, "Dr Cy Young", false, {"CY YOUNG", "YOUNG CY"}}};
    // Times are minutes since midnight: 540 is 09:00, and each exhibit takes 2 minutes unless a
    // ring or judge setting says otherwise.
    p.times.showStart = 9 * 60;
    p.times.showMinutes = 2.0;
    // Day "1" is this date and later days follow it one by one, which dateOf is checked against
    // below.
    p.firstDate = "20260613";
    return p;
}

// Keeps planOrder's sequence but only the classes in one ring, across all days; find is
// dereferenced directly, so every number planOrder returns must be a class of the plan.
std::vector<int> ringOrder(const Plan& p, int ring)
{
    std::vector<int> numbers;
    for (int n : planOrder(p))
        if (p.find(n)->ring == ring) numbers.push_back(n);
    return numbers;
}

} // namespace

TEST(JudgingTimes, ReadsTheWaysATimeIsTyped)
{
    const struct {
        const char* text;
        int minutes;  // -1: no time
    } cases[] = {{"9:30", 570}, {"09:30", 570}, {" 9.30 ", 570}, {"0930", 570}, {"930", 570}, {"9", 540},
                 {"23:59", 1439}, {"24:00", -1}, {"9:60", -1}, {"9:3", -1}, {"", -1}, {"nine", -1}, {"9:30am", -1},
                 {"12345", -1}};
    for (const auto& c : cases) {
        const auto t = parseTime(c.text);
        EXPECT_EQ(t ? *t : -1, c.minutes) << c.text;
    }
    EXPECT_EQ(timeText(570), "09:30");
    // 1455 is 1440 + 15, so it falls 15 minutes into the next day; 2980 is two whole days plus 100
    // minutes, shown as 01:40 with the day offset.
    EXPECT_EQ(timeText(1455), "00:15 next day");
    EXPECT_EQ(timeText(2 * 1440 + 100), "01:40 on day +2");
    // Fractional minutes are rounded, so 569.6 prints as 09:30 rather than being cut to 09:29.
    EXPECT_EQ(timeText(569.6), "09:30");
}

TEST(JudgingPlan, AssignedRangeJoinsTheEndOfItsRingInCatalogueOrder)
{
    Plan p = smallPlan();
    // The arguments are the classes, the judge, the ring and the day, in that order.
    assign(p, {3}, 7, 1, "1");
    assign(p, {2, 1}, 8, 1, "1");   // chosen in any order, taken in catalogue order
    EXPECT_EQ(ringOrder(p, 1), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(p.find(1)->judge, 8);
    EXPECT_EQ(p.find(3)->judge, 7);

    // Moving a class to another ring closes the gap it left.
    assign(p, {1}, 0, 2, "");
    EXPECT_EQ(ringOrder(p, 1), (std::vector<int>{3, 2}));
    EXPECT_EQ(p.find(2)->order, 2);
    EXPECT_EQ(p.find(1)->order, 1);
    EXPECT_EQ(p.find(1)->judge, 8) << "judge 0 keeps the judge";

    // The same ring again keeps the place; a judge alone changes only the judge.
    assign(p, {3}, 9, 1, "1");
    EXPECT_EQ(ringOrder(p, 1), (std::vector<int>{3, 2}));
    EXPECT_EQ(p.find(3)->judge, 9);

    // Clearing takes away both the judge and the ring place, and the ring's later classes close up
    // behind it.
    clear(p, {3});
    EXPECT_EQ(p.find(3)->judge, 0);
    EXPECT_EQ(ringOrder(p, 1), (std::vector<int>{2}));
    EXPECT_EQ(p.find(2)->order, 1);
}

TEST(JudgingPlan, MoveReordersWithinTheRingOnly)
{
    Plan p = smallPlan();
    // Ring 1 holds 1, 2, 3; the direction -1 moves a class one place earlier.
    assign(p, {1, 2, 3}, 7, 1, "1");
    assign(p, {4}, 8, 2, "1");
    EXPECT_TRUE(move(p, 3, -1));
    EXPECT_EQ(ringOrder(p, 1), (std::vector<int>{1, 3, 2}));
    EXPECT_TRUE(move(p, 3, -1));
    EXPECT_FALSE(move(p, 3, -1)) << "already first";
    // move returns false when nothing changes: at the front already, alone in the ring, or with no
    // ring at all.
    EXPECT_FALSE(move(p, 4, 1)) << "alone in its ring";
    EXPECT_FALSE(move(p, 5, 1)) << "no ring";
    EXPECT_EQ(ringOrder(p, 1), (std::vector<int>{3, 1, 2}));
}

TEST(JudgingPlan, PlanOrderIsDayRingPlaceThenTheRestInCatalogueOrder)
{
    Plan p = smallPlan();
    // Two days so that day "2" is accepted; day sorts before ring, which is why class 4 (day 2,
    // ring 1) comes after class 3 (day 1, ring 2).
    p.days = 2;
    assign(p, {4}, 7, 1, "2");
    assign(p, {3}, 7, 2, "1");
    assign(p, {2}, 8, 1, "1");
    // Unplaced classes 1, 5 and 999 follow the placed ones in catalogue order.
    EXPECT_EQ(planOrder(p), (std::vector<int>{2, 3, 4, 1, 5, 999}));
    EXPECT_EQ(p.dateOf("2"), "20260614");
    // A plan with nothing in it is the catalogue.
    EXPECT_EQ(planOrder(smallPlan()), (std::vector<int>{1, 2, 3, 4, 5, 999}));
}

TEST(JudgingPlan, EstimatedStartsFollowCountsAndTheMinutesOfJudgeRingOrShow)
{
    Plan p = smallPlan();
    assign(p, {1, 2}, 7, 1, "1");   // 4 and 10 exhibits
    assign(p, {3}, 8, 1, "1");      // 6
    assign(p, {4}, 9, 2, "1");      // 3
    p.times.ringStart[{"1", 2}] = 10 * 60;
    p.times.ringMinutes[{"1", 1}] = 3.0;
    p.times.judgeMinutes[8] = 1.5;   // the judge's own wins over the ring's
    // Minutes per exhibit are chosen judge first, then ring, then show: class 1 is 4 × 3 = 12 (540
    // to 552), class 2 is 10 × 3 = 30 (to 582), class 3 takes judge 8's 1.5 for 6 × 1.5 = 9 (to
    // 591), and class 4 starts ring 2 at 600 and takes the show's 2 for 3 × 2 = 6 (to 606).
    const std::vector<Slot> slots = schedule(p);
    ASSERT_EQ(slots.size(), 4u);
    const struct {
        int cls;
        double start, end;
    } want[] = {{1, 540, 552}, {2, 552, 582}, {3, 582, 591}, {4, 600, 606}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(slots[i].classNumber, want[i].cls);
        EXPECT_DOUBLE_EQ(slots[i].start, want[i].start) << want[i].cls;
        EXPECT_DOUBLE_EQ(slots[i].end, want[i].end) << want[i].cls;
    }
    // Ring 1 sums 4 + 10 + 6 = 20 exhibits over three classes and ends with class 3 at 591.
    const std::vector<Load> rings = ringLoads(p);
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_EQ(rings[0].exhibits, 20);
    EXPECT_EQ(rings[0].classes, 3);
    EXPECT_DOUBLE_EQ(rings[0].end, 591);
    EXPECT_EQ(rings[1].exhibits, 3);
    const std::vector<Load> judges = judgeLoads(p);
    // Every judge of the plan gets a load, judge 9 included; judge 7 has classes 1 and 2, 14
    // exhibits, from 540 to 582.
    ASSERT_EQ(judges.size(), 3u);
    EXPECT_EQ(judges[0].judge, 7);
    EXPECT_EQ(judges[0].exhibits, 14);
    EXPECT_DOUBLE_EQ(judges[0].start, 540);
    EXPECT_DOUBLE_EQ(judges[0].end, 582);
}

TEST(JudgingWarnings, ClassesWithoutJudgeOrRingButNotTheNfcClass)
{
    Plan p = smallPlan();
    assign(p, {1, 2}, 7, 1, "1");
    // Judge 0 here leaves class 3 without a judge, because it had none to keep.
    assign(p, {3}, 0, 2, "1");       // a ring, no judge
    p.find(4)->judge = 8;            // a judge, no ring
    // The list follows class number, and the NFC class 999 is left out though it has neither judge
    // nor ring; the empty list passed in means no entries are checked.
    EXPECT_EQ(warnings(p, {}), (std::vector<std::string>{"Class 3 (Class3) has no judge.",
                                                          "Class 4 (Class4) has no ring.",
                                                          "Class 5 (Class5) has no judge and no ring."}));
}

TEST(JudgingWarnings, AJudgeInTwoRingsAtOverlappingTimes)
{
    Plan p = smallPlan();
    // Class 5 has no entries, so it takes no time ahead of class 4 in ring 3; its judge 9 judges
    // nowhere else and has no clash.
    assign(p, {5}, 9, 3, "1");
    assign(p, {1}, 7, 1, "1");  // ring 1: 09:00 to 09:08
    assign(p, {2}, 8, 1, "1");  // 09:08 to 09:28
    assign(p, {3}, 7, 2, "1");  // ring 2: 09:00 to 09:12, judge 7 still in ring 1
    assign(p, {4}, 8, 3, "1");  // ring 3 from 09:10: class 5 has no entries, so 09:10 to 09:16
    p.times.ringStart[{"1", 3}] = 9 * 60 + 10;
    const std::vector<std::string> w = warnings(p, {});
    ASSERT_EQ(w.size(), 2u) << (w.empty() ? "" : w.front());
    // Judge 7 is in ring 1 from 09:00 to 09:08 (class 1, 4 × 2) and in ring 2 from 09:00 to 09:12
    // (class 3, 6 × 2); judge 8 is in ring 1 from 09:08 to 09:28 (10 × 2) while ring 3 runs 09:10
    // to 09:16 (3 × 2).
    EXPECT_EQ(w[0], "Mrs Ann Smith is in ring 1 (09:00 to 09:08) and ring 2 (09:00 to 09:12) at the same time on day 1.");
    EXPECT_EQ(w[1], "Mr Bob Lee is in ring 1 (09:08 to 09:28) and ring 3 (09:10 to 09:16) at the same time on day 1.");

    // A ring starting when the judge is done in the other is fine; so is another day.
    p.times.ringStart[{"1", 2}] = 9 * 60 + 8;
    p.times.ringStart[{"1", 3}] = 9 * 60 + 28;
    EXPECT_TRUE(warnings(p, {}).empty());
    p.times.ringStart.clear();
    // Judge 0 keeps each class's judge while the day changes to 2, so the same pairs now sit on
    // different days.
    assign(p, {3}, 0, 2, "2");
    assign(p, {4}, 0, 3, "2");
    EXPECT_TRUE(warnings(p, {}).empty());
}

// A ring still judging after the day's end (a setting, 18:00 unless set), or past
// midnight, says which ring and by how much.
TEST(JudgingWarnings, ARingRunningPastTheEndOfTheDay)
{
    Plan p = smallPlan();
    assign(p, {1, 2, 3, 4, 5}, 7, 1, "1");  // 23 entries at 2 minutes: 09:00 to 09:46
    EXPECT_TRUE(warnings(p, {}).empty());
    // 23 × 2 = 46 minutes from 17:30 ends at 18:16, 16 minutes past the default day end.
    p.times.showStart = 17 * 60 + 30;
    EXPECT_EQ(warnings(p, {}), std::vector<std::string>{"Ring 1 on day 1 ends about 18:16, 0:16 after the day's end at 18:00."});
    // 23 × 60 = 1380 minutes from 17:30 ends at 16:30 the next day, which is also reported as
    // 16:30 past midnight.
    p.times.showMinutes = 60;  // 23 hours: 17:30 to 16:30 the next day
    EXPECT_EQ(warnings(p, {}), std::vector<std::string>{"Ring 1 on day 1 ends about 16:30 next day, 22:30 after the "
                                                        "day's end at 18:00 and 16:30 past midnight."});
    p.times.dayEnd = 23 * 60;
    // 23 × 0.25 = 5.75 minutes, ending at 17:35.75, well before the 23:00 day end.
    p.times.showMinutes = 0.25;  // 17:30 to 17:36, the day ending at 23:00
    EXPECT_TRUE(warnings(p, {}).empty());
}

TEST(JudgingWarnings, AJudgesOwnDogEnteredUnderThatJudge)
{
    Plan p = smallPlan();
    assign(p, {1, 2, 3, 4, 5}, 7, 1, "1");
    // Each entry names its owner, co-owner and breeder as free text, plus the classes it is
    // entered in.
    auto entry = [](const char* arm, const char* owner, const char* owner2, const char* breeder, std::vector<int> cls) {
        EntryPeople e;
        e.recNo = 1;
        e.arm = arm;
        e.dog = "Rex";
        e.owner = owner;
        e.owner2 = owner2;
        e.breeder = breeder;
        e.classes = std::move(cls);
        return e;
    };
    const struct {
        EntryPeople e;
        const char* warning;  // "" when none
    } cases[] = {
        {entry("12", "Ann Smith", "", "", {2}), "Class 2 (Class2): exhibit 12 (Rex) is owned by its judge, Mrs Ann Smith."},
        {entry("13", "ann  SMITH", "", "", {2}), "Class 2 (Class2): exhibit 13 (Rex) is owned by its judge, Mrs Ann Smith."},
        {entry("14", "Jo Bloggs", "Mrs Ann Smith", "", {3}),
         "Class 3 (Class3): exhibit 14 (Rex) is co-owned by its judge, Mrs Ann Smith."},
        {entry("15", "Jo Bloggs", "Tom Jones & Ann Smith", "", {3}),
         "Class 3 (Class3): exhibit 15 (Rex) is co-owned by its judge, Mrs Ann Smith."},
        {entry("16", "Jo Bloggs", "", "Smith, Ann", {1}), "Class 1 (Class1): exhibit 16 (Rex) is bred by its judge, Mrs Ann Smith."},
        {entry("17", "Jo Bloggs", "", "Mr & Mrs Ann Smith", {1}),
         "Class 1 (Class1): exhibit 17 (Rex) is bred by its judge, Mrs Ann Smith."},
        {entry("18", "Anne Smith", "Ann Smithson", "Annabel Smith", {1}), ""},
        {entry("19", "Jo Bloggs", "", "", {1}), ""},
        {entry("20", "Bob Lee", "", "", {1}), ""},   // another judge's name, not this class's
    };
    for (const auto& c : cases) {
        const std::vector<std::string> w = warnings(p, {c.e});
        if (*c.warning) {
            ASSERT_EQ(w.size(), 1u) << c.e.arm;
            EXPECT_EQ(w[0], c.warning);
        } else {
            EXPECT_TRUE(w.empty()) << c.e.arm << ": " << (w.empty() ? "" : w[0]);
        }
    }
    // Once per class, however the entry names it.
    EXPECT_EQ(warnings(p, {entry("21", "Ann Smith", "", "", {1, 2, 2})}).size(), 2u);
    // A class without a judge has no judge to own the dog.
    clear(p, {1});
    // Once class 1 is cleared the only warning left is that it lacks a judge and a ring; the
    // ownership check has no judge there to compare.
    EXPECT_EQ(warnings(p, {entry("22", "Ann Smith", "", "", {1})}).size(), 1u) << "only the class without judge";
}

TEST(JudgingWarnings, NameKeysLeaveOutSalutationsAndPunctuation)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Mrs. Ann  O'Hara", "ANN O HARA"}, {"Mr & Mrs J Smith", "J SMITH"}, {"Dr Prof Cy Young", "CY YOUNG"},
        {"Mrs", "MRS"}, {"  ", ""}, {"Ørsted-Kristiansen, Øystein", "ØRSTED KRISTIANSEN ØYSTEIN"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(nameKey(in), out) << in;
}
