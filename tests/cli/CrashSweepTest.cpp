// Every write that replaces several tables, killed at each of its renames in turn:
// strace kills the command at its Nth rename (N = 1, 2, ... until a run ends by itself).
// After the kill and one `check`, the tables are wholly the old ones or wholly the new
// ones, and no journal or temporary file is left (also when the data root is opened
// under another path after the kill). A small club here; the largest show
// through scripts/crash-sweep (BW_SWEEP_DOGS, BW_SWEEP_ENTRIES, BW_SWEEP_CLASSES).
#include "cli/CliRun.h"
#include "backup/Backup.h"
#include "data/Journal.h"
#include "xbase/Table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

int fromEnv(const char* name, int fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

std::string only(const fs::path& folder, const std::string& suffix)
{
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            return name;
    }
    return {};
}

// Every field of every record (deletion marks included) of the tables named, and the
// settings file's bytes: what a reader of the data root sees.
using Snapshot = std::map<std::string, std::string>;

Snapshot snapshot(const fs::path& root, const std::vector<std::string>& files)
{
    Snapshot out;
    for (const std::string& f : files) {
        const fs::path path = root / f;
        if (!fs::exists(path)) {
            out[f] = "(missing)";
        } else if (path.extension() != ".dbf") {
            out[f] = bwtest::readFile(path.string());
        } else {
            xbase::Table t;
            t.setFileName(path.string());
            t.setReadOnly(true);
            t.setExclusive(false);
            t.open();
            std::string text;
            for (uint32_t r = 1; r <= t.recordCount(); ++r) {
                for (int i = 0; i <= t.fieldCount(); ++i) text += t.peek(i, r) + "|";
                text += "\n";
            }
            out[f] = text;
        }
    }
    return out;
}

// The names of journals and temporary files anywhere in the data root.
std::vector<std::string> leftOver(const fs::path& root)
{
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string name = e.path().filename().string();
        if (bw::isTemporaryName(name) || e.path().extension() == ".journal") out.push_back(e.path().string());
    }
    return out;
}

std::string differing(const Snapshot& a, const Snapshot& b)
{
    std::string out;
    for (const auto& [name, text] : a)
        if (b.at(name) != text) out += " " + name;
    return out;
}

class CrashSweep : public ::testing::Test {
protected:
    bwtest::TempDir dir;
    fs::path pristine = dir.path() / "pristine";
    fs::path work = dir.path() / "work";
    const int dogs = fromEnv("BW_SWEEP_DOGS", 240);
    const int entries = fromEnv("BW_SWEEP_ENTRIES", 60);
    const int classes = fromEnv("BW_SWEEP_CLASSES", 30);

    void SetUp() override
    {
        if (!bwtest::haveProgram("strace")) GTEST_SKIP() << "strace is not installed (scripts/deps --tests installs it)";
        // strace needs to trace its child; a container may forbid it.
        int status = -1;
        bwtest::runCommand("strace -f -o /dev/null true 2>/dev/null", &status);
        if (status != 0) GTEST_SKIP() << "strace cannot trace here";
    }

    std::string sample(const fs::path& root, int dogCount, const std::string& extra = "")
    {
        int status = -1;
        const std::string out = bwtest::runCli("sample --data " + root.string() + " --dogs " + std::to_string(dogCount) +
                                                   " --entries " + std::to_string(entries) + " --classes " +
                                                   std::to_string(classes) + " " + extra,
                                               &status);
        EXPECT_EQ(status, 0) << out;
        return (root / "shows" / only(root / "shows", ".dbf")).string();
    }

    void reset()
    {
        fs::remove_all(work);
        fs::copy(pristine, work, fs::copy_options::recursive);
    }

    void check(const fs::path& root)
    {
        int status = -1;
        bwtest::runCommand(bwtest::kCli + " check --data " + root.string() + " >/dev/null 2>&1", &status);
    }
    void check() { check(work); }

    // Runs the command on the working copy (WORK in args stands for its path), killed at
    // rename number `when` (0: not at all). True when it was killed.
    bool run(const std::string& args, int when)
    {
        std::string command = args;
        for (size_t at; (at = command.find("WORK")) != std::string::npos;) command.replace(at, 4, work.string());
        std::string line = bwtest::kCli + " " + command + " >/dev/null 2>&1";
        if (when > 0)
            line = "strace -f -o /dev/null -e trace=rename -e inject=rename:signal=KILL:when=" + std::to_string(when) +
                   " " + line;
        const int status = std::system(line.c_str());
        // Run whole, the command ends by itself (an import that passed over rows of the
        // spreadsheet ends with 1, having written the rest).
        if (when == 0) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << line;
        }
        // strace ends with the signal that ended the command, or as the shell tells it.
        return WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 128 + 9);
    }

    // Where the data root is opened after the kill: where it was, or under other paths
    // (the folder moved, and a copy of it made first while the old path still held it).
    enum class Reopened { InPlace, ElsewhereToo };

    // The sweep: before and after are the tables after a `check`, without and with the
    // command run whole; every kill must leave one of the two.
    void sweep(const char* what, const std::string& args, const std::vector<std::string>& tables,
               Reopened reopened = Reopened::InPlace)
    {
        reset();
        check();
        const Snapshot before = snapshot(work, tables);
        reset();
        run(args, 0);
        check();
        const Snapshot after = snapshot(work, tables);
        ASSERT_NE(before, after) << "the command changes nothing: the sweep would prove nothing";

        int kills = 0, old = 0, fresh = 0;
        for (int n = 1; n < 10000; ++n) {
            reset();
            if (!run(args, n)) break;
            ++kills;
            std::vector<fs::path> opened = {work};
            if (reopened == Reopened::ElsewhereToo) {
                const fs::path copy = dir.path() / "copy", moved = dir.path() / "moved";
                fs::remove_all(copy);
                fs::remove_all(moved);
                fs::copy(work, copy, fs::copy_options::recursive);
                fs::rename(work, moved);
                opened = {moved, copy};
            }
            for (const fs::path& root : opened) {
                check(root);
                const Snapshot now = snapshot(root, tables);
                if (now == before) ++old;
                else if (now == after) ++fresh;
                else ADD_FAILURE() << what << " killed at rename " << n << ", opened as " << root.filename()
                                   << ": a mix; differs from before in" << differing(before, now)
                                   << ", from after in" << differing(after, now);
                const std::vector<std::string> left = leftOver(root);
                EXPECT_TRUE(left.empty()) << what << " killed at rename " << n << " left " << left.front();
            }
        }
        EXPECT_GT(kills, 0);
        std::cout << what << ": killed at each of " << kills << " renames; " << old << " left the old tables, "
                  << fresh << " the new ones\n";
    }
};

TEST_F(CrashSweep, ImportKilledAtEveryRenameLeavesEntriesAndDogMasterTogether)
{
    const std::string csv = (dir.path() / "entries.csv").string();
    const std::string show = sample(pristine, dogs, "--csv " + csv);
    // The show and the dog master emptied, so that the import fills both anew.
    for (const std::string& path : {show, (pristine / "userdata" / "masterdb.dbf").string()}) {
        xbase::Table t;
        t.setFileName(path);
        t.open();
        t.zap();
    }
    const std::string name = fs::path(show).filename().string();
    // The small sample's entries that its class rules keep out of a class were let stand
    // there; accepted again, every row is imported.
    sweep("import", "import --data WORK --show " + name + " " + csv + " --accept-ineligible",
          {"shows/" + name, "userdata/masterdb.dbf"});
}

TEST_F(CrashSweep, CountsKilledAtEveryRenameLeavesCatalogueAndClassCountsTogether)
{
    const std::string show = sample(pristine, dogs);
    const std::string name = fs::path(show).filename().string();
    int status = -1;
    bwtest::runCli("counts --data " + pristine.string() + " --show " + name + " >/dev/null", &status);
    ASSERT_EQ(status, 0);
    // Entries withdrawn since the last catalogue: the next one and its counts differ.
    {
        xbase::Table t;
        t.setFileName(show);
        t.open();
        for (uint32_t r = 1; r <= t.recordCount(); r += 3) t.poke("*", 0, r);
    }
    const std::string club = name.substr(0, name.find('-'));
    const std::string number = name.substr(name.find('-') + 1, 5);
    sweep("counts", "counts --data WORK --show " + name,
          {"catdata/" + club + number + "cat.dbf", "catdata/" + club + number + "classes.dbf"});
}

TEST_F(CrashSweep, TransferFromKilledAtEveryRenameLeavesEveryTableOldOrEveryTableNew)
{
    const fs::path home = dir.path() / "home", disk = dir.path() / "disk";
    const std::string show = sample(home, dogs);
    fs::create_directories(disk);
    int status = -1;
    bwtest::runCli("transfer to --data " + home.string() + " --disk " + disk.string() + " >/dev/null", &status);
    ASSERT_EQ(status, 0);
    // The other computer holds another club's year: every table differs from the disk's.
    sample(pristine, dogs + 17);
    const std::string name = fs::path(show).filename().string();
    const std::string club = name.substr(0, name.find('-'));
    const std::string number = name.substr(name.find('-') + 1, 5);
    std::vector<std::string> tables = {"gendefs.ini", "shows/" + name, "catdata/" + club + number + "classes.dbf",
                                       "catdata/" + club + number + "judges.dbf"};
    for (const char* t : {"masterdb.dbf", "judges.dbf", "shwdates.dbf", "breeds.dbf", "Sections.dbf", "catgroup.dbf",
                          "Allclass.dbf", "saluts.dbf"})
        if (fs::exists(pristine / "userdata" / t)) tables.push_back(std::string("userdata/") + t);
    sweep("transfer from", "transfer from --yes --data WORK --disk " + disk.string(), tables);
    // The data root moved or copied before the next start: the write is finished in the
    // folder it was found in, never in the path it had when it was killed.
    sweep("transfer from, then moved", "transfer from --yes --data WORK --disk " + disk.string(), tables,
          Reopened::ElsewhereToo);
}

// Every table of the data root and gendefs.ini, by path in the root.
std::vector<std::string> everyTable(const fs::path& root)
{
    std::vector<std::string> out = {"gendefs.ini"};
    for (const char* folder : {"shows", "userdata", "catdata", "maildata", "pgmdata"})
        if (fs::is_directory(root / folder))
            for (const auto& e : fs::directory_iterator(root / folder))
                if (e.path().extension() == ".dbf") out.push_back(std::string(folder) + "/" + e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(CrashSweep, BackupKilledAtEveryRenameLeavesTheDataRootAsItWasAndNoHalfArchive)
{
    sample(pristine, dogs);
    const std::vector<std::string> tables = everyTable(pristine);
    reset();
    check();
    const Snapshot before = snapshot(work, tables);
    int kills = 0;
    for (int n = 1; n < 100; ++n) {
        reset();
        if (!run("backup --data WORK", n)) break;
        ++kills;
        check();
        EXPECT_EQ(snapshot(work, tables), before) << "backup killed at rename " << n;
        const std::vector<std::string> left = leftOver(work);
        EXPECT_TRUE(left.empty()) << "backup killed at rename " << n << " left " << left.front();
        // What the folder holds is a whole backup or none.
        for (const bw::BackupArchive& a : bw::findBackups((work / "backups").string()))
            EXPECT_TRUE(bw::checkBackup(a.path).sound()) << "backup killed at rename " << n << ": " << a.name;
    }
    EXPECT_GT(kills, 0);
}

TEST_F(CrashSweep, RestoreKilledAtEveryRenameLeavesEveryTableOldOrEveryTableNew)
{
    const std::string show = sample(pristine, dogs);
    int status = -1;
    bwtest::runCli("backup --data " + pristine.string() + " >/dev/null", &status);
    ASSERT_EQ(status, 0);
    const std::string archive = bw::findBackups((pristine / "backups").string()).front().name;
    // An afternoon's work after the backup: the numbers given again, an entry and a dog
    // withdrawn.
    bwtest::runCli("number --data " + pristine.string() + " --start 4000 >/dev/null", &status);
    ASSERT_EQ(status, 0);
    for (const std::string& path : {show, (pristine / "userdata" / "masterdb.dbf").string()}) {
        xbase::Table t;
        t.setFileName(path);
        t.open();
        t.poke("*", 0, 1);
    }
    sweep("restore", "restore --data WORK " + archive, everyTable(pristine));
}

} // namespace
