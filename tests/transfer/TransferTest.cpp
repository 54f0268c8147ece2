// Moving a show to a removable disk and back, on two data roots ("home" and "away").
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "support/ShowFixture.h"
#include "entries/ShowLifecycle.h"
#include "transfer/FileSystem.h"
#include "transfer/Transfer.h"

namespace fs = std::filesystem;

namespace {

using bw::BoxButton;
using bwtest::Question;

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeAll(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Sets a file's last-write time this many seconds from now.
void age(const std::string& path, int seconds)
{
    fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::seconds(seconds));
}

std::set<std::string> namesIn(const std::string& folder)
{
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
}

// The texts of the message boxes asked, in order.
std::vector<std::string> boxes(const bwtest::ScriptedPrompter& p)
{
    std::vector<std::string> out;
    for (const Question& q : p.questions())
        if (q.kind == Question::Kind::Box) out.push_back(q.text);
    return out;
}

// Fails the operations on files of one name, as a full or write-protected disk would.
class FailingFileSystem : public bw::LocalFileSystem {
public:
    std::string copyFails, removeFails, renameFails;  // a file name (without folder)

    std::error_code copyFile(const std::string& source, const std::string& target) override
    {
        if (!copyFails.empty() && fs::path(source).filename() == copyFails) return full();
        return LocalFileSystem::copyFile(source, target);
    }
    std::error_code remove(const std::string& path) override
    {
        if (!removeFails.empty() && fs::path(path).filename() == removeFails) return full();
        return LocalFileSystem::remove(path);
    }
    std::error_code rename(const std::string& from, const std::string& to, bool noReplace) override
    {
        if (!renameFails.empty() && fs::path(from).filename() == renameFails) return full();
        return LocalFileSystem::rename(from, to, noReplace);
    }
    std::error_code createFolder(const std::string& path) override
    {
        if (createFails) return std::make_error_code(std::errc::read_only_file_system);
        return LocalFileSystem::createFolder(path);
    }
    bool createFails = false;

private:
    static std::error_code full() { return std::make_error_code(std::errc::no_space_on_device); }
};

const std::vector<bwtest::Entry> kEntries = {
    {"Ace", "Smith", "Ann", "1", ""}, {"Bee", "Adams", "Bob", "3", ""}, {"Cid", "Brown", "Cy", "7", ""}};

class TransferTest : public ::testing::Test {
protected:
    bwtest::ShowFixture home, away;
    bwtest::TempDir disk;
    FailingFileSystem files;
    std::string showPath;

    void SetUp() override
    {
        showPath = home.makeShow("KCC", 12, "14/06/2003", bwtest::standardClasses(), kEntries);
        home.m.Open_Judges();
        home.m.Judges.append();
        home.m.Judges.setField("last", "Judge");
        home.m.Judges.post();
        home.m.Open_ShwJudges("KCC", "00012");
        home.m.ShwJudges.append();
        home.m.ShwJudges.setField("srtkey", "A");
        home.m.ShwJudges.post();
        home.m.ShwJudges.close();
        // The other computer's files are older than anything the disk will hold.
        for (const auto& e : fs::recursive_directory_iterator(away.root()))
            if (e.is_regular_file()) age(e.path().string(), -3600);
    }

    std::string diskFolder() const { return disk.file("BrindlewickData"); }
    std::string onDisk(const std::string& name) const { return diskFolder() + "/" + name; }

    bw::TransferReport toDisk(const std::string& show)
    {
        return bw::Transfer_ToDisk(home.m, files, show, disk.path().string(), {}, "1.2.0.3");
    }

    bw::TransferReport fromDisk(const std::string& ownVersion = "1.2.0.3")
    {
        std::optional<bw::DiskShow> found = bw::Read_DiskShow(away.m, disk.path().string(), ownVersion);
        EXPECT_TRUE(found);
        return found ? bw::Transfer_FromDisk(away.m, files, *found) : bw::TransferReport{};
    }
};

TEST(TransInfo, FileNamePartsAndTheFourLines)
{
    const bw::ShowFileParts parts = bw::Split_ShowFileName("/data/shows/ABC-00012-14-06-2003.dbf");
    EXPECT_EQ(parts.club, "ABC");
    EXPECT_EQ(parts.number, "00012");
    EXPECT_EQ(parts.date, "14-06-2003");
    EXPECT_EQ(bw::Split_ShowFileName("nohyphens.dbf").club, "");

    EXPECT_EQ(bw::TransInfo_Text({"ABC", "00012", "14-06-2003", "1.2.0.3"}),
              "ClubName=ABC\r\nShowNumber=00012\r\nShowDate=14-06-2003\r\nProgramVersion=1.2.0.3\r\n");
    // Read back: each value cut to its width, "/" in the date read as "-", LF alone ends
    // a line as well, and only the first "=" counts.
    const bw::TransInfo read = bw::Parse_TransInfo(
        "ClubName=ABCDEFGHIJ\nShowNumber=000123\r\nShowDate=14/06/2003xx\nProgramVersion=1.2.0.3=beta9\n");
    EXPECT_EQ(read.club, "ABCDEFGH");
    EXPECT_EQ(read.showNumber, "00012");
    EXPECT_EQ(read.showDate, "14-06-2003");
    EXPECT_EQ(read.programVersion, "1.2.0.3=");

    EXPECT_EQ(bw::ShowNumber_Value(" 00012"), 12);
    EXPECT_THROW(bw::ShowNumber_Value("12a"), bw::DataError);
    EXPECT_THROW(bw::ShowNumber_Value(""), bw::DataError);
}

TEST_F(TransferTest, TransinfoNamesTheShowAndTheVersion)
{
    const std::string abc = home.makeShow("ABC", 12, "14/06/2003", {}, {});
    fs::remove(home.m.ShowClasses_Path("ABC", "00012"));
    toDisk(abc);
    EXPECT_EQ(readAll(onDisk("transinfo.txt")),
              "ClubName=ABC\r\nShowNumber=00012\r\nShowDate=14-06-2003\r\nProgramVersion=1.2.0.3\r\n");
    // A show without judge assignments or classes goes without those files, silently.
    EXPECT_EQ(namesIn(diskFolder()), (std::set<std::string>{"transinfo.txt", "gendefs.ini", "ABC-00012-14-06-2003.dbf",
                                                            "masterdb.dbf", "judges.dbf", "shwdates.dbf", "breeds.dbf",
                                                            "catgroup.dbf", "Allclass.dbf", "sections.dbf"}));
    EXPECT_EQ(boxes(home.prompter), (std::vector<std::string>{"All Done!"}));
}

TEST_F(TransferTest, AnOldTransferFolderIsEmptiedOnlyAfterYes)
{
    fs::create_directories(onDisk("old/deeper"));
    writeAll(onDisk("old/deeper/stale.dbf"), "x");
    writeAll(onDisk("stale.txt"), "x");

    home.prompter.pressBox(BoxButton::No);
    EXPECT_TRUE(toDisk(showPath).stopped);
    EXPECT_EQ(namesIn(diskFolder()), (std::set<std::string>{"old", "stale.txt"}));
    const Question& q = home.prompter.questions().at(0);
    EXPECT_EQ(q.boxKind, bw::BoxKind::Confirmation);
    EXPECT_EQ(q.text, " This disk contains a BrindlewickData folder.\n All data will be DELETED.  Continue?");
    EXPECT_EQ(q.boxButtons, (std::vector<BoxButton>{BoxButton::Yes, BoxButton::No}));

    home.prompter.clear();
    home.prompter.pressBox(BoxButton::Yes);
    std::vector<std::string> steps;
    bw::Transfer_ToDisk(home.m, files, showPath, disk.path().string() + "  ",
                        [&](const std::string& s) { steps.push_back(s); });
    EXPECT_FALSE(fs::exists(onDisk("old")));
    EXPECT_FALSE(fs::exists(onDisk("stale.txt")));
    EXPECT_TRUE(fs::exists(onDisk("KCC00012judges.dbf")));
    EXPECT_EQ(steps.at(0), "Deleting files....");
    EXPECT_EQ(steps.at(1), "Creating Special Tranfer Log File");
    EXPECT_EQ(steps.at(2), "Copying file....   gendefs.ini");
    EXPECT_EQ(steps.back(), "");
}

TEST_F(TransferTest, AnotherShowGoesAndTheOpenShowsTablesAreOpenAgainAsTheyWere)
{
    const std::string other = home.makeShow("WDC", 3, "01/02/2004", {}, {{"Dot", "Zed", "Al", "1", ""}});
    ASSERT_EQ(bw::Open_ExistingShow(home.m, showPath), bw::OpenShowResult::Opened);
    home.m.Open_ShowClasses("KCC", "00012");
    home.m.TzDbf1.setOrder("DOGNAME");
    home.m.TzDbf1.go(2);
    home.m.Open_Salutations();
    const std::string classOrder = home.m.ShowClasses.currentTag();

    const bw::TransferReport r = toDisk(other);
    EXPECT_TRUE(r.failed.empty());
    EXPECT_TRUE(fs::exists(onDisk("WDC-00003-01-02-2004.dbf")));
    EXPECT_FALSE(fs::exists(onDisk("KCC-00012-14-06-2003.dbf")));
    EXPECT_FALSE(fs::exists(onDisk("KCC00012classes.dbf")));
    EXPECT_TRUE(fs::exists(onDisk("saluts.dbf")));

    EXPECT_TRUE(home.m.TzDbf1.isOpen());
    EXPECT_EQ(home.m.TzDbf1.fileName(), showPath);
    EXPECT_EQ(home.m.TzDbf1.currentTag(), "DOGNAME");
    EXPECT_EQ(home.m.TzDbf1.recNo(), 2u);
    EXPECT_TRUE(home.m.ShowClasses.isOpen());
    EXPECT_EQ(home.m.ShowClasses.currentTag(), classOrder);
    EXPECT_TRUE(home.m.Salutations.isOpen());
    EXPECT_TRUE(home.m.Dogs.isOpen());
    EXPECT_FALSE(home.m.ShwJudges.isOpen());  // closed before, closed after
}

TEST_F(TransferTest, AFileThatCannotBeCopiedIsToldAndTheRestGo)
{
    files.copyFails = "masterdb.dbf";
    const bw::TransferReport r = toDisk(showPath);
    EXPECT_EQ(r.failed, (std::vector<std::string>{"masterdb.dbf"}));
    EXPECT_EQ(boxes(home.prompter), (std::vector<std::string>{"Could not copy file", "All Done!"}));
    EXPECT_FALSE(fs::exists(onDisk("masterdb.dbf")));
    EXPECT_FALSE(fs::exists(onDisk("masterdb.dbf.part")));
    EXPECT_TRUE(fs::exists(onDisk("judges.dbf")));
    EXPECT_TRUE(home.m.Dogs.isOpen());

    files.createFails = true;
    fs::remove_all(diskFolder());
    try {
        toDisk(showPath);
        FAIL() << "no error";
    } catch (const bw::DataError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create Special Data Folder" + diskFolder());
    }
}

TEST_F(TransferTest, RoundTripReproducesEveryFile)
{
    toDisk(showPath);
    EXPECT_TRUE(away.m.Dogs.isOpen());
    const bw::TransferReport r = fromDisk();
    EXPECT_EQ(r.copied.size(), 11u);
    for (const std::string& name : r.copied) {
        const std::string there = bw::findFile(name == "gendefs.ini"           ? away.m.ProgramFolder
                                               : name.find('-') != std::string::npos ? away.m.ShowsPath
                                               : name.rfind("KCC", 0) == 0    ? away.m.CatDataPath
                                                                              : away.m.UserDataPath,
                                               name);
        EXPECT_EQ(readAll(there), readAll(onDisk(name))) << name;
    }
    // gendefs.ini and the shared tables that were there became their backups.
    EXPECT_TRUE(fs::exists(away.m.ProgramFolder + "/gendefs.BAK"));
    EXPECT_TRUE(fs::exists(away.m.UserDataPath + "/masterdb.BAK"));
    EXPECT_EQ(boxes(away.prompter), (std::vector<std::string>{"All Done!"}));
    // The tables that were open are open on the new files, with their indexes.
    EXPECT_FALSE(away.m.Judges.isOpen());
    EXPECT_TRUE(away.m.Dogs.isOpen());
    EXPECT_EQ(away.m.Dogs.currentTag(), home.m.Dogs.currentTag());
    away.m.Read_Preferences();
    EXPECT_EQ(bw::Open_ExistingShow(away.m, away.m.ShowsPath + "/KCC-00012-14-06-2003.dbf"),
              bw::OpenShowResult::Opened);
    EXPECT_EQ(away.m.TzDbf1.recordCount(), 3u);
}

TEST_F(TransferTest, NewerLocalFilesAskYesNoOrCancel)
{
    toDisk(showPath);
    const std::string master = away.m.UserDataPath + "/masterdb.dbf";
    const std::string before = readAll(master);
    age(master, 3600);
    age(away.m.UserDataPath + "/shwdates.dbf", 3600);

    // No keeps the newer file and copies the rest.
    away.prompter.pressBox(BoxButton::No).pressBox(BoxButton::Yes);
    bw::TransferReport r = fromDisk();
    EXPECT_EQ(r.kept, (std::vector<std::string>{"masterdb.dbf"}));
    EXPECT_EQ(readAll(master), before);
    EXPECT_EQ(readAll(away.m.UserDataPath + "/shwdates.dbf"), readAll(onDisk("shwdates.dbf")));
    const Question& q = away.prompter.questions().at(0);
    EXPECT_EQ(q.text, "Your current data for  masterdb.dbf  is Newer than the one on disk\nCopy the file ? \n\n"
                      "Select  Cancel   to abort further copying of files.");
    EXPECT_EQ(q.boxButtons, (std::vector<BoxButton>{BoxButton::Yes, BoxButton::No, BoxButton::Cancel}));

    // Cancel on the first question: nothing after it is copied, told once.
    age(master, 3600);
    const std::string breeds = away.m.UserDataPath + "/breeds.dbf";
    writeAll(onDisk("breeds.dbf"), readAll(onDisk("breeds.dbf")) + " ");
    away.prompter.clear();
    away.prompter.pressBox(BoxButton::Cancel);
    r = fromDisk();
    EXPECT_TRUE(r.stopped);
    EXPECT_NE(readAll(breeds), readAll(onDisk("breeds.dbf")));
    EXPECT_EQ(boxes(away.prompter), (std::vector<std::string>{q.text, "Aborting Transfer!"}));
    EXPECT_TRUE(away.m.Dogs.isOpen());
}

TEST_F(TransferTest, BackupsKeepTheReplacedFileAndASecondTransferReplacesThem)
{
    toDisk(showPath);
    const std::string ini = away.m.ProgramFolder + "/gendefs.ini";
    const std::string firstLocal = readAll(ini);
    fromDisk();
    EXPECT_EQ(readAll(away.m.ProgramFolder + "/gendefs.BAK"), firstLocal);

    // The disk changes; the second transfer keeps the first one's result as backup.
    home.setPreference("DateFormat", "American");
    home.prompter.pressBox(BoxButton::Yes);
    toDisk(showPath);
    const std::string secondLocal = readAll(ini);
    fromDisk();
    EXPECT_EQ(readAll(away.m.ProgramFolder + "/gendefs.BAK"), secondLocal);
    EXPECT_EQ(readAll(ini), readAll(onDisk("gendefs.ini")));
    EXPECT_EQ(readAll(away.m.ShowsPath + "/KCC-00012-14-06-2003.BAK"), readAll(onDisk("KCC-00012-14-06-2003.dbf")));
}

TEST_F(TransferTest, TheOpenShowAtTheOtherComputerIsClosedReplacedAndOpenedAgain)
{
    toDisk(showPath);
    const std::string there = away.makeShow("KCC", 12, "14/06/2003", bwtest::standardClasses(), {});
    ASSERT_EQ(bw::Open_ExistingShow(away.m, there), bw::OpenShowResult::Opened);
    away.m.TzDbf1.setOrder("ARMBAND");
    const bw::TransferReport r = fromDisk();
    EXPECT_TRUE(r.failed.empty());
    EXPECT_TRUE(away.m.TzDbf1.isOpen());
    EXPECT_EQ(away.m.TzDbf1.currentTag(), "ARMBAND");
    EXPECT_EQ(away.m.TzDbf1.recordCount(), 3u);
    EXPECT_TRUE(fs::exists(away.m.ShowsPath + "/KCC-00012-14-06-2003.BAK"));
}

TEST_F(TransferTest, ADiskWithoutJudgeAssignmentsLeavesTheLocalOnes)
{
    toDisk(showPath);
    fs::remove(onDisk("KCC00012judges.dbf"));
    away.m.Open_ShwJudges("KCC", "00012");
    away.m.ShwJudges.close();
    const std::string local = away.m.ShwJudges_Path("KCC", "00012");
    const std::string before = readAll(local);
    fromDisk();
    EXPECT_EQ(readAll(local), before);
    EXPECT_FALSE(fs::exists(away.m.CatDataPath + "/KCC00012judges.BAK"));
}

TEST_F(TransferTest, ReadingTheDiskTellsWhatIsWrong)
{
    // No transfer folder.
    EXPECT_FALSE(bw::Read_DiskShow(away.m, disk.path().string()));
    EXPECT_EQ(boxes(away.prompter), (std::vector<std::string>{"The BRINDLEWICKDATA folder does not exist!  Aborting"}));
    EXPECT_THROW(bw::Read_DiskShow(away.m, "  "), bw::DataError);

    // Another version warns and goes on; a folder written on Windows in capitals is found.
    fs::create_directories(disk.file("BRINDLEWICKDATA"));
    writeAll(disk.file("BRINDLEWICKDATA/TRANSINFO.TXT"),
             "ClubName=KCC\r\nShowNumber=00012\r\nShowDate=14/06/2003\r\nProgramVersion=1.2.0.3\r\n");
    away.prompter.clear();
    std::optional<bw::DiskShow> found = bw::Read_DiskShow(away.m, disk.path().string(), "2.0.0.1");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->showNum, 12);
    EXPECT_EQ(found->info.showDate, "14-06-2003");
    EXPECT_EQ(boxes(away.prompter), (std::vector<std::string>{"The Program Versions are not the same!  \n"
                                                              "You may need to update the EXE\n\n"
                                                              "Your Program Version is  2.0.0.1\n"
                                                              "The datafiles were created with Version  1.2.0.3"}));
    away.prompter.clear();
    bw::Read_DiskShow(away.m, disk.path().string(), "1.2.0.3");
    EXPECT_TRUE(boxes(away.prompter).empty());

    // A show number that is not a number; names that would leave their folders.
    for (const char* bad : {"ClubName=KCC\nShowNumber=12a\n", "ClubName=../..\nShowNumber=00012\n"}) {
        writeAll(disk.file("BRINDLEWICKDATA/TRANSINFO.TXT"), bad);
        EXPECT_THROW(bw::Read_DiskShow(away.m, disk.path().string()), bw::DataError) << bad;
    }
    fs::remove(disk.file("BRINDLEWICKDATA/TRANSINFO.TXT"));
    EXPECT_THROW(bw::Read_DiskShow(away.m, disk.path().string()), bw::DataError);
}

TEST_F(TransferTest, AFailedCopyOrBackupLeavesTheLocalFileAsItWas)
{
    toDisk(showPath);
    const std::string master = away.m.UserDataPath + "/masterdb.dbf";
    const std::string before = readAll(master);

    files.copyFails = "masterdb.dbf";
    bw::TransferReport r = fromDisk();
    EXPECT_EQ(r.failed, (std::vector<std::string>{"masterdb.dbf"}));
    EXPECT_EQ(readAll(master), before);
    EXPECT_FALSE(fs::exists(master + ".part"));
    EXPECT_TRUE(away.m.Dogs.isOpen());

    // An old backup that cannot be deleted stops the transfer; the files before stay.
    files.copyFails.clear();
    files.removeFails = "masterdb.BAK";
    writeAll(away.m.UserDataPath + "/masterdb.BAK", "old");
    try {
        fromDisk();
        FAIL() << "no error";
    } catch (const bw::DataError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to delete old backup file [" + away.m.UserDataPath + "/masterdb.BAK].");
    }
    EXPECT_EQ(readAll(master), before);
    EXPECT_EQ(readAll(away.m.ShowsPath + "/KCC-00012-14-06-2003.dbf"), readAll(onDisk("KCC-00012-14-06-2003.dbf")));
    EXPECT_FALSE(fs::exists(away.m.UserDataPath + "/judges.BAK"));
    EXPECT_TRUE(away.m.Dogs.isOpen());

    files.removeFails.clear();
    files.renameFails = "masterdb.dbf";
    EXPECT_THROW(fromDisk(), bw::DataError);
    EXPECT_EQ(readAll(master), before);
}

} // namespace
