// brindlewick-cli as a new user meets it: copied data folders, output files, errors.
#include "cli/CliRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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
    int status = -1;
    run("sample --data " + root, &status);
    ASSERT_EQ(status, 0);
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
