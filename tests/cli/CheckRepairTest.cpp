// brindlewick-cli check finds hidden records and cut catalogues; repair mends a table.
#include "cli/CliRun.h"
#include "support/TempDir.h"
#include "xbase/Table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using bwtest::contains;
using bwtest::runCli;
std::string run(const std::string& args, int* status) { return runCli(args, status); }
std::string readAll(const std::string& path) { return bwtest::readFile(path); }

void writeAll(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

uint32_t headerCount(const std::string& bytes)
{
    return uint32_t((unsigned char)bytes[4]) | uint32_t((unsigned char)bytes[5]) << 8 |
           uint32_t((unsigned char)bytes[6]) << 16 | uint32_t((unsigned char)bytes[7]) << 24;
}

void setHeaderCount(std::string& bytes, uint32_t n)
{
    for (int i = 0; i < 4; ++i) bytes[4 + i] = char((n >> (8 * i)) & 0xFF);
}

} // namespace

TEST(CheckRepair, AHiddenRecordIsFoundAndRepairShowsIt)
{
    bwtest::TempDir dir;
    const std::string root = dir.file("club");
    int status = -1;
    run("sample --data " + root, &status);
    ASSERT_EQ(status, 0);
    const std::string dogs = root + "/userdata/masterdb.dbf";
    std::string bytes = readAll(dogs);
    const uint32_t n = headerCount(bytes);
    // A process stopped between writing a record and counting it.
    setHeaderCount(bytes, n - 1);
    writeAll(dogs, bytes);

    std::string out = run("check --data " + root, &status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(contains(out, "userdata/masterdb.dbf: the header counts " + std::to_string(n - 1) +
                                  " records, the file holds " + std::to_string(n)))
        << out;
    EXPECT_TRUE(contains(out, "brindlewick-cli repair " + dogs)) << out;

    out = run("repair " + dogs, &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(contains(out, "now counts " + std::to_string(n))) << out;
    EXPECT_EQ(headerCount(readAll(dogs)), n);
    EXPECT_EQ(headerCount(readAll(dogs + ".bak")), n - 1);
    out = run("check --data " + root, &status);
    EXPECT_EQ(status, 0) << out;
    out = run("repair " + dogs, &status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(contains(out, "needs no repair")) << out;
}

TEST(CheckRepair, RepairMendsEveryWayALengthCanDisagree)
{
    struct Case {
        const char* name;
        int recordsCut;     // header counts this many more than the file holds whole
        int strayBytes;     // a partial record at the end
        uint32_t expected;  // records counted after the repair
        const char* told;
    };
    const Case cases[] = {
        {"cut short by two records", 2, 0, 3, "counted 5 records and now counts 3"},
        {"partial last record", 0, 7, 5, "7 bytes at the end"},
        {"cut short mid-record", 1, 3, 4, "counted 5 records and now counts 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bwtest::TempDir dir;
        const std::string path = dir.file("t.dbf");
        {
            xbase::Table t({xbase::C("name", 20)});
            t.setFileName(path);
            t.open();
            for (int i = 0; i < 5; ++i) {
                t.append();
                t.setField("name", "dog " + std::to_string(i));
                t.post();
            }
        }
        std::string bytes = readAll(path);
        bytes.pop_back();  // the end-of-file mark
        bytes.resize(bytes.size() - size_t(c.recordsCut) * 21);
        bytes += std::string(size_t(c.strayBytes), 'x');
        writeAll(path, bytes);

        int status = -1;
        const std::string out = run("repair " + path, &status);
        EXPECT_EQ(status, 0) << out;
        EXPECT_TRUE(contains(out, c.told)) << out;
        xbase::Table t;
        t.setFileName(path);
        t.open();
        EXPECT_EQ(t.recordCount(), c.expected);
        t.go(c.expected);
        EXPECT_EQ(t.text("name"), "dog " + std::to_string(c.expected - 1));
        t.close();
        EXPECT_EQ(readAll(path + ".bak"), bytes);

        // A second damage is not repaired over the kept original.
        std::string again = readAll(path);
        setHeaderCount(again, 1);
        writeAll(path, again);
        EXPECT_TRUE(contains(run("repair " + path, &status), ".bak is there already"));
        EXPECT_EQ(status, 1);
    }
}

TEST(CheckRepair, ACatalogueCutShortIsReported)
{
    bwtest::TempDir dir;
    const std::string root = dir.file("club");
    int status = -1;
    run("sample --data " + root, &status);
    run("counts --data " + root, &status);
    ASSERT_EQ(status, 0);
    std::string out = run("check --data " + root, &status);
    EXPECT_EQ(status, 0) << out;

    std::string catalogue;
    for (const auto& e : std::filesystem::directory_iterator(root + "/catdata"))
        if (e.path().filename().string().find("cat.dbf") != std::string::npos) catalogue = e.path().string();
    ASSERT_FALSE(catalogue.empty());
    {
        // The last ten records gone, as a build killed part way left them.
        xbase::Table t;
        t.setFileName(catalogue);
        t.open();
        for (uint32_t r = t.recordCount() - 9; r <= t.recordCount(); ++r) t.poke("*", 0, r);
        t.pack();
    }
    out = run("check --data " + root, &status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(contains(out, "it is out of date or was cut short")) << out;
    run("counts --data " + root, &status);
    out = run("check --data " + root, &status);
    EXPECT_EQ(status, 0) << out;
}

TEST(CheckRepair, AShowsFolderThatCannotBeReadIsReported)
{
    bwtest::TempDir dir;
    const std::string root = dir.file("club");
    int status = -1;
    run("sample --data " + root, &status);
    std::filesystem::rename(root + "/shows", dir.file("away"));
    std::string out = run("check --data " + root, &status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(contains(out, "missing folder shows")) << out;
    // A file in the folder's place cannot be read as one.
    writeAll(root + "/shows", "not a folder");
    out = run("check --data " + root, &status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(contains(out, "cannot read the folder shows")) << out;
    EXPECT_FALSE(contains(out, "No problems found")) << out;
}
