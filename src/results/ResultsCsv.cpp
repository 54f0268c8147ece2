/*
 * Writes the show's results as CSV and reads such a file back into a merged copy of the results.
 * The export writes each class's placings, then its absentees, and then every award, one row each.
 * The import finds the Class, Placing and Exhibit columns by their header names. It then files
 * each row as a class result when its first column is a class number, or as an award resolved by
 * awardRow otherwise. A row that fails adds one sentence to problems and is skipped; the file's
 * classes then replace the current ones wholesale, and all awards are set before any is checked.
 */
#include "results/ResultsCsv.h"

#include <algorithm>
#include <set>

#include "data/Text.h"
#include "entries/CsvReader.h"

namespace bw::results {

std::string resultsCsv(const ShowResults& results)
{
    // The Section column stays empty on class rows, so every row still has four fields.
    std::string out = "Class,Placing,Exhibit,Section\n";
    // Classes come out in the order results.classes gives them, with placings in place-index order
    // and then absentees; a class 12 with a placing for 123 and exhibit 140 absent gives rows such
    // as "12,1st,123," and "12,Absent,140,".
    for (const auto& [n, cr] : results.classes) {
        for (int i = 0; i < kPlaces; ++i)
            if (!cr.placed[size_t(i)].empty())
                out += std::to_string(n) + "," + placeNames()[size_t(i)] + "," + cr.placed[size_t(i)] + ",\n";
        for (const std::string& arm : cr.absent) out += std::to_string(n) + "," + kAbsentText + "," + arm + ",\n";
    }
    // An award row puts the breed (breed scope) or the group (group scope) where the class goes;
    // names and section pass through csvField, while the exhibit number is written as it stands.
    for (const Award& a : results.awards)
        out += csvField(a.scope.isBreed() ? a.scope.breed : a.scope.group) + "," + csvField(a.award) + "," + a.arm + "," +
               csvField(a.scope.section) + "\n";
    return out;
}

namespace {

// One to three ASCII digits only; anything longer or with other characters is read as a breed or
// group name, which also keeps std::stol below within range.
bool isClassNumber(const std::string& t)
{
    return !t.empty() && t.size() <= 3 && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A column's name as compared: capitals, blanks left out.
std::string columnKey(const std::string& name)
{
    std::string k;
    for (char c : upperAscii(name))
        if (c != ' ' && c != '\t') k += c;
    return k;
}

// Each index is the header position of that column, or -1 when the header lacks it.
struct Columns {
    int cls = -1, place = -1, arm = -1, section = -1;
};

Columns findColumns(const std::vector<std::string>& header)
{
    Columns c;
    // Cells are matched on their columnKey, so "Class No" and "class no" both become CLASSNO; when
    // two cells match the same column the later one wins, and "Award" is taken as the placing
    // column.
    for (size_t i = 0; i < header.size(); ++i) {
        const std::string k = columnKey(header[i]);
        if (k == "CLASS" || k == "CLASSNUMBER" || k == "CLASSNO" || k == "CLASS#") c.cls = int(i);
        else if (k == "PLACING" || k == "PLACE" || k == "AWARD") c.place = int(i);
        else if (k == "EXHIBIT" || k == "EXHIBITNUMBER" || k == "EXHIBITNO" || k == "EXHIBIT#") c.arm = int(i);
        else if (k == "SECTION") c.section = int(i);
    }
    return c;
}

// Where an award row's first column points: a catalogue group of the show or a breed
// with classes in it; the award as the club spells it; "" with the problem otherwise.
struct AwardRow {
    Award award;
    std::string problem;
};

// The group search returns at the first class whose group matches name, and the section argument
// plays no part there.
AwardRow awardRow(const std::string& name, const std::string& place, const std::string& section, const std::string& arm,
                  const ShowEntries& entries, const AwardPlan& plan)
{
    // a catalogue group: its own award, or a breed award of its section (given by group)
    for (long n : entries.classNumbers()) {
        const std::string group = entries.group(n);
        if (!equalsNoCase(group, name)) continue;
        if (std::string a = plan.awardNamed(AwardScope::ofGroup(group), place); !a.empty())
            return {{AwardScope::ofGroup(group), a, arm}, ""};
        // When the group has no award of that name, the exhibit's own breed decides and the award
        // is looked up for that breed in the group's section; an exhibit with no breed goes
        // straight to the problem.
        const std::string breed = entries.breedOf(arm);
        const AwardScope scope = AwardScope::ofBreed(entries.sectionOf(group), breed);
        if (!breed.empty())
            if (std::string a = plan.awardNamed(scope, place); !a.empty()) return {{scope, a, arm}, ""};
        return {{}, group + " gives no award \"" + place + "\"."};
    }
    // a breed: in the section named, else in the one section that gives the award
    std::set<std::string> sections;
    std::string breed;
    for (long n : entries.classNumbers()) {
        const std::string b = entries.classBreed(n);
        if (b.empty() || !equalsNoCase(b, name)) continue;
        // breed keeps the spelling that entries uses, so the scope and the messages use it rather
        // than the file's spelling.
        breed = b;
        const std::string s = entries.sectionOfClass(n);
        // With a Section given, the breed's classes in other sections are skipped; with none,
        // every section offering the award is collected, and the set drops the repeats that come
        // from the breed's several classes.
        if (!section.empty() && !equalsNoCase(s, section)) continue;
        if (!plan.awardNamed(AwardScope::ofBreed(s, b), place).empty()) sections.insert(s);
    }
    if (breed.empty()) return {{}, "\"" + name + "\" is not a class number, a catalogue group or a breed of the show."};
    if (sections.empty())
        return {{}, breed + (section.empty() ? "" : " in " + section) + " is given no award \"" + place + "\"."};
    if (sections.size() > 1)
        return {{}, breed + " is given " + place + " in more than one section: say which in the Section column."};
    const AwardScope scope = AwardScope::ofBreed(*sections.begin(), breed);
    // The award is named as plan spells it, not as the file did.
    return {{scope, plan.awardNamed(scope, place), arm}, ""};
}

} // namespace

ResultsImport importResults(const std::string& csvText, const ShowEntries& entries, const ShowResults& current,
                            const AwardPlan& plan)
{
    ResultsImport r;
    const CsvTable csv = readCsv(csvText);
    // A file that readCsv could not read ends the import at once, with that single problem.
    if (const std::string p = csvReadProblem(csv, "the results file"); !p.empty()) {
        r.problems.push_back(p);
        return r;
    }
    const Columns col = findColumns(csv.header);
    // Section is optional; without it, a breed award is accepted only where the breed has that
    // award in a single section.
    if (col.cls < 0 || col.place < 0 || col.arm < 0) {
        std::string found;
        for (const std::string& h : csv.header) found += (found.empty() ? "" : ", ") + ("\"" + h + "\"");
        r.problems.push_back("The first row of the results file must name its columns Class, Placing and Exhibit (in "
                             "any order; Section may follow for breed awards); it holds " +
                             (found.empty() ? std::string("nothing") : found) + ".");
        return r;
    }
    std::map<long, ClassResult> classes;
    std::vector<Award> awards;
    std::set<std::pair<AwardScope, std::string>> awardsSeen;
    for (size_t i = 0; i < csv.rows.size(); ++i) {
        const std::vector<std::string>& row = csv.rows[i];
        // csv.rowNumbers gives each data row's row in the file, so messages point at the row the
        // user sees.
        const std::string where = "Row " + std::to_string(csv.rowNumbers[i]) + ": ";
        const std::string cls = trim(row[size_t(col.cls)]), place = trim(row[size_t(col.place)]),
                          armText = trim(row[size_t(col.arm)]);
        const std::string section = col.section >= 0 ? trim(row[size_t(col.section)]) : "";
        // A row whose class, placing and exhibit are all blank is passed over without a problem,
        // whatever its Section holds.
        if (cls.empty() && place.empty() && armText.empty()) continue;
        // exhibitNumber yields "" for text it does not accept; this test comes before the class
        // test, so award rows need a valid number too.
        const std::string arm = exhibitNumber(armText);
        if (arm.empty()) {
            r.problems.push_back(where + "\"" + armText + "\" is not an exhibit number.");
            continue;
        }
        if (!isClassNumber(cls)) {
            const AwardRow a = awardRow(cls, place, section, arm, entries, plan);
            if (!a.problem.empty()) {
                r.problems.push_back(where + a.problem);
                continue;
            }
            // awardsSeen keys on scope and award name, so the same award given twice for one
            // breed-and-section or group is refused, while the same name in another scope is
            // accepted.
            if (!awardsSeen.insert({a.award.scope, a.award.award}).second) {
                r.problems.push_back(where + a.award.award + " of " + a.award.scope.text() + " is given twice.");
                continue;
            }
            awards.push_back(a.award);
            continue;
        }
        const long n = std::stol(cls);
        // operator[] creates the class's result as soon as its number is read, before the placing
        // is checked, so a class named only in refused rows still appears in r.classes.
        ClassResult& cr = classes[n];
        // Absent, Abs and A, in any letter case, mark the exhibit absent; each exhibit may be
        // marked only once per class.
        if (upperAscii(place) == "ABSENT" || upperAscii(place) == "ABS" || upperAscii(place) == "A") {
            if (std::find(cr.absent.begin(), cr.absent.end(), arm) != cr.absent.end()) {
                r.problems.push_back(where + "Exhibit " + arm + " is marked absent twice in class " + cls + ".");
                continue;
            }
            cr.absent.push_back(arm);
            continue;
        }
        const std::optional<int> p = placeIndex(place);
        if (!p) {
            r.problems.push_back(where + "\"" + place + "\" is not a placing (1st, 2nd, 3rd, Reserve, VHC or Absent).");
            continue;
        }
        // Each placing holds one exhibit; a second row for the same placing is refused and the
        // first is kept.
        if (!cr.placed[size_t(*p)].empty()) {
            r.problems.push_back(where + placeNames()[size_t(*p)] + " of class " + cls + " is given twice.");
            continue;
        }
        cr.placed[size_t(*p)] = arm;
    }
    // Merging starts from a copy of current, so classes and awards the file leaves out keep their
    // results.
    r.merged = current;
    for (auto& [n, cr] : classes) {
        // Classes are checked and listed in ascending number; a class left with no placings and no
        // absentees is removed from merged rather than kept empty.
        for (std::string& p : checkClass(entries, n, cr)) r.problems.push_back(std::move(p));
        r.classes.push_back(n);
        if (cr.empty()) r.merged.classes.erase(n);
        else r.merged.classes[n] = cr;
    }
    // Every award is set before any is checked, so each checkAward call sees the merged results
    // with all of the file's other awards already in place.
    for (const Award& a : awards) r.merged.setAward(a.scope, a.award, a.arm);
    for (const Award& a : awards)
        if (std::string p = checkAward(entries, r.merged, a); !p.empty()) r.problems.push_back(std::move(p));
    // awards counts the accepted award rows.
    r.awards = awards.size();
    return r;
}

} // namespace bw::results
