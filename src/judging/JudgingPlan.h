#pragma once

// The judging plan of a show: which judge takes each class, in which ring, on which day
// and in what order, and the times that follow from the class counts. The plan lives in
// two per-show tables (the plan, one record per class, and the ring times); everything
// worked out from it (estimated starts, loads, warnings, the running order) is plain
// logic over a loaded `Plan`, so windows, printouts and the command line agree.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bw {
class Tdmod;
}

namespace bw::judging {

// Times of day are held as minutes after midnight. "9:30", "09:30", "9.30" and "0930"
// are read as 570; anything else, or an hour past 23 or minutes past 59, is no time.
std::optional<int> parseTime(std::string_view text);
// A time of day as a clock shows it, "09:30"; one past midnight with its day: "00:15
// next day", "01:40 on day +2".
std::string timeText(double minutes);
// "8:39" for an amount of minutes (hours past 24 go on counting).
std::string durationText(double minutes);

// A judge of the show's judge assignment, each judge once (the first record not marked
// deleted): what the plan offers and names.
struct PlanJudge {
    int number = 0;
    std::string name;                // full name as the assignment gives it
    bool juniors = false;            // listed only as a junior handling judge
    // The judge's name as an owner or breeder would be written: "FIRST LAST" and
    // "LAST FIRST" from the register, and the assignment's name without its salutation,
    // each as nameKey leaves it.
    std::vector<std::string> matchKeys;
};

struct PlanClass {
    int number = 0;
    std::string name;       // trailing blanks removed
    std::string catGroup;   // trailing blanks removed
    int count = 0;          // entries, as the last class count stored them
    std::string day = "1";  // "1" to "4"
    int ring = 0;           // 0: no ring yet
    int order = 0;          // place in its ring from 1; 0 when it has no ring
    int judge = 0;          // judge number; 0: no judge yet

    bool notForCompetition() const { return catGroup == "NFC"; }
};

// The start time of each ring and the minutes each exhibit takes: the show's, unless a
// ring (on a day) or a judge has its own. A judge's minutes win over the ring's, as they
// follow the judge from ring to ring.
struct PlanTimes {
    int showStart = 9 * 60 + 30;
    double showMinutes = 2.0;
    int dayEnd = 18 * 60;  // when judging should be over each day (gendefs.ini, kept by savePlan)
    std::map<std::pair<std::string, int>, int> ringStart;        // (day, ring)
    std::map<std::pair<std::string, int>, double> ringMinutes;   // (day, ring)
    std::map<int, double> judgeMinutes;                          // judge number

    int startOf(const std::string& day, int ring) const;
    double minutesFor(const std::string& day, int ring, int judge) const;
};

struct Plan {
    std::vector<PlanClass> classes;   // the show's classes in catalogue order
    std::vector<PlanJudge> judges;    // the show's judges in the assignment's order
    PlanTimes times;
    int days = 1;                     // days of the show (show dates), 1 to 4
    std::string firstDate;            // YYYYMMDD of day 1; "" when unknown

    PlanClass* find(int classNumber);
    const PlanClass* find(int classNumber) const;
    const PlanJudge* judge(int number) const;
    // The judge's name for printing: the assignment's, else "Judge " + number; "" for 0.
    std::string judgeName(int number) const;
    // YYYYMMDD of a day of the show; "" when the first date is unknown.
    std::string dateOf(const std::string& day) const;
};

// ---- working out ---------------------------------------------------------------------

// The classes in running order: by day, ring and place in the ring (class number when
// two share a place); the classes without a ring follow in catalogue order.
std::vector<int> planOrder(const Plan& plan);

// A class's place in the day's timetable.
struct Slot {
    int classNumber = 0;
    std::string day;
    int ring = 0;
    int judge = 0;
    int count = 0;
    double start = 0;  // minutes after midnight
    double end = 0;
};

// Every class with a ring, in running order, with its estimated start and end: a ring
// starts at its start time and each class follows the one before it, taking its entries
// times the minutes per exhibit of its judge (or ring, or show).
std::vector<Slot> schedule(const Plan& plan);

// What a ring (on a day) or a judge (on a day) has to do.
struct Load {
    std::string day;
    int ring = 0;     // ring loads: the ring; judge loads: 0
    int judge = 0;    // judge loads: the judge; ring loads: 0
    int classes = 0;
    int exhibits = 0;
    double start = 0;
    double end = 0;
    std::vector<int> rings;   // judge loads: the rings the judge is in, ascending
};
std::vector<Load> ringLoads(const Plan& plan);    // by day and ring
std::vector<Load> judgeLoads(const Plan& plan);   // by day, then in the assignment's order

// ---- changing ------------------------------------------------------------------------

// Gives each of the classes (any order) the judge, the ring and the day; a class that
// changes ring or day goes to the end of its new ring, the classes in catalogue order.
// judge 0 or ring 0 leaves that part of each class as it was; clearing is clear().
void assign(Plan& plan, const std::vector<int>& classNumbers, int judge, int ring, const std::string& day);
// Takes judge and ring from the classes.
void clear(Plan& plan, const std::vector<int>& classNumbers);
// Moves a class one place earlier (-1) or later (+1) in its ring; false when it cannot.
bool move(Plan& plan, int classNumber, int step);

// ---- warnings ------------------------------------------------------------------------

// An entry as the check of judges' own dogs reads it.
struct EntryPeople {
    uint32_t recNo = 0;
    std::string arm, dog;
    std::string owner;    // first + " " + last
    std::string owner2;
    std::string breeder;
    std::vector<int> classes;
    int juniorClass = 0;  // the junior handling class of its handler; 0 when none
};

// The entries of each class as the catalogue counts them: each class an entry names,
// and the junior handling class of an entry with a handler.
std::map<int, int> classCounts(const std::vector<EntryPeople>& entries);

// A name as owners, breeders and judges are compared: capitals, with the salutation at
// its start left out and every character that is not a letter or a digit a blank, blanks
// single. "Mrs. Ann  O'Hara" -> "ANN O HARA".
std::string nameKey(std::string_view name);

// What is wrong with the plan, one sentence each, in this order: every class (not the
// Not For Competition class) without a judge or a ring; every judge in two rings at
// overlapping times on a day; every ring that runs past the day's end or past midnight,
// by how much; every entry in a class whose judge owns, co-owns or bred it (the judge's
// name equals the owner, a name of the second owners or of the breeders).
std::vector<std::string> warnings(const Plan& plan, const std::vector<EntryPeople>& entries);

// ---- the tables of the open show ---------------------------------------------------------

// True when the open show has a judging plan file.
bool hasPlan(Tdmod& m);
// The plan of the open show: its classes with the counts as stored (run the class counts
// first for current ones), its judges, the plan and ring times as stored (a class the
// plan does not name yet has no judge or ring, on the day of its class record).
Plan loadPlan(Tdmod& m);
// Writes the classes' day, ring, order and judge and the times into the plan tables of
// the open show (made when missing), record by record, each posted as it is written.
void savePlan(Tdmod& m, const Plan& plan);
// The entries of the open show not marked deleted, for warnings().
std::vector<EntryPeople> readEntries(Tdmod& m);
// loadPlan, readEntries and warnings together; nothing when the show has no plan.
std::vector<std::string> planWarnings(Tdmod& m);
// The class numbers of the open show in plan order (catalogue order when it has no plan).
std::vector<int> planOrder(Tdmod& m);

} // namespace bw::judging
