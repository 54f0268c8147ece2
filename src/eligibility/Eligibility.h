#pragma once

// Whether a dog may enter a class of the show, by the club's class rules (ClassRules.h):
// its age in calendar months on the day the rule names, its sex against the class's, the
// titles that keep it out or that it needs, and whether it was bred by its owner. Wins
// are not checked: the exhibitor declares them on the entry form.
//
//   const ShowRules rules = ShowRules::forOpenShow(m);      // once per show
//   for (const Refusal& r : rules.check(dog, classes)) ...  // for every entry
//
// A refusal says why in one sentence ("Rex is 13 months on 13-06-2026; Puppy is for 6 to
// 12 months") and, for a dog too old for its class, the class of the show the rules
// would move it to.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Dates.h"
#include "eligibility/ClassRules.h"

namespace xbase {
class Table;
}

namespace bw {

class Tdmod;

// What the rules look at of an entry.
struct DogFacts {
    std::string name;     // the dog's name, as the sentences give it
    std::string sex;      // the sex word stored ("Dog", "Bitch"); its first letter counts
    std::string bdate;    // YYYYMMDD, "" when unknown
    std::string titles;   // "Ch & Ir Ch"
    std::string breeder;  // bred by its owner when this is "Exhibitor" or holds the owner's last name
    std::string ownerLast;
};

// Whole calendar months from born to on (both YYYYMMDD): a month is complete on the day
// of the month the dog was born on, or, when that month is shorter, on the first day of
// the next (a dog born on 31 August is one month old on 1 October, one born on 29
// February twelve months old on 1 March of a common year). Nothing when a date cannot
// be read; negative when on is before born.
std::optional<int> ageInMonths(std::string_view born, std::string_view on);

// The day before a date YYYYMMDD ("" when it cannot be read).
std::string dayBefore(std::string_view yyyymmdd);

// A class of the show as the rules see it.
struct RuledClass {
    int number = 0;
    std::string name;      // trailing blanks removed
    std::string allkey;
    std::string sexCode;   // "D", "B" or "" (the rule's, else the class library's)
    const ClassRule* rule = nullptr;
};

struct Refusal {
    int classNum = 0;
    std::string sentence;
    // The class an over-age dog may enter instead (0: none offered), and its name.
    int transferTo = 0;
    std::string transferName;
};

class ShowRules {
public:
    ShowRules() = default;
    // rules: the club's; classes: the show's (number, name, allkey, library sex code);
    // showDay and closing: YYYYMMDD (closing may be ""); format: how dates are written.
    ShowRules(RuleSet rules, const std::vector<RuledClass>& classes, std::string showDay, std::string closing,
              std::string sexFirst, std::string sexSecond, DateFormat format);
    // The rules, classes and dates of the open show (m.show): the club's rules, the
    // show's classes with the library's sex codes, its first day from the show dates
    // and the closing date of entries from its fee schedule. Reads the tables without
    // moving their cursors.
    static ShowRules forOpenShow(Tdmod& m);

    // False when the club has no rules: nothing is checked.
    bool active() const { return !rules_.empty(); }

    // Why the dog may not enter the class; nothing when it may (or the show has no such
    // class, or no rule covers it).
    std::optional<Refusal> checkClass(const DogFacts& dog, int classNum) const;
    // Every class of the list the dog may not enter, in the list's order.
    std::vector<Refusal> check(const DogFacts& dog, const std::vector<int>& classes) const;

    const RuledClass* find(int classNum) const;
    // The day the age is taken on for a rule.
    std::string referenceDay(AgeOn on) const;

private:
    std::optional<int> transferFor(const DogFacts& dog, const RuledClass& from) const;
    std::string refusalOf(const DogFacts& dog, const RuledClass& c) const;

    RuleSet rules_;
    std::map<int, RuledClass> classes_;
    std::string showDay_, closing_;
    std::string sexFirst_ = "Dog", sexSecond_ = "Bitch";
    DateFormat format_ = DateFormat::British;
};

// The facts of an entry of a show's entries table: record recNo read without moving the
// table, or (0) the current record as typed.
DogFacts entryFacts(const xbase::Table& entries, uint32_t recNo = 0);

// "13-06-2026" (British) or "06-13-2026" (American).
std::string ruleDate(std::string_view yyyymmdd, DateFormat format);

} // namespace bw
