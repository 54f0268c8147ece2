#pragma once

// The judges register (the club's lasting list of judges, table Judges) and the judge
// assignment of a show (table ShwJudges: who judges, with the text printed after each
// name in the catalogue). The rules here are the ones the two windows follow and the
// catalogue, the award cards and the judge labels read.

#include <string>
#include <string_view>
#include <vector>

namespace xbase {
class Table;
}

namespace bw {

class Tdmod;

// ---- the register ------------------------------------------------------------------

// The largest judge number over every record, marked ones included (a retired judge's
// number is never given again); 0 for an empty register.
int Highest_JudgeNum(const xbase::Table& judges);

// A judge number as the register shows and stores it: right-aligned in 5 characters,
// the form the JUDGENUM tag keys on.
std::string JudgeNum_Text(int n);

// A typed judge number read leniently ("+7 " -> 7) and written as JudgeNum_Text.
std::string Normalize_JudgeNum(std::string_view typed);

// The judge list: for every record not marked deleted, in the table's current order,
// name, phone, address, postal code and e-mail separated by tabs, after a first line of
// one blank. The table is left on its first record.
std::vector<std::string> Judge_ListLines(xbase::Table& judges);

// The title of the judge list's printout (print::printTitledList) and of its job.
constexpr const char* kJudgeListTitle = "Judge's Address List";

// ---- the assignment of a show -------------------------------------------------------

// The largest sort key read as a whole number over every record, marked ones included;
// keys that are not numbers count as 0.
int Highest_SortKey(const xbase::Table& shwJudges);

// A judge of the register as the assignment window offers it: "Last, First".
struct JudgeChoice {
    std::string text;
    int judgeNum = 0;
};

// Every judge of the register in its current hiding, sorted by text.
std::vector<JudgeChoice> Judge_Choices(xbase::Table& judges);

// Appends an assignment of judge judgeNum to the open show's ShwJudges: the full name
// from the register (Get_JudgeName, with its message when the number is gone) and the
// next sort key, highest + 1 written with three digits. The record is left being
// inserted so that the description and the juniors mark can be typed before Save;
// highest is raised even when the record is then cancelled.
void Add_JudgeAssignment(Tdmod& m, int judgeNum, int& highest);

// The judge lines of the catalogue for breed judges (juniors false) or junior handling
// judges (juniors true): the assignment read in stored order, every record included
// (a marked record stays until the table is packed). The first line starts "Judge: "
// when one judge is taken, "Judges: " when more are; each later line starts with a tab.
// Each line goes on with the full name and " - " + description when there is one.
std::vector<std::string> Judge_Lines(const xbase::Table& shwJudges, bool juniors);

} // namespace bw
