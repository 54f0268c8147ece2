#pragma once

// Results as a spreadsheet (CSV): one row per placing, "Class,Placing,Exhibit"
// ("12,1st,123"; the placing as 1st, 2nd, 3rd, Reserve, VHC or 1..5), a row per exhibit
// marked absent ("12,Absent,140") and a row per breed award with the catalogue group in
// place of the class ("LAB,Best of Breed,123"). The export writes this; the import reads
// it back with the checks the results window applies, all or nothing.

#include <functional>
#include <string>
#include <vector>

#include "results/Results.h"

namespace bw::results {

inline constexpr const char* kAbsentText = "Absent";

// The show's results as CSV text.
std::string resultsCsv(const ShowResults& results);

struct ResultsImport {
    ShowResults merged;                 // the results as they stand after the import
    std::vector<long> classes;          // the classes the file gives results for
    size_t awards = 0;                  // the breed awards it gives
    std::vector<std::string> problems;  // one sentence each; nothing is imported when any
};

// Reads CSV text: every class the file names gets exactly the file's placings and
// absentees (its earlier results replaced), every award named is set; other classes
// keep theirs. awardNames(group) lists the awards the group may be given.
ResultsImport importResults(const std::string& csvText, const ShowEntries& entries, const ShowResults& current,
                            const std::function<std::vector<std::string>(const std::string& group)>& awardNames);

} // namespace bw::results
