#pragma once

// The rules of the show as data: which dog may enter which class. A rule names a kind of
// class (Puppy, Junior, Veteran, ...) and the classes of that kind by words of their
// names, so that one rule serves the classes of every breed and sex ("Labrador Retriever
// Puppy Dog", "Beagle Puppy Bitch"); "=" and an allkey names one class of the library.
//
// A club's rules live in the shared table userdata/classrul.dbf (one record per rule, in
// the order they are tried), beside the class library rather than in it: the library's
// layout stays what other dBase tools and older copies of the program read, and one rule
// covers hundreds of library classes. Without that table nothing is checked.
//
// Three rule sets ship with the program as CSV files with the table's field names as
// their header (UK-style, American-style, FCI-style); a club picks one, or a file of its
// own, and edits the table or the file.

#include <string>
#include <string_view>
#include <vector>

namespace bw {

class Tdmod;

// The day a dog's age is taken on.
enum class AgeOn {
    ShowDay,      // the first day of the show ("show")
    DayBefore,    // the day before the first day ("before")
    ClosingDate,  // the closing date of entries ("closing"); the show's first day when it has none
};

struct ClassRule {
    std::string kind;       // "Puppy": the name the sentences give the class
    std::string classes;    // "Puppy|Junior", or "=B010"
    int minMonths = 0;      // 0: no lower bound
    int maxMonths = 0;      // the age a dog must not have reached; 0: no upper bound
    AgeOn ageOn = AgeOn::ShowDay;
    std::string sex;        // "D", "B": the class is for that sex whatever the library says
    std::vector<std::string> notTitles;  // a dog holding any of these may not enter
    std::vector<std::string> titles;     // a dog must hold one of these (when any)
    bool bredByExhibitor = false;        // needs "bred": the dog's breeder is its owner
    std::string transfer;   // the kind an over-age dog is offered instead

    bool hasAge() const { return minMonths > 0 || maxMonths > 0; }
};

struct RuleSet {
    std::vector<ClassRule> rules;

    bool empty() const { return rules.empty(); }
    // The first rule whose classes match the class's name (whole words, any case) or
    // allkey; nullptr when none does.
    const ClassRule* ruleFor(std::string_view className, std::string_view allkey) const;
    const ClassRule* byKind(std::string_view kind) const;
};

// True when words occurs in text as whole words (both in capitals): "PUPPY" in "BEAGLE
// PUPPY DOG", not in "PUPPYISH".
bool containsWords(std::string_view upperText, std::string_view upperWords);

// A title as the rules compare it: capitals, without points, single blanks ("Sh. Ch" is
// "SH CH").
std::string normalTitle(std::string_view title);
// The titles of a dog's titles text, each normalised: "Ch & Ir Ch" gives CH and IR CH
// (separated by "&", ",", ";", "/", "+" or " and ").
std::vector<std::string> titlesOf(std::string_view titles);

// A rule set's CSV text (header line with the table's field names, any order; a missing
// column is empty). Lines that cannot be read are told in problems, each with its line
// number, and left out.
RuleSet parseRuleSet(std::string_view csv, std::vector<std::string>& problems);
std::string ruleSetCsv(const RuleSet& rules);

// The rule sets that ship with the program: "uk-style", "american-style", "fci-style".
struct ShippedRuleSet {
    const char* name;
    const char* csv;
};
const std::vector<ShippedRuleSet>& shippedRuleSets();
// The shipped set of this name (also without "-style"), or nothing.
const ShippedRuleSet* findShippedRuleSet(std::string_view name);

// The club's rules (empty when it has none).
RuleSet Read_ClassRules(Tdmod& m);
// Replaces the club's rules (the table made when missing).
void Write_ClassRules(Tdmod& m, const RuleSet& rules);
std::string ClassRules_Path(const Tdmod& m);

} // namespace bw
