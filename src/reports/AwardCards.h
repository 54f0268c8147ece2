#pragma once

// Award cards: one prize card per ticked class for one placement, two cards to an A4
// sheet. The cards of one print are written to the working table vAwards
// (pgmdata/vawards.dbf, emptied at every print) and printed from it through a band
// report whose detail band is one card.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "print/BandReport.h"
#include "xbase/Field.h"

namespace xbase {
class Table;
}

namespace bw {

class Tdmod;

// The placement tabs in order; a class is listed under tab p when it has more than p
// entries (First: at least 1, ... Very Highly Commended: at least 5).
inline constexpr std::array<const char*, 5> kPlacements = {"First", "Second ", "Third", "Reserve",
                                                           "Very Highly Commended"};

// A class offered on a placement tab.
struct AwardClass {
    std::string name;    // classname, trailing blanks removed
    std::string allkey;
    int count = 0;
    int number = 0;      // class number
};

// The classes of the open show listed under tab p: the show class file in class-number
// order, NFC classes never, and in normal mode only the classes with more than p entries
// (counts as the last Get_Class_Counts left them); in show-all mode every other class.
std::vector<AwardClass> Award_Classes(Tdmod& m, int placement, bool showAll);

// The full names of the breed judges of the open show's judge assignment (records whose
// juniors mark is false), every record counted, marked ones too, in stored order. Two or
// more is the several-judges state, in which a judge must be chosen for the cards.
std::vector<std::string> Breed_Judges(Tdmod& m);
// The same names once each, in order of first appearance: what the judge list offers.
std::vector<std::string> Distinct(const std::vector<std::string>& names);

inline constexpr const char* kNoClassesSelected = "No Classes have been selected";
inline constexpr const char* kSeveralJudges = "Not Done Yet for More than ONE Judge";

// The award card table: its fields and where it lives.
xbase::FieldList AwardFields();
std::string Awards_Path(Tdmod& m);

// What one print puts on its cards.
struct AwardPrint {
    int placement = 0;                 // tab index
    std::vector<AwardClass> classes;   // ticked classes in list order
    bool championship = false;         // "CHAMPIONSHIP SHOW" instead of "OPEN SHOW"
    // The judge of each class that has one, by class number (the show's judging plan,
    // Tdmod::Get_ClassJudges): a card names the judge of its class.
    std::map<int, std::string> classJudges;
    // The judge of the cards of classes without a judge of their own: the single breed
    // judge, or the one chosen when the show has several; empty with several judges and
    // none chosen.
    std::string judge;
    bool severalJudges = false;
};

// The classes of the open show by number (NFC classes never, whatever their entries),
// in class-number order, for a print that names its classes (`--classes N,M`). Numbers
// the show does not have go to missing.
std::vector<AwardClass> Award_ClassesNumbered(Tdmod& m, const std::vector<int>& numbers, std::vector<int>& missing);

// "FIRST", "SECOND", ... "VERY HIGHLY COMMENDED".
std::string Placement_Caps(int placement);

// Opens vAwards (exclusive), empties it and writes one card per ticked class, naming the
// judge of its class, else the judge of the print. With several breed judges and none
// chosen, a class without a judge of its own gets no card and the message is shown once.
// Returns the number of cards written; the table stays open on its first card.
int Fill_Awards(Tdmod& m, xbase::Table& awards, const AwardPrint& print);

// The card layout over vAwards: club name (in capitals), show type and show date fixed
// for the print, placement, judge and class read from the current card.
// Two cards to a sheet of the paper given; on a sheet shorter than A4 the cards are as
// high as half of it leaves room for.
print::BandReportDef AwardCardReport(const xbase::Table& awards, const std::string& clubNameCaps,
                                     const std::string& showType, const std::string& showDate,
                                     print::PaperSize paper = print::PaperSize::a4());

} // namespace bw
