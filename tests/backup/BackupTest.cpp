// Backups of a data root: made, checked, kept and put back.
#include "backup/Backup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "data/DataRoot.h"
#include "data/DataRootLock.h"
#include "data/IniFile.h"
#include "data/Settings.h"
#include "sample/SampleClub.h"
#include "support/Faults.h"
#include "support/TempDir.h"
#include "xbase/Table.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary mode, so the bytes are compared exactly as they are stored.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every file of the data root a backup holds, by its path in the root, with its bytes.
std::map<std::string, std::string> tablesOf(const fs::path& root)
{
    // Keys look like userdata/masterdb.dbf. The std::map keeps them ordered, so two snapshots can
    // be compared with ==.
    std::map<std::string, std::string> out;
    if (fs::exists(root / "gendefs.ini")) out["gendefs.ini"] = readFile(root / "gendefs.ini");
    // indexs is not among these folders, so index files never enter a snapshot; a folder that does
    // not exist is skipped.
    for (const char* folder : {"shows", "userdata", "catdata", "maildata", "pgmdata"}) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& e : fs::directory_iterator(root / folder))
            if (e.path().extension() == ".dbf")
                out[std::string(folder) + "/" + e.path().filename().string()] = readFile(e.path());
    }
    return out;
}

// Name of the first .dbf in shows; the tests expect the sample club to hold one show. Returns an
// empty string when there is none.
std::string onlyShow(const fs::path& root)
{
    for (const auto& e : fs::directory_iterator(root / "shows"))
        if (e.path().extension() == ".dbf") return e.path().filename().string();
    return {};
}

// Changes a table as a secretary's afternoon would: a field of every third record, one
// record marked deleted, and one added.
void change(const fs::path& dbf)
{
    xbase::Table t;
    t.setFileName(dbf.string());
    t.open();
    // poke takes a value, a field number and a record number. Here field 1 of records 1, 4, 7 and
    // so on gets CHANGED.
    for (uint32_t r = 1; r <= t.recordCount(); r += 3) t.poke("CHANGED", 1, r);
    // Only when record 2 exists; field 0 gets '*', the deleted mark.
    if (t.recordCount() > 1) t.poke("*", 0, 2);
    t.appendBlank();
    t.close();
}

class BackupTest : public ::testing::Test {
protected:
    bwtest::TempDir dir;
    // The club folder lies one level inside the temporary folder, so tests can make other folders
    // beside it.
    fs::path root = dir.path() / "club";

    void SetUp() override
    {
        bw::sample::SampleOptions options;
        // A small club of 120 dogs, 40 entries and 20 classes; the damage test needs its archive
        // to be larger than 2000 bytes.
        options.dogs = 120;
        options.entries = 40;
        options.classes = 20;
        bw::sample::makeSampleClub(root.string(), options);
    }

    // Sorted file names in the folder, or none when the folder is missing, so a missing backup
    // folder counts as empty.
    std::vector<std::string> archivesIn(const fs::path& folder)
    {
        std::vector<std::string> names;
        if (fs::is_directory(folder))
            for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(BackupTest, HoldsTablesAndSettingsButNoIndexesAndNotesWhatItPreceded)
{
    // The second argument is the command the backup comes before; it is read back as note.before.
    const bw::BackupArchive made = bw::makeBackup(root.string(), "Auto Assign");
    ASSERT_TRUE(made.sound()) << made.damage;
    // Without a folder in the preferences, archives go to backups inside the data root.
    EXPECT_EQ(fs::path(made.path).parent_path(), root / "backups");
    EXPECT_TRUE(bw::isBackupName(made.name));

    const bw::BackupArchive read = bw::checkBackup(made.path);
    ASSERT_TRUE(read.sound()) << read.damage;
    EXPECT_EQ(read.note.before, "Auto Assign");
    EXPECT_EQ(read.note.shows, 1);
    std::set<std::string> held;
    for (const auto& f : read.note.files) held.insert(f.path);
    std::set<std::string> expected;
    for (const auto& [path, bytes] : tablesOf(root)) expected.insert(path);
    // The archive lists exactly the files tablesOf gathers: gendefs.ini and every .dbf of the five
    // folders, with nothing from indexs.
    EXPECT_EQ(held, expected);
    EXPECT_TRUE(held.count("userdata/masterdb.dbf"));
    for (const std::string& p : held) EXPECT_EQ(p.find("indexs/"), std::string::npos) << p;

    // Opened read-only and shared, so counting the entries cannot change the show it is compared
    // against.
    xbase::Table show;
    show.setFileName((root / "shows" / onlyShow(root)).string());
    show.setReadOnly(true);
    show.setExclusive(false);
    show.open();
    EXPECT_EQ(read.note.entries, long(show.recordCount()));
}

TEST_F(BackupTest, RestoreGivesBackTheTablesByteForByte)
{
    const auto before = tablesOf(root);
    const bw::BackupArchive made = bw::makeBackup(root.string(), "Back Up Now");
    const std::string show = onlyShow(root);

    // Three kinds of change after the backup: the master table, the show, and a preference written
    // into gendefs.ini.
    change(root / "userdata" / "masterdb.dbf");
    change(root / "shows" / show);
    {
        bw::IniFile ini((root / "gendefs.ini").string());
        ini.writeString("Preferences", "DateFormat", "British");
        ini.save();
    }
    // A show made after the backup.
    fs::copy_file(root / "shows" / show, root / "shows" / "NEW-00077-01-02-2027.dbf");
    // Makes sure the changes really altered the snapshot; otherwise the restore check below would
    // prove nothing.
    ASSERT_NE(tablesOf(root), before);
    const auto changed = tablesOf(root);

    // The same lock serves both restores in this test.
    bw::DataRootLock lock;
    const bw::RestoreReport r = bw::restoreBackup(lock, root.string(), made.path);
    // The show the backup does not hold is left as it is, and told.
    EXPECT_EQ(r.kept, std::vector<std::string>{"shows/NEW-00077-01-02-2027.dbf"});
    auto now = tablesOf(root);
    EXPECT_EQ(now.erase("shows/NEW-00077-01-02-2027.dbf"), 1u);
    // Apart from the newer show, every file is back as it was before the backup, gendefs.ini
    // included.
    EXPECT_EQ(now, before);
    // Each file the backup holds is reported as restored.
    EXPECT_EQ(r.restored.size(), before.size());

    // The state the restore replaced is itself a backup, and can be restored in turn.
    const bw::BackupArchive safety = bw::checkBackup(r.safetyBackup);
    ASSERT_TRUE(safety.sound()) << safety.damage;
    EXPECT_EQ(safety.note.before, "Restore");
    // Restoring the safety backup brings back the changed state, the newer show included.
    bw::restoreBackup(lock, root.string(), r.safetyBackup);
    EXPECT_EQ(tablesOf(root), changed);
}

TEST_F(BackupTest, OneShowIsRestoredAloneAndTheSharedTablesStayAsTheyAre)
{
    const std::string show = onlyShow(root);
    // A show file name starts with the club code, then a dash and a five-digit number. The classes
    // table is named by joining the two, for example KCC and 00012 give KCC00012classes.dbf in
    // catdata.
    const std::string club = show.substr(0, show.find('-'));
    const std::string number = show.substr(show.find('-') + 1, 5);
    const fs::path classes = root / "catdata" / (club + number + "classes.dbf");
    ASSERT_TRUE(fs::exists(classes));
    const auto before = tablesOf(root);
    const bw::BackupArchive made = bw::makeBackup(root.string(), "Back Up Now");

    change(root / "shows" / show);
    change(classes);
    change(root / "userdata" / "masterdb.dbf");
    const std::string masterNow = readFile(root / "userdata" / "masterdb.dbf");
    // A show made after the backup.
    fs::copy_file(root / "shows" / show, root / "shows" / "NEW-00077-01-02-2027.dbf");

    bw::DataRootLock lock;
    // The fourth argument names one show: only that show and its classes table come back, masterdb
    // keeps its change and the newer show stays.
    const bw::RestoreReport r = bw::restoreBackup(lock, root.string(), made.path, show);
    EXPECT_EQ(readFile(root / "shows" / show), before.at("shows/" + show));
    EXPECT_EQ(readFile(classes), before.at("catdata/" + club + number + "classes.dbf"));
    EXPECT_EQ(readFile(root / "userdata" / "masterdb.dbf"), masterNow);
    EXPECT_TRUE(fs::exists(root / "shows" / "NEW-00077-01-02-2027.dbf"));
    // The show itself is the first restored file.
    EXPECT_EQ(r.restored.front(), "shows/" + show);

    // A show the backup does not hold cannot be restored on its own; this throws DataError.
    EXPECT_THROW(bw::restoreBackup(lock, root.string(), made.path, "NEW-00077-01-02-2027.dbf"), bw::DataError);
}

TEST_F(BackupTest, ADamagedArchiveIsNamedAndNeverRestored)
{
    const bw::BackupArchive made = bw::makeBackup(root.string(), "Back Up Now");
    const std::string bytes = readFile(made.path);
    // The archive must be large enough that the cut and the flipped bytes below fall inside real
    // content.
    ASSERT_GT(bytes.size(), 2000u);
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string flipped = bytes;
    // XOR with a nonzero value always changes the byte: 0x5a in the middle, a single bit 40 bytes
    // before the end.
    flipped[flipped.size() / 2] ^= 0x5a;
    std::string tail = bytes;
    tail[tail.size() - 40] ^= 0x01;
    const Case cases[] = {
        {"cut short", bytes.substr(0, bytes.size() / 2)},
        {"a byte changed in the middle", flipped},
        {"a byte changed near the end", tail},
        {"not an archive", "gendefs.ini\nthis is a letter, not a backup\n"},
        {"empty", ""},
    };
    // The data is changed first, so any restore that slipped through would show as a difference
    // from now.
    change(root / "userdata" / "masterdb.dbf");
    const auto now = tablesOf(root);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A well-formed backup name with an older stamp than the archive just made, so it lists
        // second, since listBackups puts the newest first.
        const fs::path damaged = root / "backups" / "backup-2026-01-02_03-04-05.tar.zst";
        std::ofstream(damaged, std::ios::binary) << c.bytes;
        const bw::BackupArchive read = bw::checkBackup(damaged.string());
        EXPECT_FALSE(read.sound());
        const auto listed = bw::listBackups(root.string());
        // A damaged archive is still listed, with its damage text, rather than hidden.
        ASSERT_EQ(listed.size(), 2u);
        EXPECT_TRUE(listed[0].sound());  // the newer one, as made
        EXPECT_EQ(listed[1].name, damaged.filename().string());
        EXPECT_FALSE(listed[1].damage.empty());

        bw::DataRootLock lock;
        EXPECT_THROW(bw::restoreBackup(lock, root.string(), damaged.string()), bw::DataError);
        EXPECT_EQ(tablesOf(root), now);
        // Refused before anything was written: no backup of the present state either.
        EXPECT_EQ(bw::findBackups((root / "backups").string()).size(), 2u);
        // Removed so the next case starts again with only the good archive.
        fs::remove(damaged);
    }
}

TEST_F(BackupTest, AFullDiskLeavesNoArchiveAndTheDataRootUntouched)
{
    const auto before = tablesOf(root);
    std::string message;
    {
        // While full is alive, writes fail as on a full disk; the block ends it before the checks.
        bwtest::WritesFail full;
        try {
            // The expected DataError message must say the disk is full and that the data folder
            // was not changed.
            bw::makeBackup(root.string(), "Auto Assign");
        } catch (const bw::DataError& e) {
            message = e.what();
        }
    }
    EXPECT_NE(message.find("full"), std::string::npos) << message;
    EXPECT_NE(message.find("Nothing was changed in the data folder"), std::string::npos) << message;
    // No partial archive is left in backups.
    EXPECT_TRUE(archivesIn(root / "backups").empty());
    EXPECT_EQ(tablesOf(root), before);
}

TEST_F(BackupTest, TheDaysFirstChangeIsBackedUpOnce)
{
    // With no command, a backup is made only for the day's first change; a second call on the same
    // day gives nothing.
    EXPECT_TRUE(bw::backupBeforeWrite(root.string(), ""));
    EXPECT_FALSE(bw::backupBeforeWrite(root.string(), ""));
    // Before a bulk write, always.
    const auto bulk = bw::backupBeforeWrite(root.string(), "Import");
    ASSERT_TRUE(bulk);
    EXPECT_EQ(bulk->note.before, "Import");
    const auto listed = bw::listBackups(root.string());
    ASSERT_EQ(listed.size(), 2u);
    // Newest first: index 1 is the first-change backup and index 0 the Import one, whose stamp
    // lastBackupTime reports.
    EXPECT_EQ(listed[1].note.before, bw::kFirstChangeOfTheDay);
    EXPECT_EQ(bw::lastBackupTime(root.string()), listed[0].stamp);
}

TEST_F(BackupTest, TheFolderAndHowManyAreKeptComeFromThePreferences)
{
    const fs::path elsewhere = dir.path() / "stick" / "club-backups";
    bw::BackupSettings s;
    s.folder = elsewhere.string();
    // keepLast 2 with keepMonths 0 keeps only the two newest, so of three backups made the oldest
    // goes.
    s.keepLast = 2;
    s.keepMonths = 0;
    bw::writeBackupSettings(root.string(), s);
    const bw::BackupSettings read = bw::readBackupSettings(root.string());
    EXPECT_EQ(read.folder, elsewhere.string());
    EXPECT_EQ(read.keepLast, 2);
    EXPECT_EQ(read.keepMonths, 0);
    for (int i = 0; i < 3; ++i) bw::makeBackup(root.string(), "Back Up Now");
    EXPECT_EQ(archivesIn(elsewhere).size(), 2u);
    // Once another folder is set, nothing is written to the default backups folder inside the
    // root.
    EXPECT_FALSE(fs::exists(root / "backups"));
}

// Retention works on the names' time stamps: the newest keepLast, and the newest of
// each of the last keepMonths months.
TEST(BackupRetention, KeepsTheNewestAndOnePerMonth)
{
    // Local time, at noon by default; tm_isdst -1 lets mktime decide whether summer time applies,
    // so the hour stays as given.
    auto at = [](int y, int mo, int d, int h = 12) {
        std::tm t{};
        t.tm_year = y - 1900;
        t.tm_mon = mo - 1;
        t.tm_mday = d;
        t.tm_hour = h;
        t.tm_isdst = -1;
        return std::mktime(&t);
    };
    struct Case {
        const char* name;
        std::vector<std::time_t> made;
        int keepLast, keepMonths;
        std::vector<std::time_t> kept;
    };
    // now is the evening of the newest day used, so every case's backups lie at or before it.
    const std::time_t now = at(2026, 12, 13, 18);
    // In the third case keepLast 1 keeps the newest, and keepMonths 12 adds the newest of each
    // earlier month, the 6th and the 20th, while the older ones of those months go. In the fourth,
    // the two oldest fall outside the twelve months counted back from now's month.
    const Case cases[] = {
        {"fewer than kept: none removed", {at(2026, 12, 1), at(2026, 12, 2)}, 20, 12, {at(2026, 12, 1), at(2026, 12, 2)}},
        {"the newest three", {at(2026, 12, 10), at(2026, 12, 11), at(2026, 12, 12), at(2026, 12, 13)}, 3, 0,
         {at(2026, 12, 11), at(2026, 12, 12), at(2026, 12, 13)}},
        {"the newest of each month beyond them",
         {at(2026, 10, 3), at(2026, 10, 20), at(2026, 11, 5), at(2026, 11, 6), at(2026, 12, 12), at(2026, 12, 13)},
         1,
         12,
         {at(2026, 10, 20), at(2026, 11, 6), at(2026, 12, 13)}},
        {"months older than the kept ones go",
         {at(2025, 11, 30), at(2025, 12, 31), at(2026, 1, 1), at(2026, 12, 13)},
         1,
         12,
         {at(2026, 1, 1), at(2026, 12, 13)}},
        {"several of one second", {at(2026, 12, 13, 9), at(2026, 12, 13, 9), at(2026, 12, 13, 9)}, 2, 0,
         {at(2026, 12, 13, 9), at(2026, 12, 13, 9)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bwtest::TempDir dir;
        std::map<std::time_t, int> sameSecond;
        for (std::time_t t : c.made) {
            std::string name = bw::backupName(t);
            // The second backup made in the same second gets -2 before .tar.zst and the third gets
            // -3, a form isBackupName accepts.
            if (int n = ++sameSecond[t]; n > 1)
                name.insert(name.size() - std::string(".tar.zst").size(), "-" + std::to_string(n));
            std::ofstream(dir.path() / name) << "x";
        }
        // A file without a backup name must survive retention untouched.
        std::ofstream(dir.path() / "my-notes.txt") << "not a backup";
        // now is passed in, so the month window does not depend on when the test runs.
        bw::applyRetention(dir.path().string(), c.keepLast, c.keepMonths, now);
        std::multiset<std::time_t> kept;
        // A multiset, because several backups can share one stamp.
        for (const bw::BackupArchive& a : bw::findBackups(dir.path().string())) kept.insert(a.stamp);
        EXPECT_EQ(kept, std::multiset<std::time_t>(c.kept.begin(), c.kept.end()));
        EXPECT_TRUE(fs::exists(dir.path() / "my-notes.txt"));
    }
}

TEST(BackupNames, OnlyTheProgramsOwnNamesAreBackups)
{
    // isBackupName writes the stamp it parsed here, and backupName of that stamp must give back
    // the same name.
    std::time_t stamp = 0;
    EXPECT_TRUE(bw::isBackupName("backup-2026-12-13_14-05-09.tar.zst", &stamp));
    EXPECT_EQ(bw::backupName(stamp), "backup-2026-12-13_14-05-09.tar.zst");
    EXPECT_TRUE(bw::isBackupName("backup-2026-12-13_14-05-09-2.tar.zst"));
    // Rejected: a .part ending, a missing time, an empty counter after the dash, a capital B,
    // another extension and a non-digit in the month.
    for (const char* other : {"backup-2026-12-13_14-05-09.tar.zst.part", "backup-2026-12-13.tar.zst",
                              "backup-2026-12-13_14-05-09-.tar.zst", "Backup-2026-12-13_14-05-09.tar.zst",
                              "backup-2026-12-13_14-05-09.zip", "backup-2026-1x-13_14-05-09.tar.zst"})
        EXPECT_FALSE(bw::isBackupName(other)) << other;
}

} // namespace
