// The two transfer windows, driven as the user drives them.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "support/ShowFixture.h"
#include "transfer/FileSystem.h"
#include "transfer/ui/DriveBox.h"
#include "transfer/ui/TFromDiskForm.h"
#include "transfer/ui/TToDiskForm.h"

namespace fs = std::filesystem;

namespace {

using bwtest::Question;

// Pictures for a person to look at, when BW_SHOTS names a folder.
void shot(QWidget& w, const char* name)
{
    // Saves only when BW_SHOTS is set, joining the folder and the file name with "/".
    if (const char* out = std::getenv("BW_SHOTS")) w.grab().save(QString(out) + "/" + name);
}

// Keeps only the texts of Box questions, in the order asked, so file dialogs the prompter answered
// do not count.
std::vector<std::string> boxes(const bwtest::ScriptedPrompter& p)
{
    std::vector<std::string> out;
    for (const Question& q : p.questions())
        if (q.kind == Question::Kind::Box) out.push_back(q.text);
    return out;
}

// home holds the show to send and away receives it, each with its own prompter; disk is a
// temporary folder used as the target drive.
class TransferWindowsTest : public ::testing::Test {
protected:
    bwtest::ShowFixture home, away;
    bwtest::TempDir disk;
    bw::LocalFileSystem files;
    std::string showPath;

    void SetUp() override
    {
        // Makes show KCC number 12 dated 14/06/2003 with one entry and passes its path to
        // Set_LastShow.
        showPath = home.makeShow("KCC", 12, "14/06/2003", bwtest::standardClasses(), {{"Ace", "Smith", "Ann", "1", ""}});
        home.m.Set_LastShow(showPath);
    }
};

TEST_F(TransferWindowsTest, ToDiskSelectsTheShowAndCopiesIt)
{
    bw::TToDiskForm w(home.m, files);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Transfer A Show To Disk");
    // Go stays disabled until a show has been selected.
    EXPECT_FALSE(w.goButton()->isEnabled());
    EXPECT_EQ(w.clubLabel()->text(), "Club Name:  ");

    // The scripted answer is queued before the click, and the file dialog the click opens consumes
    // it.
    home.prompter.chooseFile(showPath);
    w.selectShowButton()->click();
    const Question& q = home.prompter.questions().at(0);
    EXPECT_EQ(q.file.title, "Specialty Shows");
    EXPECT_EQ(q.file.filter, "Show Databases  (*.dbf)|*.dbf");
    EXPECT_EQ(q.file.folder, home.m.ShowsPath);
    EXPECT_EQ(q.file.fileName, showPath);
    EXPECT_EQ(w.clubLabel()->text(), "Club Name:  KCC");
    EXPECT_EQ(w.numberLabel()->text(), "Show Number:  12");
    // The date given with slashes is shown with dashes, 14/06/2003 becoming 14-06-2003.
    EXPECT_EQ(w.dateLabel()->text(), "Show Date:  14-06-2003");
    EXPECT_TRUE(w.goButton()->isEnabled());

    home.prompter.clear();
    home.prompter.chooseFile(disk.path().string());
    w.driveBox()->browseButton()->click();
    EXPECT_EQ(w.driveBox()->drive().toStdString(), disk.path().string());
    shot(w, "transfer-to-disk.png");
    w.goButton()->click();
    // The copy's name is club, number padded to five digits, and date: KCC, 12 and 14-06-2003 give
    // KCC-00012-14-06-2003.dbf.
    EXPECT_TRUE(fs::exists(disk.file("BrindlewickData/KCC-00012-14-06-2003.dbf")));
    EXPECT_TRUE(fs::exists(disk.file("BrindlewickData/transinfo.txt")));
    EXPECT_EQ(boxes(home.prompter), (std::vector<std::string>{"All Done!"}));
    EXPECT_FALSE(w.progressLabel()->isVisible());

    // Cancelling the file dialog leaves the window as it was.
    home.prompter.clear();
    // A cancelled dialog leaves the labels as they were, still showing KCC.
    home.prompter.cancel();
    w.selectShowButton()->click();
    EXPECT_EQ(w.clubLabel()->text(), "Club Name:  KCC");
}

TEST_F(TransferWindowsTest, FromDiskShowsTheDisksShowThenCopiesAfterYes)
{
    bw::TFromDiskForm w(away.m, files);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Transfer A Show From A Disk");
    EXPECT_FALSE(w.yesButton()->isVisible());

    // No transfer folder yet: told, and the drive can be chosen again.
    w.driveBox()->setDrive(QString::fromStdString(disk.path().string()));
    w.goButton()->click();
    // Without the BrindlewickData folder the run stops with this single box, and Go stays visible
    // so another drive can be tried.
    EXPECT_EQ(boxes(away.prompter), (std::vector<std::string>{"The BRINDLEWICKDATA folder does not exist!  Aborting"}));
    EXPECT_TRUE(w.goButton()->isVisible());

    // Writes home's show to the disk directly, so the away window has something to read.
    bw::Transfer_ToDisk(home.m, files, showPath, disk.path().string());
    away.prompter.clear();
    w.goButton()->click();
    // After reading the disk, Go and Close are hidden until the user answers the continue
    // question.
    EXPECT_FALSE(w.goButton()->isVisible());
    EXPECT_FALSE(w.closeButton()->isVisible());
    EXPECT_EQ(w.clubLabel()->text(), "Club:  KCC");
    EXPECT_EQ(w.numberLabel()->text(), "Show #:  12");
    EXPECT_EQ(w.dateLabel()->text(), "Show Date:  14-06-2003");
    EXPECT_TRUE(w.continueLabel()->isVisible());
    shot(w, "transfer-from-disk.png");

    w.yesButton()->click();
    EXPECT_FALSE(w.yesButton()->isVisible());
    EXPECT_TRUE(w.closeButton()->isVisible());
    EXPECT_TRUE(fs::exists(away.m.ShowsPath + "/KCC-00012-14-06-2003.dbf"));
    EXPECT_EQ(boxes(away.prompter).back(), "All Done!");
}

TEST_F(TransferWindowsTest, AnUnreadableDiskIsShownAsAnError)
{
    // The folder exists but holds no transinfo.txt, so reading fails with one Error message that
    // names that file.
    fs::create_directories(disk.file("BrindlewickData"));
    bw::TFromDiskForm w(away.m, files);
    w.show();
    w.driveBox()->setDrive(QString::fromStdString(disk.path().string()));
    w.goButton()->click();
    ASSERT_EQ(away.prompter.messages().size(), 1u);
    EXPECT_EQ(away.prompter.questions().back().caption, "Error");
    EXPECT_NE(away.prompter.messages()[0].find("transinfo.txt"), std::string::npos);
    EXPECT_TRUE(w.goButton()->isVisible());
}

} // namespace

// The drive of the last transfer, to or from it, is chosen again when either window
// opens next; a remembered folder that is no longer there is not offered.
TEST_F(TransferWindowsTest, TheDriveOfTheLastTransferIsChosenAgain)
{
    const QString stick = QString::fromStdString(disk.path().string());
    {
        bw::TToDiskForm w(home.m, files);
        w.show();
        home.prompter.chooseFile(showPath);
        w.selectShowButton()->click();
        w.driveBox()->setDrive(stick);
        w.goButton()->click();
    }
    {
        bw::TToDiskForm w(home.m, files);
        w.show();
        EXPECT_EQ(w.driveBox()->drive(), stick);
    }
    {
        bw::TFromDiskForm w(away.m, files);
        w.show();
        // away keeps its own settings, so the drive home used is not offered here.
        EXPECT_NE(w.driveBox()->drive(), stick);
        w.driveBox()->setDrive(stick);
        w.goButton()->click();
        // ASSERT stops here because the later check needs this read to have succeeded; reading
        // alone, without Yes, is enough for the drive to be remembered.
        ASSERT_TRUE(w.yesButton()->isVisible());
    }
    bw::TFromDiskForm w(away.m, files);
    w.show();
    EXPECT_EQ(w.driveBox()->drive(), stick);

    bwtest::TempDir gone;
    const std::string folder = gone.file("unplugged");
    {
        // The inner scope saves the setting and closes the file before the next window reads it.
        bw::IniFile ini(away.m.SettingsPath());
        ini.writeString("Transfer", "LastDrive", folder);
        ini.save();
    }
    bw::TFromDiskForm later(away.m, files);
    later.show();
    EXPECT_NE(later.driveBox()->drive().toStdString(), folder);
}
