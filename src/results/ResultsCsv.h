#pragma once

// Results as a spreadsheet (CSV), the columns named in a header row (in any order,
// letter case and blanks ignored): Class, Placing, Exhibit and, for breed awards,
// Section. One row per placing ("12,1st,123"; the placing as 1st, 2nd, 3rd, Reserve, VHC
// or 1..5), a row per exhibit marked absent ("12,Absent,140"), a row per breed award with
// the breed in place of the class and its section ("Labrador Retriever,Best of
// Breed,123,Breed") and a row per award of a catalogue group's own with the group in
// place of the class ("SWP,Best in Sweepstakes,140"). The export writes this; the import
// reads it back with the checks the results window applies, all or nothing.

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
    size_t awards = 0;                  // the awards it gives
    std::vector<std::string> problems;  // one sentence each; nothing is imported when any
};

// Reads CSV text: every class the file names gets exactly the file's placings and
// absentees (its earlier results replaced), every award named is set; other classes
// keep theirs. A breed award's section may be left out when the breed has the award in
// one section only; a catalogue group with a breed award ("REG,Best of Breed,123", as
// files kept awards by group) gives it to the exhibit's breed in the group's section. A
// file whose first row does not name the three columns is refused, saying which it needs.
ResultsImport importResults(const std::string& csvText, const ShowEntries& entries, const ShowResults& current,
                            const AwardPlan& plan);

} // namespace bw::results
