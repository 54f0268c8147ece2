// Where outputs may be written, and how: a new file beside the target, renamed in.
#include "print/OutputFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(OutputFile, WritesWholeFilesAndNeverThroughASecondNameOfAProtectedFile)
{
    bwtest::TempDir dir;
    const fs::path root = dir.path() / "club", outs = dir.path() / "out";
    fs::create_directories(root / "shows");
    fs::create_directories(outs);
    const fs::path table = root / "shows" / "KCC-00001-01-01-2024.dbf";
    std::ofstream(table) << "the table";
    bw::print::protectFolder(root.string());

    fs::create_hard_link(table, outs / "notes.rtf");
    std::ofstream(outs / "elsewhere.txt") << "old";
    fs::create_symlink(outs / "elsewhere.txt", outs / "link.txt");
    std::ofstream(outs / "kept.csv") << "old";
    fs::create_hard_link(outs / "kept.csv", outs / "kept-too.csv");

    struct Case {
        const char* name;
        bool written;
        const char* told;   // part of the refusal
    } cases[] = {
        {"new.pdf", true, ""},
        {"notes.rtf", false, "is another name of the program's file"},   // a hard link to the table
        {"link.txt", true, ""},            // through a link: the file it leads to is replaced
        {"kept.csv", true, ""},            // its other name keeps the old bytes
        {"table.DBF", false, "never written over"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const bool ok = bw::print::writeOutputFile((outs / c.name).string(), "new bytes", &error);
        EXPECT_EQ(ok, c.written) << error;
        if (c.written) {
            EXPECT_EQ(readAll(outs / c.name), "new bytes");
        } else {
            EXPECT_NE(error.find(c.told), std::string::npos) << error;
        }
    }
    EXPECT_EQ(readAll(table), "the table");
    EXPECT_TRUE(fs::is_symlink(outs / "link.txt"));
    EXPECT_EQ(readAll(outs / "elsewhere.txt"), "new bytes");
    EXPECT_EQ(readAll(outs / "kept-too.csv"), "old");

    // An output dropped before it is committed leaves nothing beside its target.
    {
        bw::print::OutputFile out((outs / "dropped.pdf").string());
        out.write("half");
        EXPECT_TRUE(fs::exists(out.partPath()));
    }
    for (const auto& e : fs::directory_iterator(outs))
        EXPECT_EQ(e.path().filename().string().find(".part"), std::string::npos) << e.path();
    EXPECT_FALSE(fs::exists(outs / "dropped.pdf"));
}
