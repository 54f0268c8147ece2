/*
 * Builds the starter club a new secretary edits at the first start, and writes it into the shared
 * tables and the settings file. The template functions build its lists from the fixed tables below
 * and the real breeds list: breeds, sections, groups chosen per section, and classes for the
 * chosen groups and breeds. starterKeys turns the class list into library keys, index for index.
 * writeStarterClub runs starterProblem first and throws on any problem. It then appends breeds,
 * sections, groups, classes and salutations, then writes the settings and rereads the preferences,
 * so the settings only name breeds and sections that are already in the tables.
 */
#include "sample/StarterClub.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "data/IniFile.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "sample/Names.h"
#include "setup/ShowSetup.h"
#include "data/DataRoot.h"

namespace bw::sample {

namespace {

using AC = tables::AllClasses;
using BR = tables::Breeds;
using CG = tables::CatGroups;
using SE = tables::Sections;

// Section names shared by kGroups and starterSections; starterGroups matches them exactly, so a
// section renamed in one place loses its groups.
constexpr const char* kBreed = "Breed";
constexpr const char* kSweepstakes = "Sweepstakes";
constexpr const char* kJunior = "Junior Handling";
constexpr const char* kObedience = "Obedience";
constexpr const char* kAgility = "Agility";

// The widths of the library's fields.
constexpr size_t kClassNameWidth = 40;

// Each group's section, code, description and catalogue header; three groups share the Breed
// section, and starterGroups keeps this order within a section.
const StarterGroup kGroups[] = {
    {kSweepstakes, "SWP", "Puppy & Veteran Sweepstakes", "SWEEPSTAKES"},
    {kBreed, "REG", "Regular breed classes", "REGULAR CLASSES"},
    {kBreed, "VET", "Veteran classes", "VETERAN CLASSES"},
    {kBreed, "NFC", "Not For Competition", "NOT FOR COMPETITION"},
    {kJunior, "BJR", "Junior Handling", "JUNIOR HANDLING"},
    {kObedience, "OBD", "Obedience trial classes", "OBEDIENCE TRIAL"},
    {kAgility, "AGI", "Agility classes", "AGILITY"},
};

// A class of a group that is not per breed; sex "" means both sexes.
struct FixedClass {
    const char* group;
    const char* sex;
    const char* name;
};
// The classes of the groups that are not per breed.
const FixedClass kFixedClasses[] = {
    {"SWP", "D", "Puppy Sweepstakes Dog"},          {"SWP", "B", "Puppy Sweepstakes Bitch"},
    {"SWP", "D", "Veteran Sweepstakes Dog"},        {"SWP", "B", "Veteran Sweepstakes Bitch"},
    {"BJR", "", "Novice Junior Handling (9-11 yrs)"}, {"BJR", "", "Open Junior Handling (12-17 yrs)"},
    {"OBD", "", "Novice"},                          {"OBD", "", "Open"},
    {"OBD", "", "Utility"},                         {"AGI", "", "Novice Agility"},
    {"AGI", "", "Open Agility"},
};

// The usual classes of one breed, for each sex, and the group each belongs to.
struct BreedClass {
    const char* name;
    const char* group;
};
// Each entry becomes one class per sex and breed, and an entry whose group is not chosen is
// skipped, so leaving out VET drops the Veteran classes.
const BreedClass kBreedClasses[] = {
    {"Puppy 6-9 Mos", "REG"}, {"Puppy 9-12 Mos", "REG"}, {"Junior", "REG"}, {"Open", "REG"}, {"Veteran", "VET"},
};

// Cuts the breed so that breed, blank and suffix fit the 40-character class name: for "Puppy 6-9
// Mos Dog" (17 characters) the breed keeps 40 - 17 - 1 = 22 characters.
std::string cutName(const std::string& breed, const std::string& suffix)
{
    return cutChars(breed, kClassNameWidth - suffix.size() - 1) + " " + suffix;
}

} // namespace

// Sorted without regard to ASCII case; std::unique then drops only neighbours that are exactly
// equal, so two spellings differing in case both stay.
std::vector<std::string> starterBreeds()
{
    std::vector<std::string> names;
    for (const RealBreed& b : realBreeds()) names.push_back(b.name);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return upperAscii(a) < upperAscii(b);
    });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// The first real breed with exactly this name decides; a name not in the list gives "".
std::string starterBreedGroup(const std::string& breed)
{
    for (const RealBreed& b : realBreeds())
        if (b.name == breed) return b.group;
    return "";
}

std::vector<StarterSection> starterSections()
{
    return {{kBreed, StarterSection::Full},
            {kSweepstakes, StarterSection::Brief},
            {kJunior, StarterSection::Full},
            {kObedience, StarterSection::WithScore},
            {kAgility, StarterSection::WithScore}};
}

// Groups come out in the order of the sections given, kGroups order within each; a section with no
// group adds nothing, and a section named twice repeats its groups.
std::vector<StarterGroup> starterGroups(const std::vector<std::string>& sections)
{
    std::vector<StarterGroup> out;
    for (const std::string& s : sections)
        for (const StarterGroup& g : kGroups)
            if (g.section == s) out.push_back(g);
    return out;
}

// Order of the result: sweepstakes, then for each breed the five classes for dogs and then for
// bitches, then junior handling, obedience and agility, and NFC last. For example, two breeds with
// REG and VET chosen give 2 × 2 × 5 = 20 breed classes.
std::vector<StarterClass> starterClasses(const std::vector<std::string>& breeds, const std::vector<StarterGroup>& groups)
{
    std::map<std::string, std::string> sectionOf;
    // Maps each chosen group code to its section; a code given twice keeps the later section.
    for (const StarterGroup& g : groups) sectionOf[g.code] = g.section;
    std::vector<StarterClass> out;
    // Adds a fixed group's classes only when that group was chosen.
    auto fixed = [&](const char* group) {
        if (!sectionOf.count(group)) return;
        for (const FixedClass& c : kFixedClasses)
            if (std::string(c.group) == group) out.push_back({sectionOf[group], group, c.sex, c.name});
    };
    fixed("SWP");
    for (const std::string& breed : breeds)
        for (const char* sex : {"D", "B"})
            for (const BreedClass& k : kBreedClasses) {
                if (!sectionOf.count(k.group)) continue;
                const std::string suffix = std::string(k.name) + (sex[0] == 'D' ? " Dog" : " Bitch");
                // With a single breed the class is named only by its suffix, e.g. "Open Dog".
                out.push_back({sectionOf[k.group], k.group, sex, breeds.size() == 1 ? suffix : cutName(breed, suffix)});
            }
    for (const char* g : {"BJR", "OBD", "AGI"}) fixed(g);
    if (sectionOf.count("NFC")) out.push_back({sectionOf["NFC"], "NFC", "", "Not For Competition"});
    return out;
}

// Each key is a letter and three digits; classes whose sections start with the same letter share
// one count and one run of numbers.
std::vector<std::string> starterKeys(const std::vector<StarterClass>& classes)
{
    // Classes per first letter, to space their numbers out.
    std::map<char, int> perLetter;
    auto letterOf = [](const StarterClass& c) {
        const std::string s = upperAscii(trim(c.section));
        // A blank section gives the letter 'X'.
        return s.empty() ? 'X' : s[0];
    };
    for (const StarterClass& c : classes)
        if (c.group != "NFC" && c.group != "BJR") ++perLetter[letterOf(c)];
    std::map<char, int> next;
    int junior = 901;
    std::vector<std::string> keys;
    char buf[16];
    for (const StarterClass& c : classes) {
        if (c.group == "NFC") {
            keys.push_back("N999");
        } else if (c.group == "BJR") {
            // Junior handling classes run from J901 and stop at J998, clear of NFC's 999.
            std::snprintf(buf, sizeof buf, "J%03d", std::min(junior++, 998));
            keys.push_back(buf);
        } else {
            const char letter = letterOf(c);
            // The gap between numbers is 998 divided by the letter's class count, kept between 1
            // and 10. With 20 Breed classes the gap is 10, giving B010 … B200. With 150 classes it
            // is 6, giving B006 … B900. Numbers stop at 998.
            const int step = std::max(1, std::min(10, 998 / std::max(1, perLetter[letter])));
            std::snprintf(buf, sizeof buf, "%c%03d", letter, std::min(++next[letter] * step, 998));
            keys.push_back(buf);
        }
    }
    return keys;
}

// The checks run in this order and only the first failure is returned. Sections and group codes
// are compared trimmed and in capitals, so "breed" matches "Breed".
std::string starterProblem(const StarterClub& club)
{
    if (trim(club.clubName).empty()) return "The club's name is missing.";
    if (trim(club.clubId).empty()) return "The club code is missing.";
    if (trim(club.clubId).size() > size_t(setup::kMaxClubCode))
        return "The club code has more than " + std::to_string(setup::kMaxClubCode) + " characters.";
    // The code is trimmed before the length check and before clubCodeProblem, so surrounding
    // blanks do not count.
    if (const std::string p = setup::clubCodeProblem(trim(club.clubId)); !p.empty()) return p;
    if (trim(club.secretary.name).empty()) return "The secretary's name is missing.";
    if (club.breeds.empty()) return "No breed is chosen.";
    if (club.sections.empty()) return "No show section is chosen.";
    std::set<std::string> sections, groups;
    for (const StarterSection& s : club.sections) sections.insert(upperAscii(trim(s.name)));
    for (const StarterGroup& g : club.groups) {
        if (!sections.count(upperAscii(trim(g.section))))
            return "The catalogue group " + g.code + " names the section " + g.section + ", which is not chosen.";
        groups.insert(upperAscii(trim(g.code)));
    }
    for (const StarterClass& c : club.classes) {
        if (trim(c.name).empty()) return "A class has no name.";
        if (!sections.count(upperAscii(trim(c.section))))
            return "The class " + c.name + " names the section " + c.section + ", which is not chosen.";
        if (!groups.count(upperAscii(trim(c.group))))
            return "The class " + c.name + " names the catalogue group " + c.group + ", which is not chosen.";
    }
    return "";
}

void addStarterSalutations(Tdmod& dm)
{
    dm.Open_Salutations();
    xbase::Table& t = dm.Salutations;
    // A table that holds any salutation is left as it is, so calling this again adds nothing.
    if (t.recordCount() > 0) return;
    for (const char* s : kStarterSalutations) {
        t.append();
        t.setField(tables::Salutations::salutation, s);
        t.post();
    }
}

void writeStarterClub(Tdmod& dm, const StarterClub& club)
{
    // Nothing is written unless the whole club passes starterProblem.
    if (const std::string p = starterProblem(club); !p.empty()) throw DataError(p);

    // The tables first: the settings name a default breed and sections that are then there.
    xbase::Table& breeds = dm.Breeds;
    for (const std::string& name : club.breeds) {
        breeds.append();
        breeds.setField(BR::breed_name, trim(name));
        const std::string group = starterBreedGroup(name);
        breeds.setField(BR::group, group);
        // Sets the sort character from the group number of each real breed with this name; a breed
        // not in the list gets group "" and no grpsort.
        for (const RealBreed& b : realBreeds())
            if (b.name == name) breeds.setField(BR::grpsort, std::string(1, b.groupNumber));
        breeds.setField(BR::breed_type, "Recognised");
        breeds.post();
    }
    xbase::Table& sections = dm.Sections;
    for (const StarterSection& s : club.sections) {
        sections.append();
        sections.setField(SE::name, trim(s.name));
        sections.setFieldBool(SE::full, s.format == StarterSection::Full);
        sections.setFieldBool(SE::brief, s.format == StarterSection::Brief);
        sections.setFieldBool(SE::with_score, s.format == StarterSection::WithScore);
        sections.post();
    }
    xbase::Table& groups = dm.CatGroups;
    for (const StarterGroup& g : club.groups) {
        groups.append();
        groups.setField(CG::section, trim(g.section));
        // Group codes are stored in capitals, and the classes' groups below too, so a class's
        // group always matches a stored code.
        groups.setField(CG::cat_group, upperAscii(trim(g.code)));
        groups.setField(CG::descript, g.description);
        groups.setField(CG::header, g.header);
        groups.post();
    }
    // Keys are made from the whole class list before any append, so keys[i] belongs to classes[i].
    const std::vector<std::string> keys = starterKeys(club.classes);
    xbase::Table& library = dm.AllClasses;
    for (size_t i = 0; i < club.classes.size(); ++i) {
        const StarterClass& c = club.classes[i];
        library.append();
        library.setField(AC::section, trim(c.section));
        library.setField(AC::classname, trim(c.name));
        library.setField(AC::sex, c.sex);
        library.setField(AC::allkey, keys[i]);
        library.setField(AC::cat_group, upperAscii(trim(c.group)));
        library.post();
    }
    addStarterSalutations(dm);

    // The secretary and preferences are written first, then slot 1 with the upper-cased club code
    // as both tab caption and club ID. The sections are written with sectionsChanged set, so old
    // Section keys go. Read_Preferences follows the save, so dm sees the new club.
    IniFile ini(dm.SettingsPath());
    setup::writeGeneralSettings(ini, club.secretary);
    setup::ClubSlotSettings slot;
    slot.tabCaption = upperAscii(trim(club.clubId));
    slot.clubId = slot.tabCaption;
    slot.clubName = trim(club.clubName);
    slot.defaultBreed = trim(club.breeds.front());
    slot.oneBreed = club.breeds.size() == 1;
    for (const StarterSection& s : club.sections) slot.sections.push_back(trim(s.name));
    setup::writeClubSlot(ini, 1, slot, true);
    ini.save();
    dm.Read_Preferences();
}

} // namespace bw::sample
