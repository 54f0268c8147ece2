// Speed of checking a show's entries against the club's class rules.
//
//   eligibilitybench DATA_FOLDER
//
// Works on the largest club (made once under DATA_FOLDER/eligibility: 25,000 entries in
// 903 classes, with the American-style rules the sample club uses) and times
//   eligibility_check_ms   every entry of the show checked against its classes' rules,
//                          as check and the import do: the club's rules, the show's
//                          classes with the library's sex codes, its dates and the
//                          entries kept with a reason read, then each entry's classes
//                          checked (the show opened beforehand, not timed)
#include <filesystem>
#include <iostream>

#include "BenchTiming.h"
#include "LargestClub.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "eligibility/ClassRules.h"
#include "eligibility/Eligibility.h"
#include "eligibility/KeptEntries.h"
#include "entries/EntryRules.h"
#include "entries/ShowLifecycle.h"

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: eligibilitybench DATA_FOLDER\n";
        return 2;
    }
    const fs::path root = fs::path(argv[1]) / "eligibility";
    bwbench::makeLargestClubOnce(root);
    bw::Tdmod m;
    m.dmodCreate(root.string());
    m.Read_Preferences();
    if (bw::Read_ClassRules(m).empty()) {  // a club made before the sample picked its rules
        std::vector<std::string> problems;
        bw::Write_ClassRules(m, bw::parseRuleSet(bw::findShippedRuleSet("american-style")->csv, problems));
    }
    if (bw::Open_ExistingShow(m, m.Get_LastShow()) != bw::OpenShowResult::Opened) {
        std::cerr << "eligibilitybench: the show cannot be opened\n";
        return 1;
    }
    size_t refused = 0, kept = 0;
    const double ms = bwbench::median(5, [&] {
        return bwbench::timed([&] {
            const bw::ShowRules rules = bw::ShowRules::forOpenShow(m);
            const bw::KeptEntries keptEntries = bw::KeptEntries::read(m, m.show.clubId, m.show.showNum);
            const xbase::Table& t = m.TzDbf1;
            const int classes = t.fieldNumber(bw::tables::Entries::classes);
            refused = kept = 0;
            for (uint32_t r = 1; r <= t.recordCount(); ++r) {
                if (t.peek(0, r) == "*") continue;
                const bw::DogFacts dog = bw::entryFacts(t, r);
                for (const bw::Refusal& no : rules.check(dog, bw::Parse_Classes(t.peek(classes, r)).numbers)) {
                    ++refused;
                    if (keptEntries.find(r, dog.name, no.classNum)) ++kept;
                }
            }
        });
    });
    std::cerr << "eligibilitybench: " << m.TzDbf1.recordCount() << " entries, " << refused
              << " classes the rules refuse, " << kept << " of them kept\n";
    std::cout << "eligibility_check_ms: " << ms << " ms\n";
    return 0;
}
