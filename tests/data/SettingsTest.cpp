/*
 * Exercises the settings file kept in the data root, reached through settingsPath and IniFile, and
 * the readers and setters built on top of it. The readers (readPreferences, readClub, clubSlots,
 * readSecretary, the Get_ functions) give a default for anything missing or unreadable and never
 * write. The writers (writeString then save, or the Set_ functions) rewrite the whole file in
 * place of the old one, keep comments, unknown keys and line order, and move the previous file to
 * ".bak". A file that was not read whole, or whose save fails part way, is left exactly as it was,
 * with no temporary file and no new backup.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <csignal>
#include <sys/resource.h>

#include "data/DataRoot.h"
#include "data/Settings.h"
#include "support/TempDir.h"

namespace {
// Reads in text mode; a missing file yields an empty string.
std::string readAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Blank lines are dropped because the writer puts its own between sections.
std::vector<std::string> nonBlankLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}
} // namespace

TEST(Settings, MissingFileGivesEveryReaderItsDefault)
{
    bwtest::TempDir dir;
    const std::string root = dir.path().string();
    bw::IniFile f(bw::settingsPath(root));

    // With no file, every reader returns its default; text fields come back as "Unknown".
    bw::Preferences p = bw::readPreferences(f);
    EXPECT_TRUE(p.enterAsTab);
    EXPECT_TRUE(p.pgdnAsSave);
    EXPECT_TRUE(p.autoCaps);
    EXPECT_EQ(p.numberingMode(), 'I');
    EXPECT_EQ(p.dateFormat, bw::DateFormat::American);
    EXPECT_EQ(p.sexFormat, "Unknown");
    EXPECT_EQ(f.readString("Preferences", "Armbands", bw::ini::kArmbandsSettingsDefault), "AfterAutomatic");
    EXPECT_EQ(f.readInteger("Preferences", "ArmbandStart", 0), 0);

    bw::ClubSettings c = bw::readClub(f, 1);
    EXPECT_EQ(c.clubId, "Unknown");
    EXPECT_EQ(c.clubName, "Unknown");
    EXPECT_EQ(c.defaultBreed, "Unknown");
    EXPECT_FALSE(c.oneBreed);
    EXPECT_FALSE(c.useAgents);
    EXPECT_TRUE(c.sections.empty());
    // Nine club slots, each with the default text.
    EXPECT_EQ(bw::clubSlots(f), std::vector<std::string>(9, "Unknown"));
    EXPECT_EQ(bw::readSecretary(f).name, "Unknown");
    EXPECT_EQ(f.readInteger("TStoredListForm", "Top", -1), -1);

    EXPECT_EQ(bw::Get_LastShow(root), "Unknown");
    EXPECT_EQ(bw::Get_LastMail(root), "Unknown");
    EXPECT_EQ(bw::Get_ClubName(root, 1), "Unknown");
    // Reading alone never creates the settings file.
    EXPECT_FALSE(std::filesystem::exists(bw::settingsPath(root)));  // reading writes nothing
}

TEST(Settings, ValueFormsAndNamesWithoutRegardToCase)
{
    bwtest::TempDir dir;
    // Section and key names match whatever their case, values are trimmed of surrounding blanks,
    // and "2=ABC  " trims to the same id as slot 3.
    std::ofstream(dir.file("gendefs.ini"))
        << "[preferences]\nenterastab=0\nPgdnAsSave=2\nAutoCaps=true\nArmbands=  manual \n"
        << "DateFormat=british\nSexFormat=Dog / Bitch\n"
        << "[ClubInfo]\n1=KCC\n2=ABC  \n3=ABC\n"
        << "[club2-info]\nClubName=Kennel Club   \nOneBreed=1\nUseAgents=-1\nNumberOfSections=2\n"
        << "Section1=Conformation\nSection2=Junior\nDefaultBreed=Boxer  \n";
    bw::IniFile f(dir.file("gendefs.ini"));
    bw::Preferences p = bw::readPreferences(f);
    EXPECT_FALSE(p.enterAsTab);
    EXPECT_TRUE(p.pgdnAsSave);   // any number other than 0
    EXPECT_TRUE(p.autoCaps);     // not a number: the default
    EXPECT_EQ(p.numberingMode(), 'M');
    EXPECT_EQ(p.dateFormat, bw::DateFormat::British);

    // Club ids are compared with their case kept, so "abc" finds nothing, and when two slots hold
    // the same id the later one wins: 3.
    EXPECT_EQ(bw::clubSlotOf(f, "ABC"), 3);  // the last of several
    EXPECT_EQ(bw::clubSlotOf(f, "KCC"), 1);
    EXPECT_EQ(bw::clubSlotOf(f, "abc"), 0);
    EXPECT_EQ(bw::clubSlotOf(f, "XYZ"), 0);
    bw::ClubSettings c = bw::readClub(f, 2);
    EXPECT_EQ(c.clubId, "Unknown");
    EXPECT_EQ(c.clubName, "Kennel Club");
    EXPECT_EQ(c.defaultBreed, "Boxer");
    EXPECT_TRUE(c.oneBreed);
    EXPECT_TRUE(c.useAgents);
    EXPECT_EQ(c.sections, (std::vector<std::string>{"Conformation", "Junior"}));
    EXPECT_EQ(bw::Get_ClubName(dir.path().string(), 2), "Kennel Club");
}

TEST(Settings, SexWords)
{
    // The format is split at "/" with the blanks around it trimmed; "Unknown", in any case, gives
    // Dog and Bitch.
    struct Case { const char* format; const char* first; const char* second; } cases[] = {
        {"Male/Female", "Male", "Female"}, {"Dog / Bitch", "Dog", "Bitch"},
        {"Machos/Hembras", "Machos", "Hembras"}, {"Unknown", "Dog", "Bitch"}, {"UNKNOWN", "Dog", "Bitch"},
    };
    for (const auto& c : cases) {
        bw::SexWords w = bw::sexWords(c.format);
        EXPECT_EQ(w.first, c.first) << c.format;
        EXPECT_EQ(w.second, c.second) << c.format;
    }
}

TEST(Settings, WritingKeepsCommentsUnknownKeysAndOrder)
{
    bwtest::TempDir dir;
    const std::string root = dir.path().string();
    // A comment before any section, a comment inside one, unknown sections and keys, and a key
    // spelt in lower case: all of them must survive a write.
    const std::string original =
        "; settings of the club\n"
        "[Zeta]\n"
        "; about b\n"
        "b=2\n"
        "a=C:\\Shows\\x.dbf\n"
        "\n"
        "[LastShow]\n"
        "Other=keep me\n"
        "lastopenedshow=old\n"
        "\n"
        "[Alpha]\n"
        "z=1\n";
    std::ofstream(dir.file("gendefs.ini")) << original;

    // The existing key keeps its lower-case spelling and its place; LastMail has no section yet,
    // so it is appended at the end.
    bw::Set_LastShow(root, "/data/shows/KCC-00012-14-06-2003.dbf");
    bw::Set_LastMail(root, "KCCMail");
    EXPECT_EQ(bw::Get_LastShow(root), "/data/shows/KCC-00012-14-06-2003.dbf");
    EXPECT_EQ(bw::Get_LastMail(root), "KCCMail");

    // Blank lines between sections are the writer's own; every other line stays, in order.
    const std::vector<std::string> expected = {
        "; settings of the club", "[Zeta]", "; about b", "b=2", "a=C:\\Shows\\x.dbf",
        "[LastShow]", "Other=keep me", "lastopenedshow=/data/shows/KCC-00012-14-06-2003.dbf",
        "[Alpha]", "z=1",
        "[LastMail]", "LastOpenedMail=KCCMail"};
    EXPECT_EQ(nonBlankLines(readAll(dir.file("gendefs.ini"))), expected);
    // A second write changes nothing else.
    const std::string once = readAll(dir.file("gendefs.ini"));
    // Writing the same value again leaves the file byte for byte as it was.
    bw::Set_LastMail(root, "KCCMail");
    EXPECT_EQ(readAll(dir.file("gendefs.ini")), once);
    // Nothing else is left in the folder (no temporary file), only the previous file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
    EXPECT_TRUE(std::filesystem::exists(dir.file("gendefs.ini.bak")));
}

TEST(Settings, AWriteThatFailsHalfWayKeepsThePreviousFile)
{
    bwtest::TempDir dir;
    const std::string path = dir.file("gendefs.ini");
    const std::string before = "[LastMail]\nLastOpenedMail=Old\n";
    std::ofstream(path) << before;
    bw::IniFile f(path);
    // The 4000-character value makes the file far larger than the 100-byte limit set below.
    f.writeString("LastMail", "LastOpenedMail", std::string(4000, 'x'));

    // The disk "fills up" after 100 bytes: the write fails part way through.
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    auto oldSignal = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = {100, old.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
    bool threw = false;
    try {
        f.save();
    } catch (const bw::DataError& e) {
        threw = true;
        EXPECT_NE(std::string(e.what()).find("Cannot write " + path), std::string::npos) << e.what();
    }
    // Limit and signal are put back before the checks, so a failing check cannot leave them in
    // force for later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldSignal);

    EXPECT_TRUE(threw);
    EXPECT_EQ(readAll(path), before);
    // One entry: no temporary file is left and no ".bak" was made by the failed save.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(Settings, AFileNotReadWholeIsNeverWrittenOverAndSaysWhy)
{
    struct Case {
        const char* name;
        std::string text;
        const char* told;  // part of the message
    };
    const std::string good = "[ClubInfo]\n1=KCC\n[SecretaryInfo]\nName=Ann Hale\n";
    const Case cases[] = {
        {"NUL byte", good + "[Preferences]\nDate" + std::string(1, '\0') + "Format=British\n", "line 6 holds a NUL byte"},
        {"line without =", good + "DateFormat British\n", "line 5"},
        {"unclosed section", good + "[Preferences\nDateFormat=British\n", "line 5 opens a [section]"},
        // The reader ends a line at a lone carriage return too: the rest is a line of its own.
        {"lone carriage return", good + "[Preferences]\nDateFormat=Brit\rish\n", "line 7 (\"ish\")"},
        {"Windows line ends", "[ClubInfo]\r\n1=KCC\r\n\r\nbroken\r\n", "line 4 (\"broken\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bwtest::TempDir dir;
        const std::string root = dir.path().string();
        const std::string path = bw::settingsPath(root);
        std::ofstream(path, std::ios::binary) << c.text;

        bw::IniFile f(path);
        // The problem names both the line and the file's path.
        EXPECT_NE(f.problem().find(c.told), std::string::npos) << f.problem();
        EXPECT_NE(f.problem().find(path), std::string::npos) << f.problem();
        // What could be read is still read.
        EXPECT_EQ(f.readString("ClubInfo", "1", "?"), "KCC");
        // A file not read whole refuses every save: it keeps its text and gets no ".bak".
        EXPECT_THROW(bw::Set_LastShow(root, root + "/shows/KCC-00001-01-01-2024.dbf"), bw::DataError);
        EXPECT_EQ(readAll(path), c.text);
        EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
    }

    // A settings file that cannot be read at all (here a folder in its place).
    bwtest::TempDir dir;
    // A folder in place of the file cannot be read at all, and saving over it throws.
    std::filesystem::create_directory(bw::settingsPath(dir.path().string()));
    bw::IniFile f(bw::settingsPath(dir.path().string()));
    EXPECT_NE(f.problem().find("cannot be read"), std::string::npos) << f.problem();
    f.writeString("LastShow", "LastOpenedShow", "x");
    EXPECT_THROW(f.save(), bw::DataError);
}

TEST(Settings, WhatTheProgramWritesItReadsBackWhole)
{
    // Values typed or imported with control characters: line breaks and NUL bytes go as
    // blanks, every other character as it is, and the file stays one the next save accepts.
    const struct {
        std::string value;
        std::string read;
    } cases[] = {
        {"Ann\nHale", "Ann Hale"},
        {"Ann\r\nHale", "Ann  Hale"},
        {"Ann\rHale", "Ann Hale"},
        {std::string("Ann\0Hale", 8), "Ann Hale"},
        {"Ann\tHale \x01\x1b\x7f", "Ann\tHale \x01\x1b\x7f"},
        {"\nAnn\n", "Ann"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read);
        bwtest::TempDir dir;
        const std::string path = bw::settingsPath(dir.path().string());
        {
            bw::IniFile f(path);
            f.writeString("SecretaryInfo", "Name", c.value);
            f.writeString("SecretaryInfo", "Email", "ann@example.org");
            f.save();
        }
        bw::IniFile again(path);
        // An empty problem means the file written was read back whole, which is what lets the next
        // save go ahead.
        EXPECT_EQ(again.problem(), "");
        EXPECT_EQ(again.readString("SecretaryInfo", "Name", "?"), c.read);
        EXPECT_EQ(again.readString("SecretaryInfo", "Email", "?"), "ann@example.org");
        again.writeString("LastMail", "LastOpenedMail", "KCCMail");
        EXPECT_NO_THROW(again.save());
    }
}

TEST(Settings, EveryWriteKeepsThePreviousFileAsBak)
{
    bwtest::TempDir dir;
    const std::string root = dir.path().string();
    const std::string path = bw::settingsPath(root);
    std::ofstream(path) << "[SecretaryInfo]\nName=Ann Hale\n";
    // The first save copies the hand-written file to ".bak"; the second copies the first save's
    // result.
    bw::Set_LastMail(root, "KCCMail");
    EXPECT_EQ(readAll(path + ".bak"), "[SecretaryInfo]\nName=Ann Hale\n");
    const std::string first = readAll(path);
    bw::Set_LastMail(root, "OtherMail");
    EXPECT_EQ(readAll(path + ".bak"), first);
}

TEST(Settings, TheBakIsACopyOfWhatWasReadWhole)
{
    bwtest::TempDir dir;
    const std::string root = dir.path().string();
    const std::string path = bw::settingsPath(root);
    const std::string good = "[SecretaryInfo]\nName=Ann Hale\n";
    std::ofstream(path) << good;
    bw::Set_LastMail(root, "KCCMail");
    ASSERT_EQ(readAll(path + ".bak"), good);

    // An editor that writes the file in place, cutting it short: the backup is a file of
    // its own, not a second name of the settings file, so it keeps what was read.
    {
        // Truncating and writing through the same file, as an in-place editor does, would also
        // change a ".bak" that was only a second name for it; it does not.
        std::ofstream inPlace(path, std::ios::in | std::ios::out | std::ios::trunc);
        inPlace << "[Secre";
    }
    EXPECT_EQ(readAll(path + ".bak"), good);
    // The cut-short file is not read whole, so the save throws and the backup keeps the last good
    // content.
    EXPECT_THROW(bw::Set_LastMail(root, "OtherMail"), bw::DataError);  // not read whole: not saved
    EXPECT_EQ(readAll(path + ".bak"), good);

    // An empty settings file is read whole, but a backup of nothing replaces no backup.
    std::ofstream(path, std::ios::trunc).close();
    bw::Set_LastMail(root, "OtherMail");
    EXPECT_EQ(readAll(path + ".bak"), good);
}

TEST(Settings, AShowInsideTheDataRootIsStoredRelativeToIt)
{
    bwtest::TempDir dir;
    const std::string root = (dir.path() / "club").string();
    std::filesystem::create_directories(root + "/shows");
    // A show under the root is stored relative to it and read back joined to the root the reader
    // was given, so a copy of the root points at its own show.
    bw::Set_LastShow(root, root + "/shows/KCC-00001-01-01-2024.dbf");
    EXPECT_NE(readAll(bw::settingsPath(root)).find("LastOpenedShow=shows/KCC-00001-01-01-2024.dbf\n"),
              std::string::npos);
    EXPECT_EQ(bw::Get_LastShow(root), root + "/shows/KCC-00001-01-01-2024.dbf");

    // A copy of the root refers to its own show.
    const std::string copy = (dir.path() / "copy").string();
    std::filesystem::copy(root, copy, std::filesystem::copy_options::recursive);
    EXPECT_EQ(bw::Get_LastShow(copy), copy + "/shows/KCC-00001-01-01-2024.dbf");

    // A show elsewhere keeps its full path, and a full path stored earlier reads as it is.
    bw::Set_LastShow(root, "/elsewhere/shows/KCC-00001-01-01-2024.dbf");
    EXPECT_EQ(bw::Get_LastShow(root), "/elsewhere/shows/KCC-00001-01-01-2024.dbf");
}

TEST(Settings, PaperIsTheStoredOneElseTheLocales)
{
    bwtest::TempDir dir;
    bw::IniFile f(dir.file("gendefs.ini"));
    // LC_ALL is saved here and restored at the end so the locale set by this test does not leak
    // into others.
    const char* saved = std::getenv("LC_ALL");
    const std::string keep = saved ? saved : "";
    setenv("LC_ALL", "en_US.UTF-8", 1);
    EXPECT_EQ(bw::readPreferences(f).paper, "Letter");
    setenv("LC_ALL", "en_GB.UTF-8", 1);
    EXPECT_EQ(bw::readPreferences(f).paper, "A4");
    // A stored paper name the program knows wins whatever its case; an unknown one falls back to
    // the locale's paper.
    f.writeString("Preferences", "Paper", "letter");
    EXPECT_EQ(bw::readPreferences(f).paper, "Letter");
    f.writeString("Preferences", "Paper", "Tabloid");  // not a paper the program knows: the locale's
    EXPECT_EQ(bw::readPreferences(f).paper, "A4");
    if (saved) setenv("LC_ALL", keep.c_str(), 1);
    else unsetenv("LC_ALL");
}
