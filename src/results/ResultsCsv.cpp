#include "results/ResultsCsv.h"

#include <algorithm>
#include <set>

#include "data/Text.h"
#include "entries/CsvReader.h"

namespace bw::results {

std::string resultsCsv(const ShowResults& results)
{
    std::string out = "Class,Placing,Exhibit\n";
    for (const auto& [n, cr] : results.classes) {
        for (int i = 0; i < kPlaces; ++i)
            if (!cr.placed[size_t(i)].empty())
                out += std::to_string(n) + "," + placeNames()[size_t(i)] + "," + cr.placed[size_t(i)] + "\n";
        for (const std::string& arm : cr.absent) out += std::to_string(n) + "," + kAbsentText + "," + arm + "\n";
    }
    for (const BreedAward& a : results.awards)
        out += csvField(a.group) + "," + csvField(a.award) + "," + a.arm + "\n";
    return out;
}

namespace {

bool isClassNumber(const std::string& t)
{
    return !t.empty() && t.size() <= 3 && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

ResultsImport importResults(const std::string& csvText, const ShowEntries& entries, const ShowResults& current,
                            const std::function<std::vector<std::string>(const std::string& group)>& awardNames)
{
    ResultsImport r;
    const CsvTable csv = readCsv(csvText);
    if (const std::string p = csvReadProblem(csv, "the results file"); !p.empty()) {
        r.problems.push_back(p);
        return r;
    }
    if (csv.columnCount() < 3) {
        r.problems.push_back("The results file needs three columns: class, placing and exhibit number.");
        return r;
    }
    std::map<long, ClassResult> classes;
    std::vector<BreedAward> awards;
    std::set<std::pair<std::string, std::string>> awardsSeen;
    for (size_t i = 0; i < csv.rows.size(); ++i) {
        const std::vector<std::string>& row = csv.rows[i];
        const std::string where = "Row " + std::to_string(csv.rowNumbers[i]) + ": ";
        const std::string cls = trim(row[0]), place = trim(row[1]);
        if (cls.empty() && place.empty() && trim(row[2]).empty()) continue;
        const std::string arm = exhibitNumber(row[2]);
        if (arm.empty()) {
            r.problems.push_back(where + "\"" + trim(row[2]) + "\" is not an exhibit number.");
            continue;
        }
        if (!isClassNumber(cls)) {
            // a breed award: the catalogue group in place of the class
            const std::string group = upperAscii(cls);
            const std::vector<std::string> names = awardNames(group);
            auto named = std::find_if(names.begin(), names.end(),
                                      [&](const std::string& a) { return upperAscii(a) == upperAscii(place); });
            if (names.empty() || named == names.end()) {
                r.problems.push_back(where + "\"" + cls + "\" is not a class number" +
                                     (names.empty() ? "" : ", and " + group + " gives no award \"" + place + "\"") + ".");
                continue;
            }
            if (!awardsSeen.insert({group, *named}).second) {
                r.problems.push_back(where + *named + " of " + group + " is given twice.");
                continue;
            }
            awards.push_back({group, *named, arm});
            continue;
        }
        const long n = std::stol(cls);
        ClassResult& cr = classes[n];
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
        if (!cr.placed[size_t(*p)].empty()) {
            r.problems.push_back(where + placeNames()[size_t(*p)] + " of class " + cls + " is given twice.");
            continue;
        }
        cr.placed[size_t(*p)] = arm;
    }
    r.merged = current;
    for (auto& [n, cr] : classes) {
        for (std::string& p : checkClass(entries, n, cr)) r.problems.push_back(std::move(p));
        r.classes.push_back(n);
        if (cr.empty()) r.merged.classes.erase(n);
        else r.merged.classes[n] = cr;
    }
    for (const BreedAward& a : awards) r.merged.setAward(a.group, a.award, a.arm);
    for (const BreedAward& a : awards)
        if (std::string p = checkAward(entries, r.merged, a); !p.empty()) r.problems.push_back(std::move(p));
    r.awards = awards.size();
    return r;
}

} // namespace bw::results
