/*
 * Decides whether a dog may enter each class of a show under the club's class rules, and words
 * each refusal as one sentence. ShowRules::forOpenShow gathers the rules, the show's classes with
 * their sex codes, the show day and the closing date from the show's tables. The constructor ties
 * each class to its rule and keys the classes by number. check and checkClass run refusalOf on
 * each class; for a dog too old for its class, transferFor follows the rule's chain of transfer
 * kinds to a class of the same breed and sex the dog may enter. The date helpers work on YYYYMMDD
 * strings and give nothing or "" for a date they cannot read.
 */
#include "eligibility/Eligibility.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <set>

#include "data/Settings.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "xbase/Table.h"

namespace bw {

namespace {

struct Ymd {
    int y = 0, m = 0, d = 0;
};

// Accepts exactly eight digits that form a real calendar day, checked by year_month_day::ok().
// "20240229" passes; "20230229" and "2024031" give nothing.
std::optional<Ymd> readDate(std::string_view s)
{
    if (s.size() != 8 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const Ymd date{std::stoi(std::string(s.substr(0, 4))), std::stoi(std::string(s.substr(4, 2))),
                   std::stoi(std::string(s.substr(6, 2)))};
    const std::chrono::year_month_day ymd{std::chrono::year(date.y), std::chrono::month(unsigned(date.m)),
                                          std::chrono::day(unsigned(date.d))};
    if (!ymd.ok()) return std::nullopt;
    return date;
}

// Pads to two digits for dates: 5 gives "05" and 12 gives "12".
std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string monthsText(int months) { return std::to_string(months) + (months == 1 ? " month" : " months"); }

// "13 months", "2 years", "7 years 11 months".
std::string ageText(int months)
{
    // Under two years the age stays in months; from 24 months whole years lead. 95 gives "7 years
    // 11 months" and 24 gives "2 years".
    if (months < 24) return monthsText(months);
    const int years = months / 12, rest = months % 12;
    return std::to_string(years) + " years" + (rest ? " " + monthsText(rest) : std::string());
}

// "6 to 12 months", "7 years and over", "15 months and over", "under 9 months".
std::string rangeText(const ClassRule& r)
{
    // With both bounds the text is "min to max months". With only a minimum, years are used when
    // the minimum is a whole number of years from 24 up, so 84 reads "7 years and over" and 18
    // reads "18 months and over". With only a maximum the text starts "under".
    if (r.minMonths > 0 && r.maxMonths > 0) return std::to_string(r.minMonths) + " to " + monthsText(r.maxMonths);
    if (r.minMonths > 0)
        return (r.minMonths >= 24 && r.minMonths % 12 == 0 ? std::to_string(r.minMonths / 12) + " years"
                                                            : monthsText(r.minMonths)) +
               " and over";
    return "under " + monthsText(r.maxMonths);
}

std::string listText(const std::vector<std::string>& items)
{
    std::string s;
    // Joins with commas and puts "or" before the last item: {"Ch", "Ir Ch", "Am Ch"} gives "Ch, Ir
    // Ch or Am Ch". A single item stands alone and an empty list gives "".
    for (size_t i = 0; i < items.size(); ++i) s += (i == 0 ? "" : i + 1 == items.size() ? " or " : ", ") + items[i];
    return s;
}

bool bredByOwner(const DogFacts& dog)
{
    // Compared in trimmed capitals, so "the owner " counts as well as "Exhibitor". Otherwise the
    // owner's last name must be found among the breeder's words.
    const std::string breeder = upperAscii(trim(dog.breeder));
    if (breeder == "EXHIBITOR" || breeder == "OWNER" || breeder == "THE EXHIBITOR" || breeder == "THE OWNER") return true;
    return containsWords(breeder, upperAscii(trim(dog.ownerLast)));
}

// The class's name without the words that made it a class of its rule's kind: what two
// classes of one breed and sex have in common ("Beagle  Dog" for "Beagle Puppy Dog").
std::string restOf(const RuledClass& c)
{
    std::string name = upperAscii(c.name);
    // With no rule, an empty alternatives list, or one starting with '=', the whole capitalised
    // name is what two classes of one breed and sex must share.
    if (!c.rule || c.rule->classes.empty() || c.rule->classes.front() == '=') return name;
    std::string_view alternatives = c.rule->classes;
    size_t start = 0;
    // Alternatives are separated by '|' and tried in order; the first one found as words in the
    // name is cut out once. For example, "Puppy|Minor Puppy" turns "BEAGLE PUPPY DOG" into "BEAGLE
    // DOG". The loop ends when start passes the end after the last alternative.
    while (start <= alternatives.size()) {
        const size_t end = std::min(alternatives.find('|', start), alternatives.size());
        const std::string words = upperAscii(trim(alternatives.substr(start, end - start)));
        start = end + 1;
        if (words.empty() || !containsWords(name, words)) continue;
        name.erase(name.find(words), words.size());  // wordIn found it, so find does
        return name;
    }
    return name;
}

} // namespace

std::optional<int> ageInMonths(std::string_view born, std::string_view on)
{
    const auto b = readDate(born), o = readDate(on);
    if (!b || !o) return std::nullopt;
    // Counts the months between the two year-month pairs, then takes one off when the day of the
    // month has not yet been reached. Born 20240315: on 20250314 the age is 12 - 1 = 11, and on
    // 20250315 it is 12.
    int months = (o->y - b->y) * 12 + (o->m - b->m);
    if (o->d < b->d) --months;
    return months;
}

std::string dayBefore(std::string_view yyyymmdd)
{
    const auto d = readDate(yyyymmdd);
    // An unreadable date, including "", gives "", so referenceDay yields no day rather than a
    // wrong one.
    if (!d) return "";
    using namespace std::chrono;
    // Arithmetic on sys_days crosses month and year ends: 20250301 gives 20250228 and 20250101
    // gives 20241231.
    const year_month_day before{sys_days{year_month_day{year(d->y), month(unsigned(d->m)), day(unsigned(d->d))}} - days{1}};
    return std::to_string(int(before.year())) + two(int(unsigned(before.month()))) + two(int(unsigned(before.day())));
}

DogFacts entryFacts(const xbase::Table& t, uint32_t recNo)
{
    using E = tables::Entries;
    // recNo 0 reads the record buffer as edited, through fieldText; any other number peeks at that
    // stored record without moving the table.
    auto text = [&](const xbase::FieldRef& f) { return recNo == 0 ? t.fieldText(f) : t.peek(t.fieldNumber(f), recNo); };
    DogFacts dog;
    // The name loses trailing blanks only; every other fact is trimmed at both ends.
    dog.name = trimRight(text(E::dog));
    dog.sex = trim(text(E::sex));
    dog.bdate = trim(text(E::bdate));
    dog.titles = trim(text(E::titles));
    dog.breeder = trim(text(E::breeder));
    dog.ownerLast = trim(text(E::last));
    return dog;
}

std::string ruleDate(std::string_view yyyymmdd, DateFormat format)
{
    const auto d = readDate(yyyymmdd);
    // An unreadable date is shown as given, so a sentence never drops it.
    if (!d) return std::string(yyyymmdd);
    return format == DateFormat::British ? two(d->d) + "-" + two(d->m) + "-" + std::to_string(d->y)
                                         : two(d->m) + "-" + two(d->d) + "-" + std::to_string(d->y);
}

ShowRules::ShowRules(RuleSet rules, const std::vector<RuledClass>& classes, std::string showDay, std::string closing,
                     std::string sexFirst, std::string sexSecond, DateFormat format)
    : rules_(std::move(rules)), showDay_(std::move(showDay)), closing_(std::move(closing)),
      sexFirst_(std::move(sexFirst)), sexSecond_(std::move(sexSecond)), format_(format)
{
    // Each class is taken by value so the copy can be given its rule and sex code; the rule is
    // looked up by the class's name and allkey.
    for (RuledClass c : classes) {
        c.rule = rules_.ruleFor(c.name, c.allkey);
        // A sex named by the rule wins over the class library's code. Either way the code is
        // trimmed and capitalised so refusalOf can compare it with the first letter of the dog's
        // sex.
        if (c.rule && !c.rule->sex.empty()) c.sexCode = c.rule->sex;
        c.sexCode = upperAscii(trim(c.sexCode));
        // Keyed by number: a later class with a number already seen replaces the earlier one.
        classes_[c.number] = std::move(c);
    }
}

ShowRules ShowRules::forOpenShow(Tdmod& m)
{
    RuleSet rules = Read_ClassRules(m);
    // No rules gives a default ShowRules, whose active() is false, and no table is read.
    if (rules.empty()) return {};
    const std::string nnnnn = Zero_Pad(m.show.showNum, 5);

    std::map<std::string, std::string> librarySex;  // allkey -> sex code
    m.Open_AllClasses();
    {
        using AC = tables::AllClasses;
        const xbase::Table& t = m.AllClasses;
        const int key = t.fieldNumber(AC::allkey), sex = t.fieldNumber(AC::sex);
        // Records marked deleted ("*" in field 0) are skipped here and in every table read below.
        // For an allkey seen twice, emplace keeps the first sex code.
        for (uint32_t r = 1; r <= t.recordCount(); ++r)
            if (t.peek(0, r) != "*") librarySex.emplace(upperAscii(trim(t.peek(key, r))), upperAscii(trim(t.peek(sex, r))));
    }
    std::vector<RuledClass> classes;
    m.Open_ShowClasses(m.show.clubId, nnnnn);
    {
        using SC = tables::ShowClasses;
        const xbase::Table& t = m.ShowClasses;
        const int num = t.fieldNumber(SC::classnum), name = t.fieldNumber(SC::classname),
                  key = t.fieldNumber(SC::allkey), group = t.fieldNumber(SC::catgroup);
        for (uint32_t r = 1; r <= t.recordCount(); ++r) {
            if (t.peek(0, r) == "*") continue;
            // Junior handling and Not For Competition take no dog by the breed rules.
            const std::string g = upperAscii(trim(t.peek(group, r)));
            if (g == "BJR" || g == "NFC") continue;
            RuledClass c;
            c.number = Lenient_Int(trim(t.peek(num, r)));
            c.name = trimRight(t.peek(name, r));
            c.allkey = upperAscii(trim(t.peek(key, r)));
            if (const auto at = librarySex.find(c.allkey); at != librarySex.end()) c.sexCode = at->second;
            classes.push_back(std::move(c));
        }
    }
    std::string showDay;
    m.Open_ShowDates();
    {
        using SD = tables::ShowDates;
        const xbase::Table& t = m.ShowDates;
        const int club = t.fieldNumber(SD::clubid), num = t.fieldNumber(SD::show_num), date = t.fieldNumber(SD::show_date);
        // The first live record for this club (letter case ignored) and show number that has a
        // non-empty date gives the show day; the loop stops there.
        for (uint32_t r = 1; r <= t.recordCount() && showDay.empty(); ++r)
            if (t.peek(0, r) != "*" && equalsNoCase(trim(t.peek(club, r)), m.show.clubId) &&
                Lenient_Int(trim(t.peek(num, r))) == m.show.showNum)
                showDay = trim(t.peek(date, r));
    }
    std::string closing;
    std::error_code ec;
    // The fee schedule is optional. Without its file the closing date stays "" and referenceDay
    // falls back to the show day.
    if (std::filesystem::exists(m.PerShow_Path(layouts::FeeSchedule(), m.show.clubId, nnnnn), ec)) {
        xbase::Table t(layouts::FeeSchedule().fields);
        m.Open_PerShowTable(t, layouts::FeeSchedule(), m.show.clubId, nnnnn);
        for (uint32_t r = 1; r <= t.recordCount() && closing.empty(); ++r)
            if (t.peek(0, r) != "*") closing = trim(t.peek(t.fieldNumber(tables::FeeSchedule::closing), r));
    }
    const SexWords sex = sexWords(m.prefs.sexFormat);
    return ShowRules(std::move(rules), classes, showDay, closing, sex.first, sex.second, m.prefs.dateFormat);
}

const RuledClass* ShowRules::find(int classNum) const
{
    const auto at = classes_.find(classNum);
    return at == classes_.end() ? nullptr : &at->second;
}

std::string ShowRules::referenceDay(AgeOn on) const
{
    // DayBefore gives "" when the show day cannot be read. ClosingDate uses the show day when no
    // closing date was found. Every other value means the show day itself.
    switch (on) {
    case AgeOn::DayBefore: return dayBefore(showDay_);
    case AgeOn::ClosingDate: return closing_.empty() ? showDay_ : closing_;
    default: return showDay_;
    }
}

// The first rule of the class the dog breaks, as a sentence; "" when it breaks none.
std::string ShowRules::refusalOf(const DogFacts& dog, const RuledClass& c) const
{
    // Precondition: c.rule is set, and checkClass and transferFor only call this for such classes.
    // The checks run in the order sex, age, titles, bred-by, and the first failure gives the
    // sentence.
    const ClassRule& r = *c.rule;
    const std::string name = trimRight(dog.name).empty() ? std::string("The dog") : trimRight(dog.name);
    if (!c.sexCode.empty()) {
        // Only the first letter of the dog's sex counts, so "dog" and "Dog" both compare as "D".
        const std::string dogSex = upperAscii(trim(dog.sex)).substr(0, 1);
        if (dogSex != c.sexCode) {
            // The class's sex is named by whichever club word starts with its code; if neither
            // does, the second word is used.
            const std::string word = upperAscii(sexFirst_).substr(0, 1) == c.sexCode ? sexFirst_ : sexSecond_;
            const std::string why = dogSex.empty() ? name + " has no sex given" : name + " is a " + trim(dog.sex);
            return why + "; class " + std::to_string(c.number) + " (" + c.name + ") is for " + word + "s only";
        }
    }
    if (r.hasAge()) {
        const std::string on = referenceDay(r.ageOn);
        const std::string bdate = trim(dog.bdate);
        if (bdate.empty()) return name + " has no date of birth; " + r.kind + " is for " + rangeText(r);
        const std::optional<int> age = ageInMonths(bdate, on);
        // An empty reference day leaves age empty without a refusal here, and the range checks
        // below then do not run.
        if (!on.empty() && !age) return name + "'s date of birth cannot be read; " + r.kind + " is for " + rangeText(r);
        if (age && *age < 0)
            return name + " is born after " + ruleDate(on, format_) + "; " + r.kind + " is for " + rangeText(r);
        // minMonths is the first age allowed and maxMonths the first age refused, and 0 means no
        // bound. For "6 to 12", a dog of 12 months is refused and one of 11 passes.
        if (age && ((r.minMonths > 0 && *age < r.minMonths) || (r.maxMonths > 0 && *age >= r.maxMonths)))
            return name + " is " + ageText(*age) + " on " + ruleDate(on, format_) + "; " + r.kind + " is for " +
                   rangeText(r);
    }
    if (!r.notTitles.empty() || !r.titles.empty()) {
        // A held title listed in notTitles refuses at once. Otherwise, when titles lists any, at
        // least one of them must be held.
        const std::vector<std::string> held = titlesOf(dog.titles);
        for (const std::string& t : held)
            if (std::find(r.notTitles.begin(), r.notTitles.end(), t) != r.notTitles.end())
                return name + " holds the title " + t + "; " + r.kind + " is closed to " + listText(r.notTitles);
        const bool holds = std::any_of(held.begin(), held.end(), [&](const std::string& t) {
            return std::find(r.titles.begin(), r.titles.end(), t) != r.titles.end();
        });
        if (!r.titles.empty() && !holds)
            return name + " holds none of the titles " + listText(r.titles) + "; " + r.kind + " is for dogs holding one";
    }
    if (r.bredByExhibitor && !bredByOwner(dog))
        return name + (trim(dog.breeder).empty() ? " has no breeder given" : " was bred by " + trim(dog.breeder)) +
               "; " + r.kind + " is for dogs bred by their owner";
    return "";
}

std::optional<Refusal> ShowRules::checkClass(const DogFacts& dog, int classNum) const
{
    // A class the show does not hold, or one without a rule, is never refused.
    const RuledClass* c = find(classNum);
    if (!c || !c->rule) return std::nullopt;
    const std::string sentence = refusalOf(dog, *c);
    if (sentence.empty()) return std::nullopt;
    Refusal refusal;
    refusal.classNum = classNum;
    refusal.sentence = sentence;
    // transferFor only returns numbers taken from classes_, so find cannot be null here.
    if (const std::optional<int> to = transferFor(dog, *c)) {
        refusal.transferTo = *to;
        refusal.transferName = find(*to)->name;
    }
    return refusal;
}

std::vector<Refusal> ShowRules::check(const DogFacts& dog, const std::vector<int>& classes) const
{
    std::vector<Refusal> out;
    if (!active()) return out;
    for (int n : classes)
        if (std::optional<Refusal> r = checkClass(dog, n)) out.push_back(std::move(*r));
    return out;
}

// An over-age dog is offered the class its rule transfers it to, of the same breed and
// sex (the same name but for the kind's words); a kind the show does not hold, or one
// the dog may not enter either, passes it on to the next.
std::optional<int> ShowRules::transferFor(const DogFacts& dog, const RuledClass& from) const
{
    const ClassRule& r = *from.rule;
    // Only a rule with an upper age bound and a transfer kind can move a dog, and only when the
    // dog is at or over that bound on the rule's day.
    if (r.maxMonths == 0 || r.transfer.empty()) return std::nullopt;
    const std::optional<int> age = ageInMonths(trim(dog.bdate), referenceDay(r.ageOn));
    if (!age || *age < r.maxMonths) return std::nullopt;
    const std::string rest = restOf(from);
    // seen holds every rule visited. insert fails on a repeat, which ends a chain of kinds that
    // loops back on itself.
    std::set<const ClassRule*> seen{&r};
    for (const ClassRule* next = rules_.byKind(r.transfer); next && seen.insert(next).second;
         next = rules_.byKind(next->transfer)) {
        // Candidates are tried in class-number order. The first class of the next kind with the
        // same sex code and the same rest of name, whose rules the dog breaks none of, is offered;
        // otherwise the chain moves on to the following kind.
        for (const auto& [number, c] : classes_) {
            if (c.rule != next || c.sexCode != from.sexCode || restOf(c) != rest) continue;
            if (refusalOf(dog, c).empty()) return number;
        }
    }
    return std::nullopt;
}

} // namespace bw
