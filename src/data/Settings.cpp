/*
 * Reads the settings file in the data root into the structures the windows use, and reads or
 * writes single keys of it. The bulk readers take an IniFile the caller has opened and fill a
 * struct field by field, each field with its own default and trimming. The Get_ and Set_ accessors
 * instead open the file anew on every call, and each Set_ saves at once. Section and key names are
 * composed here as well, so slot 3 reads section "Club3-Info".
 */
#include "data/Settings.h"

#include "print/Paper.h"

#include "data/DataRoot.h"
#include "data/Text.h"

namespace bw {

std::string settingsPath(const std::string& dataRoot)
{
    return dataRoot + "/" + kSettingsFileName;
}

std::string clubSection(int slot) { return "Club" + std::to_string(slot) + "-Info"; }
std::string sectionKey(int k) { return "Section" + std::to_string(k); }
std::string gridKey(int column) { return "TzGrid1[" + std::to_string(column) + "]"; }

Preferences readPreferences(const IniFile& f)
{
    using namespace ini;
    Preferences p;
    p.enterAsTab = f.readBool(kPreferences, kEnterAsTab, true);
    p.pgdnAsSave = f.readBool(kPreferences, kPgdnAsSave, true);
    p.autoCaps = f.readBool(kPreferences, kAutoCaps, true);
    // Trimmed and put in capitals so that numberingMode only has to test the first letter: the
    // default "InputAutomatic" becomes "INPUTAUTOMATIC", which is mode 'I'.
    p.armbands = upperAscii(trim(f.readString(kPreferences, kArmbands, kArmbandsEntryDefault)));
    p.dateFormat = dateFormatFrom(f.readString(kPreferences, kDateFormat, kUnknown));
    p.sexFormat = f.readString(kPreferences, kSexFormat, kUnknown);
    p.useHeight = f.readBool(kPreferences, kUseHeight, false);
    p.defaultCountry = trim(f.readString(kPreferences, kDefaultCountry, kUnknown));
    // A stored "Unknown", in any case, leaves the country empty, so new entries get no country
    // instead of that word.
    if (equalsNoCase(p.defaultCountry, kUnknown)) p.defaultCountry.clear();
    // When paperName yields no value for the stored text, the locale's paper is used instead.
    p.paper = print::paperName(f.readString(kPreferences, kPaper, "")).value_or(print::localePaper());
    return p;
}

SexWords sexWords(std::string_view sexFormat)
{
    if (equalsNoCase(trim(sexFormat), ini::kUnknown)) return {"Dog", "Bitch"};
    // The slash is looked up in the untrimmed text, so both substrings use its position there.
    // Only the first slash splits: "Dog/Bitch/X" gives "Dog" and "Bitch/X".
    size_t slash = sexFormat.find('/');
    if (slash == std::string_view::npos) return {trim(sexFormat), ""};
    return {trim(sexFormat.substr(0, slash)), trim(sexFormat.substr(slash + 1))};
}

ClubSettings readClub(const IniFile& f, int slot)
{
    using namespace ini;
    const std::string s = clubSection(slot);
    ClubSettings c;
    c.clubId = f.readString(s, kClubID, kUnknown);
    c.clubName = trimRight(f.readString(s, kClubName, kUnknown));
    c.defaultBreed = trimRight(f.readString(s, kDefaultBreed, kUnknown));
    c.oneBreed = f.readBool(s, kOneBreed, false);
    c.useAgents = f.readBool(s, kUseAgents, false);
    c.useHeight = f.readBool(s, kUseHeight, false);
    long n = f.readInteger(s, kNumberOfSections, 0);
    // A count of 0 or below gives no sections, and the 1000 bound caps the loop for a large stored
    // count. A NumberOfSections of 3 reads Section1 to Section3 in that order.
    for (long k = 1; k <= n && k <= 1000; ++k)
        c.sections.push_back(f.readString(s, sectionKey(static_cast<int>(k)), kUnknown));
    return c;
}

std::vector<std::string> clubSlots(const IniFile& f)
{
    std::vector<std::string> ids;
    for (int n = 1; n <= ini::kMaxClubSlots; ++n)
        ids.push_back(f.readString(ini::kClubInfo, std::to_string(n), ini::kUnknown));
    return ids;
}

int clubSlotOf(const IniFile& f, std::string_view clubId)
{
    std::vector<std::string> ids = clubSlots(f);
    int slot = 0;
    for (size_t i = 0; i < ids.size(); ++i)
        if (trimRight(ids[i]) == clubId) slot = static_cast<int>(i) + 1;
    return slot;
}

SecretaryInfo readSecretary(const IniFile& f)
{
    auto get = [&](const char* key) { return trimRight(f.readString(ini::kSecretaryInfo, key, ini::kUnknown)); };
    SecretaryInfo s;
    s.name = get("Name");
    s.address1 = get("Address1");
    s.address2 = get("Address2");
    s.address3 = get("Address3");
    s.address4 = get("Address4");
    s.zip = get("Zip");
    s.phone = get("Phone");
    s.email = get("Email");
    return s;
}

namespace {
// One reading or one writing of a single key of gendefs.ini.
std::string readOne(const std::string& root, const char* section, const char* key)
{
    return IniFile(settingsPath(root)).readString(section, key, ini::kUnknown);
}
// Opens, changes and saves the file in one call, so each setter rewrites the file on its own.
void writeOne(const std::string& root, const char* section, const char* key, const std::string& value)
{
    IniFile f(settingsPath(root));
    f.writeString(section, key, value);
    f.save();
}
} // namespace

std::string Get_LastShow(const std::string& root)
{
    const std::string stored = readOne(root, ini::kLastShow, ini::kLastOpenedShow);
    // The value is returned as stored when it is "Unknown", empty or begins with '/'. Otherwise it
    // is taken as relative to the root: root "/data" with "shows/a.dbf" gives "/data/shows/a.dbf".
    if (stored == ini::kUnknown || stored.empty() || stored[0] == '/') return stored;
    return root + "/" + stored;
}

void Set_LastShow(const std::string& root, const std::string& path)
{
    // A show inside the data root is stored relative to it, so that a copy of the root
    // (a backup, a second club folder) refers to its own show, not to the original's.
    const std::string inside = pathInside(root, path);
    // An empty result from pathInside means the path is not inside the root, and then the full
    // path is stored.
    writeOne(root, ini::kLastShow, ini::kLastOpenedShow, inside.empty() ? path : inside);
}
std::string Get_LastMail(const std::string& root) { return readOne(root, ini::kLastMail, ini::kLastOpenedMail); }
void Set_LastMail(const std::string& root, const std::string& name) { writeOne(root, ini::kLastMail, ini::kLastOpenedMail, name); }

std::string Get_ClubName(const std::string& root, int clubSlot)
{
    return trimRight(readOne(root, clubSection(clubSlot).c_str(), ini::kClubName));
}

} // namespace bw
