// brindlewick-cli transfer to / from, run as the user runs them: a sample club moved to
// a disk and read back into another data folder.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "data/DataRoot.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "entries/ShowLifecycle.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Built at static initialization, so the build folder lookup runs before any test, and its abort
// ends the whole test program.
const std::string kCli = bwtest::cliProgram();

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The path of name under root, found in any of the data folders, in any letter case.
fs::path locate(const fs::path& root, const std::string& name)
{
    // Returns the first match in iteration order, or an empty path when none matches; throws when
    // root does not exist.
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (bw::equalsNoCase(e.path().filename().string(), name)) return e.path();
    return {};
}

TEST(TransferCommand, RoundTripReproducesTheShowAndEverySharedTable)
{
    bwtest::TempDir dir;
    const std::string home = dir.file("home"), away = dir.file("away"), disk = dir.file("stick");
    fs::create_directories(disk);
    int status = -1;
    // The sample command creates and fills the home data root with a club whose show is KDCS
    // number 1.
    bwtest::runCommand(kCli + " sample --data " + home + " >/dev/null", &status);
    ASSERT_EQ(status, 0);

    std::string out = bwtest::runCommand(kCli + " transfer to --data " + home + " --disk " + disk + " 2>/dev/null", &status);
    EXPECT_EQ(status, 0);
    // The copy report names the show file by its club and number prefix.
    EXPECT_NE(out.find("Copied: gendefs.ini KDCS-00001-"), std::string::npos) << out;
    const fs::path folder = fs::path(disk) / "BrindlewickData";
    // transinfo.txt is written only into the disk folder, never left in the data root.
    EXPECT_FALSE(fs::exists(locate(home, "transinfo.txt")));

    out = bwtest::runCommand(kCli + " transfer from --data " + away + " --disk " + disk + " 2>/dev/null", &status);
    EXPECT_EQ(status, 0) << out;
    // A fresh data root has nothing newer to keep, so no "Kept" line is expected.
    EXPECT_EQ(out.find("Kept"), std::string::npos) << out;
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        // transinfo.txt exists only on the disk, so it has no counterpart in either data root.
        if (name == "transinfo.txt") continue;
        names.insert(name);
        const fs::path from = locate(home, name), to = locate(away, name);
        ASSERT_FALSE(to.empty()) << name;
        // Each file must land in the same subfolder of away as it came from in home.
        EXPECT_EQ(fs::relative(to, away).parent_path(), fs::relative(from, home).parent_path()) << name;
        EXPECT_TRUE(readAll(from) == readAll(to)) << name << " differs";
    }
    // The settings, the entries, the show's classes and judges, its judging plan, ring
    // times, results, fee schedule, payments and entry dates, and the eight shared tables.
    EXPECT_EQ(names.size(), 18u);
    // The show's own tables carry the club code and show number as a name prefix and must travel
    // with the show.
    for (const char* own : {"KDCS00001plan.dbf", "KDCS00001rings.dbf", "KDCS00001results.dbf", "KDCS00001fees.dbf",
                            "KDCS00001paid.dbf", "KDCS00001entered.dbf"})
        EXPECT_TRUE(names.count(own)) << own << " did not go with the show";

    // The receiving program opens the show.
    {
        bwtest::ScriptedPrompter prompter;
        bw::Tdmod m;
        m.setPrompter(&prompter);
        m.dmodCreate(away);
        m.Read_Preferences();
        // The show file's exact name is taken from home, then looked up in away in any letter
        // case.
        const fs::path show = locate(away, locate(home, "KDCS-00001-13-06-2026.dbf").filename().string());
        ASSERT_EQ(bw::Open_ExistingShow(m, show.string()), bw::OpenShowResult::Opened);
        // The sample show holds 150 entries; reading them back proves the copied show file opens
        // whole.
        EXPECT_EQ(m.TzDbf1.recordCount(), 150u);
        EXPECT_TRUE(prompter.messages().empty());
    }

    // Without --yes a newer file of this computer is kept and named; with it, replaced.
    const fs::path master = locate(away, "masterdb.dbf");
    // Appending one byte makes the local file differ from the disk's, and the hour-ahead time
    // makes it newer.
    std::ofstream(master, std::ios::app) << " ";
    fs::last_write_time(master, fs::file_time_type::clock::now() + std::chrono::hours(1));
    std::string errors;
    // Standard error goes to a file so the prompt text printed without --yes can be checked.
    out = bwtest::runCommand(kCli + " transfer from --data " + away + " --disk " + disk + " 2>" + dir.file("err"), &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("Kept (newer on this computer): masterdb.dbf\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Replaced files kept in " + away + "/transfer-backups/"), std::string::npos) << out;
    EXPECT_NE(readAll(dir.file("err")).find("Your current data for  masterdb.dbf  is Newer"), std::string::npos);
    // The newer local file was kept, so it still differs from the disk's copy.
    EXPECT_NE(readAll(master), readAll(folder / "masterdb.dbf"));
    out = bwtest::runCommand(kCli + " transfer from --yes --data " + away + " --disk " + disk + " 2>/dev/null", &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readAll(master), readAll(folder / "masterdb.dbf"));

    // Wrong command lines.
    bwtest::runCommand(kCli + " transfer sideways --data " + away + " --disk " + disk + " 2>/dev/null", &status);
    // Exit status 2 marks a wrong command line: an unknown direction here, a missing --disk next.
    EXPECT_EQ(status, 2);
    bwtest::runCommand(kCli + " transfer from --data " + away + " 2>/dev/null", &status);
    EXPECT_EQ(status, 2);
    bwtest::runCommand(kCli + " transfer from --data " + away + " --disk " + dir.file("nothing") + " 2>/dev/null",
                       &status);
    // A disk with no transfer folder is a run-time failure, status 1, not a usage error.
    EXPECT_EQ(status, 1);
}

TEST(TransferCommand, ADataRootNamedLikeTheTransferFolderIsNeverDeleted)
{
    bwtest::TempDir dir;
    // The data root itself is named BrindlewickData inside x, and x is given as the disk, so the
    // transfer folder would be the data root.
    const std::string x = dir.file("x"), root = x + "/BrindlewickData";
    int status = -1;
    bwtest::runCommand(kCli + " sample --data " + root + " >/dev/null", &status);
    ASSERT_EQ(status, 0);
    size_t files = 0;
    // Counts regular files, leaving out .mdx files, before and after to show nothing was deleted.
    for (const auto& e : fs::recursive_directory_iterator(root)) files += e.is_regular_file() && e.path().extension() != ".mdx";
    ASSERT_GT(files, 10u);

    const std::string err = dir.file("err");
    bwtest::runCommand(kCli + " transfer to --data " + root + " --disk " + x + " >/dev/null 2>" + err, &status);
    EXPECT_EQ(status, 1);
    // The refusal names the clash before any emptying of the transfer folder.
    EXPECT_NE(readAll(err).find("The transfer folder " + root + " is the data folder itself"), std::string::npos)
        << readAll(err);
    size_t after = 0;
    for (const auto& e : fs::recursive_directory_iterator(root)) after += e.is_regular_file() && e.path().extension() != ".mdx";
    EXPECT_EQ(after, files);
    // The check command passing shows the untouched data root is still consistent.
    bwtest::runCommand(kCli + " check --data " + root + " >/dev/null", &status);
    EXPECT_EQ(status, 0);
}

} // namespace
