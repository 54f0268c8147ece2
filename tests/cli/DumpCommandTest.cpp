// brindlewick-cli dump, run as the user runs it.
#include "support/TempDir.h"
#include "xbase/Table.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace xbase;

namespace {

// Path of the command-line program, fetched once when the test binary starts and shared by every
// test here.
const std::string kCli = bwtest::cliProgram();

std::string run(const std::string& args, int* status)
{
    // "2>&1" sends the program's error messages into the same captured string, so a test can
    // search one text for both kinds of output; the exit code comes back through status.
    return bwtest::runCommand(kCli + " " + args + " 2>&1", status);
}

} // namespace

TEST(DumpCommand, PrintsOneLinePerRecordWithMarksAndUtf8)
{
    bwtest::TempDir dir;
    std::string path = dir.file("dogs.dbf");
    {
        // The four fields are character (width 20), numeric (width 4), date and logical. The block
        // ends the Table's life before dump runs, and the test below shows that dump refuses a
        // table while a Table holds it open.
        Table t({C("dog", 20), N("num", 4), D("born"), L("ok")});
        t.setFileName(path);
        t.open();
        auto add = [&](const char* dog, const char* num, const char* born, const char* ok, bool del) {
            t.append();
            t.setField("dog", dog);
            t.setField("num", num);
            t.setField("born", born);
            t.setField("ok", ok);
            // Deleting before post leaves the record in the file with its deletion mark, which
            // dump prints as "*" in the first column; live records get an empty first column.
            if (del) t.deleteRecord();
            t.post();
        };
        add("Zoë Müller", "12", "20010203", "T", false);
        add("Gone", "", "", "", true);
        // A "|" and a "\" inside a field each get a backslash in front, so a|b\c is printed as
        // a\|b\\c.
        add("a|b\\c", "-5", "", "F", false);
    }
    int status = -1;
    // Each line is the mark followed by every field after a "|". Empty fields stay empty, and the
    // UTF-8 name comes back unchanged.
    EXPECT_EQ(run("dump '" + path + "'", &status),
              "|Zoë Müller|12|20010203|T\n"
              "*|Gone|||\n"
              "|a\\|b\\\\c|-5||F\n");
    EXPECT_EQ(status, 0);
    // --header puts two "#" lines in front of the same records: one with the table kind and code
    // page, one with the field names.
    EXPECT_EQ(run("dump --header '" + path + "'", &status),
              "# dBase III table (version 0x03), code page CP850 (language driver 0x02)\n"
              "#|dog|num|born|ok\n"
              "|Zoë Müller|12|20010203|T\n"
              "*|Gone|||\n"
              "|a\\|b\\\\c|-5||F\n");

    // A table in use by the program is refused, and so is a damaged one.
    {
        Table t;
        t.setFileName(path);
        t.open();
        std::string out = run("dump '" + path + "'", &status);
        EXPECT_EQ(status, 1);
        EXPECT_NE(out.find("in use"), std::string::npos) << out;
    }
    // A file of plain text, so it has no table header to read.
    std::ofstream(dir.file("bad.dbf")) << "not a table";
    std::string out = run("dump '" + dir.file("bad.dbf") + "'", &status);
    EXPECT_EQ(status, 1);
    // The error has to name the damaged file.
    EXPECT_NE(out.find(dir.file("bad.dbf")), std::string::npos) << out;
    run("dump '" + dir.file("missing.dbf") + "'", &status);
    EXPECT_EQ(status, 1);
    // A missing path fails with status 1 and leaves no file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing.dbf"))) << "dump never creates a table";
}

// Every table of the corpus of tables other programs wrote, compared with dbfread
// field by field and record by record (tests/xbase/compare-with-dbfread.py says how).
TEST(DumpCommand, ReadsTheCorpusAsDbfreadDoes)
{
    BW_REQUIRE_PROGRAM("/usr/bin/python3");
    std::string corpus;
    if (const char* env = std::getenv("BW_DBF_CORPUS")) corpus = env;
    // The two places beside the source folder are tried only while corpus is still empty, so
    // $BW_DBF_CORPUS wins when it is set.
    for (const char* up : {"/../shared/dbf-corpus", "/../../shared/dbf-corpus"})
        if (corpus.empty() && std::filesystem::is_directory(bwtest::sourceDir() + up))
            corpus = bwtest::sourceDir() + up;
    if (corpus.empty()) GTEST_SKIP() << "no corpus of foreign tables beside the project (or in $BW_DBF_CORPUS)";
    int status = -1;
    std::string out = bwtest::runCommand("/usr/bin/python3 " + bwtest::sourceDir() +
                                             "/tests/xbase/compare-with-dbfread.py " + kCli + " '" + corpus + "' 2>&1",
                                         &status);
    EXPECT_EQ(status, 0) << out;
    // The script's summary must report that no table differed from dbfread.
    EXPECT_NE(out.find(" 0 differ"), std::string::npos) << out;
}

TEST(DumpCommand, WrongCommandLinesExitWithTwo)
{
    int status = -1;
    // No command, dump with no file, an unknown option, two files and an unknown command all exit
    // with status 2.
    for (const char* args : {"", "dump", "dump --nosuch x.dbf", "dump a.dbf b.dbf", "nosuch"}) {
        run(args, &status);
        EXPECT_EQ(status, 2) << args;
    }
    // The help text for dump describes the deletion mark and exits with 0.
    EXPECT_NE(run("help dump", &status).find("deletion mark"), std::string::npos);
    EXPECT_EQ(status, 0);
}
