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

// The classes of the compiled catalogue in catalogue order: sections as the catalogue
// tabs give them, groups in the order of their first class, classes ascending.
std::vector<long> catalogueClassOrder(CatalogueSource& source);

// The marks the booklet prints: "1st 123   2nd 145 ..." per class with placings, the
// absentees, a line per breed award after the breed's last class in catalogue order
// ("Best of Breed  123"; "Labrador Retriever  Best of Breed  123" in a group of several
// breeds), and each group's footer lines with the winners written in their blanks (a
// line naming only breed awards is left out in a group of several breeds: those awards
// stand after each breed).
CatalogueMarks catalogueMarks(CatalogueSource& source, const ShowResults& results);

struct PlacedExhibit {
    std::string place;  // "1st" ... "VHC", or the award's name
    std::string arm, dog, owner;
};

struct ClassResults {
    long classNum = 0;
    std::string heading;  // "Class 3.   Puppy Dog (5)"
    std::vector<PlacedExhibit> placed;
    std::string breed;                  // the breed whose awards follow the class; ""
    std::vector<PlacedExhibit> awards;  // that breed's awards, when this is its last class
};

struct BreedResults {
    std::string group, description;
    std::vector<ClassResults> classes;  // the classes with placings or awards, in catalogue order
    std::vector<PlacedExhibit> awards;  // the group's own awards
};

// Every group with a result, in catalogue order (sections as the catalogue tabs give
// them, groups in the order of their first class); every exhibit named with its dog (the
// handler in junior handling) and owner, whichever of its classes it was placed in.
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

// The entry analysis a kennel club asks for after the show. A row per breed (the classes
// of the breed, ShowEntries::classBreed) and, per catalogue group, a row for its classes
// of no breed (sweepstakes, junior handling, Not For Competition); in the order of their
// first class in the catalogue.
struct BreedAnalysis {
    std::string breed;          // "" for a group's classes of no breed
    std::string group;          // the group of its first class
    std::string description;    // the breed, or the group's description
    int dogs = 0, bitches = 0;  // exhibits entered in its classes, by sex (handlers are neither)
    int entries = 0;            // class entries
    int absentees = 0;          // exhibits marked absent in every one of its classes they were entered in
    int emptyClasses = 0;       // its classes without entries
    std::vector<ClassAnalysis> classes;  // every class of it, those without entries too
};

struct EntryAnalysis {
    std::vector<BreedAnalysis> rows;
    BreedAnalysis totals;  // the show's: each exhibit once, absent when absent from all its classes
};

EntryAnalysis analyseEntries(CatalogueSource& source, const ShowEntries& entries, const ShowResults& results);
void buildAnalysisDoc(print::RichDoc& doc, const EntryAnalysis& analysis, const ReportTitle& title);
// Columns Breed, Group, Class, Class name, Dogs, Bitches, Entries, Absentees, Classes
// without entries, Entered, Present: a row per breed (its totals, no class) followed by a
// row per class, and last the show's totals.
std::string analysisCsv(const EntryAnalysis& analysis);

} // namespace bw::results
