/*
 * Loads, schedules, changes, checks and saves the judging plan of the open show. loadPlan fills a
 * Plan from the show's classes, its judges and the register's names, the show dates, the stored
 * plan and ring-time tables, and the club's day-end setting. The plan tables come after the
 * classes because their records are matched to classes already read. schedule turns the ringed
 * classes into timed slots ring by ring, and ringLoads, judgeLoads and warnings all work from
 * those slots. assign, clear and move change a Plan in memory and close up the places of the rings
 * that classes leave, and savePlan writes back only the records that differ.
 */
#include "judging/JudgingPlan.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>

#include "data/IniFile.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "entries/EntryRules.h"
#include "xbase/Table.h"

namespace bw::judging {

// ---- times ---------------------------------------------------------------------------

std::optional<int> parseTime(std::string_view text)
{
    const std::string t = trim(text);
    std::string digits;
    size_t sep = std::string::npos;
    // Only digits and one ':' or '.' placed after at least one digit are accepted; anything else,
    // inner spaces included, rejects the text. sep records how many digits came before the
    // separator.
    for (size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if ((c == ':' || c == '.') && sep == std::string::npos && !digits.empty()) {
            sep = digits.size();
        } else {
            return std::nullopt;
        }
    }
    int hours = 0, minutes = 0;
    if (sep != std::string::npos) {
        // With a separator there must be one or two hour digits and exactly two minute digits:
        // "9:30" gives digits "930" with sep 1, so 9 h 30 min, while "9:5" and "123:00" fail.
        if (digits.size() - sep != 2 || sep > 2) return std::nullopt;
        hours = std::stoi(digits.substr(0, sep));
        minutes = std::stoi(digits.substr(sep));
    } else if (digits.size() == 3 || digits.size() == 4) {
        hours = std::stoi(digits.substr(0, digits.size() - 2));
        minutes = std::stoi(digits.substr(digits.size() - 2));
    } else if (!digits.empty() && digits.size() <= 2) {
        hours = std::stoi(digits);
    } else {
        return std::nullopt;
    }
    if (hours > 23 || minutes > 59) return std::nullopt;
    // The result is minutes after midnight: 17:45 gives 1065.
    return hours * 60 + minutes;
}

std::string timeText(double minutes)
{
    // Negative times print as 00:00, and fractions round to the nearest minute.
    const long m = std::lround(std::max(0.0, minutes));
    const long days = m / (24 * 60), inDay = m % (24 * 60);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld", inDay / 60, inDay % 60);
    // Times past midnight are told as days later: 1530 minutes is 1 day and 90 minutes, "01:30
    // next day"; 3000 gives "02:00 on day +2".
    if (days == 1) return std::string(buf) + " next day";
    if (days > 1) return std::string(buf) + " on day +" + std::to_string(days);
    return buf;
}

std::string durationText(double minutes)
{
    const long m = std::lround(std::max(0.0, minutes));
    char buf[48];
    // Hours do not wrap at 24: 135 gives "2:15" and 1500 gives "25:00".
    std::snprintf(buf, sizeof buf, "%ld:%02ld", m / 60, m % 60);
    return buf;
}

int PlanTimes::startOf(const std::string& day, int ring) const
{
    const auto it = ringStart.find({day, ring});
    // A ring with no start of its own for that day begins at the show's start.
    return it != ringStart.end() ? it->second : showStart;
}

double PlanTimes::minutesFor(const std::string& day, int ring, int judge) const
{
    // The judge's own rate comes first, then the ring's rate for that day, then the show's; a rate
    // of zero or less at one level falls through to the next.
    if (const auto j = judgeMinutes.find(judge); judge > 0 && j != judgeMinutes.end() && j->second > 0) return j->second;
    if (const auto r = ringMinutes.find({day, ring}); r != ringMinutes.end() && r->second > 0) return r->second;
    return showMinutes;
}

// ---- the plan ---------------------------------------------------------------------------

PlanClass* Plan::find(int n)
{
    // Linear search. The pointer stays valid only while plan.classes is not resized.
    for (PlanClass& c : classes)
        if (c.number == n) return &c;
    return nullptr;
}

// The const form reuses the non-const search.
const PlanClass* Plan::find(int n) const { return const_cast<Plan*>(this)->find(n); }

const PlanJudge* Plan::judge(int number) const
{
    for (const PlanJudge& j : judges)
        if (j.number == number) return &j;
    return nullptr;
}

std::string Plan::judgeName(int number) const
{
    if (number <= 0) return "";
    if (const PlanJudge* j = judge(number)) return j->name;
    // A judge number missing from the plan's judges still gets a name, "Judge" and the number; a
    // number of zero or less gets an empty name.
    return "Judge " + std::to_string(number);
}

std::string Plan::dateOf(const std::string& day) const
{
    // firstDate must be eight characters, read as year, month and day. Any other length, or a date
    // that chrono rejects, gives an empty text.
    if (firstDate.size() != 8) return "";
    using namespace std::chrono;
    const int y = Lenient_Int(firstDate.substr(0, 4));
    const unsigned mo = unsigned(Lenient_Int(firstDate.substr(4, 2))), d = unsigned(Lenient_Int(firstDate.substr(6, 2)));
    const year_month_day first{year{y}, month{mo}, std::chrono::day{d}};
    if (!first.ok()) return "";
    // Day "1" is the first date itself and day "2" the next calendar day; a day below 1 is taken
    // as 1. Adding through sys_days rolls over month and year ends.
    const year_month_day when{sys_days{first} + std::chrono::days{std::max(0, Lenient_Int(day) - 1)}};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02u%02u", int(when.year()), unsigned(when.month()), unsigned(when.day()));
    return buf;
}

namespace {

// When judging should be over each day: a setting of the club, [Judging Plan] DayEnds=18:00.
constexpr const char* kPlanSection = "Judging Plan";
constexpr const char* kDayEnds = "DayEnds";

} // namespace

namespace {

// Running order of the classes with a ring: day, ring, place, class number.
bool runsBefore(const PlanClass& a, const PlanClass& b)
{
    return std::tie(a.day, a.ring, a.order, a.number) < std::tie(b.day, b.ring, b.order, b.number);
}

std::vector<const PlanClass*> ringed(const Plan& plan)
{
    // Classes without a ring (ring ≤ 0) are left out, and runsBefore breaks any tie by class
    // number.
    std::vector<const PlanClass*> list;
    for (const PlanClass& c : plan.classes)
        if (c.ring > 0) list.push_back(&c);
    std::stable_sort(list.begin(), list.end(), [](const PlanClass* a, const PlanClass* b) { return runsBefore(*a, *b); });
    return list;
}

// The classes of one ring on one day, in running order.
std::vector<PlanClass*> ringOf(Plan& plan, const std::string& day, int ring)
{
    std::vector<PlanClass*> list;
    for (PlanClass& c : plan.classes)
        if (c.ring == ring && c.day == day) list.push_back(&c);
    std::stable_sort(list.begin(), list.end(), [](const PlanClass* a, const PlanClass* b) { return runsBefore(*a, *b); });
    return list;
}

void renumber(Plan& plan, const std::string& day, int ring)
{
    // Places become 1, 2, 3… in the current running order, so repeated or missing places close up;
    // classes sharing a place keep class-number order.
    int order = 0;
    for (PlanClass* c : ringOf(plan, day, ring)) c->order = ++order;
}

} // namespace

std::vector<int> planOrder(const Plan& plan)
{
    std::vector<int> order;
    for (const PlanClass* c : ringed(plan)) order.push_back(c->number);
    // Classes without a ring follow the ringed ones, in the order they stand in plan.classes.
    for (const PlanClass& c : plan.classes)
        if (c.ring <= 0) order.push_back(c.number);
    return order;
}

std::vector<Slot> schedule(const Plan& plan)
{
    std::vector<Slot> slots;
    std::string day;
    // With ring at -1 and day empty, the first ringed class always opens a new group.
    int ring = -1;
    double at = 0;
    for (const PlanClass* c : ringed(plan)) {
        if (c->day != day || c->ring != ring) {
            day = c->day;
            ring = c->ring;
            // Each ring runs its own clock on each day, starting from its start time.
            at = plan.times.startOf(day, ring);
        }
        Slot s;
        s.classNumber = c->number;
        s.day = c->day;
        s.ring = c->ring;
        s.judge = c->judge;
        s.count = c->count;
        s.start = at;
        // A class lasts its count times the minutes per exhibit for its judge and ring. For
        // example, a ring starting at 540 (09:00) with a class of 12 at 2 minutes runs from 540 to
        // 564, and the next class starts at 564. A negative count takes no time.
        s.end = at + std::max(0, c->count) * plan.times.minutesFor(day, ring, c->judge);
        at = s.end;
        slots.push_back(s);
    }
    return slots;
}

namespace {

void addTo(Load& load, const Slot& s)
{
    // The first slot sets the start; later slots can only move the start earlier and the end
    // later.
    if (load.classes == 0 || s.start < load.start) load.start = s.start;
    load.end = std::max(load.end, s.end);
    ++load.classes;
    load.exhibits += s.count;
}

} // namespace

std::vector<Load> ringLoads(const Plan& plan)
{
    std::vector<Load> loads;
    for (const Slot& s : schedule(plan)) {
        // The slots of one ring and day are adjacent because schedule follows the running order,
        // so a change of pair starts a new load.
        if (loads.empty() || loads.back().day != s.day || loads.back().ring != s.ring) {
            loads.push_back({});
            loads.back().day = s.day;
            loads.back().ring = s.ring;
        }
        addTo(loads.back(), s);
    }
    return loads;
}

std::vector<Load> judgeLoads(const Plan& plan)
{
    // The assignment's order first, judges it does not hold after them by number.
    std::vector<int> judges;
    for (const PlanJudge& j : plan.judges) judges.push_back(j.number);
    std::set<int> others;
    for (const PlanClass& c : plan.classes)
        if (c.judge > 0 && !plan.judge(c.judge)) others.insert(c.judge);
    // Judges the plan lists keep the plan's order; numbers used by classes but not listed follow
    // in ascending order.
    judges.insert(judges.end(), others.begin(), others.end());

    const std::vector<Slot> slots = schedule(plan);
    std::set<std::string> days;
    // Days come from the slots, so loads exist only for ringed classes with a judge; the set
    // orders the days as text.
    for (const Slot& s : slots) days.insert(s.day);
    std::vector<Load> loads;
    for (const std::string& day : days)
        for (int judge : judges) {
            Load load;
            load.day = day;
            load.judge = judge;
            for (const Slot& s : slots) {
                if (s.day != day || s.judge != judge) continue;
                addTo(load, s);
                // Each ring the judge works that day is listed once, and the list is then sorted.
                if (std::find(load.rings.begin(), load.rings.end(), s.ring) == load.rings.end()) load.rings.push_back(s.ring);
            }
            std::sort(load.rings.begin(), load.rings.end());
            // A judge with no class on that day gets no load.
            if (load.classes > 0) loads.push_back(load);
        }
    return loads;
}

// ---- changing ------------------------------------------------------------------------

void assign(Plan& plan, const std::vector<int>& numbers, int judge, int ring, const std::string& day)
{
    std::set<int> chosen(numbers.begin(), numbers.end());
    std::set<std::pair<std::string, int>> left;
    for (PlanClass& c : plan.classes) {   // catalogue order: a new ring takes them so
        if (!chosen.count(c.number)) continue;
        // A judge of zero or less leaves each class's judge unchanged. An empty day keeps the
        // class's day, and a ring of zero or less keeps its ring, so assign never takes a class
        // out of a ring; clear does that.
        if (judge > 0) c.judge = judge;
        const std::string newDay = day.empty() ? c.day : day;
        const int newRing = ring > 0 ? ring : c.ring;
        if (newRing != c.ring || newDay != c.day) {
            // The ring a class leaves is remembered so the places left behind can be closed up
            // afterwards.
            if (c.ring > 0) left.insert({c.day, c.ring});
            c.day = newDay;
            c.ring = newRing;
            if (c.ring > 0) {
                int last = 0;
                for (const PlanClass& o : plan.classes)
                    if (&o != &c && o.ring == c.ring && o.day == c.day) last = std::max(last, o.order);
                // A moved class goes after the highest place in its new ring, and classes moved
                // together take the next places in plan order: into a ring holding places 1 to 4,
                // classes 7 and 9 become places 5 and 6.
                c.order = last + 1;
            } else {
                // A class without a ring keeps place 0.
                c.order = 0;
            }
        }
    }
    // Only the rings that were left are renumbered; the rings that were joined were only appended
    // to.
    for (const auto& [d, r] : left) renumber(plan, d, r);
}

void clear(Plan& plan, const std::vector<int>& numbers)
{
    std::set<int> chosen(numbers.begin(), numbers.end());
    std::set<std::pair<std::string, int>> left;
    for (PlanClass& c : plan.classes) {
        if (!chosen.count(c.number)) continue;
        if (c.ring > 0) left.insert({c.day, c.ring});
        c.judge = 0;
        c.ring = 0;
        // The class loses its judge, ring and place, and the rings it left are closed up below.
        c.order = 0;
    }
    for (const auto& [d, r] : left) renumber(plan, d, r);
}

bool move(Plan& plan, int classNumber, int step)
{
    PlanClass* c = plan.find(classNumber);
    if (!c || c->ring <= 0 || step == 0) return false;
    // Places are renumbered first so they are unique and consecutive, which turns the move into a
    // plain exchange of places with a neighbour.
    renumber(plan, c->day, c->ring);
    std::vector<PlanClass*> ring = ringOf(plan, c->day, c->ring);
    const long at = std::find(ring.begin(), ring.end(), c) - ring.begin();
    // Only the sign of step counts: the class moves one place, whatever the size of step.
    const long to = at + (step < 0 ? -1 : 1);
    // Moving the first class up or the last class down changes nothing and returns false.
    if (to < 0 || to >= long(ring.size())) return false;
    std::swap(ring[size_t(at)]->order, ring[size_t(to)]->order);
    return true;
}

// ---- warnings ------------------------------------------------------------------------

std::string nameKey(std::string_view name)
{
    std::string out;
    for (const char ch : name) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // ASCII letters, digits and every byte from 0x80 up count as word characters. Bytes from
        // 0x80 up are kept as they are, so accented letters are not upper-cased.
        const bool word = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
        // Any run of other characters, punctuation included, becomes one space, and no space is
        // put at the start.
        if (word) out += char(c >= 'a' && c <= 'z' ? c - 32 : c);
        else if (!out.empty() && out.back() != ' ') out += ' ';
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    // The salutations the program offers, and their usual companions.
    static const char* const kTitles[] = {"MR", "MRS", "MS", "MISS", "DR", "REV", "PROF", "MX", "SIR", "DAME", "LADY", "LORD"};
    // Titles are stripped from the front again and again: "Mr and Mrs Lee" gives "MR AND MRS LEE",
    // then "AND MRS LEE", "MRS LEE" and finally "LEE".
    for (bool again = true; again;) {
        again = false;
        for (const char* t : kTitles) {
            const std::string title = std::string(t) + " ";
            if (out.rfind(title, 0) == 0 && out.size() > title.size()) {
                out.erase(0, title.size());
                again = true;
            }
        }
        // "Mr & Mrs" leaves "& Mrs" as a word of its own
        if (out.rfind("AND ", 0) == 0) {
            out.erase(0, 4);
            again = true;
        }
    }
    return out;
}

namespace {

// The names of an owner or breeder field: the whole text and each name joined by "&",
// "/", "+", ";" or " and ".
std::vector<std::string> namesIn(const std::string& text)
{
    // The key of the whole field comes first, even when it is empty; matches in warnings skips
    // empty keys.
    std::vector<std::string> names{nameKey(text)};
    std::string part;
    const std::string upper = upperAscii(text);
    for (size_t i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        const bool join = !end && (text[i] == '&' || text[i] == '/' || text[i] == '+' || text[i] == ';');
        // " and " is found in an upper-cased copy, so its case does not matter. i += 4 plus the
        // loop's own step skips all five characters. For example, "J Smith & K Brown" gives "J
        // SMITH K BROWN", "J SMITH" and "K BROWN".
        const bool andWord = !end && upper.compare(i, 5, " AND ") == 0;
        if (end || join || andWord) {
            const std::string key = nameKey(part);
            if (!key.empty()) names.push_back(key);
            part.clear();
            if (andWord) i += 4;
        } else {
            part += text[i];
        }
    }
    return names;
}

std::string classLabel(const PlanClass& c) { return "Class " + std::to_string(c.number) + " (" + c.name + ")"; }

} // namespace

std::vector<std::string> warnings(const Plan& plan, const std::vector<EntryPeople>& entries)
{
    std::vector<std::string> out;
    for (const PlanClass& c : plan.classes) {
        // Classes not for competition need neither a judge nor a ring.
        if (c.notForCompetition()) continue;
        const bool noJudge = c.judge <= 0, noRing = c.ring <= 0;
        if (noJudge && noRing) out.push_back(classLabel(c) + " has no judge and no ring.");
        else if (noJudge) out.push_back(classLabel(c) + " has no judge.");
        else if (noRing) out.push_back(classLabel(c) + " has no ring.");
    }

    // A judge in two rings at once: the time from the first class to the end of the last
    // in each ring, compared ring by ring.
    const std::vector<Slot> slots = schedule(plan);
    // The spans are worked out again per ring from the slots, because a Load holds only the
    // judge's overall span for the day.
    for (const Load& load : judgeLoads(plan)) {
        if (load.rings.size() < 2) continue;
        struct Span { int ring; double start, end; };
        std::vector<Span> spans;
        for (int ring : load.rings) {
            Span s{ring, 0, 0};
            bool first = true;
            for (const Slot& slot : slots) {
                if (slot.day != load.day || slot.judge != load.judge || slot.ring != ring) continue;
                if (first || slot.start < s.start) s.start = slot.start;
                s.end = std::max(s.end, slot.end);
                first = false;
            }
            spans.push_back(s);
        }
        for (size_t i = 0; i < spans.size(); ++i)
            for (size_t j = i + 1; j < spans.size(); ++j) {
                const Span &a = spans[i], &b = spans[j];
                // The comparison is strict: one ring ending at the moment the other starts is not
                // an overlap.
                if (!(a.start < b.end && b.start < a.end)) continue;
                out.push_back(plan.judgeName(load.judge) + " is in ring " + std::to_string(a.ring) + " (" +
                              timeText(a.start) + " to " + timeText(a.end) + ") and ring " + std::to_string(b.ring) +
                              " (" + timeText(b.start) + " to " + timeText(b.end) + ") at the same time on day " +
                              load.day + ".");
            }
    }

    // A ring still judging after the day's end, or past midnight.
    for (const Load& load : ringLoads(plan)) {
        // For example, with the day ending at 18:00 (1080), a ring ending at 1110 is reported as
        // "ends about 18:30, 0:30 after the day's end at 18:00".
        if (load.end <= plan.times.dayEnd) continue;
        std::string w = "Ring " + std::to_string(load.ring) + " on day " + load.day + " ends about " + timeText(load.end) +
                        ", " + durationText(load.end - plan.times.dayEnd) + " after the day's end at " +
                        timeText(plan.times.dayEnd);
        // A ring ending past 1440 minutes is also told how long after midnight it ends.
        if (load.end > 24 * 60) w += " and " + durationText(load.end - 24 * 60) + " past midnight";
        out.push_back(w + ".");
    }

    // A judge's own dogs: the judge's name among the owners or breeders of an entry.
    std::map<int, const PlanClass*> byNumber;
    for (const PlanClass& c : plan.classes) byNumber[c.number] = &c;
    for (const EntryPeople& e : entries) {
        std::set<int> seen;
        for (int n : e.classes) {
            const auto it = byNumber.find(n);
            // A class number repeated in one entry is checked once; classes missing from the plan
            // or without a judge are skipped.
            if (it == byNumber.end() || it->second->judge <= 0 || !seen.insert(n).second) continue;
            const PlanClass& c = *it->second;
            const PlanJudge* judge = plan.judge(c.judge);
            // A judge missing from plan.judges, or one with no keys, cannot be matched.
            if (!judge || judge->matchKeys.empty()) continue;
            auto matches = [&](const std::vector<std::string>& names) {
                for (const std::string& name : names)
                    if (!name.empty() && std::find(judge->matchKeys.begin(), judge->matchKeys.end(), name) != judge->matchKeys.end())
                        return true;
                return false;
            };
            // The owner is matched on the whole name only, while the second owner and breeder
            // fields are split into names. The first match wins, so an entry gives at most one
            // warning per class.
            const std::vector<std::string> owner{nameKey(e.owner)};
            const char* how = matches(owner) ? "owned"
                              : matches(namesIn(e.owner2)) ? "co-owned"
                              : matches(namesIn(e.breeder)) ? "bred"
                                                            : nullptr;
            if (!how) continue;
            // An entry without an exhibit number is named by its record number.
            const std::string exhibit = e.arm.empty() ? "entry " + std::to_string(e.recNo) : "exhibit " + e.arm;
            out.push_back(classLabel(c) + ": " + exhibit + " (" + e.dog + ") is " + how + " by its judge, " + judge->name +
                          ".");
        }
    }
    return out;
}

// ---- the tables ------------------------------------------------------------------------

namespace {

std::string nnnnnOf(const Tdmod& m) { return Zero_Pad(m.show.showNum, 5); }

int intAt(const xbase::Table& t, int field, uint32_t r) { return Lenient_Int(t.peek(field, r)); }

std::string dayText(const std::string& stored)
{
    const std::string d = trim(stored);
    // Only days 1 to 4 are kept, by their first character; empty or other text counts as day 1. So
    // "3" stays "3", while "12" and "0" both become "1".
    return d.empty() || d[0] < '1' || d[0] > '4' ? "1" : d.substr(0, 1);
}

void readClasses(Tdmod& m, Plan& plan)
{
    m.Open_ShowClasses(m.show.clubId, nnnnnOf(m));
    const xbase::Table& t = m.ShowClasses;
    using SC = tables::ShowClasses;
    const int num = t.fieldNumber(SC::classnum), name = t.fieldNumber(SC::classname), group = t.fieldNumber(SC::catgroup),
              count = t.fieldNumber(SC::count), day = t.fieldNumber(SC::day);
    std::set<int> seen;
    for (uint32_t r = 1; r <= t.recordCount(); ++r) {
        // Records marked deleted in the first field are skipped, as in the later reads, except the
        // register's names.
        if (t.peek(0, r) == "*") continue;
        PlanClass c;
        c.number = intAt(t, num, r);
        // A class number met twice keeps only its first record.
        if (!seen.insert(c.number).second) continue;
        c.name = trimRight(t.peek(name, r));
        c.catGroup = upperAscii(trim(t.peek(group, r)));
        c.count = intAt(t, count, r);
        c.day = dayText(t.peek(day, r));
        plan.classes.push_back(c);
    }
    // Sorting by number puts plan.classes, and so the unringed tail of planOrder, in class-number
    // order.
    std::stable_sort(plan.classes.begin(), plan.classes.end(),
                     [](const PlanClass& a, const PlanClass& b) { return a.number < b.number; });
}

void readJudges(Tdmod& m, Plan& plan)
{
    m.Open_ShwJudges(m.show.clubId, nnnnnOf(m));
    m.Open_Judges();
    const xbase::Table& t = m.ShwJudges;
    using SJ = tables::ShwJudges;
    const int num = t.fieldNumber(SJ::judge_num), name = t.fieldNumber(SJ::fullname), juniors = t.fieldNumber(SJ::juniors);
    std::vector<uint32_t> order;
    for (uint32_t r = 1; r <= t.recordCount(); ++r) order.push_back(r);
    // The catalogue's order: by sort key.
    const int key = t.fieldNumber(SJ::srtkey);
    // The sort key is compared as raw text.
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return t.peek(key, a) < t.peek(key, b); });
    for (uint32_t r : order) {
        if (t.peek(0, r) == "*") continue;
        const int n = intAt(t, num, r);
        // Juniors counts as set when the trimmed field is "T" or "Y".
        const bool junior = trim(t.peek(juniors, r)) == "T" || trim(t.peek(juniors, r)) == "Y";
        if (PlanJudge* known = const_cast<PlanJudge*>(plan.judge(n))) {
            // A judge listed more than once keeps the first record's name, and juniors stays true
            // only if every record for that number has it set.
            known->juniors = known->juniors && junior;
            continue;
        }
        PlanJudge j;
        j.number = n;
        j.name = trim(t.peek(name, r));
        j.juniors = junior;
        plan.judges.push_back(j);
    }
    // The register's first and last names, for judges' own dogs.
    const xbase::Table& reg = m.Judges;
    using J = tables::Judges;
    const int rnum = reg.fieldNumber(J::judge_num), first = reg.fieldNumber(J::first), last = reg.fieldNumber(J::last);
    std::map<int, std::pair<std::string, std::string>> names;
    // A number that appears twice in the register keeps its first names.
    for (uint32_t r = 1; r <= reg.recordCount(); ++r)
        names.emplace(intAt(reg, rnum, r), std::make_pair(trim(reg.peek(first, r)), trim(reg.peek(last, r))));
    for (PlanJudge& j : plan.judges) {
        auto add = [&](const std::string& text) {
            const std::string k = nameKey(text);
            // Keys must contain a space, so one-word names never enter matchKeys. The first-last
            // and last-first orders from the register are added, then the show's name, each at
            // most once.
            if (k.find(' ') != std::string::npos && std::find(j.matchKeys.begin(), j.matchKeys.end(), k) == j.matchKeys.end())
                j.matchKeys.push_back(k);
        };
        if (const auto it = names.find(j.number); it != names.end()) {
            add(it->second.first + " " + it->second.second);
            add(it->second.second + " " + it->second.first);
        }
        add(j.name);
    }
}

void readShowDates(Tdmod& m, Plan& plan)
{
    m.Open_ShowDates();
    const xbase::Table& t = m.ShowDates;
    using SD = tables::ShowDates;
    const int club = t.fieldNumber(SD::clubid), num = t.fieldNumber(SD::show_num), date = t.fieldNumber(SD::show_date),
              days = t.fieldNumber(SD::num_days);
    for (uint32_t r = 1; r <= t.recordCount(); ++r) {
        if (t.peek(0, r) == "*") continue;
        // The club id is compared without regard to ASCII case, and the first live record for the
        // show wins.
        if (upperAscii(trim(t.peek(club, r))) != upperAscii(m.show.clubId) || intAt(t, num, r) != m.show.showNum) continue;
        plan.firstDate = trim(t.peek(date, r));
        // The number of days is held between 1 and 4, matching dayText.
        plan.days = std::clamp(intAt(t, days, r), 1, 4);
        return;
    }
}

bool planFileExists(Tdmod& m)
{
    // With no club there is no show to hold a plan.
    if (m.show.clubId.empty()) return false;
    if (m.Plan.isOpen()) return true;
    std::error_code ec;
    // The error_code form keeps a file-system failure from throwing; the failure reads as no plan.
    return std::filesystem::exists(m.Plan_Path(m.show.clubId, nnnnnOf(m)), ec);
}

void readPlanTables(Tdmod& m, Plan& plan)
{
    if (!planFileExists(m)) return;
    m.Open_Plan(m.show.clubId, nnnnnOf(m));
    const xbase::Table& t = m.Plan;
    using P = tables::JudgingPlan;
    const int num = t.fieldNumber(P::classnum), day = t.fieldNumber(P::day), ring = t.fieldNumber(P::ring),
              order = t.fieldNumber(P::ringorder), judge = t.fieldNumber(P::judge_num);
    for (uint32_t r = 1; r <= t.recordCount(); ++r) {
        if (t.peek(0, r) == "*") continue;
        PlanClass* c = plan.find(intAt(t, num, r));
        // Plan records for classes the show no longer has are ignored.
        if (!c) continue;
        c->day = dayText(t.peek(day, r));
        c->ring = std::max(0, intAt(t, ring, r));
        // A place is kept only with a ring, and negative rings, places and judges become 0.
        c->order = c->ring > 0 ? std::max(0, intAt(t, order, r)) : 0;
        c->judge = std::max(0, intAt(t, judge, r));
    }
    m.Open_RingTimes(m.show.clubId, nnnnnOf(m));
    const xbase::Table& s = m.RingTimes;
    using R = tables::RingTimes;
    const int sday = s.fieldNumber(R::day), sring = s.fieldNumber(R::ring), sjudge = s.fieldNumber(R::judge_num),
              start = s.fieldNumber(R::start), seconds = s.fieldNumber(R::seconds);
    for (uint32_t r = 1; r <= s.recordCount(); ++r) {
        if (s.peek(0, r) == "*") continue;
        const int rn = intAt(s, sring, r), jn = intAt(s, sjudge, r);
        const std::optional<int> at = parseTime(s.peek(start, r));
        // Rates are stored in whole seconds per exhibit: 90 gives 1.5 minutes.
        const double per = intAt(s, seconds, r) / 60.0;
        const std::string d = dayText(s.peek(sday, r));
        // A record with neither ring nor judge holds the show-wide start and rate. One with a ring
        // holds that ring's start and rate for its day, and one with only a judge holds that
        // judge's rate, with its start not read. Zero seconds or an unreadable start keep the
        // earlier value.
        if (rn <= 0 && jn <= 0) {
            if (at) plan.times.showStart = *at;
            if (per > 0) plan.times.showMinutes = per;
        } else if (rn > 0) {
            if (at) plan.times.ringStart[{d, rn}] = *at;
            if (per > 0) plan.times.ringMinutes[{d, rn}] = per;
        } else if (per > 0) {
            plan.times.judgeMinutes[jn] = per;
        }
    }
}

// Minutes per exhibit as the table keeps them: whole seconds, at most 9999.
long secondsOf(double minutes) { return std::clamp(std::lround(minutes * 60), 0L, 9999L); }

} // namespace

bool hasPlan(Tdmod& m) { return planFileExists(m); }

Plan loadPlan(Tdmod& m)
{
    Plan plan;
    // The classes must be read first, because readPlanTables finds classes by number in
    // plan.classes.
    readClasses(m, plan);
    readJudges(m, plan);
    readShowDates(m, plan);
    readPlanTables(m, plan);
    // A missing or unreadable DayEnds setting keeps the default day end.
    if (const std::optional<int> end = parseTime(IniFile(m.SettingsPath()).readString(kPlanSection, kDayEnds, "")))
        plan.times.dayEnd = *end;
    // Places in a ring as stored may repeat or leave gaps (a record typed by hand):
    // numbered 1 up again in running order.
    std::set<std::pair<std::string, int>> rings;
    for (const PlanClass& c : plan.classes)
        if (c.ring > 0) rings.insert({c.day, c.ring});
    for (const auto& [d, r] : rings) renumber(plan, d, r);
    return plan;
}

void savePlan(Tdmod& m, const Plan& plan)
{
    {
        IniFile ini(m.SettingsPath());
        const std::string end = timeText(plan.times.dayEnd);
        // The setting is written only when it differs from what is stored, a missing entry being
        // read as the default's text, so an unchanged default never creates the entry.
        if (ini.readString(kPlanSection, kDayEnds, timeText(PlanTimes{}.dayEnd)) != end) {
            ini.writeString(kPlanSection, kDayEnds, end);
            ini.save();
        }
    }
    m.Open_Plan(m.show.clubId, nnnnnOf(m));
    xbase::Table& t = m.Plan;
    using P = tables::JudgingPlan;
    const int num = t.fieldNumber(P::classnum), day = t.fieldNumber(P::day), ring = t.fieldNumber(P::ring),
              order = t.fieldNumber(P::ringorder), judge = t.fieldNumber(P::judge_num);
    std::map<int, uint32_t> recordOf;
    for (uint32_t r = 1; r <= t.recordCount(); ++r)
        if (t.peek(0, r) != "*") recordOf.emplace(intAt(t, num, r), r);
    for (const PlanClass& c : plan.classes) {
        const auto it = recordOf.find(c.number);
        if (it != recordOf.end()) {
            // A record whose day, ring, place and judge already match is left untouched, so saving
            // an unchanged plan writes nothing here.
            if (dayText(t.peek(day, it->second)) == c.day && intAt(t, ring, it->second) == c.ring &&
                intAt(t, order, it->second) == c.order && intAt(t, judge, it->second) == c.judge)
                continue;
            t.go(it->second);
            t.edit();
        } else {
            t.append();
            // The class number is set only on a new record; an existing record keeps its own.
            t.setFieldInt(P::classnum, c.number);
        }
        // Classes without a ring are stored too, with ring and place 0.
        t.setField(P::day, c.day);
        t.setFieldInt(P::ring, c.ring);
        t.setFieldInt(P::ringorder, c.order);
        t.setFieldInt(P::judge_num, c.judge);
        t.post();
    }

    // The times: one record per setting, found by its key; a setting no longer wanted is
    // marked deleted.
    m.Open_RingTimes(m.show.clubId, nnnnnOf(m));
    xbase::Table& s = m.RingTimes;
    struct Row { std::string day; int ring, judge; std::string start; double minutes; };
    // The show-wide row is always written. Each ring with a start or a rate of its own gets one
    // row, with a missing start written blank and a missing rate as 0 seconds; then comes one row
    // for each judge's rate.
    std::vector<Row> rows{{"", 0, 0, timeText(plan.times.showStart), plan.times.showMinutes}};
    std::set<std::pair<std::string, int>> rings;
    for (const auto& [key, v] : plan.times.ringStart) rings.insert(key);
    for (const auto& [key, v] : plan.times.ringMinutes) rings.insert(key);
    for (const auto& key : rings) {
        const auto st = plan.times.ringStart.find(key);
        const auto mi = plan.times.ringMinutes.find(key);
        rows.push_back({key.first, key.second, 0, st != plan.times.ringStart.end() ? timeText(st->second) : "",
                        mi != plan.times.ringMinutes.end() ? mi->second : 0.0});
    }
    for (const auto& [judge, v] : plan.times.judgeMinutes) rows.push_back({"", 0, judge, "", v});
    using R = tables::RingTimes;
    const int sday = s.fieldNumber(R::day), sring = s.fieldNumber(R::ring), sjudge = s.fieldNumber(R::judge_num),
              sstart = s.fieldNumber(R::start), sseconds = s.fieldNumber(R::seconds);
    std::map<std::tuple<std::string, int, int>, uint32_t> rowOf;
    for (uint32_t r = 1; r <= s.recordCount(); ++r) {
        if (s.peek(0, r) == "*") continue;
        const int rn = intAt(s, sring, r);
        // Stored rows are keyed the way the reader reads them, with the day counted only for ring
        // rows, so a show or judge row finds its match whatever day it holds.
        rowOf.emplace(std::make_tuple(rn > 0 ? dayText(s.peek(sday, r)) : std::string(), rn, intAt(s, sjudge, r)), r);
    }
    for (const Row& row : rows) {
        const auto key = std::make_tuple(row.day, row.ring, row.judge);
        const auto it = rowOf.find(key);
        if (it != rowOf.end()) {
            if (trim(s.peek(sstart, it->second)) == row.start && intAt(s, sseconds, it->second) == secondsOf(row.minutes)) {
                // Each matched row is taken out of rowOf, whether it is rewritten or unchanged, so
                // whatever remains at the end is no longer wanted.
                rowOf.erase(it);
                continue;
            }
            s.go(it->second);
            s.edit();
            rowOf.erase(it);
        } else {
            s.append();
            s.setField(R::day, row.day);
            s.setFieldInt(R::ring, row.ring);
            s.setFieldInt(R::judge_num, row.judge);
        }
        s.setField(R::start, row.start);
        s.setFieldInt(R::seconds, secondsOf(row.minutes));
        s.post();
    }
    // The leftover rows are marked deleted.
    for (const auto& [key, r] : rowOf) {
        s.go(r);
        s.deleteRecord();
    }
    // Both tables are flushed only after all their changes.
    t.flush();
    s.flush();
}

std::vector<EntryPeople> readEntries(Tdmod& m)
{
    std::vector<EntryPeople> list;
    const xbase::Table& t = m.TzDbf1;
    // With the entries table closed there are no entries, and so no counts and no checks for
    // judges' own dogs.
    if (!t.isOpen()) return list;
    using E = tables::Entries;
    const int dog = t.fieldNumber(E::dog), arm = t.fieldNumber(E::arm), first = t.fieldNumber(E::first),
              last = t.fieldNumber(E::last), owner2 = t.fieldNumber(E::owner2), breeder = t.fieldNumber(E::breeder),
              classes = t.fieldNumber(E::classes), jrName = t.fieldNumber(E::jr_name), jrKey = t.fieldNumber(E::jr_allkey);
    for (uint32_t r = 1; r <= t.recordCount(); ++r) {
        if (t.peek(0, r) == "*") continue;
        EntryPeople e;
        e.recNo = r;
        e.arm = trim(t.peek(arm, r));
        e.dog = trim(t.peek(dog, r));
        // The owner is the trimmed first name and the trimmed last name joined by one space.
        e.owner = trim(t.peek(first, r)) + " " + trim(t.peek(last, r));
        e.owner2 = trim(t.peek(owner2, r));
        e.breeder = trim(t.peek(breeder, r));
        e.classes = Parse_Classes(trimRight(t.peek(classes, r))).numbers;
        // The junior class's number is characters 2 to 4 of its library key (J901: 901).
        if (!trim(t.peek(jrName, r)).empty()) e.juniorClass = Lenient_Int(t.peek(jrKey, r).substr(1, 3));
        list.push_back(std::move(e));
    }
    return list;
}

std::map<int, int> classCounts(const std::vector<EntryPeople>& entries)
{
    std::map<int, int> counts;
    for (const EntryPeople& e : entries) {
        // Each listing of a class in an entry counts one exhibit, and a junior class counts as
        // well.
        for (int n : e.classes) ++counts[n];
        if (e.juniorClass > 0) ++counts[e.juniorClass];
    }
    return counts;
}

std::vector<std::string> planWarnings(Tdmod& m)
{
    // Without a plan file there is nothing to warn about.
    if (!hasPlan(m)) return {};
    Plan plan = loadPlan(m);
    // The times follow the entries as they are now, whenever the counts were last taken.
    const std::vector<EntryPeople> entries = readEntries(m);
    std::map<int, int> counts = classCounts(entries);
    // A class that no entry lists gets a count of 0, which gives it no time in the schedule.
    for (PlanClass& c : plan.classes) c.count = counts[c.number];
    return warnings(plan, entries);
}

std::vector<int> planOrder(Tdmod& m)
{
    Plan plan;
    readClasses(m, plan);
    // Only the classes and the plan tables are read: no judges, dates or day end, and no
    // renumbering. The rings are ordered by their stored places as they stand, with ties broken by
    // class number.
    readPlanTables(m, plan);
    return planOrder(plan);
}

} // namespace bw::judging
