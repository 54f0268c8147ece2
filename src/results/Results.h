#pragma once

// The results of a show as the judges' books give them: per class the exhibits placed
// 1st, 2nd, 3rd, Reserve and VHC and the exhibits marked absent; per breed (catalogue
// group) the breed-level awards the club gives in its section (Best of Breed, ...).
// Exhibit numbers are kept as text without blanks ("123"), as the catalogue prints them.
// The checks here are the ones the results window applies as a steward types and the
// CSV import applies to every row.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bw {
class Tdmod;
}

namespace bw::results {

inline constexpr int kPlaces = 5;
// "1st", "2nd", "3rd", "Reserve", "VHC": the placing of index 0..4.
const std::array<const char*, kPlaces>& placeNames();
// A placing as typed or written in a spreadsheet: its name in any letter case ("1st",
// "Reserve", "Res", "VHC") or its number 1..5; nothing for anything else.
std::optional<int> placeIndex(std::string_view text);
// An exhibit number as typed: blanks removed, leading zeros dropped ("0012" → "12"); ""
// when it is not a number of one to five digits.
std::string exhibitNumber(std::string_view text);

struct ClassResult {
    std::array<std::string, kPlaces> placed;  // "" where nobody is placed
    std::vector<std::string> absent;          // in the order marked
    bool empty() const;
    bool operator==(const ClassResult&) const = default;
};

struct BreedAward {
    std::string group;  // catalogue group code, trailing blanks removed
    std::string award;  // "Best of Breed"
    std::string arm;
    bool operator==(const BreedAward&) const = default;
};

struct ShowResults {
    std::map<long, ClassResult> classes;  // only classes with something in them
    std::vector<BreedAward> awards;       // in the order of the groups, then of the awards
    bool operator==(const ShowResults&) const = default;

    const ClassResult* of(long classNum) const;
    // The exhibit given award in group; "" when none.
    std::string award(const std::string& group, const std::string& award) const;
    void setAward(const std::string& group, const std::string& award, const std::string& arm);
};

// What the checks know of the show: the exhibit numbers entered in each class, in
// catalogue order, and the catalogue group of each class; read from the catalogue as
// the last build left it.
class ShowEntries {
public:
    ShowEntries() = default;
    // The open show's catalogue table (built by Build_Catalog) and show classes.
    explicit ShowEntries(Tdmod& m);

    void add(long classNum, const std::string& group, const std::string& arm);  // for tests and builders
    bool hasClass(long classNum) const { return arms_.count(classNum) != 0 || groups_.count(classNum) != 0; }
    void addClass(long classNum, const std::string& group) { groups_[classNum] = group; }
    const std::vector<std::string>& arms(long classNum) const;
    bool entered(long classNum, const std::string& arm) const;
    std::string group(long classNum) const;
    // The class's name as the show's classes give it (trailing blanks removed).
    std::string className(long classNum) const;
    // The day of the show the class is judged on ("1", "2", ...), as the show's classes say.
    std::string day(long classNum) const;
    // The section the group's classes are in (trailing blanks removed).
    std::string sectionOf(const std::string& group) const;
    // Every class of the show, ascending.
    std::vector<long> classNumbers() const;
    // The classes of a group, ascending.
    std::vector<long> classesOf(const std::string& group) const;

private:
    std::unordered_map<long, std::vector<std::string>> arms_;
    std::unordered_map<long, std::string> groups_, names_, days_;
    std::unordered_map<std::string, std::string> sections_;  // group → section
    std::vector<std::string> none_;
};

// The first thing wrong with placing arm (typed into box place of class classNum, the
// class's other boxes as current holds them), as a sentence; "" when it may stand. An
// empty arm clears the box and is always allowed here (a gap is checkClass's matter).
std::string checkPlacing(const ShowEntries& entries, long classNum, const ClassResult& current, int place,
                         const std::string& arm);
// The same for marking arm absent in the class.
std::string checkAbsent(const ShowEntries& entries, long classNum, const ClassResult& current, const std::string& arm);
// Everything wrong with a class's results as they stand, one sentence each: each
// placing and absentee as above, and a placing left empty above a filled one.
std::vector<std::string> checkClass(const ShowEntries& entries, long classNum, const ClassResult& result);
// The first placing left empty above a filled one; "" when there is none.
std::string checkGap(long classNum, const ClassResult& result);
// The same for a breed award: the exhibit is entered in a class of the group and not
// marked absent in every class of the group it is entered in.
std::string checkAward(const ShowEntries& entries, const ShowResults& results, const BreedAward& award);

// The breed-level awards the club gives in a section (gendefs.ini, section
// [Breed Awards], key = the section's name, value = the awards separated by "|"); the
// default for a section without a setting is Best of Breed, Best Opposite Sex and
// Best Puppy. Junior handling, Not For Competition and brace groups have none.
std::vector<std::string> breedAwards(const Tdmod& m, const std::string& section, const std::string& group);
// breedAwards of a group of the show, its section as the show's classes give it.
std::vector<std::string> breedAwards(const Tdmod& m, const ShowEntries& entries, const std::string& group);
inline constexpr const char* kBreedAwardsSection = "Breed Awards";
// The awards of a section without a setting of its own.
std::vector<std::string> defaultBreedAwards();
// The sections a club can set breed awards for: those of the sections table, in stored
// order, each once.
std::vector<std::string> awardSections(Tdmod& m);
// Keeps the breed awards of a section in the settings: awards in the order given (blanks
// around a name trimmed, empty lines dropped); none at all means the club gives none in
// the section. Returns what is wrong, and writes nothing then: a name longer than an
// award's field in the results table (30 characters, where two names would become one),
// a name holding "|" (the setting's separator), a name given twice. "" when kept.
std::string setBreedAwards(Tdmod& m, const std::string& section, const std::vector<std::string>& awards);
// Takes the section's setting away: the default awards again.
void resetBreedAwards(Tdmod& m, const std::string& section);

} // namespace bw::results
