#pragma once

// The results of a show as the judges' books give them: per class the exhibits placed
// 1st, 2nd, 3rd, Reserve and VHC and the exhibits marked absent; per breed and section
// the breed-level awards the club gives in the section (Best of Breed, ...); per
// catalogue group the awards its footer lines name (Best in Sweepstakes).
// Exhibit numbers are kept as text without blanks ("123"), as the catalogue prints them.
// The checks here are the ones the results window applies as a steward types and the
// CSV import applies to every row.

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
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

// Whom an award is given among. A breed award (Best of Breed, ...) goes to an exhibit of
// one breed in one section, whatever catalogue groups the breed's classes are in; a
// catalogue group's own award (named in its footer lines: Best in Sweepstakes) goes to
// an exhibit of the group.
struct AwardScope {
    std::string section, breed;  // a breed award: trailing blanks removed
    std::string group;           // a group's own award: the group code; section and breed ""

    static AwardScope ofBreed(std::string section, std::string breed) { return {std::move(section), std::move(breed), ""}; }
    static AwardScope ofGroup(std::string group) { return {"", "", std::move(group)}; }
    bool isBreed() const { return !breed.empty(); }
    // "Labrador Retriever (Breed)" or "SWP": how a message names it.
    std::string text() const { return isBreed() ? breed + " (" + section + ")" : group; }
    auto operator<=>(const AwardScope&) const = default;
};

struct Award {
    AwardScope scope;
    std::string award;  // "Best of Breed"
    std::string arm;
    bool operator==(const Award&) const = default;
};

struct ShowResults {
    std::map<long, ClassResult> classes;  // only classes with something in them
    std::vector<Award> awards;            // in the order given
    bool operator==(const ShowResults&) const = default;

    const ClassResult* of(long classNum) const;
    // The exhibit given the award in scope; "" when none.
    std::string award(const AwardScope& scope, const std::string& award) const;
    void setAward(const AwardScope& scope, const std::string& award, const std::string& arm);
};

// What the checks know of the show: the exhibit numbers entered in each class, in
// catalogue order, and the catalogue group of each class; read from the catalogue as
// the last build left it.
class ShowEntries {
public:
    ShowEntries() = default;
    // The open show's catalogue table (built by Build_Catalog), show classes, entries
    // (each exhibit's breed) and catalogue groups (their footer lines).
    explicit ShowEntries(Tdmod& m);

    // For tests and builders: arm entered in class classNum of group (in section; the
    // group's section when ""), a dog of breed.
    void add(long classNum, const std::string& group, const std::string& arm, const std::string& breed = "",
             const std::string& section = "");
    bool hasClass(long classNum) const { return arms_.count(classNum) != 0 || groups_.count(classNum) != 0; }
    void addClass(long classNum, const std::string& group) { groups_[classNum] = group; }
    void setFooters(const std::string& group, std::vector<std::string> lines) { footers_[group] = std::move(lines); }
    const std::vector<std::string>& arms(long classNum) const;
    bool entered(long classNum, const std::string& arm) const;
    std::string group(long classNum) const;
    // The class's name as the show's classes give it (trailing blanks removed).
    std::string className(long classNum) const;
    // The day of the show the class is judged on ("1", "2", ...), as the show's classes say.
    std::string day(long classNum) const;
    // The section the group's classes are in (trailing blanks removed).
    std::string sectionOf(const std::string& group) const;
    // The section of a class (trailing blanks removed).
    std::string sectionOfClass(long classNum) const;
    // The breed of an exhibit (its entry's breed, trailing blanks removed); "" for a
    // junior handler's number or an exhibit not entered.
    std::string breedOf(const std::string& arm) const;
    // The breed a class is of: the breed of its exhibits that its name begins with
    // ("Labrador Retriever Open Dog"; the longest such), else the one breed all its
    // exhibits share (a one-breed club's "Open Dog"); "" for a class of several breeds
    // (sweepstakes, any variety) and the junior handling, brace and Not For Competition
    // classes. A class without exhibits: the breed of the show it is named after, else
    // the one breed of its group's classes, else "".
    std::string classBreed(long classNum) const;
    // The group's footer lines that are not empty, trailing blanks removed.
    const std::vector<std::string>& footers(const std::string& group) const;
    // Every class of the show, ascending.
    std::vector<long> classNumbers() const;
    // The classes of a group, ascending.
    std::vector<long> classesOf(const std::string& group) const;
    // The classes an award's exhibits are entered in: the classes of the breed in the
    // section, or those of the group.
    std::vector<long> classesOf(const AwardScope& scope) const;

private:
    std::string breedOfClass(long classNum) const;

    std::unordered_map<long, std::vector<std::string>> arms_;
    std::unordered_map<long, std::string> groups_, names_, days_, classSections_;
    std::unordered_map<std::string, std::string> sections_;  // group → section
    std::unordered_map<std::string, std::string> breeds_;    // exhibit → breed
    std::unordered_map<std::string, std::vector<std::string>> footers_;
    mutable std::unordered_map<long, std::string> classBreeds_;  // classBreed, worked out once
    mutable std::set<std::string> shownBreeds_;                   // the breeds of every exhibit
    std::vector<std::string> none_;
};

// Groups whose classes have no breed awards: junior handling, brace, Not For Competition.
bool groupWithoutBreedAwards(const std::string& group);

// The blanks of a footer line to write an award's winner on: each run of three or more
// "_", with the award it is for, the text before it (trimmed, a ":" at its end dropped,
// cut to an award's 30 characters): "Best Dog ______   Reserve Best Dog ______" has two.
struct FooterBlank {
    size_t start = 0, end = 0;  // the run of "_"
    std::string award;          // "" when no text stands before it
    std::string label;          // the text before it as written, not cut (what a list prints)
};
std::vector<FooterBlank> footerBlanks(const std::string& line);
// The awards the footer lines name, each once, in order.
std::vector<std::string> footerAwardNames(const std::vector<std::string>& footers);
// A group's own award as its footer line writes it: the whole name, where the results
// table keeps its first 30 characters ("Best Opposite Sex in Sweepstakes").
std::string footerLabel(const ShowEntries& entries, const std::string& group, const std::string& award);

// The awards due after a class: a breed's awards (those its section gives) after the
// last class of the breed in the section, a group's own awards (those its footer lines
// name that are not breed awards of its section) after the group's last class; classes
// without exhibits do not count.
struct AwardsDue {
    AwardScope scope;
    std::vector<std::string> names;
};

class AwardPlan {
public:
    using SectionAwards = std::function<std::vector<std::string>(const std::string& section, const std::string& group)>;
    // The club's settings (breedAwards below) for the open show.
    AwardPlan(const Tdmod& m, const ShowEntries& entries);
    // For tests: the breed awards of each section as given.
    AwardPlan(SectionAwards sectionAwards, const ShowEntries& entries);

    // What is due after each class, the classes in the order given (the judging order
    // when typing, the catalogue order when printing); classes with nothing due left out.
    std::map<long, std::vector<AwardsDue>> dueAfter(const std::vector<long>& order) const;
    // The breed awards of a section; the group's own awards.
    std::vector<std::string> breedAwards(const std::string& section, const std::string& group) const;
    std::vector<std::string> groupAwards(const std::string& group) const;
    // The award named name (any letter case) that scope gives, as the club spells it; ""
    // when it gives none such.
    std::string awardNamed(const AwardScope& scope, const std::string& name) const;

private:
    SectionAwards sectionAwards_;
    const ShowEntries& entries_;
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
// The same for an award: the exhibit is entered in a class of its scope (the breed's in
// the section, the group's) and not marked absent in every one of them it is entered in;
// Best of Breed is not also Best Opposite Sex.
std::string checkAward(const ShowEntries& entries, const ShowResults& results, const Award& award);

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
