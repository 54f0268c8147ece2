// brindlewick-cli as a new user meets it: copied data folders, output files, errors.
#include "cli/CliRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

namespace {

using bwtest::contains;
using bwtest::runCli;
std::string run(const std::string& args, int* status) { return runCli(args, status); }
std::string readAll(const std::string& path) { return bwtest::readFile(path); }

std::string showOf(const std::string& root)
{
    for (const auto& e : std::filesystem::directory_iterator(root + "/shows"))
        if (e.path().extension() == ".dbf") return e.path().string();
    return {};
}

} // namespace

TEST(CommandFaults, ACopiedDataFolderNeverChangesTheOriginal)
{
    bwtest::TempDir dir;
    const std::string a = dir.file("A"), b = dir.file("B");
    int status = -1;
    run("sample --data " + a, &status);
    ASSERT_EQ(status, 0);
    std::filesystem::copy(a, b, std::filesystem::copy_options::recursive);
    const std::string original = readAll(showOf(a));

    const std::string out = run("number --data " + b + " --start 900", &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(readAll(showOf(a)), original);
    EXPECT_NE(readAll(showOf(b)), original);

    // A settings file naming a show outside the data folder (a full path written by an
    // earlier version) is not followed without the user naming the show.
    std::ofstream(b + "/gendefs.ini", std::ios::app) << "";
    std::string ini = readAll(b + "/gendefs.ini");
    const size_t at = ini.find("LastOpenedShow=");
    ASSERT_NE(at, std::string::npos);
    ini.replace(at, ini.find('\n', at) - at, "LastOpenedShow=" + showOf(a));
    std::ofstream(b + "/gendefs.ini", std::ios::binary | std::ios::trunc) << ini;
    const std::string refused = run("number --data " + b + " --start 500", &status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(contains(refused, "is outside the data folder")) << refused;
    EXPECT_EQ(readAll(showOf(a)), original);
}

TEST(CommandFaults, NoOutputFileWritesOverTheProgramsOwnFiles)
{
    bwtest::TempDir dir;
    const std::string root = dir.file("club");
    ASSERT_TRUE(bwtest::makeSample(root));
    int status = -1;
    const std::string show = showOf(root);
    std::ofstream(dir.file("notes.INI")) << "[x]\na=1\n";
    for (const std::string& target : {show, root + "/userdata/masterdb.dbf", root + "/gendefs.ini",
                                      root + "/indexs/" + std::filesystem::path(show).stem().string() + ".mdx",
                                      dir.file("notes.INI")}) {
        const bool existed = std::filesystem::exists(target);
        const std::string before = readAll(target);
        for (const std::string& command : {"counts --data " + root + " --rtf ", "export --data " + root + " --out "}) {
            SCOPED_TRACE(command + target);
            const std::string out = run(command + target, &status);
            EXPECT_EQ(status, 1);
            EXPECT_TRUE(contains(out, "never written over")) << out;
            EXPECT_EQ(std::filesystem::exists(target), existed);
            EXPECT_EQ(readAll(target), before);
        }
    }
    const std::string printed = run("print index --data " + root + " --out " + show, &status);
    EXPECT_EQ(status, 1) << printed;
    EXPECT_TRUE(contains(printed, "never written over")) << printed;
    // A link with an innocent name leading to a table is refused too.
    std::filesystem::create_symlink(show, dir.file("listing.rtf"));
    run("counts --data " + root + " --rtf " + dir.file("listing.rtf"), &status);
    EXPECT_EQ(status, 1);
    run("export --data " + root + " --out " + dir.file("listing.rtf"), &status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("listing.rtf")));
    run("counts --data " + root + " --rtf " + dir.file("counts.rtf"), &status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(contains(readAll(dir.file("counts.rtf")), "{\\rtf1"));
}

TEST(CommandFaults, EveryCommandSaysWhatWentWrongAndExitsOne)
{
    bwtest::TempDir dir;
    std::ofstream(dir.file("plain")) << "a file";
    int status = -1;
    struct Case {
        std::string args;
        std::string told;
    };
    const Case cases[] = {
        {"sample --data /dev/null/club", "brindlewick-cli sample: "},
        {"sample --data " + dir.file("plain") + "/club", "brindlewick-cli sample: "},
        {"number --data " + dir.file("plain"), "brindlewick-cli number: "},
        {"counts --data " + dir.file("plain") + "/x", "brindlewick-cli counts: "},
        {"check --data " + dir.file("plain"), "data folder"},
        {"dump " + dir.file("plain"), "is damaged"},
        {"repair " + dir.file("missing.dbf"), "brindlewick-cli repair: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const std::string out = run(c.args, &status);
        EXPECT_EQ(status, 1) << out;
        EXPECT_TRUE(contains(out, c.told)) << out;
    }
}

namespace {

// Every file under root, by its path inside it, with its bytes and modification time:
// two snapshots are equal when nothing in the folder was written, made or removed.
std::map<std::string, std::string> snapshot(const std::string& root)
{
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
        std::string entry = e.is_directory() ? "folder" : readAll(e.path().string());
        if (!e.is_directory())
            entry += "@" + std::to_string(std::filesystem::last_write_time(e.path()).time_since_epoch().count());
        files[std::filesystem::relative(e.path(), root).string()] = entry;
    }
    return files;
}

} // namespace

TEST(CommandFaults, AnOutputUnderASecondNameOfAProgramFileIsRefused)
{
    // A hard link with an innocent name: writing through it would truncate the table.
    bwtest::TempDir dir;
    const std::string root = dir.file("club");
    ASSERT_TRUE(bwtest::makeSample(root));
    int status = -1;
    const std::string show = showOf(root);
    struct Case {
        std::string file;     // of the data root, given a second name
        std::string link;
        std::string command;  // the output name follows
    } cases[] = {
        {show, "notes.rtf", "print notes --data " + root + " --out "},
        {show, "counts.rtf", "counts --data " + root + " --rtf "},
        {root + "/userdata/masterdb.dbf", "index.pdf", "print index --data " + root + " --out "},
        {root + "/gendefs.ini", "entries.csv", "export --data " + root + " --out "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command + c.link);
        const std::string link = dir.file(c.link);
        std::filesystem::create_hard_link(c.file, link);
        const std::string before = readAll(c.file);
        const std::string out = run(c.command + link, &status);
        EXPECT_EQ(status, 1) << out;
        EXPECT_TRUE(contains(out, "is another name of the program's file " + c.file)) << out;
        EXPECT_EQ(readAll(c.file), before);
        EXPECT_EQ(std::filesystem::hard_link_count(c.file), 2u);
        std::filesystem::remove(link);
    }
}

TEST(CommandFaults, AnOutputReplacesItsFileWholeAndLeavesNothingBeside)
{
    // The old file under another name (a link kept elsewhere) keeps its bytes: the new
    // output is a new file put in its place, not the old one written over.
    bwtest::TempDir dir;
    const std::string root = dir.file("club");
    ASSERT_TRUE(bwtest::makeSample(root));
    int status = -1;
    const std::string outs = dir.file("out");
    std::filesystem::create_directory(outs);
    for (const std::string& command : {"print notes --data " + root + " --out " + outs + "/x.rtf",
                                       "print index --data " + root + " --out " + outs + "/x.pdf",
                                       "counts --data " + root + " --rtf " + outs + "/c.rtf",
                                       "export --data " + root + " --out " + outs + "/x.csv"}) {
        SCOPED_TRACE(command);
        const std::string target = command.substr(command.rfind(' ') + 1);
        std::ofstream(target) << "old";
        std::filesystem::create_hard_link(target, target + ".kept");
        const std::string out = run(command, &status);
        EXPECT_EQ(status, 0) << out;
        EXPECT_EQ(readAll(target + ".kept"), "old");
        EXPECT_NE(readAll(target), "old");
    }
    for (const auto& e : std::filesystem::directory_iterator(outs))
        EXPECT_EQ(e.path().string().find(".part"), std::string::npos) << e.path();
}

TEST(CommandFaults, AnOutputNameInOtherBytesThanUtf8IsWrittenAsGiven)
{
    bwtest::TempDir dir;
    const std::string root = dir.file("club");
    ASSERT_TRUE(bwtest::makeSample(root));
    int status = -1;
    for (const std::string name : {"r\xE9sum\xE9.pdf", "r\xE9sum\xE9.rtf", "caf\xE9.csv"}) {
        SCOPED_TRACE(name);
        const std::string target = dir.file(name);
        const std::string command = std::filesystem::path(name).extension() == ".csv"
                                        ? "export --data " + root + " --out '" + target + "'"
                                        : "print index-text --data " + root + " --out '" + target + "'";
        const std::string out = run(command, &status);
        EXPECT_EQ(status, 0) << out;
        EXPECT_GT(std::filesystem::file_size(target), 0u);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 4);  // club and the three
}

TEST(CommandFaults, CommandsThatOnlyReadWriteNothingInTheDataFolder)
{
    bwtest::TempDir dir;
    const std::string root = dir.file("club");
    ASSERT_TRUE(bwtest::makeSample(root));
    int status = -1;
    // The folder as a week of use leaves it: the catalogue compiled, every index file and
    // the settings' backup there (all of which reading commands used to write again).
    run("counts --data " + root, &status);
    ASSERT_EQ(status, 0);
    const std::string outs = dir.file("out");
    std::filesystem::create_directory(outs);
    std::filesystem::permissions(outs, std::filesystem::perms::all);
    const std::string commands[] = {
        "print notes --data " + root + " --out " + outs + "/notes.rtf",
        "print index --data " + root + " --out " + outs + "/index.pdf",
        "print catalogue --data " + root + " --out " + outs + "/catalogue.pdf",
        "print cards --judge 'Mr Susan Baker' --data " + root + " --out " + outs + "/cards.pdf",
        "print judge-labels --data " + root + " --out " + outs + "/judges.pdf",
        "export --data " + root + " --out " + outs + "/entries.csv",
        "check --data " + root,
        "dump " + showOf(root),
    };
    const auto before = snapshot(root);
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        const std::string out = run(command, &status);
        EXPECT_EQ(status, 0) << out;
        EXPECT_EQ(snapshot(root), before);
        // The copies the command worked on are its own affair: files are named as they are
        // in the data folder.
        EXPECT_FALSE(contains(out, "brindlewick-work")) << out;
    }

    // On media that cannot be written: run as a user who may not write the folder (the
    // tests may run as root, whom permissions do not stop).
    std::string as;
    if (::geteuid() == 0) {
        if (!bwtest::haveProgram("setpriv")) GTEST_SKIP() << "missing program: setpriv";
        as = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
        std::filesystem::permissions(dir.path(), std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                                     std::filesystem::perm_options::add);
    }
    bwtest::runCommand("chmod -R a-w,a+rX " + root, &status);
    ASSERT_EQ(status, 0);
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        const std::string out =
            bwtest::runCommand("HOME=" + outs + " " + as + bwtest::kCli + " " + command + " 2>&1", &status);
        EXPECT_EQ(status, 0) << out;
    }
    bwtest::runCommand("chmod -R u+w " + root, &status);
    EXPECT_EQ(snapshot(root), before);

    // A table the program makes when it first needs it (here the show's judges) is not
    // made by a command that only reads: it reads as empty.
    for (const auto& e : std::filesystem::directory_iterator(root + "/catdata"))
        if (e.path().string().find("judges.dbf") != std::string::npos) std::filesystem::remove(e.path());
    const auto withoutJudges = snapshot(root);
    const std::string printed = run(commands[2], &status);
    EXPECT_EQ(status, 0) << printed;
    EXPECT_EQ(snapshot(root), withoutJudges);
}
