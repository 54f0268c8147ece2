// brindlewick-cli sample --csv, import and export, run as the user runs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/IniFile.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "entries/CsvMapping.h"
#include "entries/CsvReader.h"
#include "support/TempDir.h"

namespace {

const std::string kCli = bwtest::cliProgram();

std::string run(const std::string& args, int* status)
{
    return bwtest::runCommand(kCli + " " + args + " 2>&1", status);
}

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

// The sample show exported, imported into the same club made again with its show
// emptied, and exported again gives the same file.
TEST(ImportCommand, SampleExportImportsIntoAnEmptyShowAndExportsTheSame)
{
    bwtest::TempDir dir;
    const std::string a = dir.file("a"), b = dir.file("b");
    const std::string csvA = dir.file("a.csv"), csvB = dir.file("b.csv");
    int status = -1;
    const std::string made = run("sample --data " + a + " --csv " + csvA, &status);
    ASSERT_EQ(0, status) << made;
    EXPECT_NE(std::string::npos, made.find("entries exported to " + csvA)) << made;
    run("sample --data " + b, &status);
    ASSERT_EQ(0, status);
    {
        bw::Tdmod m;
        m.dmodCreate(b);
        m.Open_ShowEntries(m.Get_LastShow());
        m.TzDbf1.zap();
    }

    // Every sample dog is in the file once and the show has every class: nothing to skip.
    std::string out = run("import --data " + b + " " + csvA + " --dry-run", &status);
    EXPECT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("  Dog's Name -> Dog's Name\n")) << out;
    EXPECT_NE(std::string::npos, out.find("nothing was written (--dry-run)")) << out;

    out = run("import --data " + b + " " + csvA, &status);
    EXPECT_EQ(0, status) << out;
    const bw::CsvTable table = bw::readCsvFile(csvA);
    EXPECT_NE(std::string::npos, out.find(std::to_string(table.rows.size()) + " entries added, 0 rows skipped.\n"))
        << out;
    // The matching is remembered for the next file from the same service.
    EXPECT_TRUE(bw::IniFile(b + "/gendefs.ini").sectionExists(bw::mappingSection(table.header)));

    out = run("export --data " + b + " --out " + csvB, &status);
    EXPECT_EQ(0, status) << out;
    EXPECT_EQ(fileText(csvA), fileText(csvB));

    // Importing the file again: every dog is entered already, every row skipped, exit 1.
    out = run("import --data " + b + " " + csvA, &status);
    EXPECT_EQ(1, status) << out;
    EXPECT_NE(std::string::npos, out.find("is entered in this show already\n")) << out;
    EXPECT_NE(std::string::npos, out.find("0 entries added, " + std::to_string(table.rows.size()) + " rows skipped."))
        << out;
}

TEST(ImportCommand, AMapFileAndItsMistakes)
{
    bwtest::TempDir dir;
    const std::string data = dir.file("club");
    int status = -1;
    run("sample --data " + data, &status);
    ASSERT_EQ(0, status);
    const std::string csv = dir.file("in.csv"), map = dir.file("map.ini");
    std::ofstream(csv) << "Pet;Sex;Class\nBrand New Dog;Dog;999\n";
    std::ofstream(map) << "[Columns]\nPet=dog\nClass=classes\n";
    std::string out = run("import --data " + data + " " + csv + " --map " + map + " --dry-run", &status);
    EXPECT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("  Pet -> Dog's Name\n")) << out;
    EXPECT_NE(std::string::npos, out.find("1 row would be imported, 0 rows skipped")) << out;

    std::ofstream(map) << "[Columns]\nPet=wings\n";
    out = run("import --data " + data + " " + csv + " --map " + map, &status);
    EXPECT_EQ(1, status) << out;
    EXPECT_NE(std::string::npos, out.find("No field is named wings (for the column Pet).")) << out;

    out = run("import --data " + data + " " + csv, &status);   // no column holds the dog's name
    EXPECT_EQ(1, status) << out;
    EXPECT_NE(std::string::npos, out.find("No column is chosen for the dog's name.")) << out;

    out = run("import --data " + data, &status);
    EXPECT_EQ(2, status) << out;
}

TEST(ImportCommand, TheFilesEncodingQuotesAndLettersTheTablesLack)
{
    bwtest::TempDir dir;
    const std::string data = dir.file("club");
    int status = -1;
    run("sample --data " + data, &status);
    ASSERT_EQ(0, status);
    const std::string map = dir.file("map.ini"), csv = dir.file("in.csv");
    std::ofstream(map) << "[Columns]\nPet=dog\nClass=classes\n";
    std::string show;
    for (const auto& e : std::filesystem::directory_iterator(data + "/shows")) show = e.path().string();

    const struct Case {
        const char* name;
        std::string bytes;
        std::string options;
        int status;
        std::vector<std::string> told;
        bool written;
    } cases[] = {
        // One Windows-1252 name in a UTF-8 file: refused, naming the row, instead of every
        // other name garbled.
        {"mixed", "Pet;Sex;Class\nN\xC3\xBA\xC3\xB1" "ez Star;Dog;999\nPe\xF1" "a Gold;Dog;999\n", "", 1,
         {"in.csv is not UTF-8 throughout: row 3 is not.", "--encoding NAME", "nothing was imported"}, false},
        {"named", "Pet;Sex;Class\nPe\xF1" "a Gold;Dog;999\nZo\xEB Blue;Dog;999\n", "--encoding windows-1252", 0,
         {"2 entries added"}, true},
        {"unknown name", "Pet;Sex;Class\nPe\xF1" "a Gold;Dog;999\n", "--encoding klingon", 1,
         {"The encoding klingon is not known"}, false},
        // A letter the tables' code page lacks: stored as near as it can be, and said.
        {"letter lacking", "Pet;Sex;Class\n\xC5\x81ukasz Star;Dog;999\n", "", 0,
         {"dog \"\xC5\x81ukasz Star\" is stored as \"", "code page CP850"}, true},
        {"quote never closed", "Pet;Sex;Class\nA Dog;Dog;999\n\"B Dog;Dog;999\nC Dog;Dog;999\n", "", 1,
         {"the quote opened on line 3 is never closed, so the rows from line 3 on were merged", "nothing was imported"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(csv, std::ios::binary | std::ios::trunc) << c.bytes;
        const std::string before = fileText(show);
        const std::string out = run("import --data " + data + " " + csv + " --map " + map + " " + c.options, &status);
        EXPECT_EQ(c.status, status) << out;
        for (const std::string& t : c.told) EXPECT_NE(std::string::npos, out.find(t)) << t << "\n" << out;
        EXPECT_EQ(c.written, fileText(show) != before);
    }
    // The names read in their code page are stored as written.
    const std::string dumped = run("dump " + show, &status);
    EXPECT_NE(std::string::npos, bw::upperAscii(dumped).find("PEñA GOLD")) << dumped;
}
