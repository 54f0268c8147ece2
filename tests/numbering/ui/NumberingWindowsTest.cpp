/*
 * Tests the Exhibit Numbers (armband) window and the Count Entries per Class window by driving
 * their widgets, menus and grid model against a show opened by the OpenShowTest fixture.
 * ExhibitWindowTest seeds four entries and leaves the table in NAME order with marked entries
 * hidden, as the main window would. Each test opens a TAddArmForm over a DataSource on that table
 * and checks that the form switches to catalogue order with marked entries shown, and gives the
 * main window's state back on close. Answers to questions are queued on the prompter before the
 * action that asks them. The closing tests make disk writes fail and check that the error is shown
 * once and the table is left as it was.
 */
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "catalogue/Catalogue.h"
#include "support/OpenShowTest.h"
#include "data/ui/DataSource.h"
#include "data/ui/DmodSources.h"
#include "data/ui/TableModel.h"
#include "entries/ShowLifecycle.h"
#include "numbering/ui/NumberingWindows.h"
#include "numbering/ui/TAddArmForm.h"
#include "numbering/ui/TClassCtsForm1.h"
#include "print/Rtf.h"
#include "support/Faults.h"
#include "data/CommandGuard.h"
#include "widgets/CommandTable.h"
#include "widgets/RecordMaintenance.h"

namespace {

using Strings = std::vector<std::string>;

// Finds a menu item by menu title and item caption, comparing with the '&' mnemonic markers
// removed. Returns nullptr when no menu or item matches, and expects the window to have a menu
// bar.
QAction* menuAction(QWidget* window, const QString& menu, const QString& item)
{
    for (QAction* top : window->findChild<QMenuBar*>()->actions()) {
        if (top->text().remove('&') != menu) continue;
        for (QAction* a : top->menu()->actions())
            if (a->text().remove('&') == item) return a;
    }
    return nullptr;
}

// Records in catalogue order are Bo (3, marked), Tess (4), Ajax (2) and Rex (1), so Auto Assign
// from 101 gives records 1 to 4 the numbers 103, 102, blank and 101.
class ExhibitWindowTest : public bwtest::OpenShowTest {
protected:
    void SetUp() override
    {
        OpenShowTest::SetUp();
        addClass(1, "Puppy", "Breed", "BR");
        addClass(2, "Open", "Breed", "BR");
        addEntry({{"dog", "Rex"}, {"last", "Brown"}, {"classes", "2"}, {"arm", "7"}});
        addEntry({{"dog", "Ajax"}, {"last", "Smith"}, {"classes", "1"}});
        // The true argument marks Bo as deleted, so every numbering run passes over him.
        addEntry({{"dog", "Bo"}, {"last", "Adams"}, {"classes", "1"}}, true);
        addEntry({{"dog", "Tess"}, {"last", "Adams"}, {"classes", "1"}});
        // The main window leaves the table in its own order with marked entries hidden.
        m.TzDbf1.setOrder("NAME");
        m.TzDbf1.setHideDeleted(true);
        source.setTable(&m.TzDbf1);
    }

    // The one-millisecond wait runs pending events, so the work the window does once it is shown
    // is finished before the test checks it.
    std::unique_ptr<bw::TAddArmForm> open()
    {
        auto w = std::make_unique<bw::TAddArmForm>(m, source);
        w->show();
        QTest::qWait(1);
        return w;
    }

    // Numbers are listed by record number, so the result does not depend on the order the form has
    // chosen.
    Strings arms()
    {
        Strings out;
        for (uint32_t r = 1; r <= m.TzDbf1.recordCount(); ++r) out.push_back(arm(r));
        return out;
    }

    bw::DataSource source;
};

// The record label reads 3 of 4 because the first record in catalogue order is Bo (class 1,
// Adams), and he is visible only because the form shows marked entries.
TEST_F(ExhibitWindowTest, OpensInCatalogueOrderShowingMarkedEntries)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "Add Armband Numbers");
    EXPECT_EQ(m.TzDbf1.currentTag(), "CLNUMLAST");
    EXPECT_FALSE(m.TzDbf1.hideDeleted());
    EXPECT_EQ(w->hideDeletesButton()->text(), "Hide Deletes");
    EXPECT_EQ(w->showLabel()->text(), "Show #    12");
    EXPECT_EQ(w->maintenance()->recordLabel()->text(), "Rec #     3 /     4");
    EXPECT_EQ(w->maintenance()->orderLabel()->text(), "Current Index is First Class # (Last Name)");
    EXPECT_TRUE(menuAction(w.get(), "Index", "First Class # (Catalog Order - Last Name)")->isChecked());
    EXPECT_EQ(w->startBox()->text(), "101");
    EXPECT_TRUE(w->autoAssignButton()->isEnabled());  // mode "AfterAutomatic"

    QTableView* grid = w->grid();
    ASSERT_EQ(grid->model()->rowCount(), 4);
    Strings titles;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        titles.push_back(grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString());
    EXPECT_EQ(titles, (Strings{"Dog's Name", "Sex", "Classes Entered", "First Class", "Exhibit #"}));
    // Only the exhibit number can be edited.
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(bool(grid->model()->flags(grid->model()->index(0, c)) & Qt::ItemIsEditable), c == 4);
    // The grid stands on the table's record, in the exhibit number column.
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(grid->currentIndex().column(), bw::TAddArmForm::kExhibitColumn);

    // Hide Deletes (button and menu share the caption) hides the marked entry.
    w->hideDeletesButton()->click();
    // Hiding Bo drops the grid from four rows to three.
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(w->hideDeletesButton()->text(), "Show Deletes");
    // The Tasks menu item is the same QAction as the maintenance panel's, which is why its caption
    // follows the button's.
    EXPECT_EQ(menuAction(w.get(), "Tasks", "Show Deletes"), w->maintenance()->hideDeletesAction());

    // Another order from the Index menu.
    menuAction(w.get(), "Index", "Input Order")->trigger();
    EXPECT_EQ(m.TzDbf1.currentTag(), "");
    EXPECT_EQ(w->maintenance()->orderLabel()->text(), "Current Index is Input Order");
    // In input order the first row is record 1.
    EXPECT_EQ(w->model()->recNoOfRow(0), 1u);

    // Closing gives the table back as the main window had it.
    w->CloseClick();
    // NAME order and hidden deletes come back only through CloseClick.
    EXPECT_EQ(m.TzDbf1.currentTag(), "NAME");
    EXPECT_TRUE(m.TzDbf1.hideDeleted());
}

// The cases run in sequence on the same numbers, so each one finds numbers already given and asks
// a question. "1,001" is read as 1001, and "40000" is held to 32767; the numbers then run past it:
// Tess 32767, Ajax 32768, Rex 32769.
TEST_F(ExhibitWindowTest, AutoAssignReadsTheStartBoxLeniently)
{
    auto w = open();
    struct Case {
        const char* typed;
        Strings expected;
    };
    const Case cases[] = {
        {"101", {"103", "102", "", "101"}},
        {"1,001", {"1003", "1002", "", "1001"}},
        {"40000", {"32769", "32768", "", "32767"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        w->startBox()->setText(c.typed);
        prompter.press('Y');  // every run after the first replaces numbers
        w->autoAssignButton()->click();
        EXPECT_EQ(arms(), c.expected);
    }
    // Each run replaced numbers (the first one the 7 typed by hand): one question each.
    EXPECT_EQ(prompter.messages().size(), 3u);
    // The grid shows the new numbers; the table is on the first record of the order,
    // the marked entry, which kept its (empty) number.
    EXPECT_EQ(w->grid()->model()->index(1, 4).data().toString(), "32767");
    // After the run the table is back on record 3, the first in catalogue order.
    EXPECT_EQ(w->maintenance()->recordLabel()->text(), "Rec #     3 /     4");
}

TEST_F(ExhibitWindowTest, NumberingAsInputtedLeavesAutoAssignToBeEnabled)
{
    // With "InputAutomatic" the button starts disabled, so the click that follows changes no
    // number.
    setPreference(bw::ini::kArmbands, "InputAutomatic");
    auto w = open();
    EXPECT_FALSE(w->autoAssignButton()->isEnabled());
    w->autoAssignButton()->click();
    EXPECT_EQ(arms(), (Strings{"7", "", "", ""}));
    menuAction(w.get(), "Tasks", "Enable Auto Assign")->trigger();
    EXPECT_TRUE(w->autoAssignButton()->isEnabled());
    prompter.press('Y');
    w->autoAssignButton()->click();
    EXPECT_EQ(arms(), (Strings{"103", "102", "", "101"}));
    // Enabling from the menu leaves the stored preference reading 'I'.
    EXPECT_EQ(m.prefs.numberingMode(), 'I');
}

TEST_F(ExhibitWindowTest, TypingAnExhibitNumberInTheGridSavesIt)
{
    auto w = open();
    QTableView* grid = w->grid();
    grid->setFocus();
    // Row 1 is Tess (record 4); its editor opens as the cell becomes current.
    grid->setCurrentIndex(grid->model()->index(1, bw::TAddArmForm::kExhibitColumn));
    QTest::qWait(1);
    QWidget* editor = grid->indexWidget(grid->currentIndex());
    ASSERT_NE(editor, nullptr);
    auto* line = qobject_cast<QLineEdit*>(editor);
    ASSERT_NE(line, nullptr);
    // The editor is limited to five characters, so "412345" is stored as "41234".
    EXPECT_EQ(line->maxLength(), 5);
    line->selectAll();
    QTest::keyClicks(line, "412345");  // the field holds five characters
    // Key Down commits the edit and moves the grid to row 2, and the table follows to that row's
    // record.
    QTest::keyClick(line, Qt::Key_Down);
    QTest::qWait(1);
    EXPECT_EQ(arm(4), "41234");
    // The Browse state shows that the edit was posted rather than left pending.
    EXPECT_EQ(m.TzDbf1.state(), xbase::TableState::Browse);
    // The move went on to the next row and the table followed.
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(m.TzDbf1.recNo(), w->model()->recNoOfRow(2));

    // A number still in the editor is saved by Close.
    grid->setCurrentIndex(grid->model()->index(0, bw::TAddArmForm::kExhibitColumn));
    QTest::qWait(1);
    line = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    ASSERT_NE(line, nullptr);
    line->setText("55");
    // Row 0 is Bo (record 3). His number is still in the editor when Close posts it.
    w->CloseClick();
    EXPECT_EQ(arm(3), "55");
}

// A number typed in the grid that another entry holds is told at once, naming that
// entry's dog; the number stays as typed. Marked entries and blank numbers hold nothing.
TEST_F(ExhibitWindowTest, ADuplicateNumberTypedInTheGridIsToldAtOnce)
{
    // Bo holds 9 but is marked, so the "9" case shows that a marked entry's number raises no
    // warning.
    m.TzDbf1.poke("9", m.TzDbf1.fieldNumber("arm"), 3);   // Bo, marked deleted
    auto w = open();
    struct Case {
        const char* typed;
        const char* warning;  // "" for none
    };
    const Case cases[] = {
        {"7", "Exhibit # 7 is held by Rex (Brown) too, entry 1.;;Give one of the two dogs another number."},
        {"9", ""},
        {"12", ""},
        {"", ""},
    };
    // Tess's row is looked up by record number, not assumed.
    const int tessRow = w->model()->rowOfRecNo(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        prompter.clear();
        // Setting the data through the model skips the editor. Each case overwrites Tess's number,
        // and only "7", held by Rex (record 1), warns.
        ASSERT_TRUE(w->model()->setData(w->model()->index(tessRow, bw::TAddArmForm::kExhibitColumn), c.typed, Qt::EditRole));
        QTest::qWait(1);
        EXPECT_EQ(arm(4), c.typed);
        EXPECT_EQ(prompter.messages(), *c.warning ? Strings{c.warning} : Strings{});
    }
}

TEST_F(ExhibitWindowTest, OpensFromTheMainMenuOnTheProgramsEntries)
{
    bw::DmodSources sources(m);
    // The single-shot timer fires once the modal window's event loop is running. It clicks Auto
    // Assign, which uses the queued Yes, and then closes the window. This lets
    // openExhibitNumbersWindow return.
    QTimer::singleShot(0, [] {
        auto* w = qobject_cast<bw::TAddArmForm*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->model()->rowCount(), 4);
        w->autoAssignButton()->click();
        w->CloseClick();
    });
    prompter.press('Y');
    bw::openExhibitNumbersWindow({nullptr, m, sources, prompter});
    EXPECT_EQ(arms(), (Strings{"103", "102", "", "101"}));
    // The main window's NAME order is given back after the modal run.
    EXPECT_EQ(m.TzDbf1.currentTag(), "NAME");
}

class ClassCountsWindowTest : public bwtest::OpenShowTest {
protected:
    void SetUp() override
    {
        OpenShowTest::SetUp();
        // Class 999 is the Not For Competition class and class 3 is in the Obedience section, so
        // the entries below fall into different groups of the listing.
        addClass(1, "Minor Puppy Dog", "Breed", "BR");
        addClass(2, "Puppy Dog", "Breed", "BR");
        addClass(999, "Not For Competition", "Breed", "NFC");
        addClass(3, "Novice A", "Obedience", "OB");
    }
};

TEST_F(ClassCountsWindowTest, ShowsTheListingAndSavesItAsRtf)
{
    addEntry({{"classes", "1,2"}});
    addEntry({{"classes", "NFC"}});
    addEntry({{"classes", "3"}});
    // The catalogue is built before the window opens because the window lists the counts compiled
    // there.
    bw::Build_Catalog(m, "KCC", 12);
    bw::TClassCtsForm1 w(m);
    w.show();
    QTest::qWait(1);
    EXPECT_EQ(w.windowTitle(), "Count Entries per Class");
    const QString text = w.textEdit()->toPlainText();
    EXPECT_TRUE(text.startsWith("KCC Kennel Club\nJune 14, 2003\n"));
    // Descriptions are padded to 40 characters: "Puppy Dog" has 9, plus 31 spaces.
    EXPECT_TRUE(text.contains("    2\tPuppy Dog" + QString(31, ' ') + "\t    1"));
    EXPECT_TRUE(text.contains("Not For Competition Entries =  1"));
    EXPECT_TRUE(text.endsWith("Total Exhibits =     1\nTotal Entries =     1"));

    bwtest::TempDir out;
    const std::string file = out.file("counts.rtf");
    // Saving and reloading the RTF must give back the window's plain text exactly.
    ASSERT_TRUE(w.saveTo(QString::fromStdString(file)));
    const bw::print::RtfReadResult back = bw::print::loadRtfFile(file);
    ASSERT_TRUE(back.doc) << back.error;
    EXPECT_EQ(QString::fromStdString(back.doc->plainText()), text);
}

TEST_F(ClassCountsWindowTest, CommandNeedsEntriesFirst)
{
    bw::DmodSources sources(m);
    const bw::CommandContext context{nullptr, m, sources, prompter};
    // With no entries there is only a message box, and the catalogue table stays closed.
    bw::openClassCountsWindow(context);
    ASSERT_EQ(prompter.questions().size(), 1u);
    EXPECT_EQ(prompter.questions()[0].kind, bwtest::Question::Kind::Box);
    EXPECT_EQ(prompter.questions()[0].text, "You need some entries first!");
    EXPECT_FALSE(m.Catalog.isOpen());  // nothing was compiled

    // With an entry: compiled, shown, and closed here.
    addEntry({{"classes", "2"}});
    // The timer closes the modal counts window so that the call returns.
    QTimer::singleShot(0, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    bw::openClassCountsWindow(context);
    EXPECT_EQ(m.Catalog.recordCount(), 1u);
    // Record 2 of ShowClasses is class 2, which has the single entry.
    EXPECT_EQ(bw::trim(field(m.ShowClasses, 2, "count")), "1");
}

// Pictures of both windows on a sample installation (brindlewick-cli sample), to look at:
// BW_SHOTS_DATA=the sample's data folder BW_SHOTS=the folder for the pictures.
TEST(NumberingScreenshots, OnTheSampleShow)
{
    const char* data = std::getenv("BW_SHOTS_DATA");
    const char* out = std::getenv("BW_SHOTS");
    // Pictures are taken only when both environment variables name the sample data and an output
    // folder.
    if (!data || !out) GTEST_SKIP() << "BW_SHOTS_DATA and BW_SHOTS not set";
    bwtest::ScriptedPrompter prompter;
    bw::Tdmod m;
    m.setPrompter(&prompter);
    m.dmodCreate(data);
    m.Read_Preferences();
    // The last show opened in the sample's data folder is used.
    ASSERT_EQ(bw::Open_ExistingShow(m, m.Get_LastShow()), bw::OpenShowResult::Opened);
    bw::DataSource source(&m.TzDbf1);
    {
        bw::TAddArmForm w(m, source);
        w.resize(1000, 640);
        w.show();
        QTest::qWait(50);
        EXPECT_TRUE(w.grab().save(QString(out) + "/exhibit-numbers.png"));
        w.grid()->setCurrentIndex(w.grid()->model()->index(3, bw::TAddArmForm::kExhibitColumn));
        w.hideDeletesButton()->click();
        QTest::qWait(20);
        EXPECT_TRUE(w.grab().save(QString(out) + "/exhibit-numbers-hidden.png"));
        w.CloseClick();
    }
    // The counts window needs a built catalogue, as in the tests above.
    bw::Build_Catalog(m, m.show.clubId, m.show.showNum);
    bw::TClassCtsForm1 w(m);
    w.resize(900, 700);
    w.show();
    QTest::qWait(50);
    EXPECT_TRUE(w.grab().save(QString(out) + "/class-counts.png"));
}

} // namespace

// ---- errors end the command, are shown once, and the window goes on ------------------------

TEST_F(ExhibitWindowTest, AFailedAutoAssignIsShownOnceAndGivesTheTableBack)
{
    auto w = open();
    const Strings before = arms();
    prompter.clear();
    prompter.press('Y');
    {
        // Writes fail only while this object lives, so the click runs with a full disk.
        bwtest::WritesFail full;
        w->autoAssignButton()->click();
    }
    // After the failure there is exactly one error, no numbers change, the source is released, and
    // the order and visible deletes stay as the form set them.
    EXPECT_EQ(prompter.errors().size(), 1u);
    EXPECT_EQ(arms(), before);
    EXPECT_FALSE(source.held());
    EXPECT_EQ(m.TzDbf1.state(), xbase::TableState::Browse);
    EXPECT_EQ(m.TzDbf1.currentTag(), "CLNUMLAST");
    EXPECT_FALSE(m.TzDbf1.hideDeleted());
    // With room on the disk it numbers.
    prompter.clear();
    prompter.press('Y');
    // With writes working again, the same click numbers normally.
    w->autoAssignButton()->click();
    EXPECT_TRUE(prompter.errors().empty());
    EXPECT_EQ(arms(), (Strings{"103", "102", "", "101"}));
}

TEST_F(ExhibitWindowTest, AFailedGridEditIsShownOnceAndTheRecordKeepsItsNumber)
{
    auto w = open();
    // Errors are sent to the test prompter for this test; the previous prompter is restored
    // afterwards.
    bw::Prompter* before = bw::setErrorPrompter(&prompter);
    const QModelIndex cell = w->model()->index(1, bw::TAddArmForm::kExhibitColumn);   // Tess, record 4
    bool saved = true;
    {
        bwtest::WritesFail full;
        saved = w->model()->setData(cell, "88", Qt::EditRole);
    }
    bw::setErrorPrompter(before);
    // setData reports the failure, and the cell and the record both keep the blank number.
    EXPECT_FALSE(saved);
    EXPECT_EQ(prompter.errors().size(), 1u);
    EXPECT_EQ(arm(4), "");
    EXPECT_EQ(m.TzDbf1.state(), xbase::TableState::Browse);
    EXPECT_EQ(cell.data().toString(), "");
}
