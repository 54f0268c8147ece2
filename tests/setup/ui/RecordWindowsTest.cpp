/*
 * Checks the record windows built on RecordMaintenance, namely sections, breeds, catalogue groups
 * and show dates, through their maintenance actions, a scripted prompter and real key presses.
 * Each test seeds tables directly through the module, builds a window, and reads the table back to
 * see what the window stored. The prompter is loaded with answers before the action that asks, and
 * it is cleared between steps so its recorded questions and messages belong to the last step only.
 * A window is shown and made active where a shortcut must reach it.
 */
#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QLineEdit>
#include <QListWidget>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "SetupFixture.h"
#include "setup/ClassLines.h"
#include "setup/ShowSetup.h"
#include "setup/ui/TBreedForm.h"
#include "setup/ui/TCatGroupForm.h"
#include "setup/ui/TSectionForm.h"
#include "setup/ui/TShwDatesForm1.h"
#include "widgets/RecordMaintenance.h"
#include "widgets/TwoListChooser.h"

TEST(SectionsWindow, FormatChoiceOnlyWhileEditing)
{
    setuptest::App app;
    xbase::Table& t = app.module.Sections;
    t.append();
    t.setField("name", "Obedience");
    t.setFieldBool("with_score", true);
    t.post();

    bw::TSectionForm w(app.module, *app.sources);
    // A section stored with with_score set is shown with format button 2 checked.
    EXPECT_TRUE(w.formatGroup()->button(2)->isChecked());
    // While browsing, a click on button 0 neither moves the check nor writes the full field.
    w.formatGroup()->button(0)->click();  // browsing: nothing changes
    EXPECT_TRUE(w.formatGroup()->button(2)->isChecked());
    EXPECT_FALSE(t.fieldBool("full"));

    w.maintenance()->doAdd();
    w.nameEdit()->setText("Sweeps");
    // setText does not emit textEdited, which the window reacts to, so the signal is emitted by
    // hand.
    emit w.nameEdit()->textEdited("Sweeps");
    w.formatGroup()->button(1)->click();
    w.maintenance()->doSave();
    // The name typed as "Sweeps" is stored in capitals, so it is sought as "SWEEPS"; button 1 sets
    // brief only and clears the other two flags.
    ASSERT_TRUE(t.seek("SWEEPS"));
    EXPECT_FALSE(t.fieldBool("full"));
    EXPECT_TRUE(t.fieldBool("brief"));
    EXPECT_FALSE(t.fieldBool("with_score"));
}

TEST(BreedsWindow, FindOffersThirtyCharactersAndSaysWhatWasMissed)
{
    setuptest::App app;
    app.addRecords(app.module.Breeds, "breed_name", {"Whippet", "Golden Retriever", "Beagle"});
    // lastFind is static, so it lives across windows and tests; it is cleared here so that the
    // first Find starts from an empty preset.
    bw::TBreedForm::lastFind.clear();
    bw::TBreedForm w(app.module, *app.sources);
    EXPECT_EQ("Beagle", app.module.Breeds.text("breed_name"));
    // Two answers are queued, one for each Find below: "golden" matches a breed and "poodle" does
    // not.
    app.prompter.type("golden").type("poodle");
    w.maintenance()->doFind();
    EXPECT_EQ("Golden Retriever", app.module.Breeds.text("breed_name"));
    w.maintenance()->doFind();
    // A failed Find leaves the window on the record it was already showing.
    EXPECT_EQ("Golden Retriever", app.module.Breeds.text("breed_name"));
    const auto& q = app.prompter.questions();
    ASSERT_EQ(3u, q.size());
    EXPECT_EQ("Find Record", q[0].caption);
    EXPECT_EQ("Enter Breed Name to find: ", q[0].text);
    // The preset is always thirty characters: empty at first, then the last search in capitals
    // padded with spaces, 6 letters of GOLDEN plus 24 spaces.
    EXPECT_EQ(std::string(30, ' '), q[0].preset);
    EXPECT_EQ("GOLDEN" + std::string(24, ' '), q[1].preset);
    EXPECT_EQ("Could not find  POODLE", q[2].text);

    w.maintenance()->doAdd();
    EXPECT_TRUE(w.maintenance()->saveAction()->isEnabled());
    w.maintenance()->doCancel();
    // Cancel ends the add, and Save is disabled again.
    EXPECT_FALSE(w.maintenance()->saveAction()->isEnabled());

    // Typing while browsing does not overwrite the breed shown; Add then typing adds one.
    QTest::keyClicks(w.breedEdit(), "Poodle");
    // Keys typed into the box while browsing leave the table in Browse and do not change the
    // stored name.
    EXPECT_EQ(xbase::TableState::Browse, app.module.Breeds.state());
    EXPECT_EQ("Golden Retriever", app.module.Breeds.text("breed_name"));
    w.show();
    // The Alt+A shortcut reaches only an active window, so the window is shown and activated
    // first.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(w.breedEdit(), Qt::Key_A, Qt::AltModifier);  // the Add button's letter
    QTest::keyClicks(w.breedEdit(), "Poodle");
    w.maintenance()->doSave();
    // Three seeded breeds plus Poodle make four.
    EXPECT_EQ(4u, app.module.Breeds.recordCount());
    EXPECT_EQ("Poodle", app.module.Breeds.text("breed_name"));
}

// A record window built on the shared record pattern asks before it closes while a record
// is being added, whichever way it is closed: Stay keeps it open with the typing, Discard
// drops the record, Save keeps it; a record merely browsed closes without a word.
TEST(BreedsWindow, ClosingWhileAddingAsksWhetherToSave)
{
    setuptest::App app;
    app.addRecords(app.module.Breeds, "breed_name", {"Whippet"});
    bw::TBreedForm w(app.module, *app.sources);
    // The Close action is found by its text, ampersand included.
    QAction* closeButton = nullptr;
    for (QAction* a : w.findChildren<QAction*>())
        if (a->text() == "C&lose") closeButton = a;
    ASSERT_TRUE(closeButton);
    const std::string question = "The changes to this record have not been saved.;;Save them before closing?";

    w.show();
    w.maintenance()->doAdd();
    QTest::keyClicks(w.breedEdit(), "Poodle");
    // 'T' is the marked letter of S&tay, so the first close through Escape keeps the window open
    // with the record still in Insert.
    app.prompter.press('T');
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(std::vector<std::string>{question}, app.prompter.messages());
    EXPECT_EQ("&Save &Discard S&tay", app.prompter.questions()[0].buttons);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(xbase::TableState::Insert, app.module.Breeds.state());

    app.prompter.clear();
    app.prompter.press('D');
    // Discard through the Close action closes the window and drops the record, leaving the one
    // seeded breed.
    closeButton->trigger();
    EXPECT_EQ(std::vector<std::string>{question}, app.prompter.messages());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(1u, app.module.Breeds.recordCount());

    w.show();
    w.maintenance()->doAdd();
    QTest::keyClicks(w.breedEdit(), "Poodle");
    app.prompter.clear();
    app.prompter.press('S');
    // Answered with Save, close succeeds, the record is stored, and the table returns to Browse.
    EXPECT_TRUE(w.close());
    EXPECT_EQ(2u, app.module.Breeds.recordCount());
    EXPECT_EQ(xbase::TableState::Browse, app.module.Breeds.state());

    w.show();
    app.prompter.clear();
    // With only a browsed record, close asks nothing.
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(app.prompter.questions().empty());
}

TEST(CatalogGroupsWindow, FindsByCodeInCapitals)
{
    setuptest::App app;
    app.addRecords(app.module.CatGroups, "cat_group", {"NFC", "BR1", "AG1"});
    bw::TCatGroupForm::lastFind.clear();
    bw::TCatGroupForm w(app.module, *app.sources);
    // The window opens on AG1, the first code in order, and deleted records are not hidden.
    EXPECT_EQ("AG1", app.module.CatGroups.text("cat_group"));
    EXPECT_FALSE(app.module.CatGroups.hideDeleted());
    // "br" is typed in lower case and finds BR1.
    app.prompter.type("br");
    w.maintenance()->doFind();
    EXPECT_EQ("BR1", app.module.CatGroups.text("cat_group"));
    EXPECT_EQ("Enter Cat-Group Code to find: ", app.prompter.questions()[0].text);
}

TEST(ShowDatesWindow, BrowsesShowsAndRenumbersChangedClasses)
{
    setuptest::App app;
    using bw::setup::availableClassLine;
    app.addClass("Breed", "Puppy Dog", "B1", "B010");
    app.addClass("Breed", "Open Dog", "B1", "B020");
    app.addClass("Breed", "Veteran", "B1", "B030");
    for (auto [club, num] : {std::pair<const char*, int>{"KCC", 1}, {"ABC", 7}}) {
        app.module.ShowDates.append();
        app.module.ShowDates.setField("clubid", club);
        app.module.ShowDates.setFieldInt("show_num", num);
        app.module.ShowDates.setField("show_date", "20030614");
        app.module.ShowDates.post();
    }
    // Show KCC 1 is given two classes, written with Open Dog before Puppy Dog.
    bw::setup::WriteShowClasses(app.module, "KCC", 1,
                                {availableClassLine({"Breed", "Open Dog", "B1", "B020"}),
                                 availableClassLine({"Breed", "Puppy Dog", "B1", "B010"})});

    bw::TShwDatesForm1 w(app.module, *app.sources);
    // Stubbed so the window raises no real dialog or note during the test.
    w.warn = [] { return true; };
    w.showNote = [] {};
    EXPECT_EQ("ABC", w.browsedClub());   // shownum order
    // ABC has no classes written, so the list is empty until the browse moves to KCC.
    EXPECT_EQ(0, w.classList()->count());
    app.module.ShowDates.last();
    EXPECT_EQ("KCC", w.browsedClub());
    ASSERT_EQ(2, w.classList()->count());
    // The list keeps the written order: its first line is Open Dog, numbered 1.
    EXPECT_EQ(bw::setup::showDatesClassLine("Breed", 1, "Open Dog", "B020"),
              w.classList()->item(0)->text().toStdString());

    w.changeSelectedClasses();
    ASSERT_TRUE(w.editingClasses());
    // The show's classes come back in allkey order; the rest are available.
    ASSERT_EQ(2, w.chooser()->selected().size());
    // Puppy Dog (B010) comes back before Open Dog (B020), the allkey order, although it was
    // written second.
    EXPECT_TRUE(w.chooser()->selected()[0].contains("Puppy Dog"));
    ASSERT_EQ(1, w.chooser()->available().size());
    w.chooser()->moveAllRight();
    w.saveClasses();
    EXPECT_FALSE(w.editingClasses());
    std::vector<bw::setup::ShowClass> classes = bw::setup::readShowClasses(app.module, "KCC", 1);
    // After all three are chosen, the saved classes follow allkey order B010, B020, B030, and the
    // list is refilled with three lines.
    ASSERT_EQ(3u, classes.size());
    EXPECT_EQ("Puppy Dog", classes[0].className);
    EXPECT_EQ("Open Dog", classes[1].className);
    EXPECT_EQ("Veteran", classes[2].className);
    EXPECT_EQ(3, w.classList()->count());
}

// The last date of a show: emptied, it is kept empty when the window closes; a date
// that does not exist, or part of one, is refused naming the box, on Close and on a
// move, and the stored date stays.
TEST(ShowDatesWindow, AnEmptiedLastDateIsKeptAndAnImpossibleOneRefused)
{
    setuptest::App app;
    for (int num : {1, 2}) {
        app.module.ShowDates.append();
        app.module.ShowDates.setField("clubid", "KCC");
        app.module.ShowDates.setFieldInt("show_num", num);
        app.module.ShowDates.setField("show_date", "20200204");
        app.module.ShowDates.setField("last_date", "20200205");
        app.module.ShowDates.post();
    }
    struct Case {
        const char* typed;     // into the emptied box (month first)
        bool closes;           // after Save was chosen at the close question
        const char* stored;    // show 1's last date afterwards
    };
    // The four cases are an emptied box, February 31, a date missing its year, and 02062020, which
    // is read month first as 6 February 2020 and stored as 20200206.
    for (const Case& c : {Case{"", true, ""}, Case{"02312020", false, "20200205"}, Case{"0206", false, "20200205"},
                          Case{"02062020", true, "20200206"}}) {
        SCOPED_TRACE(c.typed);
        app.prompter.clear();
        // Show 1's last date is reset on every pass so the cases do not depend on one another.
        app.module.ShowDates.first();
        app.module.ShowDates.edit();
        app.module.ShowDates.setField("last_date", "20200205");
        app.module.ShowDates.post();
        // The window is held by a unique_ptr so it can be destroyed inside the loop before the
        // stored date is read.
        auto w = std::make_unique<bw::TShwDatesForm1>(app.module, *app.sources);
        w->show();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        ASSERT_EQ(w->browsedShow(), 1);
        QLineEdit* box = w->lastDateEdit();
        box->setFocus();
        box->selectAll();
        // Backspace after select-all empties the box before the case's text is typed, and Tab then
        // leaves the box.
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, c.typed);
        QTest::keyClick(box, Qt::Key_Tab);

        if (!c.closes) {
            // Next keeps the record where it is.
            w->maintenance()->nextAction()->trigger();
            EXPECT_EQ(w->browsedShow(), 1);
            ASSERT_EQ(app.prompter.messages().size(), 1u);
            EXPECT_EQ(app.prompter.questions()[0].caption, "Invalid Date");
            // rfind from position 0 checks that the message begins with the box's quoted name.
            EXPECT_EQ(app.prompter.messages()[0].rfind("\"Last Date\" ", 0), 0u) << app.prompter.messages()[0];
            app.prompter.clear();
        }
        // 'S' answers the close question with Save; a bad date then raises a second question and
        // the window stays open.
        app.prompter.press('S');
        w->close();
        EXPECT_EQ(w->isVisible(), !c.closes);
        ASSERT_GE(app.prompter.questions().size(), 1u);
        EXPECT_EQ(app.prompter.questions()[0].caption, "Unsaved Changes");
        if (!c.closes) {
            ASSERT_EQ(app.prompter.questions().size(), 2u);
            EXPECT_EQ(app.prompter.questions()[1].caption, "Invalid Date");
            // Discard on the second close drops the bad date and lets the window close, so the
            // stored date stays at 20200205.
            app.prompter.press('D');
            w->close();
            EXPECT_FALSE(w->isVisible());
        }
        w.reset();
        app.module.ShowDates.first();
        EXPECT_EQ(app.module.ShowDates.text("last_date"), c.stored);
    }
}
