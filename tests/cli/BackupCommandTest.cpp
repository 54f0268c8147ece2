// brindlewick-cli backup, backups and restore, and the backup every bulk write makes first.
#include "cli/CliRun.h"

#include "backup/Backup.h"
#include "xbase/Table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace {

// Maps each table's path, relative to the data root, to its bytes: gendefs.ini and every .dbf in
// the five data folders, skipping missing folders. The backups folder is not read, so making a
// backup alone leaves the map unchanged.
std::map<std::string, std::string> tablesOf(const fs::path& root)
{
    std::map<std::string, std::string> out;
    out["gendefs.ini"] = bwtest::readFile((root / "gendefs.ini").string());
    for (const char* folder : {"shows", "userdata", "catdata", "maildata", "pgmdata"}) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& e : fs::directory_iterator(root / folder))
            if (e.path().extension() == ".dbf")
                out[std::string(folder) + "/" + e.path().filename().string()] = bwtest::readFile(e.path().string());
    }
    return out;
}

// Returns the name of the first .dbf found in the shows folder, or empty if there is none; the
// tests rely on the sample data holding a single show.
std::string onlyShow(const fs::path& root)
{
    for (const auto& e : fs::directory_iterator(root / "shows"))
        if (e.path().extension() == ".dbf") return e.path().filename().string();
    return {};
}

// Runs a command line and fails the test, with the arguments and output, if the exit status
// differs from the expected one; it then returns the output. The status starts at -1, so a run
// that never sets it cannot pass as 0.
std::string run(const std::string& args, int expected = 0)
{
    int status = -1;
    const std::string out = bwtest::runCli(args, &status);
    EXPECT_EQ(status, expected) << args << "\n" << out;
    return out;
}

// Each test gets a fresh temporary folder. pristine holds a sample data root made by the sample
// command together with an entries spreadsheet, and work is the copy the commands change.
class BackupCommand : public ::testing::Test {
protected:
    bwtest::TempDir dir;
    fs::path pristine = dir.path() / "pristine";
    fs::path work = dir.path() / "work";
    std::string csv = (dir.path() / "entries.csv").string();

    void SetUp() override
    {
        run("sample --data " + pristine.string() + " --dogs 200 --entries 50 --classes 25 --csv " + csv);
    }
    // Removing work first means no file from an earlier case survives into the copy of pristine.
    void reset()
    {
        fs::remove_all(work);
        fs::copy(pristine, work, fs::copy_options::recursive);
    }
};

// Each command that rewrites tables wholesale leaves, as the newest backup, the data root
// as it stood before it ran: restoring that backup over what the command wrote gives the
// tables back byte for byte.
TEST_F(BackupCommand, EveryBulkWriteIsPrecededByABackupOfTheTablesBeforeIt)
{
    const fs::path disk = dir.path() / "disk";
    fs::create_directories(disk);
    // Writes the pristine data to a disk folder so the Transfer From Disk case has something to
    // read back.
    run("transfer to --data " + pristine.string() + " --disk " + disk.string());
    struct Case {
        const char* before;        // the note of the backup
        std::string prepare;       // a command run first (EMPTY: the show emptied)
        std::string command;
    };
    const std::string show = onlyShow(pristine);
    const Case cases[] = {
        {"Auto Assign", "", "number --data WORK --start 7"},
        {"Import", "EMPTY", "import --data WORK --show " + show + " " + csv},
        {"Process A Show", "", "mail process --data WORK"},
        {"Transfer From Disk", "number --data WORK --start 500", "transfer from --yes --data WORK --disk " + disk.string()},
        {"Restore", "backup --data WORK", "restore --data WORK LATEST"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        reset();
        auto expand = [&](std::string text) {
            // Replaces every WORK in the text with the path of the working copy.
            for (size_t at; (at = text.find("WORK")) != std::string::npos;) text.replace(at, 4, work.string());
            return text;
        };
        if (c.prepare == "EMPTY") {
            // The show emptied, so that the import has every row to add.
            xbase::Table t;
            t.setFileName((work / "shows" / show).string());
            t.open();
            // Removes every row of the show table, leaving the file in place.
            t.zap();
        } else if (!c.prepare.empty()) {
            run(expand(c.prepare));
        }
        std::string command = expand(c.command);
        if (const size_t at = command.find("LATEST"); at != std::string::npos) {
            // The restore goes back to a backup of the state before Auto Assign.
            run(expand("number --data WORK --start 900"));
            // back() is the end of the list opposite the newest at front(). It is taken after the
            // renumbering from 900 has made its own backup, so the restore has changes to undo.
            command.replace(at, 6, bw::findBackups((work / "backups").string()).back().path);
        }
        // Taken just before the command and after any prepare step, because the new backup must
        // hold exactly this state.
        const auto before = tablesOf(work);
        const size_t backupsBefore = bw::findBackups((work / "backups").string()).size();
        int status = -1;
        const std::string out = bwtest::runCli(command, &status);
        // An import that passed over rows of the spreadsheet ends with 1, having written the rest.
        EXPECT_TRUE(status == 0 || (status == 1 && c.before == std::string("Import"))) << out;
        ASSERT_TRUE(tablesOf(work) != before) << "the command changed nothing: the case proves nothing";

        const auto backups = bw::findBackups((work / "backups").string());
        // Each command adds exactly one backup, and the newest is at the front of the list.
        ASSERT_EQ(backups.size(), backupsBefore + 1);
        const bw::BackupArchive newest = bw::checkBackup(backups.front().path);
        // A damaged archive prints what is wrong with it.
        ASSERT_TRUE(newest.sound()) << newest.damage;
        EXPECT_EQ(newest.note.before, c.before);

        // Restores the newest backup over what the command wrote.
        run("restore --data " + work.string() + " " + newest.path);
        // A table the command made new (the club's first mailing list, made empty when
        // the list is opened) was no part of the state before it.
        auto now = tablesOf(work);
        // Drops every table that was absent before the command, stepping past the kept ones and
        // erasing the rest.
        for (auto it = now.begin(); it != now.end();) it = before.count(it->first) ? std::next(it) : now.erase(it);
        EXPECT_TRUE(now == before) << "the backup before the command is not the state before it";
    }
}

TEST_F(BackupCommand, ListsBackupsAndNamesADamagedOne)
{
    reset();
    // Listing when there are no backups yet must still end with status 0.
    run("backups --data " + work.string());
    const std::string made = run("backup --data " + work.string());
    EXPECT_TRUE(bwtest::contains(made, "Backup made: " + (work / "backups").string())) << made;
    // Numbering makes the second backup, noted as before Auto Assign.
    run("number --data " + work.string());
    const auto backups = bw::findBackups((work / "backups").string());
    ASSERT_EQ(backups.size(), 2u);

    std::string listing = run("backups --data " + work.string());
    EXPECT_TRUE(bwtest::contains(listing, "before Auto Assign")) << listing;
    EXPECT_TRUE(bwtest::contains(listing, "before Back Up Now")) << listing;
    // The listing counts the shows held in each backup; the sample has one.
    EXPECT_TRUE(bwtest::contains(listing, "1 show, ")) << listing;

    // The older one cut short.
    const std::string bytes = bwtest::readFile(backups.back().path);
    {
        std::ofstream out(backups.back().path, std::ios::binary | std::ios::trunc);
        // Keeping only half the bytes of the older backup makes it unreadable as a whole archive.
        out << bytes.substr(0, bytes.size() / 2);
    }
    // A damaged backup in the list makes the command exit with 1 and name that backup.
    listing = run("backups --data " + work.string(), 1);
    EXPECT_TRUE(bwtest::contains(listing, "DAMAGED: ")) << listing;
    EXPECT_TRUE(bwtest::contains(listing, backups.back().name)) << listing;
    const auto before = tablesOf(work);
    // Restoring the cut backup by name alone is refused with status 1, and no table is written.
    const std::string refused = run("restore --data " + work.string() + " " + backups.back().name, 1);
    EXPECT_TRUE(bwtest::contains(refused, "cannot be restored")) << refused;
    EXPECT_EQ(tablesOf(work), before);
}

TEST_F(BackupCommand, BacksUpToAnotherFolderAndRestoresOneShowFromIt)
{
    reset();
    const fs::path stick = dir.path() / "stick";
    run("backup --data " + work.string() + " --to " + stick.string());
    const auto backups = bw::findBackups(stick.string());
    ASSERT_EQ(backups.size(), 1u);
    // With --to, the backup goes only to the given folder, and no backups folder is made under the
    // data root.
    EXPECT_FALSE(fs::exists(work / "backups"));

    const std::string show = onlyShow(work);
    const std::string entriesBefore = bwtest::readFile((work / "shows" / show).string());
    run("number --data " + work.string() + " --start 3000");
    // The master table is read after the numbering, so the check below shows the restore left it
    // as the numbering wrote it.
    const std::string master = bwtest::readFile((work / "userdata" / "masterdb.dbf").string());
    ASSERT_NE(bwtest::readFile((work / "shows" / show).string()), entriesBefore);
    // With --show, only that show's table is taken from the backup.
    const std::string out = run("restore --data " + work.string() + " " + backups.front().path + " --show " + show);
    EXPECT_EQ(bwtest::readFile((work / "shows" / show).string()), entriesBefore);
    EXPECT_EQ(bwtest::readFile((work / "userdata" / "masterdb.dbf").string()), master);
    EXPECT_TRUE(bwtest::contains(out, "Restored: shows/" + show)) << out;
}

} // namespace
