/*
 * Tests how general preferences, secretary info and club slots are read from and written to
 * gendefs.ini through IniFile. It covers the defaults for missing keys and the mapping of stored
 * texts onto enum choices. It also checks the exact keys and key order each writer leaves, the
 * one-line secretary summary, and how many club tabs are offered. Writes change the IniFile in
 * memory and reach disk only after save(), which one test checks by reading the raw file.
 */
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "data/IniFile.h"
#include "setup/SettingsForms.h"
#include "support/TempDir.h"

using namespace bw::setup;

namespace {

// Reads the whole file from disk, so the test sees what was saved rather than the IniFile's
// in-memory copy.
std::string slurp(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(GeneralSettings, DefaultsOfAFileWithoutPreferences)
{
    bwtest::TempDir dir;
    // Nothing has been written to gendefs.ini in the new folder, so every value here is the
    // reader's default.
    GeneralSettings s = readGeneralSettings(bw::IniFile(dir.file("gendefs.ini")));
    EXPECT_EQ(GeneralSettings::American, s.dateFormat);
    EXPECT_EQ(GeneralSettings::DogBitch, s.sexFormat);
    EXPECT_EQ(GeneralSettings::AfterAutomatic, s.armbands);
    EXPECT_EQ(0, s.armbandStart);
    EXPECT_EQ("Unknown", s.defaultCountry);
    EXPECT_EQ(kDefaultCommentLine, s.commentLine);
    // All three keyboard and capitalisation switches default to true.
    EXPECT_TRUE(s.enterAsTab && s.pgdnAsSave && s.autoCaps);
    EXPECT_EQ("Unknown", s.name);
}

TEST(GeneralSettings, ChoicesReadFromTheirTexts)
{
    bwtest::TempDir dir;
    struct Case {
        const char* sex;
        int expected;
    } cases[] = {{"machos/hembras", GeneralSettings::MachoHembra},
                 {"male/female", GeneralSettings::MaleFemale},
                 {"Dog/Bitch", GeneralSettings::DogBitch},
                 {"Unknown", GeneralSettings::DogBitch}};
    for (const Case& c : cases) {
        // Each round overwrites the same keys in the same file and then reads it back through a
        // new IniFile.
        bw::IniFile f(dir.file("gendefs.ini"));
        f.writeString("Preferences", "SexFormat", c.sex);
        // The leading and trailing spaces and the lower case still read as Manual.
        f.writeString("Preferences", "Armbands", " manual ");
        f.writeString("Preferences", "DateFormat", "British");
        f.save();
        GeneralSettings s = readGeneralSettings(bw::IniFile(dir.file("gendefs.ini")));
        EXPECT_EQ(c.expected, s.sexFormat) << c.sex;
        EXPECT_EQ(GeneralSettings::Manual, s.armbands);
        EXPECT_EQ(GeneralSettings::British, s.dateFormat);
    }
}

TEST(GeneralSettings, WritesExactlyItsKeys)
{
    bwtest::TempDir dir;
    {
        // A section the writer does not own, which must survive writeGeneralSettings.
        std::ofstream(dir.file("gendefs.ini")) << "[Other]\nKeep=1\n";
    }
    bw::IniFile f(dir.file("gendefs.ini"));
    GeneralSettings s = readGeneralSettings(f);
    s.name = "Ann Smith";
    s.sexFormat = GeneralSettings::MachoHembra;
    s.armbands = GeneralSettings::InputAutomatic;
    s.armbandStart = 100;
    s.enterAsTab = false;
    writeGeneralSettings(f, s);
    f.save();

    bw::IniFile back(dir.file("gendefs.ini"));
    // Exactly eight SecretaryInfo keys and ten Preferences keys, in this order, whichever fields
    // were changed.
    EXPECT_EQ((std::vector<std::string>{"Name", "Address1", "Address2", "Address3", "Address4", "Zip",
                                        "Phone", "Email"}),
              back.keys("SecretaryInfo"));
    EXPECT_EQ((std::vector<std::string>{"DateFormat", "SexFormat", "DefaultCountry", "EnterAsTab",
                                        "PgdnAsSave", "AutoCaps", "Armbands", "ArmbandStart", "Line1", "Paper"}),
              back.keys("Preferences"));
    EXPECT_EQ("Ann Smith", back.readString("SecretaryInfo", "Name", ""));
    // The date format was never changed, so its default American is written out as text.
    EXPECT_EQ("American", back.readString("Preferences", "DateFormat", ""));
    // The choice is written in its own capitalisation, "Machos/Hembras", and the check below reads
    // it back as MachoHembra.
    EXPECT_EQ("Machos/Hembras", back.readString("Preferences", "SexFormat", ""));
    EXPECT_EQ("InputAutomatic", back.readString("Preferences", "Armbands", ""));
    EXPECT_EQ(100, back.readInteger("Preferences", "ArmbandStart", 0));
    EXPECT_FALSE(back.readBool("Preferences", "EnterAsTab", true));
    // The default comment line is stored under Line1 even though it was never edited.
    EXPECT_EQ(kDefaultCommentLine, back.readString("Preferences", "Line1", ""));
    EXPECT_EQ("1", back.readString("Other", "Keep", ""));
    EXPECT_EQ(readGeneralSettings(back).sexFormat, GeneralSettings::MachoHembra);
}

TEST(GeneralSettings, SecretaryLine)
{
    GeneralSettings s;
    // A default-constructed GeneralSettings gives a placeholder heading for each column instead of
    // blank gaps.
    EXPECT_EQ("Secretary Name     Address Information  Postal Code     Phone     Email", secretaryLine(s));
    s.name = "Ann Smith";
    s.address1 = "1 High St";
    // Empty and "Unknown" address lines are dropped. The rest are joined with ", ", so this gives
    // "1 High St, Leeds".
    s.address2 = "";
    s.address3 = "Leeds";
    s.address4 = "Unknown";
    s.zip = "LS1 1AA";
    s.phone = "0113 555";
    s.email = "ann@example.org";
    // The last address line and the postal code never run together.
    EXPECT_EQ("Ann Smith     1 High St, Leeds  LS1 1AA     0113 555     ann@example.org", secretaryLine(s));
    s.address3 = "Oxfordshire";
    // A postal code of "Unknown" is shown as the placeholder "Postal Code", after the same two
    // spaces.
    s.zip = "Unknown";
    EXPECT_EQ("Ann Smith     1 High St, Oxfordshire  Postal Code     0113 555     ann@example.org", secretaryLine(s));
}

TEST(ClubSlot, DefaultsOfAnEmptySlot)
{
    bwtest::TempDir dir;
    // For slot 4 the caption takes the slot number, "Club4", but the default club ID is "CLUB1"
    // whatever the slot.
    ClubSlotSettings c = readClubSlot(bw::IniFile(dir.file("gendefs.ini")), 4);
    EXPECT_EQ("Club4", c.tabCaption);
    EXPECT_EQ("CLUB1", c.clubId);
    EXPECT_EQ("Unknown", c.clubName);
    EXPECT_TRUE(c.useAgents);
    EXPECT_FALSE(c.useHeight);
    EXPECT_FALSE(c.oneBreed);
    EXPECT_TRUE(c.sections.empty());
}

TEST(ClubSlot, WritesItsKeysAndReplacesTheSections)
{
    bwtest::TempDir dir;
    const std::string path = dir.file("gendefs.ini");
    {
        bw::IniFile f(path);
        f.writeString("ClubInfo", "2", "CLUB2");
        f.writeInteger("Club2-Info", "NumberOfSections", 3);
        // Slot 2 starts with three sections, so the rewrite below has to get rid of Section2 and
        // Section3.
        for (int k = 1; k <= 3; ++k) f.writeString("Club2-Info", "Section" + std::to_string(k), "S" + std::to_string(k));
        f.save();
    }
    bw::IniFile f(path);
    ClubSlotSettings c = readClubSlot(f, 2);
    EXPECT_EQ((std::vector<std::string>{"S1", "S2", "S3"}), c.sections);
    c.tabCaption = "KCC";
    c.clubId = "KCC";
    c.clubName = "Kennel Club of Caldor";
    c.sections = {"Breed"};
    writeClubSlot(f, 2, c, true);
    f.save();

    bw::IniFile back(path);
    EXPECT_EQ("KCC", back.readString("ClubInfo", "2", ""));
    EXPECT_EQ("KCC", back.readString("Club2-Info", "ClubID", ""));
    // Only Section1 is left after writing one section, and the slot's other settings are written
    // alongside it in this order.
    EXPECT_EQ((std::vector<std::string>{"Section1", "NumberOfSections", "ClubName", "ClubID", "DefaultBreed",
                                        "OneBreed", "UseAgents", "UseHeight"}),
              back.keys("Club2-Info"));
    EXPECT_EQ(1, back.readInteger("Club2-Info", "NumberOfSections", -1));

    // Every section unticked: no Section keys remain and the count is 0.
    c.sections.clear();
    // This writes into back without saving, so the removal below is checked in memory while the
    // file on disk still holds Section1.
    writeClubSlot(back, 2, c, true);
    EXPECT_FALSE(back.valueExists("Club2-Info", "Section1"));
    EXPECT_EQ(0, back.readInteger("Club2-Info", "NumberOfSections", -1));
    EXPECT_NE(std::string::npos, slurp(path).find("Section1"));  // not saved yet
}

TEST(ClubSlot, TabsOfferOneEmptySlotAfterTheClubs)
{
    bwtest::TempDir dir;
    bw::IniFile f(dir.file("gendefs.ini"));
    // With no clubs there is still one tab, for the empty slot.
    EXPECT_EQ(1, clubSlotTabs(f));
    EXPECT_EQ(1, knownClubSlots(f));
    f.writeString("ClubInfo", "1", "KCC");
    f.writeString("ClubInfo", "3", "ABC");
    // Slots 1 and 3 are filled, so known slots run to 3, counting the gap at 2, and one empty tab
    // after them makes 4.
    EXPECT_EQ(4, clubSlotTabs(f));
    EXPECT_EQ(3, knownClubSlots(f));
    for (int n = 1; n <= 9; ++n) f.writeString("ClubInfo", std::to_string(n), "C");
    // With all nine slots filled there are still only nine tabs, and no empty slot is added.
    EXPECT_EQ(9, clubSlotTabs(f));
}
