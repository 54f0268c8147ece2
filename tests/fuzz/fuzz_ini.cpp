// Feeds arbitrary bytes to the settings reader as gendefs.ini, reads every setting the
// program reads, and (when the file was read whole) writes one key and reads the file
// again: what was read must read the same, the key must be there. A file not read whole
// must refuse the write and stay as it was. The key written holds the input's last bytes
// too, as a value typed or imported with any characters: the program must read back
// whole whatever it wrote.
#include "data/DataRoot.h"
#include "data/IniFile.h"
#include "data/Settings.h"
#include "data/Text.h"
#include "FuzzScratch.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace {

struct Everything {
    bw::Preferences prefs;
    std::vector<std::string> slots;
    std::string secretary, lastShow, clubs;

    explicit Everything(const bw::IniFile& f)
        : prefs(bw::readPreferences(f)), slots(bw::clubSlots(f)),
          secretary(bw::readSecretary(f).name + "|" + bw::readSecretary(f).email),
          lastShow(f.readString(bw::ini::kLastShow, bw::ini::kLastOpenedShow, "?"))
    {
        for (int slot = 1; slot <= bw::ini::kMaxClubSlots; ++slot) {
            const bw::ClubSettings c = bw::readClub(f, slot);
            clubs += c.clubId + "|" + c.clubName + "|" + c.defaultBreed + "|" + std::to_string(c.sections.size()) + ";";
        }
        for (const std::string& k : f.keys(bw::ini::kPreferences)) clubs += k + ",";
    }
    bool operator==(const Everything& o) const
    {
        return prefs.armbands == o.prefs.armbands && prefs.sexFormat == o.prefs.sexFormat &&
               prefs.enterAsTab == o.prefs.enterAsTab && slots == o.slots && secretary == o.secretary &&
               clubs == o.clubs;
    }
};

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = bwfuzz::scratchFile("gendefs.ini");
    bwfuzz::writeFile(path, data, size);
    const std::string original(reinterpret_cast<const char*>(data), size);

    bw::IniFile f(path);
    const Everything before(f);
    const std::string typed = original.substr(original.size() - std::min<size_t>(original.size(), 24));
    f.writeString(bw::ini::kLastMail, bw::ini::kLastOpenedMail, "FuzzMail" + typed);
    std::string expected = "FuzzMail" + typed;  // as written: line breaks and NUL as blanks
    for (char& c : expected)
        if (c == '\n' || c == '\r' || c == '\0') c = ' ';
    if (!f.problem().empty()) {
        try {
            f.save();
            bwfuzz::broken("a file not read whole was written");
        } catch (const bw::DataError&) {
        }
        if (readAll(path) != original) bwfuzz::broken("a file not read whole changed");
        return 0;
    }
    try {
        f.save();
    } catch (const bw::DataError&) {
        return 0;  // e.g. the scratch folder is full
    }
    bw::IniFile again(path);
    if (!again.problem().empty()) bwfuzz::broken("a file written by the program cannot be read whole");
    if (again.readString(bw::ini::kLastMail, bw::ini::kLastOpenedMail, "") != bw::trim(expected))
        bwfuzz::broken("the key written is not read back");
    if (!(Everything(again) == before)) bwfuzz::broken("a setting reads differently after a save");
    return 0;
}
