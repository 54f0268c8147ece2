#pragma once

// What "Set Up My Club" at the first start gathers and writes: the club, the secretary,
// the breeds ticked in a list of the usual ones, the show sections, the catalogue groups
// and the class library, made from a starter template the secretary edits before it is
// written. Nothing is written until the end, and then all of it at once, in the order the
// program needs it (a club's default breed must be a breed, its sections must be
// sections, every class names a section and a group).

#include <string>
#include <vector>

#include "setup/SettingsForms.h"

namespace bw {
class Tdmod;
}

namespace bw::sample {

struct StarterSection {
    std::string name;
    enum Format { Full = 0, Brief = 1, WithScore = 2 };
    int format = Full;
};

struct StarterGroup {
    std::string section, code, description, header;
};

struct StarterClass {
    std::string section, group, sex, name;  // sex "D", "B" or "" for both
};

struct StarterClub {
    std::string clubName, clubId;
    setup::GeneralSettings secretary;       // the secretary's details and the preferences
    std::vector<std::string> breeds;        // the first is the club's default breed
    std::vector<StarterSection> sections;
    std::vector<StarterGroup> groups;
    std::vector<StarterClass> classes;      // in library order
};

// The breeds and varieties offered to tick, in name order.
std::vector<std::string> starterBreeds();
// The group of the breeds list a breed of starterBreeds() belongs to ("" for others).
std::string starterBreedGroup(const std::string& breed);

// The sections offered: Breed (ticked at first), Sweepstakes, Junior Handling, Obedience,
// Agility.
std::vector<StarterSection> starterSections();
// The catalogue groups offered for the sections named, in that order.
std::vector<StarterGroup> starterGroups(const std::vector<std::string>& sections);
// The class template: for each breed (named in the class only when there are several) the
// puppy, junior, open and veteran classes of each sex, in the groups that are there (REG,
// VET); the sweepstakes, junior handling, obedience and agility classes of those groups;
// and Not For Competition when NFC is there.
std::vector<StarterClass> starterClasses(const std::vector<std::string>& breeds, const std::vector<StarterGroup>& groups);

// The library key of each class, in order: NFC 999, junior handling J901 on (a junior
// class takes its show number from the key), every other class the first letter of its
// section and a running number, with room between them for classes added later.
std::vector<std::string> starterKeys(const std::vector<StarterClass>& classes);

// What keeps the gathered club from being written ("" when nothing): a missing club
// name, club code or secretary's name, a club code the program cannot use, no breed, no
// section, a class without a name or naming a section or group that is not there.
std::string starterProblem(const StarterClub& club);

// The salutations a new club's list starts with (the secretary adds and removes them in
// Databases > Special Program Data > Salutations).
inline constexpr const char* kStarterSalutations[] = {"Mr",       "Mrs", "Ms",   "Miss", "Dr", "Mr & Mrs",
                                                      "Rev",      "Prof", "Mx",  "Sir",  "Dame"};
// Fills an empty salutations table with kStarterSalutations; one that holds any is left.
void addStarterSalutations(Tdmod& dm);

// Writes the club into club slot 1 and the secretary's details into the settings file,
// and appends the breeds, sections, groups and classes to the shared tables and the
// starter salutations to an empty salutations table. Throws DataError for a club that
// starterProblem() refuses.
void writeStarterClub(Tdmod& dm, const StarterClub& club);

} // namespace bw::sample
