/*
 * Opens and closes shows on the data module, parses a show's club ID and number from its file
 * name, builds the show-dates seek key, checks the New Show prerequisites in the settings file,
 * and fills the entry window's lists. Open_ExistingShow opens the entries table and records the
 * path before any check, so each refusal path calls Close_Show to undo that. The club slot, club
 * settings and show identity are then written into m.show in that order. ShowDates must be open
 * and in SHOWNUM order before the seek.
 */
#include "entries/ShowLifecycle.h"

#include <filesystem>

#include "data/CursorKeeper.h"
#include "data/Prompter.h"
#include "data/Settings.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"

namespace bw {

namespace {

using BR = tables::Breeds;
using SA = tables::Salutations;
using SC = tables::ShowClasses;
using SD = tables::ShowDates;

// Pads the decimal form of n on the left with blanks up to width: 12 with width 5 gives "   12". A
// longer number is returned whole, so 123456 stays six characters.
std::string rightAligned(long n, size_t width)
{
    std::string s = std::to_string(n);
    if (s.size() < width) s.insert(0, width - s.size(), ' ');
    return s;
}

} // namespace

ShowFileName Parse_ShowFileName(const std::string& path)
{
    const std::string name = std::filesystem::path(path).filename().string();
    ShowFileName result;
    // With no "-", find gives npos and substr(0, npos) takes the whole name as the club ID,
    // leaving showNum at 0.
    const size_t first = name.find('-');
    result.clubId = upperAscii(trimRight(name.substr(0, first)));
    if (first != std::string::npos) {
        const size_t second = name.find('-', first + 1);
        // The length second - first - 1 covers only the text between the dashes. For
        // "KCC-00012-14..." first is 3 and second is 9, so substr(4, 5) gives "00012". With no
        // second dash, the rest of the name is read.
        result.showNum = Lenient_Int(name.substr(first + 1, second == std::string::npos
                                                                ? std::string::npos
                                                                : second - first - 1));
    }
    return result;
}

std::string ShowDates_Key(const std::string& clubId, int showNum)
{
    std::string club = upperAscii(clubId);
    // KCC and 12 give "KCC     " followed by "   12", 13 characters in all. Club IDs of 8 or more
    // characters are kept whole, not cut.
    if (club.size() < 8) club.append(8 - club.size(), ' ');
    return club + rightAligned(showNum, 5);
}

bool NewShow_Allowed(Tdmod& m)
{
    const IniFile settings(m.SettingsPath());
    const std::string section = clubSection(1);
    const std::string clubId = trimRight(settings.readString(section, ini::kClubID, ini::kUnknown));
    // Both the unknown marker and the settings placeholder count as no club ID.
    if (clubId == ini::kUnknown || clubId == ini::kClubIDSettingsDefault) {
        m.prompter().Show_Message("", "", "You need to define your Club ID under TOOLS before starting a show");
        return false;
    }
    if (trimRight(settings.readString(section, ini::kDefaultBreed, ini::kUnknown)) == ini::kUnknown) {
        m.prompter().Show_Message(
            "", "", "You need to define a Default Breed under TOOLS/Club Defaults before starting a show");
        return false;
    }
    return true;
}

void Close_Show(Tdmod& m)
{
    m.Close_ShowTables();
    m.show.entriesPath.clear();
}

OpenShowResult Open_ExistingShow(Tdmod& m, const std::string& path)
{
    // Closes TzDbf1, opens the entries file and records the path before any check, which is why
    // each refusal below calls Close_Show.
    m.TzDbf1.close();
    m.Open_ShowEntries(path);
    m.Set_LastShow(path);
    m.show.entriesPath = path;

    const ShowFileName file = Parse_ShowFileName(path);
    // clubSlotOf gives 0 when no configured club has this ID, and the open is then refused.
    const int slot = clubSlotOf(IniFile(m.SettingsPath()), file.clubId);
    if (slot == 0) {
        m.prompter().Show_Message("", "", "This Club [ " + file.clubId + " ] is not one of your pre-defined clubs;" +
                                              "and can't be loaded. Please choose another file.");
        Close_Show(m);
        return OpenShowResult::UnknownClub;
    }
    m.show.clubSlot = slot;
    // The slot must be stored before the club settings are read. The file-name identity is stored
    // after this call.
    m.Read_ClubSettings();
    // The club's own settings may spell its ID differently; the file name is the show's.
    m.show.clubId = file.clubId;
    m.show.showNum = file.showNum;

    m.Open_ShowDates();
    // The seek key from ShowDates_Key only matches in SHOWNUM order. A miss closes the show again.
    m.ShowDates.setOrder("SHOWNUM");
    if (!m.ShowDates.seek(ShowDates_Key(file.clubId, file.showNum))) {
        m.prompter().Show_Message("", "", "Sorry, this Club and Show Number;" + file.clubId + "   Show # " +
                                              rightAligned(file.showNum, 5) + ";" +
                                              "is NOT in your Show Dates Database.;" + "Cannot load the show");
        Close_Show(m);
        return OpenShowResult::NotInShowDates;
    }
    // The date text comes from the record the seek found.
    m.show.showDateText = m.ShowDates.fieldText(SD::show_date);
    return OpenShowResult::Opened;
}

std::vector<std::string> Breed_Names(Tdmod& m)
{
    std::vector<std::string> names;
    m.Open_Breeds();
    xbase::Table& b = m.Breeds;
    const int field = b.fieldNumber(BR::breed_name);
    // BREEDNAME order, marked records included: read the order's record numbers without
    // the table's hiding getting in the way; the breeds window keeps its view.
    CursorKeeper keep(b);
    // Hiding and the order are changed only while keep lives. Its destructor puts the breeds table
    // back.
    b.setHideDeleted(false);
    b.setOrder("BREEDNAME");
    for (const uint32_t r : b.visibleRecords()) {
        // Names are trimmed on the right, and blank breed names are dropped, so the list can be
        // shorter than the table.
        std::string name = trimRight(b.peek(field, r));
        if (!name.empty()) names.push_back(std::move(name));
    }
    return names;
}

std::vector<std::string> Salutation_Names(Tdmod& m)
{
    std::vector<std::string> names;
    m.Open_Salutations();
    const xbase::Table& s = m.Salutations;
    const int field = s.fieldNumber(SA::salutation);
    // Reads every record number from 1 to recordCount, blanks included.
    for (uint32_t r = 1; r <= s.recordCount(); ++r) names.push_back(trimRight(s.peek(field, r)));
    return names;
}

std::vector<JuniorClass> Junior_Classes(Tdmod& m)
{
    std::vector<JuniorClass> classes;
    // ShowClasses is read only after Has_Junior_Class reports a junior class for the open show.
    if (!m.Has_Junior_Class(m.show.clubId, m.show.showNum)) return classes;
    const xbase::Table& c = m.ShowClasses;
    const int group = c.fieldNumber(SC::catgroup), name = c.fieldNumber(SC::classname),
              key = c.fieldNumber(SC::allkey);
    for (uint32_t r = 1; r <= c.recordCount(); ++r)
        if (trimRight(c.peek(group, r)) == "BJR")
            classes.push_back({trimRight(c.peek(name, r)), c.peek(key, r)});
    return classes;
}

std::string clubSetupRefusal(const Tdmod& m, bool clubNameOnly)
{
    const bool club = m.Get_ClubName() != ini::kUnknown;
    if (clubNameOnly) return club ? "" : "Enter Club Name and Info under Options first";
    // Without clubNameOnly, the secretary's name from the settings must also be set. A missing
    // club name also gives this longer message.
    if (club && readSecretary(IniFile(m.SettingsPath())).name != ini::kUnknown) return "";
    return "Enter Club Info and Secretary Info under Options first";
}

} // namespace bw
