#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QProgressDialog>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "support/OpenShowTest.h"
#include "mail/MailListRecords.h"
#include "data/IniFile.h"
#include "data/Tdmod.h"
#include "data/ui/DataSource.h"
#include "data/ui/TableModel.h"
#include "entries/ShowLifecycle.h"
#include "labels/Labels.h"
#include "mail/MailList.h"
#include "mail/ui/TEmailListForm.h"
#include "mail/ui/TMailListForm2.h"
#include "mail/ui/TStoredListForm.h"
#include "print/Paper.h"
#include "mail/ui/TEmailStringForm1.h"
#include "mail/ui/TListEmailsForm.h"
#include "mail/ui/TMailForm.h"
#include "mail/ui/TStoredListForm.h"
#include "mail/ui/TUpdMailForm1.h"
#include "widgets/MessageDialog.h"
#include "widgets/QtPrompter.h"
#include "widgets/RecordMaintenance.h"

namespace {

class MailWindowsTest : public bwtest::OpenShowTest {
protected:
    void person(const std::string& last, const std::string& first, const std::string& email,
                const std::string& arm = "", bool deleted = false)
    {
        addEntry({{"last", last}, {"first", first}, {"email", email}, {"address1", "1 " + last + " Road"},
                  {"arm", arm}, {"classes", "1"}},
                 deleted);
    }
    void listed(const std::string& last, const std::string& email, bool stored)
    {
        bwtest::addListRecord(m, {{"last", last}, {"first", "Pat"}, {"email", email}, {"stored", stored ? "T" : "F"}});
    }
    // The club's list holds Pat Smith (with the field given); the show has Pat Adams, Pat
    // Smith and Pat Young, each owned with Bob.
    void smithListedAndThreeEntered(const char* field, const std::string& value)
    {
        m.Open_Mail("KCC");
        bwtest::addListRecord(m, {{"last", "Smith"}, {"first", "Pat"}, {field, value}});
        for (const char* last : {"Adams", "Smith", "Young"})
            addEntry({{"last", last}, {"first", "Pat"}, {"owner2", "Bob"}, {"address1", "1 Road"}, {"classes", "1"}});
    }
    bw::DataSource source;
    bw::mail::ReplaceChoices choices;
};

TEST_F(MailWindowsTest, MailFormOpensTheShowClubsListAndKeepsStoredRecords)
{
    person("Smith", "Ann", "ann@x.org");
    person("Jones", "Cy", "");
    bw::mail::TMailForm w(m, source, choices);
    w.show();
    QTest::qWait(1);
    // No list yet: the show club's list is made and opened.
    EXPECT_EQ(w.windowTitle(), "Mailing List Database for KCC");
    EXPECT_EQ(w.model()->rowCount(), 0);

    prompter.press('Y');
    w.ProcessShowClick();
    EXPECT_EQ(prompter.messages(), (std::vector<std::string>{"Process the current show?", "All Done!"}));
    EXPECT_EQ(w.lastShowBox()->text(), "12");
    EXPECT_EQ(w.model()->rowCount(), 2);

    // Toggle Stored on and off moves the counter; Hide Stored leaves the record out.
    m.Mail.first();  // Jones, in name order
    w.ToggleStoredClick();
    EXPECT_EQ(w.storedBox()->text(), "    1");
    EXPECT_TRUE(w.storedCheck()->isChecked());
    w.HideStoredClick();
    EXPECT_EQ(w.hideStoredAction()->text(), "Show Stored");
    EXPECT_EQ(w.model()->rowCount(), 1);
    EXPECT_EQ(bw::labels::countMailLabels(m.Mail, false), 1);
    w.StoredOnlyClick();
    EXPECT_FALSE(w.hideStoredAction()->isChecked());
    EXPECT_TRUE(w.storedOnlyLabel()->isVisibleTo(&w));
    EXPECT_EQ(w.model()->rowCount(), 1);
    EXPECT_EQ(m.Mail.text("last"), "Jones");
    w.ToggleStoredClick();
    EXPECT_EQ(w.storedBox()->text(), "    0");
    w.StoredOnlyClick();
    EXPECT_EQ(w.model()->rowCount(), 2);

    // Delete toggles the counter; emptying the list asks first.
    w.maintenance()->doDeleteToggle();
    EXPECT_EQ(w.deletedBox()->text(), "    1");
    prompter.press('N');
    w.EmptyListClick();
    EXPECT_EQ(m.Mail.recordCount(), 2u);
    prompter.press('Y');
    w.EmptyListClick();
    EXPECT_EQ(prompter.messages().back(), "Are you sure you want to permanently remove all Records?");
    EXPECT_EQ(m.Mail.recordCount(), 0u);
    EXPECT_EQ(w.model()->rowCount(), 0);
}

// Hide Deleted Records leaves the marked records out of the grid and goes to the first
// record; a marked record shows "Deleted" beside its name.
TEST_F(MailWindowsTest, HideDeletesHidesThemInTheGridAndGoesToTheFirst)
{
    m.Open_Mail("KCC");
    for (const char* last : {"Adams", "Brown", "Clark", "Dale"}) listed(last, "", false);
    bw::mail::TMailForm w(m, source, choices);
    w.show();
    QTest::qWait(1);
    m.Mail.go(2);  // Brown
    w.maintenance()->deleteAction()->trigger();
    EXPECT_EQ(w.maintenance()->deletedLabel()->text(), "Deleted");
    w.maintenance()->lastAction()->trigger();  // Dale
    w.maintenance()->hideDeletesAction()->trigger();
    EXPECT_EQ(w.maintenance()->hideDeletesAction()->text(), "Show Deletes");
    ASSERT_EQ(w.model()->rowCount(), 3);
    for (int r = 0; r < 3; ++r) EXPECT_NE(w.model()->recNoOfRow(r), 2u);
    EXPECT_EQ(m.Mail.text("last"), "Adams");
    EXPECT_EQ(w.grid()->currentIndex().row(), 0);
    w.maintenance()->hideDeletesAction()->trigger();
    EXPECT_EQ(w.model()->rowCount(), 4);

    // Remove Deletes (Pack) asks in the list's own words first.
    prompter.press('C');
    w.maintenance()->packAction()->trigger();
    EXPECT_EQ(prompter.messages().back(), "Packing the database will permanently remove;    all the records marked as "
                                          "\"Deleted\".;;   Are you sure that is what you want?");
    EXPECT_EQ(m.Mail.recordCount(), 4u);
}

// The edit panel's menu and keys: Copy and Paste on the focused name, address, postal
// code, e-mail or last-show box (a paste starts editing as typing does), the record
// commands mirrored from the tool bar, and Up / Down stepping through the boxes with
// "Page Down as Save" on. The grid's Copy keeps a cell's text for its Paste.
TEST_F(MailWindowsTest, MailFormPanelAndGridCopyPasteAndArrowKeys)
{
    m.Open_Mail("KCC");
    bwtest::addListRecord(m, {{"last", "Smith"}, {"first", "Ann"}, {"email", "s@x.org"}, {"phone", "555"}});
    bwtest::addListRecord(m, {{"last", "Jones"}, {"first", "Cy"}, {"email", "j@x.org"}});
    m.prefs.pgdnAsSave = true;
    bw::mail::TMailForm w(m, source, choices);
    w.show();
    w.activateWindow();
    QTest::qWait(1);

    QStringList captions;
    for (QAction* a : w.panelMenu()) captions << a->text();
    EXPECT_EQ(captions, QStringList({"Delete/UnDelete", "Edit", "Add", "Save", "Cancel", "Copy", "Paste"}));
    EXPECT_EQ(w.panelMenu()[5]->shortcut(), QKeySequence("Ctrl+C"));
    EXPECT_EQ(w.panelMenu()[6]->shortcut(), QKeySequence("Ctrl+V"));
    EXPECT_FALSE(w.panelMenu()[3]->isEnabled());   // Save, as on the tool bar

    m.Mail.first();   // Jones
    w.box("first")->setFocus();
    w.PanelCopyClick();
    EXPECT_EQ(QApplication::clipboard()->text(), "Cy");
    w.box("zip")->setFocus();
    w.PanelPasteClick();
    EXPECT_EQ(m.Mail.state(), xbase::TableState::Edit);
    EXPECT_TRUE(w.panelMenu()[3]->isEnabled());
    w.panelMenu()[3]->trigger();   // Save
    EXPECT_EQ(m.Mail.state(), xbase::TableState::Browse);
    EXPECT_EQ(m.Mail.text("zip"), "CY");   // the postal code box types capitals

    // The phone box is not one of them: Paste leaves it alone.
    w.box("phone")->setFocus();
    w.PanelPasteClick();
    EXPECT_EQ(w.box("phone")->text(), "");
    EXPECT_EQ(m.Mail.state(), xbase::TableState::Browse);

    // Up moves to the next box, Down to the previous; the counters are passed by.
    w.box("first")->setFocus();
    QTest::keyClick(w.box("first"), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), w.box("last"));
    QTest::keyClick(w.box("last"), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), w.box("first"));
    w.box("country")->setFocus();
    QTest::keyClick(w.box("country"), Qt::Key_Up);
    for (QLineEdit* counter : {w.lastShowBox(), w.deletedBox(), w.storedBox()})
        EXPECT_NE(QApplication::focusWidget(), counter);

    // Grid: Copy keeps Jones's e-mail; Paste writes it into Smith's, whatever the
    // clipboard holds by then.
    const int email = 7;
    w.grid()->setCurrentIndex(w.model()->index(0, email));
    w.GridCopyClick();
    EXPECT_EQ(QApplication::clipboard()->text().trimmed(), "j@x.org");
    QApplication::clipboard()->setText("other");
    w.grid()->setCurrentIndex(w.model()->index(1, email));
    w.GridPasteClick();
    m.Mail.go(1);
    EXPECT_EQ(m.Mail.text("last"), "Smith");
    EXPECT_EQ(m.Mail.text("email"), "j@x.org");
}

// Cancel in the progress window of Process A Show stops the run: the list, its index and
// the settings are byte for byte as before, and the window says so.
TEST_F(MailWindowsTest, CancelledProcessingLeavesTheListFilesAsTheyWere)
{
    smithListedAndThreeEntered("lastshow", "9");
    bw::mail::TMailForm w(m, source, choices);
    w.show();
    QTest::qWait(1);
    auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string listPath = m.Mail.fileName();
    const std::string indexPath = m.IndexsPath + "/KCCMail.mdx";
    ASSERT_TRUE(std::filesystem::exists(indexPath));
    const std::vector<std::string> files = {listPath, indexPath, m.SettingsPath()};
    std::vector<std::string> before;
    for (const std::string& f : files) before.push_back(bytes(f));

    // Smith's second owner differs: while that question is up, the user presses Cancel.
    bool cancelled = false;
    w.askSecondOwner = [&](const bw::mail::SecondOwnerCase&, const bw::mail::ReplaceChoices& now) {
        if (auto* progress = w.findChild<QProgressDialog*>()) {
            progress->cancel();
            cancelled = true;
        }
        return bw::mail::SecondOwnerAnswer{now};
    };
    prompter.press('Y');
    w.ProcessShowClick();
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(prompter.messages(), (std::vector<std::string>{"Process the current show?",
                                                             "Processing cancelled - the mailing list is unchanged."}));
    for (size_t i = 0; i < files.size(); ++i) EXPECT_TRUE(bytes(files[i]) == before[i]) << files[i];
    EXPECT_FALSE(std::filesystem::exists(listPath + ".new"));
    EXPECT_EQ(w.model()->rowCount(), 1);
    EXPECT_EQ(w.lastShowBox()->text(), "0");
    EXPECT_TRUE(w.maintenance()->following());
}

// Process A Show under the program's own dialogs: the question "Process the current
// show?" has no progress window over it, however long it stands; the progress window is
// up while the entries are processed, and gone before "All Done!".
TEST_F(MailWindowsTest, ProgressWindowStandsOnlyWhileTheShowIsProcessed)
{
    smithListedAndThreeEntered("owner2", "Ann");
    bw::mail::TMailForm w(m, source, choices);
    w.show();
    QTest::qWait(1);
    auto progressShown = [&w] {
        for (QProgressDialog* d : w.findChildren<QProgressDialog*>())
            if (d->isVisible()) return true;
        return false;
    };
    bw::QtPrompter dialogs(&w);
    m.setPrompter(&dialogs);
    std::vector<std::pair<std::string, bool>> seen;  // each message, and whether progress covered it
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* d = qobject_cast<bw::MessageDialog*>(QApplication::activeModalWidget());
        if (!d || d->property("answered").toBool()) return;
        d->setProperty("answered", true);
        const std::string text = d->textLabel()->text().toStdString();
        if (text == "Process the current show?") QTest::qWait(700);  // longer than the window's delay
        seen.emplace_back(text, progressShown());
        d->buttons().front()->click();
    });
    bool shownWhileProcessing = false;
    w.askSecondOwner = [&](const bw::mail::SecondOwnerCase&, const bw::mail::ReplaceChoices& now) {
        QTest::qWait(700);
        shownWhileProcessing = progressShown();
        return bw::mail::SecondOwnerAnswer{now};
    };
    answer.start();
    w.ProcessShowClick();
    answer.stop();
    m.setPrompter(&prompter);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{{"Process the current show?", false}, {"All Done!", false}}));
    EXPECT_TRUE(shownWhileProcessing);
    EXPECT_FALSE(progressShown());
    EXPECT_EQ(w.lastShowBox()->text(), "12");
}

TEST_F(MailWindowsTest, SecondOwnerDialogProposesTheListsOwnerAndTheShowsAddress)
{
    bw::mail::TUpdMailForm1 d({"Ann & Bob Smith", "Bob", "1 Old Road", "Carl", "2 New Road"});
    EXPECT_EQ(d.windowTitle(), "Second Owners Differ");
    EXPECT_FALSE(d.choices().owner2);
    EXPECT_TRUE(d.choices().address1);
    d.owner2FromShow()->setChecked(true);
    d.addressFromList()->setChecked(true);
    EXPECT_TRUE(d.choices().owner2);
    EXPECT_FALSE(d.choices().address1);
    // The names read as written: one "&", shown as plain text.
    QStringList texts;
    for (QLabel* l : d.findChildren<QLabel*>())
        if (l->textFormat() == Qt::PlainText) texts << l->text();
    EXPECT_TRUE(texts.contains("Ann & Bob Smith")) << texts.join('|').toStdString();
    EXPECT_FALSE(texts.join('|').contains("&&"));
}

// The second-owner dialog ends three ways: Okay asks again about the next exhibitor,
// "Same for All the Rest" asks no more, and Cancel, Esc or the close button stop the run.
TEST_F(MailWindowsTest, SecondOwnerDialogGoesOnAnswersTheRestOrStops)
{
    using Then = bw::mail::SecondOwnerAnswer::Then;
    const bw::mail::SecondOwnerCase about{"Ann Smith", "Bob", "1 Old Road", "Carl", "2 New Road"};
    struct Case {
        const char* how;
        std::function<void(bw::mail::TUpdMailForm1&)> end;
        Then then;
    };
    const Case cases[] = {
        {"Okay", [](bw::mail::TUpdMailForm1& d) { d.okayButton()->click(); }, Then::AskAgain},
        {"Same for All the Rest", [](bw::mail::TUpdMailForm1& d) { d.sameForRestButton()->click(); }, Then::SameForTheRest},
        {"Cancel", [](bw::mail::TUpdMailForm1& d) { d.cancelButton()->click(); }, Then::Stop},
        {"Esc", [](bw::mail::TUpdMailForm1& d) { QTest::keyClick(&d, Qt::Key_Escape); }, Then::Stop},
        {"close button", [](bw::mail::TUpdMailForm1& d) { d.close(); }, Then::Stop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        bw::mail::SecondOwnerAnswer answer;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<bw::mail::TUpdMailForm1*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->owner2FromShow()->setChecked(true);
            c.end(*d);
        });
        answer = bw::mail::TUpdMailForm1::ask(nullptr, about);
        EXPECT_EQ(answer.then, c.then);
        if (c.then != Then::Stop) EXPECT_TRUE(answer.choices.owner2);
    }
}

// Cancel in the second-owner dialog of Process A Show stops the run, keeps the exhibitors
// handled before and says so; the show is not marked as processed.
TEST_F(MailWindowsTest, CancelAtTheSecondOwnerQuestionKeepsWhatWasProcessed)
{
    smithListedAndThreeEntered("owner2", "Ann");
    bw::mail::TMailForm w(m, source, choices);
    w.show();
    QTest::qWait(1);
    QString caption;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<bw::mail::TUpdMailForm1*>(QApplication::activeModalWidget())) {
            caption = d->windowTitle();
            d->cancelButton()->click();
        }
    });
    answer.start();
    prompter.press('Y');
    w.ProcessShowClick();
    answer.stop();
    EXPECT_EQ(caption, "Second Owners Differ");
    ASSERT_EQ(prompter.messages().size(), 2u);
    EXPECT_EQ(prompter.messages()[1],
              "Processing stopped at Pat Smith.;;The exhibitors before are in the mailing list (1 added, 0 brought "
              "up to date); the rest of the show is not. The show is not marked as processed: process it again to "
              "bring in the rest (nobody is listed twice).");
    EXPECT_EQ(w.model()->rowCount(), 2);  // Adams added, Young not
    EXPECT_EQ(w.lastShowBox()->text(), "0");
    EXPECT_TRUE(w.maintenance()->following());
}

TEST_F(MailWindowsTest, EmailWindowsShowTheirLists)
{
    person("Smith", "Ann", "ann@x.org");
    person("Jones", "Cy", "");
    {
        bw::mail::TListEmailsForm w(m);
        w.show();
        EXPECT_EQ(w.windowTitle(), "Email Addresses Only Listing for Show Entries");
        EXPECT_TRUE(w.textEdit()->toPlainText().contains("ann@x.org"));
        EXPECT_TRUE(w.textEdit()->toPlainText().contains("Cy Jones"));
    }
    {
        bw::mail::TEmailStringForm1 w(m, m.TzDbf1);
        w.show();
        EXPECT_EQ(w.windowTitle(), "String of Emails");
        EXPECT_EQ(w.config().defaultExtension, ".txt");
        EXPECT_TRUE(w.textEdit()->toPlainText().endsWith("ann@x.org,"));
    }
    m.Open_Mail("KCC");
    listed("Young", "", false);
    bw::mail::TEmailListForm w(m, m.Mail);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Email Addresses Only Listing");
    EXPECT_FALSE(w.textEdit()->toPlainText().contains("Young"));
}

// The mailing and e-mail listings print on the paper setting, whichever it is.
TEST_F(MailWindowsTest, ListingsPrintOnThePaperSetting)
{
    m.Open_Mail("KCC");
    for (const char* paper : {"Letter", "A4"}) {
        m.prefs.paper = paper;
        const double width = bw::print::paperNamed(paper).widthMm;
        std::vector<std::unique_ptr<bw::print::ListingWindow>> windows;
        windows.push_back(std::make_unique<bw::mail::TListEmailsForm>(m));
        windows.push_back(std::make_unique<bw::mail::TEmailStringForm1>(m, m.Mail));
        windows.push_back(std::make_unique<bw::mail::TEmailListForm>(m, m.Mail));
        windows.push_back(std::make_unique<bw::mail::TMailListForm2>(m, m.Mail));
        windows.push_back(std::make_unique<bw::mail::TStoredListForm>(m));
        for (auto& w : windows) {
            ASSERT_TRUE(w->config().print.paper) << w->windowTitle().toStdString();
            EXPECT_EQ(w->config().print.paper->widthMm, width) << paper << " " << w->windowTitle().toStdString();
        }
    }
}

// Every Copy of the three e-mail windows, speed button and Edit menu alike, puts the
// whole text on the clipboard (the comma line's speed buttons once did nothing).
TEST_F(MailWindowsTest, EveryCopyOfTheEmailWindowsCopiesTheWholeText)
{
    person("Smith", "Ann", "ann@x.org");
    m.Open_Mail("KCC");
    listed("Young", "y@x.org", false);
    std::vector<std::unique_ptr<bw::print::ListingWindow>> windows;
    windows.push_back(std::make_unique<bw::mail::TListEmailsForm>(m));
    windows.push_back(std::make_unique<bw::mail::TEmailStringForm1>(m, m.TzDbf1));
    windows.push_back(std::make_unique<bw::mail::TEmailStringForm1>(m, m.Mail));
    windows.push_back(std::make_unique<bw::mail::TEmailListForm>(m, m.Mail));
    for (auto& w : windows) {
        w->show();
        QTest::qWait(1);
        const QString text = w->textEdit()->toPlainText();
        ASSERT_FALSE(text.isEmpty());
        for (QAction* copy : {w->findChild<QAction*>("speed Copy"), w->action("Copy")}) {
            ASSERT_NE(copy, nullptr) << w->windowTitle().toStdString();
            QApplication::clipboard()->setText("nothing copied");
            copy->trigger();
            EXPECT_EQ(QApplication::clipboard()->text(), text) << w->windowTitle().toStdString();
        }
    }
}

TEST_F(MailWindowsTest, StoredListingKeepsItsPlace)
{
    m.Open_Mail("KCC");
    listed("Vance", "", true);
    {
        bw::mail::TStoredListForm w(m);
        w.show();
        EXPECT_TRUE(w.textEdit()->toPlainText().contains("Pat Vance"));
        w.resize(640, 420);
        w.move(30, 40);
    }
    const bw::IniFile ini(m.SettingsPath());
    EXPECT_EQ(ini.readInteger("TStoredListForm", "Width", 0), 640);
    EXPECT_EQ(ini.readInteger("TStoredListForm", "Height", 0), 420);
    bw::mail::TStoredListForm again(m);
    EXPECT_EQ(again.size(), QSize(640, 420));
}

// A picture of the mailing list window on a sample installation that has processed its
// show (brindlewick-cli sample, then mail process), to look at:
// BW_SHOTS_DATA=the sample's data folder BW_SHOTS=the folder for the pictures.
TEST(MailScreenshots, OnTheSampleList)
{
    const char* data = std::getenv("BW_SHOTS_DATA");
    const char* out = std::getenv("BW_SHOTS");
    if (!data || !out) GTEST_SKIP() << "BW_SHOTS_DATA and BW_SHOTS not set";
    bwtest::ScriptedPrompter prompter;
    bw::Tdmod m;
    m.setPrompter(&prompter);
    m.dmodCreate(data);
    m.Read_Preferences();
    ASSERT_EQ(bw::Open_ExistingShow(m, m.Get_LastShow()), bw::OpenShowResult::Opened);
    bw::DataSource source;
    bw::mail::ReplaceChoices choices;
    bw::mail::TMailForm w(m, source, choices);
    w.resize(1100, 680);
    w.show();
    QTest::qWait(50);
    m.Mail.skip(2);
    w.ToggleStoredClick();
    m.Mail.skip(2);
    w.maintenance()->doDeleteToggle();
    m.Mail.skip(1);
    QTest::qWait(50);
    EXPECT_TRUE(w.grab().save(QString(out) + "/mailing-list.png"));
}

} // namespace
