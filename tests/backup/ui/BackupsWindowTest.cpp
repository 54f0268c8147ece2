// The backups window, the backups the windows make by themselves, and the backup before
// each bulk write a window starts.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "backup/Backup.h"
#include "backup/ui/BackupRun.h"
#include "backup/ui/BackupsWindow.h"
#include "data/ui/DataSource.h"
#include "mail/MailList.h"
#include "mail/ui/TMailForm.h"
#include "numbering/ui/TAddArmForm.h"
#include "setup/ui/TGeneralDefaultsForm.h"
#include "support/Faults.h"
#include "support/OpenShowTest.h"
#include "widgets/RecordMaintenance.h"
#include "xbase/Table.h"

namespace fs = std::filesystem;

namespace {

// Pictures for a person to look at, when BW_SHOTS names a folder.
void shot(QWidget& w, const char* name)
{
    // Does nothing unless BW_SHOTS is set, so normal runs write no pictures.
    if (const char* out = std::getenv("BW_SHOTS")) w.grab().save(QString(out) + "/" + name);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads every byte in binary mode, so line ends are not translated before comparing.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class BackupsWindowTest : public bwtest::OpenShowTest {
protected:
    // The folder inside the data root where archives go by default.
    std::string backups() const { return root() + "/backups"; }
    void SetUp() override
    {
        OpenShowTest::SetUp();
        // Three entries, each in class 1, so the backup below reports 3 entries for its one show.
        for (const char* dog : {"Ace", "Bo", "Cy"}) addEntry({{"dog", dog}, {"last", "Smith"}, {"classes", "1"}});
    }
};

TEST_F(BackupsWindowTest, ListsBackupsNamesTheDamagedOneAndRestoresTheChosenOne)
{
    // The file name is read while the show tables are still open.
    const std::string entries = m.TzDbf1.fileName();
    m.Close_ShowTables();  // as the main window does before the window opens
    bw::makeBackup(root(), "Auto Assign");
    const std::string before = readFile(entries);
    {
        // An archive with an older stamp than the real one, so it lists second.
        std::ofstream damaged(backups() + "/backup-2026-01-02_03-04-05.tar.zst", std::ios::binary);
        damaged << "not a backup";
    }

    bw::BackupsWindow w(m, prompter);
    w.show();
    // Lets pending events run before the list is checked.
    QTest::qWait(1);
    EXPECT_EQ(w.windowTitle(), "Backups");
    ASSERT_EQ(w.list()->topLevelItemCount(), 2);
    QTreeWidgetItem* newest = w.list()->topLevelItem(0);
    EXPECT_EQ(newest->text(bw::BackupsWindow::Before), "Auto Assign");
    EXPECT_EQ(newest->text(bw::BackupsWindow::Shows), "1");
    EXPECT_EQ(newest->text(bw::BackupsWindow::Entries), "3");
    EXPECT_EQ(newest->text(bw::BackupsWindow::State), "Sound");
    EXPECT_TRUE(w.list()->topLevelItem(1)->text(bw::BackupsWindow::State).startsWith("Damaged: "));
    EXPECT_TRUE(w.lastLabel()->text().startsWith("Last backup: today "));
    shot(w, "backups.png");

    // The damaged one cannot be restored.
    w.list()->setCurrentItem(w.list()->topLevelItem(1));
    EXPECT_FALSE(w.restoreButton()->isEnabled());
    // A damaged backup offers no choice of what to restore; a sound one offers everything and,
    // second, its one show.
    EXPECT_EQ(w.whatBox()->count(), 0);

    // The sound one: everything, or its one show.
    w.list()->setCurrentItem(w.list()->topLevelItem(0));
    EXPECT_TRUE(w.restoreButton()->isEnabled());
    ASSERT_EQ(w.whatBox()->count(), 2);
    EXPECT_EQ(w.whatBox()->itemText(1).toStdString(), "The show " + fs::path(entries).filename().string());

    // Changed after the backup, then restored; the tables the module had open are open
    // again afterwards.
    {
        xbase::Table t;
        t.setFileName(entries);
        t.open();
        t.poke("Changed", 1, 1);
    }
    ASSERT_NE(readFile(entries), before);
    ASSERT_TRUE(m.Dogs.isOpen());
    // Old messages are cleared, so messages()[0] is the restore question; 'Y' answers it yes.
    prompter.clear();
    prompter.press('Y');
    w.restoreClick();
    EXPECT_EQ(readFile(entries), before);
    // Dogs was open before the restore and must be open again after it.
    EXPECT_TRUE(m.Dogs.isOpen());
    ASSERT_GE(prompter.messages().size(), 2u);
    EXPECT_EQ(prompter.messages()[0].rfind("Restore the backup made today ", 0), 0u) << prompter.messages()[0];
    EXPECT_EQ(prompter.messages()[1].rfind("The backup is restored.", 0), 0u) << prompter.messages()[1];
    // The state before the restore is the newest backup now.
    ASSERT_EQ(w.list()->topLevelItemCount(), 3);
    EXPECT_EQ(w.list()->topLevelItem(0)->text(bw::BackupsWindow::Before), "Restore");

    // Back Up Now adds a fourth archive at the top of the list.
    w.backUpNowButton()->click();
    ASSERT_EQ(w.list()->topLevelItemCount(), 4);
    EXPECT_EQ(w.list()->topLevelItem(0)->text(bw::BackupsWindow::Before), "Back Up Now");
}

TEST_F(BackupsWindowTest, AnsweringNoRestoresNothing)
{
    const std::string entries = m.TzDbf1.fileName();
    m.Close_ShowTables();
    bw::makeBackup(root(), "Back Up Now");
    {
        xbase::Table t;
        t.setFileName(entries);
        t.open();
        t.poke("Changed", 1, 1);
    }
    const std::string changed = readFile(entries);
    bw::BackupsWindow w(m, prompter);
    // 'N' refuses: the entries keep their change and no safety backup is made, so there is still
    // only one archive.
    prompter.press('N');
    w.restoreClick();
    EXPECT_EQ(readFile(entries), changed);
    EXPECT_EQ(bw::findBackups(backups()).size(), 1u);
}

// Restoring one show asks first, naming the tables of the show the backup's replace.
TEST_F(BackupsWindowTest, TheOneShowQuestionNamesTheTablesItReplaces)
{
    // Only the file name, since the question names the show as shows/ followed by this name.
    const std::string entries = fs::path(m.TzDbf1.fileName()).filename().string();
    m.Close_ShowTables();
    bw::makeBackup(root(), "Back Up Now");
    bw::BackupsWindow w(m, prompter);
    w.show();
    QTest::qWait(1);
    w.list()->setCurrentItem(w.list()->topLevelItem(0));
    ASSERT_EQ(w.whatBox()->count(), 2);
    w.whatBox()->setCurrentIndex(1);
    // Answered no, so the question is recorded and nothing is restored.
    prompter.press('N');
    w.restoreClick();
    ASSERT_EQ(prompter.messages().size(), 1u);
    const std::string question = prompter.messages()[0];
    EXPECT_EQ(question.rfind("Restore the show " + entries + " from the backup made today ", 0), 0u) << question;
    // Each replaced table follows a ';' and two spaces in the question text, the show's own table
    // and its classes table alike.
    for (const std::string& table : {"shows/" + entries, std::string("catdata/KCC00012classes.dbf")})
        EXPECT_NE(question.find(";  " + table), std::string::npos) << table << " in " << question;
    EXPECT_NE(question.find("?;;These tables are replaced by the backup's:"), std::string::npos) << question;
}

// The windows' own bulk writes ask for their backup once they are decided and before
// they write: the hook sees the table as it was.
TEST_F(BackupsWindowTest, AutoAssignPackAndRemoveAllRecordsAreBackedUpFirst)
{
    std::vector<std::string> asked;
    std::vector<std::string> armsSeen;
    // Records each command the hook is asked to back up; for Auto Assign it also records the arm
    // field of record 1 at that moment.
    m.setBackupHook([&](const std::string& command) {
        asked.push_back(command);
        if (command == "Auto Assign") armsSeen.push_back(m.TzDbf1.peek(m.TzDbf1.fieldNumber("arm"), 1));
    });

    bw::DataSource entries(&m.TzDbf1);
    {
        bw::TAddArmForm w(m, entries);
        w.show();
        // Auto assign must be enabled first; numbering starts at 500.
        w.EnableAutoAssignClick();
        w.startBox()->setText("500");
        w.AutoAssignClick();
        w.CloseClick();
    }
    ASSERT_EQ(asked, std::vector<std::string>{"Auto Assign"});
    EXPECT_EQ(armsSeen, std::vector<std::string>{"     "});  // no number yet when the backup was made

    // A pack of the entries: after the question, before the pack.
    m.TzDbf1.go(2);
    // One deleted record, so the pack has something to remove.
    m.TzDbf1.deleteRecord();
    {
        bw::TAddArmForm w(m, entries);
        w.show();
        prompter.press('C');  // Cancel Pack: no backup
        w.maintenance()->doPack();
        EXPECT_EQ(asked.size(), 1u);
        // 'P' goes ahead with the pack, which calls the hook once more.
        prompter.press('P');
        w.maintenance()->doPack();
        w.CloseClick();
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"Auto Assign", "Pack"}));

    bw::DataSource mail;
    bw::mail::ReplaceChoices choices;
    bw::mail::TMailForm w(m, mail, choices);
    w.show();
    // 'Y' confirms emptying the mail list, which the hook sees as Remove All Records.
    prompter.press('Y');
    w.EmptyListClick();
    EXPECT_EQ(asked, (std::vector<std::string>{"Auto Assign", "Pack", "Remove All Records"}));
}

TEST_F(BackupsWindowTest, TheWindowsBackUpTheDayOnceAndRefuseABulkWriteWhoseBackupFails)
{
    int told = 0;
    // Makes the module's writes ask for backups; told counts the calls to the callback, reaching 1
    // after the first change and 2 after Import.
    bw::keepBackupsWithWindows(nullptr, m, prompter, [&] { ++told; });
    // The day's first change.
    m.TzDbf1.edit();
    m.TzDbf1.cancel();
    EXPECT_EQ(told, 1);
    ASSERT_EQ(bw::findBackups(backups()).size(), 1u);
    EXPECT_EQ(bw::checkBackup(bw::findBackups(backups())[0].path).note.before, bw::kFirstChangeOfTheDay);
    // A second change on the same day makes no backup.
    m.Dogs.append();
    m.Dogs.cancel();
    EXPECT_EQ(bw::findBackups(backups()).size(), 1u);

    // Before a bulk write, always; one that cannot be made stops the command.
    m.beforeBulkWrite("Import");
    EXPECT_EQ(told, 2);
    std::string refusal;
    {
        // With writes failing, no backup can be made, so beforeBulkWrite throws and the message
        // says Import was not run.
        bwtest::WritesFail full;
        try {
            m.beforeBulkWrite("Import");
        } catch (const bw::DataError& e) {
            refusal = e.what();
        }
    }
    EXPECT_NE(refusal.find("full"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("Import was not run."), std::string::npos) << refusal;
    // The failed attempt added no archive: still two.
    EXPECT_EQ(bw::findBackups(backups()).size(), 2u);
}

TEST_F(BackupsWindowTest, GeneralPreferencesSetTheFolderAndHowManyAreKept)
{
    bw::TGeneralDefaultsForm w(m);
    // Defaults shown: 20 backups kept, 12 months, and no folder.
    EXPECT_EQ(w.backupsKeptBox()->value(), 20);
    EXPECT_EQ(w.monthsKeptBox()->value(), 12);
    EXPECT_TRUE(w.backupFolderEdit()->text().isEmpty());
    const std::string stick = dir.path().string() + "/stick";
    w.backupFolderEdit()->setText(QString::fromStdString(stick));
    w.backupsKeptBox()->setValue(5);
    w.monthsKeptBox()->setValue(3);
    // apply writes the three values, which readBackupSettings reads back from the data root.
    w.apply();
    const bw::BackupSettings s = bw::readBackupSettings(root());
    EXPECT_EQ(s.folder, stick);
    EXPECT_EQ(s.keepLast, 5);
    EXPECT_EQ(s.keepMonths, 3);
    // The Backups tab is found by its text, then made current and shown for the picture.
    for (int i = 0; i < w.pages()->count(); ++i)
        if (w.pages()->tabText(i) == "Backups") {
            w.pages()->setCurrentIndex(i);
            w.show();
            QTest::qWait(1);
            shot(w, "general-preferences-backups.png");
        }
}

} // namespace
