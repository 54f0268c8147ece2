#pragma once

// What the two catalogue writers (the booklet on the printer and the preview document)
// read, gathered once per run: the section tabs and their group lists, a section's
// catalogue format, the catalogue records of each group in catalogue order, the show
// classes of each group, class names with their counts, the details of an entry, and
// the judge lines. Reading it all up front keeps the writers to one pass over the
// catalogue however many groups are printed.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalogue/Catalogue.h"
#include "catalogue/ClassCounts.h"

namespace bw {

class Tdmod;

// The catalogue formats a section can have (its full, brief and with_score flags).
enum class CatalogueFormat { None, Breed, Brief, Score };

// The format of a section: the first record of the sections table, in stored order,
// whose name (trailing blanks removed) is the section and that has a format.
CatalogueFormat Catalogue_Format(Tdmod& m, const std::string& section);

constexpr const char* kNoFormatMessage = "Format for non-Breed Sections not defined - Contact Programmer";

// The sections of the catalogue, each once, in the order of their first record in
// catalogue order (as stored, padded). A section whose classes are not contiguous (its
// Not For Competition class numbered after another section's classes) is still one
// section: its groups are listed together and print together.
std::vector<std::string> Catalogue_Tabs(Tdmod& m);

struct CatalogueGroup {
    std::string code;         // trailing blanks removed
    std::string description;  // trailing blanks removed
};

// The groups of a section that have catalogue records, marked groups left out, each
// once, in the order of the show's classes: by the number of the group's first class in
// the section (groups with the same first class in the groups table's Section order).
std::vector<CatalogueGroup> Catalogue_Groups(Tdmod& m, const std::string& section);

// One catalogue record.
struct CatalogueRecord {
    uint32_t recnum = 0;
    long classnum = 0;
    bool also = false;
    std::string arm;      // five characters as stored
    std::string dogName;  // trailing blanks removed
};

// The fields of an entry a catalogue line shows, trailing blanks removed.
struct EntryDetails {
    std::string salutation, first, last, owner2, atcNum, breed, bdate, sex, breeder, sire, dam, agent, jrName;

    // Salutation (when there is one), first and last name, and " & " + owner2 when
    // there is a second owner.
    std::string ownerText() const;
};

// The words a catalogue line puts before each part of a dog's breeding.
struct BreedingWords {
    const char* breeder;  // "   Br:  "
    const char* sire;     // "   By:  ", followed by the sire
    const char* join;     // " x ", between sire and dam
    const char* damOnly;  // "   Dam:  ", for a dam whose sire is not known
};

// The breeding of a dog in a catalogue line: the breeder, then the sire and dam, each
// part as its words + text + "."; a part that is empty is left out, and a dam without a
// sire gets the words damOnly ("   Br:  Ann Lee.   By:  Rex x Bess." or "   Dam:  Bess.").
std::string Breeding_Text(const EntryDetails& e, const BreedingWords& words);

// The compiled catalogue of one run: built once from the entries (Build_Catalog, which
// also refreshes the class counts) and gathered for the writers. Every catalogue printout
// of a command or a window works from one, so nothing is compiled or counted twice.
class CatalogueSource {
public:
    // Reads the catalogue as the last build left it and the show classes with the
    // counts that build stored.
    explicit CatalogueSource(Tdmod& m);
    CatalogueSource(CatalogueSource&&) = default;

    Tdmod& dmod() const { return m_; }

    // The records of group code (trailing blanks removed) in catalogue order.
    const std::vector<CatalogueRecord>& records(const std::string& group) const;
    size_t recordCount(const std::vector<std::string>& groups) const;

    // The class numbers of the show classes of a group: ascending without repeats, and
    // in the stored order of the show class file.
    const std::vector<long>& classesAscending(const std::string& group) const;
    const std::vector<long>& classesStored(const std::string& group) const;

    // Get_FullClassName: "Name (count)" or "Name (No Entries)"; an unknown number
    // goes through the data module's service (its message and "Unknown Class" text).
    std::string fullClassName(long n);
    bool showsSex(long n) const { return sexes_.showsSex(n); }

    EntryDetails entry(uint32_t recnum) const;
    // Get_Also_Classes of the entry.
    bool alsoClasses(uint32_t recnum, std::string& list) const;
    // The birth date text of the DateFormat setting read once per run (Get_ShortDate).
    std::string shortDate(const std::string& bdate) const;

    // Judge_Lines of the show's judge assignment, read once.
    const std::vector<std::string>& judgeLines(bool juniors) const { return juniors ? juniorJudges_ : breedJudges_; }
    // The judge the show's judging plan gives class n; "" when it gives none.
    std::string classJudge(long n) const
    {
        const auto it = classJudges_.find(int(n));
        return it == classJudges_.end() ? std::string() : it->second;
    }
    // The line that heads class n and those after it while ring and judge stay the same:
    // "Ring 2   Judge: Mrs Ann Smith" ("Judge: ..." without a ring); "" without a judge.
    std::string classJudgeLine(long n) const
    {
        const std::string judge = classJudge(n);
        if (judge.empty()) return "";
        const auto ring = classRings_.find(int(n));
        return (ring == classRings_.end() ? "" : "Ring " + std::to_string(ring->second) + "   ") + "Judge: " + judge;
    }

    // The group's header as stored (trailing blanks removed), and its footer lines that
    // are not empty, in order.
    std::string header(const std::string& group);
    std::vector<std::string> footers(const std::string& group);

    // The totals of every section (AllSectionTotals), read once.
    const std::map<std::string, SectionTotal>& sectionTotals() const { return totals_; }

    std::string clubName() const { return clubName_; }
    std::string showDate() const { return showDate_; }
    bool oneBreed() const;

private:
    Tdmod& m_;
    std::unordered_map<std::string, std::vector<CatalogueRecord>> byGroup_;
    std::unordered_map<std::string, std::vector<long>> ascending_, stored_;
    std::unordered_map<long, std::string> classNames_;
    std::unordered_map<std::string, std::string> headers_;
    ClassSexes sexes_;
    std::vector<std::string> breedJudges_, juniorJudges_;
    std::map<int, std::string> classJudges_;
    std::map<int, int> classRings_;  // the ring the judging plan gives a class
    std::string dateFormat_;
    std::string clubName_, showDate_;
    std::map<std::string, SectionTotal> totals_;
};

// Compiles the open show's catalogue (Build_Catalog) and gathers it for the writers.
CatalogueSource Compile_Catalogue(Tdmod& m);

} // namespace bw
