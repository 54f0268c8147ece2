// Writes that replace several files at once: the journal, its recovery at the next
// start, and the temporary files killed programs leave.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include "data/DataRoot.h"
#include "data/DataRootLock.h"
#include "data/Journal.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Reads the file byte for byte; a file that cannot be opened yields an empty string, because
// nothing is inserted into the string stream.
std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Creates the parent folders first, so a file under shows, userdata or kept can be written into a
// fresh data root; an existing file is replaced whole.
void writeAll(const std::string& path, const std::string& text)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Every file under root with its contents, and every folder's last-write time: a data
// root that nobody wrote to compares equal.
std::map<std::string, std::string> snapshot(const fs::path& root)
{
    // Keys are paths relative to root; folders get a trailing "/" so a folder and a file of the
    // same name cannot collide.
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string rel = fs::relative(e.path(), root).string();
        // A folder is recorded by its last-write time, not by its contents, so a file created and
        // removed again inside it still makes two snapshots differ.
        if (e.is_directory())
            out[rel + "/"] = std::to_string(fs::last_write_time(e.path()).time_since_epoch().count());
        else
            out[rel] = readAll(e.path().string());
    }
    return out;
}

// A file held open and locked, as the table engine holds a table for another program.
class HeldFile {
public:
    // The exclusive flock lasts until the descriptor is closed in the destructor, so the file
    // counts as held for exactly the lifetime of this object.
    explicit HeldFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY)) { ::flock(fd_, LOCK_EX); }
    ~HeldFile() { ::close(fd_); }

private:
    int fd_;
};

// Every test gets a fresh data root whose two targets lie in different subfolders, so each journal
// here spans more than one folder.
struct JournalTest : ::testing::Test {
    bwtest::TempDir dir;
    std::string root = dir.file("data");
    std::string a = root + "/shows/A.dbf";
    std::string b = root + "/userdata/masterdb.dbf";

    void SetUp() override
    {
        writeAll(a, "old a");
        writeAll(b, "old b");
    }

    // Only the top level of root is searched; a "write-….journal.part" file has the extension
    // ".part" and is not counted.
    std::vector<std::string> journals() const
    {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(root))
            if (e.path().extension() == ".journal") out.push_back(e.path().string());
        return out;
    }

    // A journal left by a program killed after writing it, naming the renames of a and b.
    void leaveJournal(const std::string& newA, const std::string& newB)
    {
        // The header ends in 1, and each file is named by the full paths given; one tab-separated
        // "rename" line per file, new name first, then target; "end" closes the journal.
        writeAll(root + "/write-Killed.journal", "brindlewick journal 1\nrename\t" + newA + "\t" + a + "\nrename\t" +
                                                      newB + "\t" + b + "\nend\n");
    }
};

TEST_F(JournalTest, CommitReplacesEveryFileAndKeepsTheOldOnesWhenAsked)
{
    {
        bw::Journal journal(root);
        // stage hands back a name that does not exist yet, in the target's own folder, so the
        // later rename stays within one folder.
        const std::string na = journal.stage(a), nb = journal.stage(b);
        EXPECT_FALSE(fs::exists(na));
        EXPECT_EQ(fs::path(na).parent_path(), fs::path(a).parent_path());
        EXPECT_TRUE(bw::isTemporaryName(fs::path(na).filename().string())) << na;
        writeAll(na, "new a");
        writeAll(nb, "new b");
        // keep asks for the file being replaced to be moved to the given path when commit runs;
        // the kept/1 folder does not exist beforehand.
        journal.keep(a, root + "/kept/1/A.dbf");
        journal.commit();
    }
    EXPECT_EQ(readAll(a), "new a");
    EXPECT_EQ(readAll(b), "new b");
    EXPECT_EQ(readAll(root + "/kept/1/A.dbf"), "old a");
    EXPECT_TRUE(journals().empty());
    // Only the first entry of shows is compared: a staged or kept file left beside A.dbf would be
    // expected to show up here.
    EXPECT_EQ(fs::directory_iterator(root + "/shows")->path(), a) << "nothing else is left beside it";
}

TEST_F(JournalTest, WithoutCommitOrWithAFailureNothingIsReplaced)
{
    // Declared outside the scope so that, after the Journal is destroyed uncommitted, the test can
    // check its staged file is gone.
    std::string na;
    {
        bw::Journal journal(root);
        na = journal.stage(a);
        writeAll(na, "new a");
    }
    EXPECT_FALSE(fs::exists(na));
    EXPECT_EQ(readAll(a), "old a");

    // A staged file that was never written.
    {
        bw::Journal journal(root);
        writeAll(journal.stage(a), "new a");
        // b is staged but never written, so commit throws; a still reads "old a" afterwards, so
        // the written stage of a was not renamed either.
        journal.stage(b);
        EXPECT_THROW(journal.commit(), bw::DataError);
    }
    // A target another program holds open: refused before anything is replaced.
    {
        // Declared before the Journal, so the lock is still held while the Journal's destructor
        // runs and is released only after it.
        HeldFile held(b);
        bw::Journal journal(root);
        writeAll(na = journal.stage(a), "new a");
        writeAll(journal.stage(b), "new b");
        journal.keep(a, root + "/kept/2/A.dbf");
        try {
            journal.commit();
            FAIL() << "no error";
        } catch (const bw::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(b + " is in use by another program"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(readAll(a), "old a");
    EXPECT_EQ(readAll(b), "old b");
    EXPECT_FALSE(fs::exists(na));
    // The kept copy is absent too: the refusal comes before any file is moved, not only before any
    // target is replaced.
    EXPECT_FALSE(fs::exists(root + "/kept/2/A.dbf"));
    EXPECT_TRUE(journals().empty());
}

TEST_F(JournalTest, TheNextStartFinishesAJournalAtAnyPointOfItsRenames)
{
    // Killed before the first rename, and between the two.
    for (int renamesDone : {0, 1, 2}) {
        SCOPED_TRACE(renamesDone);
        writeAll(a, "old a");
        writeAll(b, "old b");
        // The suffix "new-" plus six characters is a name isTemporaryName accepts, as the
        // program's own staged files are.
        const std::string na = a + ".new-Abc123", nb = b + ".new-Abc123";
        writeAll(na, "new a");
        writeAll(nb, "new b");
        if (renamesDone >= 1) fs::rename(na, a);
        if (renamesDone >= 2) fs::rename(nb, b);
        leaveJournal(na, nb);

        const bw::Recovery r = bw::recoverDataRoot(root);
        EXPECT_EQ(readAll(a), "new a");
        EXPECT_EQ(readAll(b), "new b");
        EXPECT_TRUE(journals().empty());
        // Only renames carried out by this recovery are listed: with renamesDone 1, a is already
        // new, so finished holds b alone; with 2 nothing remains and no text is checked.
        EXPECT_EQ(r.finished.size(), size_t(2 - renamesDone));
        if (renamesDone < 2) {
            EXPECT_NE(r.text(root).find("it has now been finished: "), std::string::npos) << r.text(root);
        }
    }
}

// A journal names its files by their paths in the data root (an earlier version named
// absolute paths): found in a folder moved, or copied while the old one stays, it is
// finished in the folder it lies in and nowhere else.
TEST_F(JournalTest, AJournalIsFinishedInTheFolderItLiesInUnderAnyPath)
{
    struct Case {
        const char* name;
        bool absolutePaths;
        // The four cases combine relative or full paths in the journal with the data root moved
        // away or copied.
        bool copied;  // else moved
    };
    for (const Case& c : {Case{"relative, moved", false, false}, Case{"relative, copied", false, true},
                          Case{"absolute, moved", true, false}, Case{"absolute, copied", true, true}}) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh root, since the previous case either renamed it away or
        // left a copy's source behind.
        fs::remove_all(root);
        writeAll(a, "old a");
        writeAll(b, "old b");
        writeAll(a + ".new-Abc123", "new a");
        writeAll(b + ".new-Abc123", "new b");
        // a's rename is done before the folder moves, so only b's rename is left for recovery,
        // which is why finished holds masterdb.dbf alone.
        fs::rename(a + ".new-Abc123", a);  // killed after the first rename
        if (c.absolutePaths)
            leaveJournal(a + ".new-Abc123", b + ".new-Abc123");
        else
            writeAll(root + "/write-Killed.journal", "brindlewick journal 2\nrename\tshows/A.dbf.new-Abc123\tshows/A.dbf\n"
                                                     "rename\tuserdata/masterdb.dbf.new-Abc123\tuserdata/masterdb.dbf\nend\n");
        const std::string other = dir.file("elsewhere");
        fs::remove_all(other);
        if (c.copied) fs::copy(root, other, fs::copy_options::recursive);
        else fs::rename(root, other);
        // For a copy the source is snapshotted after copying, so any write recovery of the copy
        // made into the source would change it.
        const auto original = c.copied ? snapshot(root) : std::map<std::string, std::string>{};

        const bw::Recovery r = bw::recoverDataRoot(other);
        EXPECT_EQ(readAll(other + "/shows/A.dbf"), "new a");
        EXPECT_EQ(readAll(other + "/userdata/masterdb.dbf"), "new b");
        // The finished path lies under other even when the journal names full paths under root:
        // those paths are mapped into the folder the journal lies in.
        EXPECT_EQ(r.finished, std::vector<std::string>{other + "/userdata/masterdb.dbf"});
        EXPECT_FALSE(fs::exists(other + "/write-Killed.journal"));
        if (c.copied) {
            EXPECT_EQ(snapshot(root), original) << "the folder copied from is left to its own next start";
        }
    }
}

TEST_F(JournalTest, AJournalThatCannotBeFinishedNowStaysForTheNextStart)
{
    const std::string na = a + ".new-Abc123", nb = b + ".new-Abc123";
    writeAll(na, "new a");
    writeAll(nb, "new b");
    leaveJournal(na, nb);
    {
        HeldFile held(b);
        // While b is held, recovery throws, b keeps its old content and the journal stays; once
        // the lock goes, the next call completes both renames.
        EXPECT_THROW(bw::recoverDataRoot(root), bw::DataError);
        EXPECT_EQ(readAll(b), "old b");
        EXPECT_EQ(journals().size(), 1u);
    }
    bw::recoverDataRoot(root);
    EXPECT_EQ(readAll(a), "new a");
    EXPECT_EQ(readAll(b), "new b");
}

TEST_F(JournalTest, StrayTemporaryFilesGoWhenNoOtherProgramWorksOnTheDataRoot)
{
    // Forms the program's temporary files take; kept are look-alikes isTemporaryName refuses:
    // backups, a ".new" after a name that is not a table, and a "new-" suffix longer than six
    // characters.
    const std::vector<std::string> strays = {
        "shows/A.dbf.new",          "shows/A.dbf.new-x1Y2z3",    "userdata/masterdb.dbf.packAbC123",
        "gendefs.ini.Qw3rTy",       "indexs/A.mdx.tmp",          "shows/A.dbf.import",
        "userdata/breeds.dbf.part", "shows/A.dbf.before-import", "write-Abcdef.journal.part"};
    const std::vector<std::string> kept = {"gendefs.ini.bak", "gendefs.BAK", "shows/A.dbf.bak", "shows/notes.new",
                                           "userdata/masterdb.dbf.new-toolong1", "catdata/X.txt"};
    auto make = [&] {
        for (const std::string& s : strays) writeAll(root + "/" + s, "x");
        for (const std::string& k : kept) writeAll(root + "/" + k, "x");
    };
    make();
    {
        // Another program at work: its files being written look the same, and stay.
        bw::DataRootLock other;
        // While another program shares the root, its own temporary files look exactly like strays,
        // so recovery removes nothing at all.
        other.share(root);
        EXPECT_TRUE(bw::recoverDataRoot(root).removed.empty());
    }
    const bw::Recovery r = bw::recoverDataRoot(root);
    // One removal per stray, and nothing from the kept list; removing strays alone gives no
    // message text.
    EXPECT_EQ(r.removed.size(), strays.size());
    for (const std::string& s : strays) EXPECT_FALSE(fs::exists(root + "/" + s)) << s;
    for (const std::string& k : kept) EXPECT_TRUE(fs::exists(root + "/" + k)) << k;
    EXPECT_TRUE(r.text(root).empty());

    // The new files of a journal cut short go too; the old files stay.
    writeAll(a + ".new-Abc123", "new a");
    // This journal has no "end" line, so it counts as cut short: its new file is discarded rather
    // than renamed in, and the old a stays.
    writeAll(root + "/write-Killed.journal", "brindlewick journal 1\nrename\t" + a + ".new-Abc123\t" + a + "\n");
    const bw::Recovery cut = bw::recoverDataRoot(root);
    EXPECT_EQ(cut.discarded.size(), 1u);
    EXPECT_EQ(readAll(a), "old a");
    EXPECT_TRUE(journals().empty());
}

TEST_F(JournalTest, NothingLeftOverMeansNothingWritten)
{
    const auto before = snapshot(root);
    // With no journal and no stray, recovery reports nothing, and the folder times in the snapshot
    // show it created no file either.
    const bw::Recovery r = bw::recoverDataRoot(root);
    EXPECT_TRUE(r.empty());
    EXPECT_EQ(snapshot(root), before);
}

TEST(DataRootLock, ATransferHoldsTheDataRootAlone)
{
    bwtest::TempDir dir;
    const std::string root = dir.path().string();
    bw::DataRootLock first, second;
    // Two programs may share the root together, but while either shares, nobodyElseIn is false for
    // the other.
    first.share(root);
    second.share(root);
    EXPECT_FALSE(bw::DataRootLock::nobodyElseIn(root));
    try {
        // takeAlone fails while another share exists and leaves second not alone, with the message
        // naming the root.
        second.takeAlone(root);
        FAIL() << "no error";
    } catch (const bw::DataError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Another program is working on the data folder " + root + ". Close it, then start this again.");
    }
    EXPECT_FALSE(second.alone());
    first.release();
    {
        // AloneInDataRoot takes the root alone on construction and gives it back when the scope
        // ends.
        bw::AloneInDataRoot alone(second, root);
        EXPECT_TRUE(second.alone());
        // A share taken meanwhile does not wait or fail, but its own takeAlone throws while second
        // holds the root alone.
        first.share(root);  // a program starting meanwhile waits for nothing and goes on
        EXPECT_THROW(first.takeAlone(root), bw::DataError);
    }
    EXPECT_FALSE(second.alone());
    first.release();
    second.release();
    EXPECT_TRUE(bw::DataRootLock::nobodyElseIn(root));
}

TEST(TemporaryNames, TheProgramsOwnAndNothingElse)
{
    // From these cases: "new-" needs exactly six characters ("new-ab" fails), "pack" needs a
    // suffix, ".part" counts after .dbf or .ini but not .txt, and ".new" needs a table name before
    // it.
    for (const char* yes : {"a.dbf.new", "A.DBF.new-aB3dE9", "x.dbf.packZZZZZZ", "gendefs.ini.k2L9mP", "a.mdx.tmp",
                            "a.dbf.part", "gendefs.ini.part", "a.dbf.import", "a.dbf.before-import"})
        EXPECT_TRUE(bw::isTemporaryName(yes)) << yes;
    for (const char* no : {"a.dbf", "a.dbf.bak", "gendefs.ini.bak", "gendefs.ini", "a.new", "a.dbf.new-ab",
                           "x.dbf.pack", "notes.txt.part", "write-Abcdef.journal"})
        EXPECT_FALSE(bw::isTemporaryName(no)) << no;
}

} // namespace
