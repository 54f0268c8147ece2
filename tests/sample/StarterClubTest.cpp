// "Set Up My Club": the starter template and what writing it leaves in a new data folder.
#include "sample/StarterClub.h"

#include "data/IniFile.h"
#include "data/Settings.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "entries/ShowLifecycle.h"
#include "setup/SettingsForms.h"
#include "setup/ShowSetup.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "data/DataRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

using namespace bw::sample;

namespace {

StarterClub gundogClub()
{
    StarterClub c;
    c.clubName = "Kirkmoor Gundog Society";
    c.clubId = "KGS";
    c.secretary.name = "Margaret Agren";
    c.secretary.address1 = "12 Mill Lane";
    c.secretary.dateFormat = bw::setup::GeneralSettings::British;
    c.secretary.defaultCountry = "England";
    c.breeds = {"Labrador Retriever", "Golden Retriever"};
    c.sections = {starterSections()[0], starterSections()[2]};  // Breed, Junior Handling
    std::vector<std::string> names;
    for (const StarterSection& s : c.sections) names.push_back(s.name);
    c.groups = starterGroups(names);
    c.classes = starterClasses(c.breeds, c.groups);
    return c;
}

} // namespace

// The template follows what was chosen: classes named after the breed only when there
// are several breeds, no classes of a group left out, NFC last.
TEST(StarterClub, TheClassTemplateFollowsTheBreedsAndGroupsChosen)
{
    const std::vector<StarterGroup> breedGroups = starterGroups({"Breed"});
    std::vector<StarterGroup> withoutVeterans;
    for (const StarterGroup& g : breedGroups)
        if (g.code != "VET") withoutVeterans.push_back(g);
    struct Case {
        std::vector<std::string> breeds;
        std::vector<StarterGroup> groups;
        size_t count;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {{"Whippet"}, breedGroups, 11, "Puppy 6-9 Mos Dog", "Not For Competition"},
        {{"Whippet", "Beagle"}, breedGroups, 21, "Whippet Puppy 6-9 Mos Dog", "Not For Competition"},
        {{"Whippet"}, withoutVeterans, 9, "Puppy 6-9 Mos Dog", "Not For Competition"},
        {{"Whippet"}, starterGroups({"Sweepstakes", "Breed", "Junior Handling"}), 17, "Puppy Sweepstakes Dog",
         "Not For Competition"},
    };
    for (const Case& c : cases) {
        const std::vector<StarterClass> classes = starterClasses(c.breeds, c.groups);
        SCOPED_TRACE(classes.size());
        ASSERT_EQ(classes.size(), c.count);
        EXPECT_EQ(classes.front().name, c.first);
        EXPECT_EQ(classes.back().name, c.last);
        for (const StarterClass& k : classes) {
            EXPECT_LE(k.name.size(), 40u);
            EXPECT_TRUE(std::any_of(c.groups.begin(), c.groups.end(),
                                    [&](const StarterGroup& g) { return g.code == k.group && g.section == k.section; }))
                << k.name;
        }
    }
    // A breed name too long for the class is cut, never the class's own words.
    const std::vector<StarterClass> long_ =
        starterClasses({"Nova Scotia Duck Tolling Retriever", "Cavalier King Charles Spaniel"}, breedGroups);
    EXPECT_EQ(long_[4].name.substr(long_[4].name.size() - 11), "Veteran Dog");
}

// Library keys: unique, in the order of the classes within each section's letter; the
// junior classes take 901 on (their show numbers), NFC 999.
TEST(StarterClub, LibraryKeysKeepTheTemplatesOrder)
{
    const StarterClub c = gundogClub();
    const std::vector<std::string> keys = starterKeys(c.classes);
    ASSERT_EQ(keys.size(), c.classes.size());
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
    std::vector<std::string> breedKeys;
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].size(), 4u);
        if (c.classes[i].group == "NFC") EXPECT_EQ(keys[i], "N999");
        else if (c.classes[i].group == "BJR") EXPECT_EQ(keys[i][0], 'J');
        else breedKeys.push_back(keys[i]);
    }
    EXPECT_TRUE(std::is_sorted(breedKeys.begin(), breedKeys.end()));
    EXPECT_EQ(keys[keys.size() - 3], "J901");
    EXPECT_EQ(keys[keys.size() - 2], "J902");
}

TEST(StarterClub, WhatKeepsAClubFromBeingWritten)
{
    struct Case {
        const char* why;
        std::function<void(StarterClub&)> spoil;
        const char* problem;
    };
    const Case cases[] = {
        {"nothing", [](StarterClub&) {}, ""},
        {"no name", [](StarterClub& c) { c.clubName = "  "; }, "The club's name is missing."},
        {"long code", [](StarterClub& c) { c.clubId = "KIRKMOORGS"; }, "The club code has more than 8 characters."},
        {"no secretary", [](StarterClub& c) { c.secretary.name.clear(); }, "The secretary's name is missing."},
        {"no breed", [](StarterClub& c) { c.breeds.clear(); }, "No breed is chosen."},
        {"class of a group left out",
         [](StarterClub& c) { c.groups.erase(c.groups.begin() + 1); },  // VET
         "The class Labrador Retriever Veteran Dog names the catalogue group VET, which is not chosen."},
        {"class without a name", [](StarterClub& c) { c.classes[3].name = " "; }, "A class has no name."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        StarterClub club = gundogClub();
        c.spoil(club);
        EXPECT_EQ(starterProblem(club), c.problem);
    }
}

// Written into a new data folder, the club is what the program needs to create a show:
// the club slot names the default breed and the sections, the new-show window offers the
// library's classes, and a show made from all of them numbers junior handling 901 on and
// NFC 999. No setting the sequence asked for reads "Unknown".
TEST(StarterClub, AWrittenClubIsReadyForItsFirstShow)
{
    bwtest::TempDir dir;
    bwtest::ScriptedPrompter prompter;
    bw::Tdmod m;
    m.setPrompter(&prompter);
    m.dmodCreate(dir.path().string());
    const StarterClub club = gundogClub();
    writeStarterClub(m, club);

    const bw::IniFile ini(m.SettingsPath());
    const bw::setup::ClubSlotSettings slot = bw::setup::readClubSlot(ini, 1);
    EXPECT_EQ(slot.clubName, "Kirkmoor Gundog Society");
    EXPECT_EQ(slot.clubId, "KGS");
    EXPECT_EQ(slot.defaultBreed, "Labrador Retriever");
    EXPECT_FALSE(slot.oneBreed);
    EXPECT_EQ(slot.sections, (std::vector<std::string>{"Breed", "Junior Handling"}));
    const bw::setup::GeneralSettings general = bw::setup::readGeneralSettings(ini);
    EXPECT_EQ(general.name, "Margaret Agren");
    EXPECT_EQ(general.defaultCountry, "England");
    EXPECT_EQ(m.prefs.defaultCountry, "England");
    EXPECT_EQ(m.prefs.dateFormat, bw::DateFormat::British);
    EXPECT_EQ(m.Breeds.recordCount(), 2u);
    EXPECT_EQ(m.Sections.recordCount(), 2u);
    EXPECT_EQ(m.CatGroups.recordCount(), 4u);  // REG, VET, NFC, BJR
    EXPECT_EQ(m.AllClasses.recordCount(), club.classes.size());

    const std::vector<std::string> lines = bw::setup::libraryClassLines(m, bw::setup::chosenSections(m, 1));
    ASSERT_EQ(lines.size(), club.classes.size());
    bw::setup::NewShow request;
    request.clubSlot = 1;
    request.clubId = "KGS";
    request.showNum = 1;
    request.dateText = "13/06/2026";
    request.dateFormat = bw::DateFormat::British;
    request.lines = lines;
    const bw::setup::NewShowResult made = bw::setup::createShow(m, request);
    ASSERT_EQ(made.status, bw::setup::NewShowResult::Status::Created) << made.message;
    std::vector<int> numbers;
    for (const bw::setup::ShowClass& c : bw::setup::readShowClasses(m, "KGS", 1)) numbers.push_back(c.classNum);
    ASSERT_GE(numbers.size(), 3u);
    EXPECT_EQ(numbers[numbers.size() - 3], 901);
    EXPECT_EQ(numbers[numbers.size() - 2], 902);
    EXPECT_EQ(numbers.back(), 999);

    // Refused, nothing written.
    bwtest::TempDir other;
    bw::Tdmod m2;
    m2.setPrompter(&prompter);
    m2.dmodCreate(other.path().string());
    StarterClub bad = club;
    bad.breeds.clear();
    EXPECT_THROW(writeStarterClub(m2, bad), bw::DataError);
    EXPECT_EQ(m2.AllClasses.recordCount(), 0u);
}
