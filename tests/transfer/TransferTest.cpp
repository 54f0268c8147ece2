// Moving a show to a removable disk and back, on two data roots ("home" and "away").
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sys/stat.h>
#include <set>
#include <sstream>

#include "support/ShowFixture.h"
#include "entries/ShowLifecycle.h"
#include "transfer/FileSystem.h"
#include "transfer/Transfer.h"
#include "data/DataRootLock.h"
#include "xbase/Table.h"

namespace fs = std::filesystem;

namespace {

using bw::BoxButton;
using bwtest::Question;

// Reads a file's bytes whole, in binary mode.
std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the file's contents with text, creating it when missing.
void writeAll(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Sets a file's last-write time this many seconds from now.
void age(const std::string& path, int seconds)
{
    // A negative count dates the file in the past; a positive one makes it newer than anything the
    // disk holds.
    fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::seconds(seconds));
}

std::set<std::string> namesIn(const std::string& folder)
{
    std::set<std::string> out;
    // Only the names directly in the folder, not those in its subfolders.
    for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
}

// The texts of the message boxes asked, in order.
std::vector<std::string> boxes(const bwtest::ScriptedPrompter& p)
{
    std::vector<std::string> out;
    // Keeps only message boxes, dropping other kinds of question, so tests compare just what the
    // user was told.
    for (const Question& q : p.questions())
        if (q.kind == Question::Kind::Box) out.push_back(q.text);
    return out;
}

// Fails the operations on files of one name, as a full or write-protected disk would.
class FailingFileSystem : public bw::LocalFileSystem {
public:
    // An empty name fails nothing; a set name matches the file name alone, in any folder, and for
    // copies it is the source's name that counts.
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
        // Unlike the name-based failures, this fails every folder creation, as a read-only disk
        // would.
        if (createFails) return std::make_error_code(std::errc::read_only_file_system);
        return LocalFileSystem::createFolder(path);
    }
    bool createFails = false;

private:
    // Reported as no space left on the device, which the transfer words as "the disk is full".
    static std::error_code full() { return std::make_error_code(std::errc::no_space_on_device); }
};

// Three entries, so a show read back after a transfer must hold exactly three records.
const std::vector<bwtest::Entry> kEntries = {
    {"Ace", "Smith", "Ann", "1", ""}, {"Bee", "Adams", "Bob", "3", ""}, {"Cid", "Brown", "Cy", "7", ""}};

// Two separate data roots, each with its own data module and scripted prompter, stand for the two
// computers; disk is the removable disk's root and files the file system both directions use.
class TransferTest : public ::testing::Test {
protected:
    bwtest::ShowFixture home, away;
    bwtest::TempDir disk;
    FailingFileSystem files;
    std::string showPath;

    void SetUp() override
    {
        showPath = home.makeShow("KCC", 12, "14/06/2003", bwtest::standardClasses(), kEntries);
        // A judge and one assignment for show KCC 12 make the show's judges table exist, so it
        // travels with the show.
        home.m.Open_Judges();
        home.m.Judges.append();
        home.m.Judges.setField("last", "Judge");
        home.m.Judges.post();
        home.m.Open_ShwJudges("KCC", "00012");
        home.m.ShwJudges.append();
        home.m.ShwJudges.setField("srtkey", "A");
        home.m.ShwJudges.post();
        // Left closed so a later test can check the transfer does not open it.
        home.m.ShwJudges.close();
        // The other computer's files are older than anything the disk will hold.
        for (const auto& e : fs::recursive_directory_iterator(away.root()))
            if (e.is_regular_file()) age(e.path().string(), -3600);
    }

    // The folder a transfer creates on the disk.
    std::string diskFolder() const { return disk.file("BrindlewickData"); }
    std::string onDisk(const std::string& name) const { return diskFolder() + "/" + name; }

    bw::TransferReport toDisk(const std::string& show)
    {
        // No progress callback; the version string is written into transinfo.txt.
        return bw::Transfer_ToDisk(home.m, files, show, disk.path().string(), {}, "1.2.0.3");
    }

    // The default version equals the one written to disk, so no version-mismatch box is asked.
    bw::TransferReport fromDisk(const std::string& ownVersion = "1.2.0.3")
    {
        std::optional<bw::DiskShow> found = bw::Read_DiskShow(away.m, disk.path().string(), ownVersion);
        // EXPECT, not ASSERT: gtest's fatal assertions cannot be used in a function that returns a
        // value, so an empty report is returned instead.
        EXPECT_TRUE(found);
        return found ? bw::Transfer_FromDisk(away.m, files, *found) : bw::TransferReport{};
    }
};

TEST(TransInfo, FileNamePartsAndTheFourLines)
{
    // The club, number and date come from the hyphen-separated file name; a name without hyphens
    // gives an empty club.
    const bw::ShowFileParts parts = bw::Split_ShowFileName("/data/shows/ABC-00012-14-06-2003.dbf");
    EXPECT_EQ(parts.club, "ABC");
    EXPECT_EQ(parts.number, "00012");
    EXPECT_EQ(parts.date, "14-06-2003");
    EXPECT_EQ(bw::Split_ShowFileName("nohyphens.dbf").club, "");

    // Each line ends in CR LF, in the fixed order club, number, date, version.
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

    // Leading blanks are accepted; a trailing letter or an empty text throws.
    EXPECT_EQ(bw::ShowNumber_Value(" 00012"), 12);
    EXPECT_THROW(bw::ShowNumber_Value("12a"), bw::DataError);
    EXPECT_THROW(bw::ShowNumber_Value(""), bw::DataError);
}

TEST_F(TransferTest, TransinfoNamesTheShowAndTheVersion)
{
    const std::string abc = home.makeShow("ABC", 12, "14/06/2003", {}, {});
    // With its classes file gone and no judge assignments, the ABC show has neither of those
    // tables to send.
    fs::remove(home.m.ShowClasses_Path("ABC", "00012"));
    toDisk(abc);
    EXPECT_EQ(readAll(onDisk("transinfo.txt")),
              "ClubName=ABC\r\nShowNumber=00012\r\nShowDate=14-06-2003\r\nProgramVersion=1.2.0.3\r\n");
    // A show without judge assignments or classes goes without those files, silently.
    EXPECT_EQ(namesIn(diskFolder()), (std::set<std::string>{"transinfo.txt", "gendefs.ini", "ABC-00012-14-06-2003.dbf",
                                                            "masterdb.dbf", "judges.dbf", "shwdates.dbf", "breeds.dbf",
                                                            "catgroup.dbf", "Allclass.dbf", "sections.dbf"}));
    // Only the closing "All Done!" box is asked; the missing tables raise no message.
    EXPECT_EQ(boxes(home.prompter), (std::vector<std::string>{"All Done!"}));
}

TEST_F(TransferTest, AnOldTransferFolderIsEmptiedOnlyAfterYes)
{
    fs::create_directories(onDisk("old/deeper"));
    writeAll(onDisk("old/deeper/stale.dbf"), "x");
    writeAll(onDisk("stale.txt"), "x");

    // Answering No stops the transfer and leaves the old folder's contents untouched.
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
    // Trailing blanks in the drive are accepted, and the callback records each progress step in
    // order.
    bw::Transfer_ToDisk(home.m, files, showPath, disk.path().string() + "  ",
                        [&](const std::string& s) { steps.push_back(s); });
    // Yes empties the old folder entirely, nested subfolders included.
    EXPECT_FALSE(fs::exists(onDisk("old")));
    EXPECT_FALSE(fs::exists(onDisk("stale.txt")));
    EXPECT_TRUE(fs::exists(onDisk("KCC00012judges.dbf")));
    EXPECT_EQ(steps.at(0), "Deleting files....");
    EXPECT_EQ(steps.at(1), "Copying file....   gendefs.ini");
    // transinfo.txt last: a disk that holds it holds everything before it.
    EXPECT_EQ(steps.at(steps.size() - 2), "Creating Special Tranfer Log File");
    // The last step is an empty text, clearing the progress display.
    EXPECT_EQ(steps.back(), "");
    // No folder of this name is left on the disk after a finished transfer.
    EXPECT_FALSE(fs::exists(disk.file("BrindlewickData.incomplete")));
}

TEST_F(TransferTest, AnotherShowGoesAndTheOpenShowsTablesAreOpenAgainAsTheyWere)
{
    const std::string other = home.makeShow("WDC", 3, "01/02/2004", {}, {{"Dot", "Zed", "Al", "1", ""}});
    // The KCC show is opened and its tables set to a known order and record, so the test can check
    // that sending another show restores them.
    ASSERT_EQ(bw::Open_ExistingShow(home.m, showPath), bw::OpenShowResult::Opened);
    home.m.Open_ShowClasses("KCC", "00012");
    home.m.TzDbf1.setOrder("DOGNAME");
    home.m.TzDbf1.go(2);
    home.m.Open_Salutations();
    const std::string classOrder = home.m.ShowClasses.currentTag();

    const bw::TransferReport r = toDisk(other);
    EXPECT_TRUE(r.failed.empty());
    EXPECT_TRUE(fs::exists(onDisk("WDC-00003-01-02-2004.dbf")));
    // Files belonging only to the open show stay behind when another show is sent.
    EXPECT_FALSE(fs::exists(onDisk("KCC-00012-14-06-2003.dbf")));
    EXPECT_FALSE(fs::exists(onDisk("KCC00012classes.dbf")));
    // Shared tables go with any show.
    EXPECT_TRUE(fs::exists(onDisk("saluts.dbf")));

    EXPECT_TRUE(home.m.TzDbf1.isOpen());
    EXPECT_EQ(home.m.TzDbf1.fileName(), showPath);
    EXPECT_EQ(home.m.TzDbf1.currentTag(), "DOGNAME");
    // The open show keeps its order and record position after the transfer.
    EXPECT_EQ(home.m.TzDbf1.recNo(), 2u);
    EXPECT_TRUE(home.m.ShowClasses.isOpen());
    EXPECT_EQ(home.m.ShowClasses.currentTag(), classOrder);
    EXPECT_TRUE(home.m.Salutations.isOpen());
    EXPECT_TRUE(home.m.Dogs.isOpen());
    // A table that was closed before the transfer is still closed after it.
    EXPECT_FALSE(home.m.ShwJudges.isOpen());  // closed before, closed after
}

TEST_F(TransferTest, AFileThatCannotBeCopiedLeavesNoTransferOnTheDisk)
{
    // The disk fills up at the dog master: the rest are still tried, but the disk holds
    // no transfer folder afterwards, and "All Done!" is never said.
    files.copyFails = "masterdb.dbf";
    const bw::TransferReport r = toDisk(showPath);
    EXPECT_EQ(r.failed, (std::vector<std::string>{"masterdb.dbf"}));
    EXPECT_EQ(r.failures, (std::vector<std::string>{"masterdb.dbf: the disk is full"}));
    // Copying goes on after the failure: later files such as judges.dbf are still copied, exactly
    // once.
    EXPECT_EQ(std::count(r.copied.begin(), r.copied.end(), "judges.dbf"), 1);
    EXPECT_EQ(boxes(home.prompter),
              (std::vector<std::string>{"Could not copy file",
                                        "The transfer is not complete: masterdb.dbf: the disk is full. The disk holds "
                                        "no transfer; make room on it (or use another disk) and transfer again."}));
    // The partly written folder is removed, so the disk holds nothing a later read could take for
    // a transfer.
    EXPECT_FALSE(fs::exists(diskFolder()));
    EXPECT_FALSE(fs::exists(disk.file("BrindlewickData.incomplete")));
    EXPECT_TRUE(home.m.Dogs.isOpen());
    // What the program then reads from the disk: nothing.
    EXPECT_FALSE(bw::Read_DiskShow(away.m, disk.path().string()));

    // A transfer folder cut short by an older program, or by hand: no transinfo.txt.
    fs::create_directories(diskFolder());
    // A folder with tables but no transinfo.txt is refused by name rather than read as a transfer.
    fs::copy_file(home.m.UserDataPath + "/masterdb.dbf", onDisk("masterdb.dbf"));
    try {
        bw::Read_DiskShow(away.m, disk.path().string());
        FAIL() << "no error";
    } catch (const bw::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("has no transinfo.txt: it is not a complete transfer"), std::string::npos);
    }
    fs::remove_all(diskFolder());

    files.copyFails.clear();
    // Folder creation now fails, so the transfer throws instead of reporting.
    files.createFails = true;
    try {
        toDisk(showPath);
        FAIL() << "no error";
    } catch (const bw::DataError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create Special Data Folder" + diskFolder());
    }
}

TEST(TransferFailures, AFullDiskIsCalledFullEvenWhenItSaysInputOutputError)
{
    bwtest::TempDir dir;
    const std::string folder = dir.path().string();
    // EIO stands for "input/output error"; it is called full only when the space needed exceeds
    // what the folder's disk has free.
    const std::error_code eio(EIO, std::generic_category());
    struct Case {
        std::error_code ec;
        uint64_t needed;
        std::string said;
    } cases[] = {
        {std::make_error_code(std::errc::no_space_on_device), 1, "the disk is full"},
        {std::error_code(EDQUOT, std::generic_category()), 1, "the disk is full"},
        {eio, uint64_t(1) << 62, "the disk is full"},  // more than any disk has left
        {eio, 1, eio.message()},                       // room enough: a real fault
        {std::make_error_code(std::errc::read_only_file_system), 1,
         std::make_error_code(std::errc::read_only_file_system).message()},
    };
    for (const Case& c : cases) EXPECT_EQ(bw::writeFailure(c.ec, folder, c.needed), c.said) << c.ec.message();
}

TEST_F(TransferTest, ATransferFolderThatIsHoldsOrLiesInTheDataIsRefusedAndNothingDeleted)
{
    // Data roots in the places a mistyped disk would meet them.
    struct Case {
        const char* name;
        std::string dataRoot;  // made with the show
        std::string drive;     // the disk the transfer is given
        const char* why;
    };
    bwtest::TempDir place;
    const std::string p = place.path().string();
    // Markers of another installation: a userdata folder inside a BrindlewickData folder, and in
    // the next folder a settings file with no transinfo.txt beside it.
    fs::create_directories(p + "/other/BrindlewickData/userdata");
    fs::create_directories(p + "/ini/BrindlewickData");
    writeAll(p + "/ini/BrindlewickData/gendefs.ini", "[ClubInfo]\n");
    const Case cases[] = {
        {"the data root is the transfer folder", p + "/x/BrindlewickData", p + "/x", "is the data folder itself"},
        {"in another letter case", p + "/y/brindlewickdata", p + "/y", "is the data folder itself"},
        {"the data root lies inside it", p + "/z/BrindlewickData/club", p + "/z", "holds the data folder"},
        {"the transfer folder lies in the data root", p + "/w", p + "/w", "lies inside the data folder"},
        {"another installation's data", p + "/v", p + "/other", "holds the folder userdata of a data folder"},
        {"another installation's settings", p + "/u", p + "/ini", "holds a gendefs.ini that is not a transfer's"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bwtest::ScriptedPrompter prompter;
        bw::Tdmod m;
        m.setPrompter(&prompter);
        // Each case gets its own data module on that case's data root, so one case's refusal
        // cannot affect the next.
        m.dmodCreate(c.dataRoot);
        const std::string show = m.ShowsPath + "/KCC-00012-14-06-2003.dbf";
        // The home show is copied into this data root so there is a real show to send.
        fs::copy_file(showPath, show);
        std::set<std::string> before;
        for (const auto& e : fs::recursive_directory_iterator(p)) before.insert(e.path().string());
        // Yes is queued so that a refusal cannot come from a No to the delete question; the prompt
        // must in fact never be asked.
        prompter.pressBox(BoxButton::Yes);
        try {
            bw::Transfer_ToDisk(m, files, show, c.drive, {}, "1.2.0.3");
            ADD_FAILURE() << "no error";
        } catch (const bw::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
        }
        std::set<std::string> after;
        for (const auto& e : fs::recursive_directory_iterator(p)) after.insert(e.path().string());
        // Every path under the shared place is unchanged: nothing was created or deleted.
        EXPECT_EQ(after, before);
        EXPECT_TRUE(prompter.questions().empty()) << "nothing asked, nothing deleted";
    }
}

TEST_F(TransferTest, RoundTripReproducesEveryFile)
{
    toDisk(showPath);
    EXPECT_TRUE(away.m.Dogs.isOpen());
    const bw::TransferReport r = fromDisk();
    // Eleven files come back: the show file, its own KCC tables, gendefs.ini and the shared
    // tables.
    EXPECT_EQ(r.copied.size(), 11u);
    for (const std::string& name : r.copied) {
        // Where each name lands: gendefs.ini in the program folder, names with a hyphen (the show
        // file) in the shows folder, names starting KCC in the club data folder, the rest in the
        // user data folder.
        const std::string there = bw::findFile(name == "gendefs.ini"           ? away.m.ProgramFolder
                                               : name.find('-') != std::string::npos ? away.m.ShowsPath
                                               : name.rfind("KCC", 0) == 0    ? away.m.CatDataPath
                                                                              : away.m.UserDataPath,
                                               name);
        EXPECT_EQ(readAll(there), readAll(onDisk(name))) << name;
    }
    // gendefs.ini and the shared tables that were there are kept, as one set.
    ASSERT_FALSE(r.backupFolder.empty());
    // Each backup set is its own folder under the program folder's transfer-backups.
    EXPECT_EQ(fs::path(r.backupFolder).parent_path(), fs::path(away.m.ProgramFolder) / "transfer-backups");
    EXPECT_TRUE(fs::exists(r.backupFolder + "/gendefs.ini"));
    EXPECT_TRUE(fs::exists(r.backupFolder + "/masterdb.dbf"));
    EXPECT_EQ(boxes(away.prompter), (std::vector<std::string>{"All Done!"}));
    // The tables that were open are open on the new files, with their indexes.
    EXPECT_FALSE(away.m.Judges.isOpen());
    EXPECT_TRUE(away.m.Dogs.isOpen());
    EXPECT_EQ(away.m.Dogs.currentTag(), home.m.Dogs.currentTag());
    away.m.Read_Preferences();
    EXPECT_EQ(bw::Open_ExistingShow(away.m, away.m.ShowsPath + "/KCC-00012-14-06-2003.dbf"),
              bw::OpenShowResult::Opened);
    // The three fixture entries came over in the show file.
    EXPECT_EQ(away.m.TzDbf1.recordCount(), 3u);
}

TEST_F(TransferTest, NewerLocalFilesAskYesNoOrCancel)
{
    toDisk(showPath);
    const std::string master = away.m.UserDataPath + "/masterdb.dbf";
    const std::string before = readAll(master);
    // Two local files are made newer than the disk's, so each raises a question.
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
    // Three buttons: Yes copies, No keeps the local file, Cancel stops all further copying.
    EXPECT_EQ(q.boxButtons, (std::vector<BoxButton>{BoxButton::Yes, BoxButton::No, BoxButton::Cancel}));

    // Cancel on the first question: nothing after it is copied, told once.
    age(master, 3600);
    const std::string breeds = away.m.UserDataPath + "/breeds.dbf";
    {
        // A record is added to the disk's breeds table so that, had it been copied, the local file
        // would match it.
        xbase::Table diskBreeds;
        diskBreeds.setFileName(onDisk("breeds.dbf"));
        diskBreeds.open();
        diskBreeds.append();
        diskBreeds.setField("breed_name", "Whippet");
        diskBreeds.post();
    }
    away.prompter.clear();
    away.prompter.pressBox(BoxButton::Cancel);
    r = fromDisk();
    EXPECT_TRUE(r.stopped);
    EXPECT_NE(readAll(breeds), readAll(onDisk("breeds.dbf")));
    // The stop is told once, right after the question that was cancelled.
    EXPECT_EQ(boxes(away.prompter), (std::vector<std::string>{q.text, "Aborting Transfer!"}));
    EXPECT_TRUE(away.m.Dogs.isOpen());
}

TEST_F(TransferTest, EachTransferKeepsTheFilesItReplacedAsASetNoLaterOneOverwrites)
{
    toDisk(showPath);
    const std::string ini = away.m.ProgramFolder + "/gendefs.ini";
    const std::string firstLocal = readAll(ini);
    const bw::TransferReport first = fromDisk();
    // The first set holds gendefs.ini as it was before the first transfer.
    EXPECT_EQ(readAll(first.backupFolder + "/gendefs.ini"), firstLocal);

    // The disk changes; the second transfer keeps the first one's result in a set of
    // its own and leaves the first set alone (two transfers in one second too).
    home.setPreference("DateFormat", "American");
    // Yes answers the question about emptying the transfer folder left by the first transfer.
    home.prompter.pressBox(BoxButton::Yes);
    toDisk(showPath);
    const std::string secondLocal = readAll(ini);
    const bw::TransferReport second = fromDisk();
    // Each transfer gets a set of its own, even when two run in the same second.
    ASSERT_NE(second.backupFolder, first.backupFolder);
    EXPECT_EQ(readAll(second.backupFolder + "/gendefs.ini"), secondLocal);
    EXPECT_EQ(readAll(first.backupFolder + "/gendefs.ini"), firstLocal);
    EXPECT_EQ(readAll(ini), readAll(onDisk("gendefs.ini")));
    // The second set holds the show file the first transfer wrote, which matches the disk's since
    // the show did not change.
    EXPECT_EQ(readAll(second.backupFolder + "/KCC-00012-14-06-2003.dbf"), readAll(onDisk("KCC-00012-14-06-2003.dbf")));
    EXPECT_NE(std::find(second.backups.begin(), second.backups.end(), "masterdb.dbf"), second.backups.end());
}

TEST_F(TransferTest, TheOpenShowAtTheOtherComputerIsClosedReplacedAndOpenedAgain)
{
    toDisk(showPath);
    const std::string there = away.makeShow("KCC", 12, "14/06/2003", bwtest::standardClasses(), {});
    ASSERT_EQ(bw::Open_ExistingShow(away.m, there), bw::OpenShowResult::Opened);
    // The open show's order is set so the test can check the replacement reopens with it.
    away.m.TzDbf1.setOrder("ARMBAND");
    const bw::TransferReport r = fromDisk();
    EXPECT_TRUE(r.failed.empty());
    EXPECT_TRUE(away.m.TzDbf1.isOpen());
    EXPECT_EQ(away.m.TzDbf1.currentTag(), "ARMBAND");
    // The reopened show holds the three entries from home, not away's empty show.
    EXPECT_EQ(away.m.TzDbf1.recordCount(), 3u);
    EXPECT_TRUE(fs::exists(r.backupFolder + "/KCC-00012-14-06-2003.dbf"));
}

TEST_F(TransferTest, ADiskWithoutJudgeAssignmentsLeavesTheLocalOnes)
{
    toDisk(showPath);
    // The disk now carries no judge assignments for the show.
    fs::remove(onDisk("KCC00012judges.dbf"));
    // Opening the table creates the local assignments file so there is something to keep.
    away.m.Open_ShwJudges("KCC", "00012");
    away.m.ShwJudges.close();
    const std::string local = away.m.ShwJudges_Path("KCC", "00012");
    const std::string before = readAll(local);
    const bw::TransferReport r = fromDisk();
    EXPECT_EQ(readAll(local), before);
    // A file the disk does not carry is neither replaced nor backed up.
    EXPECT_FALSE(fs::exists(r.backupFolder + "/KCC00012judges.dbf"));
}

TEST_F(TransferTest, ReadingTheDiskTellsWhatIsWrong)
{
    // No transfer folder.
    EXPECT_FALSE(bw::Read_DiskShow(away.m, disk.path().string()));
    // A disk with no transfer folder gives a box and an empty result, not an error.
    EXPECT_EQ(boxes(away.prompter), (std::vector<std::string>{"The BRINDLEWICKDATA folder does not exist!  Aborting"}));
    // A blank drive is an error rather than a missing folder.
    EXPECT_THROW(bw::Read_DiskShow(away.m, "  "), bw::DataError);

    // Another version warns and goes on; a folder written on Windows in capitals is found.
    fs::create_directories(disk.file("BRINDLEWICKDATA"));
    // The transfer folder and transinfo file are found in capitals, and the date's slashes are
    // read as hyphens.
    writeAll(disk.file("BRINDLEWICKDATA/TRANSINFO.TXT"),
             "ClubName=KCC\r\nShowNumber=00012\r\nShowDate=14/06/2003\r\nProgramVersion=1.2.0.3\r\n");
    away.prompter.clear();
    std::optional<bw::DiskShow> found = bw::Read_DiskShow(away.m, disk.path().string(), "2.0.0.1");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->showNum, 12);
    EXPECT_EQ(found->info.showDate, "14-06-2003");
    // A different program version warns with a box and still returns the show.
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
    // The transfer folder without transinfo.txt throws.
    EXPECT_THROW(bw::Read_DiskShow(away.m, disk.path().string()), bw::DataError);
}

TEST_F(TransferTest, AFailedCopyReplacesNothingAndIsNeverAllDone)
{
    toDisk(showPath);
    std::map<std::string, std::string> before;
    // A snapshot of away's files, .mdx files left out, to compare after the failed transfer.
    for (const auto& e : fs::recursive_directory_iterator(away.root()))
        if (e.is_regular_file() && e.path().extension() != ".mdx") before[e.path().string()] = readAll(e.path().string());

    // judges.dbf is copied after the show file and the dog master, so earlier copies must be
    // undone too.
    files.copyFails = "judges.dbf";  // after the show file and the dog master
    const bw::TransferReport r = fromDisk();
    EXPECT_EQ(r.failed, (std::vector<std::string>{"judges.dbf"}));
    // Nothing is reported as copied: the copy is all or nothing.
    EXPECT_TRUE(r.copied.empty());
    const std::vector<std::string> told = boxes(away.prompter);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], "Could not copy file");
    EXPECT_EQ(told[1], "The transfer was not made: judges.dbf: the disk is full. Nothing was replaced; the data of "
                       "this computer is as it was.");
    std::map<std::string, std::string> after;
    for (const auto& e : fs::recursive_directory_iterator(away.root()))
        if (e.is_regular_file() && e.path().extension() != ".mdx") after[e.path().string()] = readAll(e.path().string());
    // Every file under away is exactly as before.
    EXPECT_EQ(after, before);
    EXPECT_TRUE(away.m.Dogs.isOpen());
}

TEST_F(TransferTest, ADamagedOrForeignTableOnTheDiskRefusesTheWholeTransfer)
{
    toDisk(showPath);
    std::map<std::string, std::string> before;
    for (const auto& e : fs::recursive_directory_iterator(away.root()))
        if (e.is_regular_file() && e.path().extension() != ".mdx") before[e.path().string()] = readAll(e.path().string());

    // The show file cut short (a pulled disk), and a table of another program in place
    // of the dog master.
    const std::string show = readAll(onDisk("KCC-00012-14-06-2003.dbf"));
    // The show file loses its last 200 bytes, as a disk pulled during writing would leave it.
    writeAll(onDisk("KCC-00012-14-06-2003.dbf"), show.substr(0, show.size() - 200));
    {
        // A table with other fields is built under another name, then moved over the disk's dog
        // master.
        xbase::Table foreign({xbase::C("name", 20), xbase::N("qty", 4)});
        foreign.setFileName(onDisk("masterdb.dbf.x"));
        foreign.open();
        foreign.close();
        fs::rename(onDisk("masterdb.dbf.x"), onDisk("masterdb.dbf"));
    }
    std::optional<bw::DiskShow> found = bw::Read_DiskShow(away.m, disk.path().string(), "1.2.0.3");
    ASSERT_TRUE(found);
    try {
        bw::Transfer_FromDisk(away.m, files, *found);
        FAIL() << "no error";
    } catch (const bw::DataError& e) {
        const std::string text = e.what();
        // The message starts with a header, then one line per bad file, each starting with two
        // spaces; every bad file is named, not just the first.
        EXPECT_EQ(text.rfind("The transfer on the disk cannot be read back; nothing was copied:\n  "
                             "KCC-00012-14-06-2003.dbf: ", 0), 0u) << text;
        EXPECT_NE(text.find("(cut short or damaged)"), std::string::npos) << text;
        EXPECT_NE(text.find("\n  masterdb.dbf: "), std::string::npos) << text;
    }
    // The refusal comes only as the exception; no box is asked.
    EXPECT_TRUE(boxes(away.prompter).empty());
    std::map<std::string, std::string> after;
    for (const auto& e : fs::recursive_directory_iterator(away.root()))
        if (e.is_regular_file() && e.path().extension() != ".mdx") after[e.path().string()] = readAll(e.path().string());
    EXPECT_EQ(after, before);
}

TEST_F(TransferTest, APipeOrDeviceOnTheDiskIsRefusedWithoutBeingOpened)
{
    toDisk(showPath);
    fs::remove(onDisk("saluts.dbf"));
    // The disk's saluts.dbf is replaced by a named pipe.
    ASSERT_EQ(::mkfifo(onDisk("saluts.dbf").c_str(), 0644), 0);
    // Opening the pipe for reading would wait for a writer for ever.
    try {
        // The pipe is detected before any table is opened, so reading the disk fails instead of
        // hanging.
        bw::Read_DiskShow(away.m, disk.path().string(), "1.2.0.3");
        FAIL() << "no error";
    } catch (const bw::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("holds saluts.dbf, which is not a file"), std::string::npos) << e.what();
    }
    // The copy itself refuses one too.
    EXPECT_EQ(files.copyFile(onDisk("saluts.dbf"), disk.file("copy")), std::make_error_code(std::errc::invalid_argument));
}

TEST_F(TransferTest, ATransferHoldsTheDataRootAloneAlsoWhenItIsEmpty)
{
    toDisk(showPath);
    std::optional<bw::DiskShow> found = bw::Read_DiskShow(away.m, disk.path().string(), "1.2.0.3");
    ASSERT_TRUE(found);

    // Another program at work on the same data root (it shares the data root's lock
    // from its start on): refused before anything is read, either way.
    {
        // Each lock shares a data root, as another running program would.
        bw::DataRootLock otherAway, otherHome;
        otherAway.share(away.root());
        otherHome.share(home.root());
        try {
            bw::Transfer_FromDisk(away.m, files, *found);
            ADD_FAILURE() << "no error";
        } catch (const bw::DataError& e) {
            EXPECT_EQ(std::string(e.what()), "Another program is working on the data folder " + away.root() +
                                                 ". Close it, then start this again.");
        }
        // Sending to the disk is refused while home is shared, and the transfer already on the
        // disk is left in place.
        EXPECT_THROW(toDisk(showPath), bw::DataError);
        EXPECT_TRUE(fs::exists(onDisk("transinfo.txt")));
    }
    EXPECT_TRUE(away.m.Dogs.isOpen());
    // Once the locks are released at the end of the block, the same transfer succeeds.
    EXPECT_TRUE(fromDisk().failed.empty());

    // A new computer's empty data root: two transfers at once, the second refused.
    bwtest::TempDir fresh;
    const std::string root = fresh.file("new");
    fs::create_directories(root);
    bw::Tdmod first, second;
    // Two data modules on one empty data root stand for two transfers started at once.
    first.setDataRoot(root);
    second.setDataRoot(root);
    // The first holds the data root alone for as long as held lives.
    bw::AloneInDataRoot held(first.rootLock(), root);
    EXPECT_THROW(bw::Transfer_FromDisk(second, files, *found), bw::DataError);
    // The refused transfer created nothing in the empty data root.
    EXPECT_FALSE(fs::exists(root + "/userdata"));
}

} // namespace
