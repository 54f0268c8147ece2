#pragma once

// What the results give besides the marked catalogue: the results list for the press
// and the club's web site (a document for PDF, one self-contained HTML page), the
// entry analysis the governing body asks for (a document and CSV), and the marks the
// booklet prints in. Each is worked out from the compiled catalogue (CatalogueSource:
// groups in catalogue order, the dogs and owners behind the exhibit numbers) and the
// show's results.

#include <string>
#include <vector>

#include "catalogue/Booklet.h"
#include "print/RichDoc.h"
#include "results/Results.h"

namespace bw {
class CatalogueSource;
}

namespace bw::results {

// The marks the booklet prints: "1st 123   2nd 145 ..." per class with placings, the
// absentees, and a line per breed award ("Best of Breed  123").
CatalogueMarks catalogueMarks(const ShowResults& results);

struct PlacedExhibit {
    std::string place;  // "1st" ... "VHC", or the award's name
    std::string arm, dog, owner;
};

struct ClassResults {
    long classNum = 0;
    std::string heading;  // "Class 3.   Puppy Dog (5)"
    std::vector<PlacedExhibit> placed;
};

struct BreedResults {
    std::string group, description;
    std::vector<ClassResults> classes;  // the classes with placings, in catalogue order
    std::vector<PlacedExhibit> awards;
};

// Every group with a result, in catalogue order (sections as the catalogue tabs give
// them, groups in the order of their first class).
std::vector<BreedResults> collectResults(CatalogueSource& source, const ShowResults& results);

struct ReportTitle {
    std::string clubName, showDate;
};

void buildResultsDoc(print::RichDoc& doc, const std::vector<BreedResults>& breeds, const ReportTitle& title);
// One HTML page that needs nothing else (its style inside), every text escaped.
std::string resultsHtml(const std::vector<BreedResults>& breeds, const ReportTitle& title);

struct ClassAnalysis {
    long classNum = 0;
    std::string name;
    int entered = 0, present = 0;
};

struct BreedAnalysis {
    std::string group, description;
    int dogs = 0, bitches = 0;  // exhibits entered, by sex
    int entries = 0;            // class entries
    int absentees = 0;          // exhibits marked absent in every class they were entered in
    std::vector<ClassAnalysis> classes;
};

std::vector<BreedAnalysis> analyseEntries(CatalogueSource& source, const ShowEntries& entries,
                                          const ShowResults& results);
void buildAnalysisDoc(print::RichDoc& doc, const std::vector<BreedAnalysis>& breeds, const ReportTitle& title);
// Columns Group, Breed, Class, Class name, Dogs, Bitches, Entries, Absentees, Entered,
// Present: a row per breed (its totals, no class) followed by a row per class.
std::string analysisCsv(const std::vector<BreedAnalysis>& breeds);

} // namespace bw::results
