// Every window built on the record pattern, its grid in front, driven through the
// commands that change which rows there are (Add, Save, Delete, Undelete, Hide Deletes,
// Pack) and where the table stands (First, Last, Find). After every step the grid must
// show exactly the records a walk of the table visits, in its order, with the table's
// record as its current row, paint without an error, and no error may have been shown.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/CommandGuard.h"
#include "data/Tdmod.h"
#include "data/ui/DataSource.h"
#include "data/ui/DmodSources.h"
#include "data/ui/TableModel.h"
#include "entries/ui/TDogForm.h"
#include "entries/ui/TShowGridForm1.h"
#include "judges/ui/TAssignJudgeForm1.h"
#include "judges/ui/Tjudgeform.h"
#include "mail/MailListRecords.h"
#include "mail/MailUpdate.h"
#include "mail/ui/TMailForm.h"
#include "numbering/ui/TAddArmForm.h"
#include "reports/ui/TSalutesForm1.h"
#include "setup/ui/TBreedForm.h"
#include "setup/ui/TCatGroupForm.h"
#include "setup/ui/TClassForm.h"
#include "setup/ui/TSectionForm.h"
#include "support/OpenShowTest.h"
#include "widgets/RecordMaintenance.h"

namespace {

// Fixture for the window walk; `m`, `prompter` and `addEntry` are used here without being
// declared, so they come from OpenShowTest, and every window in the test shares the tables opened
// on `m`.
class RecordWindowsTest : public bwtest::OpenShowTest {
public:
    void SetUp() override
    {
        OpenShowTest::SetUp();
        // Routes shown errors to the fixture's prompter and keeps the previous prompter so
        // TearDown can put it back; `check()` then requires `prompter.errors()` to be empty.
        errorsBefore_ = bw::setErrorPrompter(&prompter);
        // Built after the base SetUp has run, over `m`; each test gets its own set of data
        // sources.
        sources = std::make_unique<bw::DmodSources>(m);
    }
    // Only the prompter is restored here; `sources` goes away with the fixture object.
    void TearDown() override { bw::setErrorPrompter(errorsBefore_); }

    // Appends one record per value, setting only `field`; posting after each append commits it, so
    // three values give three new records in that order.
    static void records(xbase::Table& t, const char* field, std::initializer_list<const char*> values)
    {
        for (const char* v : values) {
            t.append();
            t.setField(field, v);
            t.post();
        }
    }

    std::unique_ptr<bw::DmodSources> sources;
    // `mailSource` and `choices` are given to TMailForm by reference, so as fixture members they
    // outlive the window.
    bw::DataSource mailSource;
    bw::mail::ReplaceChoices choices;

private:
    // The prompter that was in place before this test, restored in TearDown.
    bw::Prompter* errorsBefore_ = nullptr;
};

// One window of the pattern: how it is made over its table, what a new record needs
// before Save takes it, how Add is done where it is more than the Add button, and what
// Find is given.
struct RecordWindow {
    // Used as the SCOPED_TRACE label, so a failure names the window.
    const char* name;
    std::function<QWidget*(RecordWindowsTest&)> make;
    std::function<void(QWidget*, xbase::Table&)> fillNew;  // may be empty
    std::function<void(QWidget*)> add;                     // may be empty: the Add action
    // Queued on the prompter as typed text before Find is triggered.
    const char* findText;
};

// The record pattern's actions that the window shows (on a tool bar, a menu or a button).
bool shown(QAction* a) { return !a->associatedObjects().isEmpty(); }

// A step runs only if its action is on screen and enabled, so a window without that command passes
// the step as a no-op; `processEvents` lets queued reactions finish before the next check.
void trigger(QAction* a)
{
    if (shown(a) && a->isEnabled()) a->trigger();
    QCoreApplication::processEvents();
}

// The grid in front: whatever "Show Grid" the window has is chosen once.
QTableView* showGrid(QWidget* w)
{
    // Mnemonic ampersands are stripped before comparing, so "Show &Grid" also matches; the loop
    // stops after the first match, so the action is triggered only once.
    for (QAction* a : w->findChildren<QAction*>())
        if (a->text().remove('&') == "Show Grid") {
            a->trigger();
            break;
        }
    QCoreApplication::processEvents();
    // The grid is the first table view whose model is a bw::TableModel; a null result fails the
    // ASSERT in the test.
    for (QTableView* v : w->findChildren<QTableView*>())
        if (qobject_cast<bw::TableModel*>(v->model())) return v;
    return nullptr;
}

} // namespace

TEST_F(RecordWindowsTest, EveryGridFollowsItsTableThroughAddDeleteHidePackAndFind)
{
    // Three judges numbered 1 to 3, with last names Jones1 to Jones3.
    m.Open_Judges();
    for (int j = 1; j <= 3; ++j) {
        m.Judges.append();
        m.Judges.setFieldInt("judge_num", j);
        m.Judges.setField("first", "Ann");
        m.Judges.setField("last", "Jones" + std::to_string(j));
        m.Judges.post();
    }
    m.Open_ShwJudges("KCC", "00012");
    for (const char* desc : {"Best of Breed", "Puppy", "Veteran"}) {
        m.ShwJudges.append();
        m.ShwJudges.setFieldInt("judge_num", 1);
        m.ShwJudges.setField("fullname", "Ann Jones1");
        m.ShwJudges.setField("cat_desc", desc);
        // `srtkey` is "00" followed by a digit taken from the record count at append time, so each
        // assignment gets its own key; the "002" Find text for judge assignments relies on this.
        m.ShwJudges.setField("srtkey", std::string("00") + char('1' + m.ShwJudges.recordCount()));
        m.ShwJudges.post();
    }
    m.Open_Mail("KCC");
    for (const char* last : {"Adams", "Brown", "Clark"})
        bwtest::addListRecord(m, {{"last", last}, {"first", "Pat"}, {"stored", "F"}});
    m.Open_Breeds();
    records(m.Breeds, "breed_name", {"Beagle", "Whippet", "Basenji"});
    m.Open_CatGroups();
    records(m.CatGroups, "cat_group", {"BRE", "OBE", "JHA"});
    m.Open_AllClasses();
    records(m.AllClasses, "classname", {"Puppy Dog", "Open Bitch", "Veteran"});
    m.Open_Sections();
    records(m.Sections, "name", {"Conformation", "Rally", "Tracking"});
    m.Open_Salutations();
    records(m.Salutations, "salutation", {"Mr", "Mrs", "Dr"});
    m.Open_Dogs();
    records(m.Dogs, "dog", {"Rex", "Fly", "Bess"});
    // Three entries for the dog Rex in class 1; the entry grid and exhibit numbers windows both
    // work over DataSource1.
    for (const char* last : {"Smith", "Young", "Hall"}) addEntry({{"last", last}, {"dog", "Rex"}, {"classes", "1"}});

    using W = RecordWindowsTest;
    // `fillNew` is given only where a new record needs a field before Save; judge assignments
    // replaces the Add action with its own steps.
    const RecordWindow windows[] = {
        {"judges register", [](W& t) -> QWidget* { return new bw::Tjudgeform(t.m, t.sources->dsJudges); },
         [](QWidget*, xbase::Table& tb) { tb.setField("last", "Zeller"); }, {}, "JON"},
        {"judge assignments",
         [](W& t) -> QWidget* { return new bw::TAssignJudgeForm1(t.m, t.sources->dsShwJudge); }, {},
         [](QWidget* w) {
             auto* a = static_cast<bw::TAssignJudgeForm1*>(w);
             // Adds an assignment, chooses the second picker entry (index 1) and saves the name,
             // in that order.
             a->addJudge();
             a->picker()->setCurrentIndex(1);
             a->saveName();
         },
         "002"},
        {"mailing list", [](W& t) -> QWidget* { return new bw::mail::TMailForm(t.m, t.mailSource, t.choices); },
         [](QWidget*, xbase::Table& tb) { tb.setField("last", "Zeller"); }, {}, "BRO"},
        {"breeds", [](W& t) -> QWidget* { return new bw::TBreedForm(t.m, *t.sources); },
         [](QWidget*, xbase::Table& tb) { tb.setField("breed_name", "Pointer"); }, {}, "WHI"},
        {"catalogue groups", [](W& t) -> QWidget* { return new bw::TCatGroupForm(t.m, *t.sources); },
         [](QWidget*, xbase::Table& tb) { tb.setField("cat_group", "VET"); }, {}, "OBE"},
        {"class library", [](W& t) -> QWidget* { return new bw::TClassForm(t.m, *t.sources); },
         [](QWidget*, xbase::Table& tb) { tb.setField("classname", "Minor Puppy"); }, {}, "1"},
        {"sections", [](W& t) -> QWidget* { return new bw::TSectionForm(t.m, *t.sources); },
         [](QWidget*, xbase::Table& tb) { tb.setField("name", "Herding"); }, {}, "RAL"},
        {"salutations", [](W& t) -> QWidget* { return new bw::TSalutesForm1(t.m, t.sources->dsSaluts); },
         [](QWidget*, xbase::Table& tb) { tb.setField("salutation", "Ms"); }, {}, "MR"},
        {"dog master", [](W& t) -> QWidget* { return new bw::TDogForm(t.m, *t.sources); },
         [](QWidget*, xbase::Table& tb) { tb.setField("dog", "Zephyr"); }, {}, "FLY"},
        {"entry grid", [](W& t) -> QWidget* { return new bw::TShowGridForm1(t.m, t.sources->DataSource1); },
         {}, {}, "HAL"},
        {"exhibit numbers", [](W& t) -> QWidget* { return new bw::TAddArmForm(t.m, t.sources->DataSource1); },
         {}, {}, "1"},
    };

    // Tables are not reset between windows, so a window sharing a table with an earlier one sees
    // that window's deletes and pack.
    for (const RecordWindow& rw : windows) {
        SCOPED_TRACE(rw.name);
        // Cleared for each window so any shown error is charged to the window being walked.
        prompter.clear();
        std::unique_ptr<QWidget> w(rw.make(*this));
        w->show();
        QCoreApplication::processEvents();
        auto* rm = w->findChild<bw::RecordMaintenance*>();
        ASSERT_NE(rm, nullptr);
        QTableView* grid = showGrid(w.get());
        ASSERT_NE(grid, nullptr);
        ASSERT_TRUE(grid->isVisible());
        auto* model = static_cast<bw::TableModel*>(grid->model());
        // The table is taken from the grid's own model source, so every comparison is against the
        // data the grid shows.
        xbase::Table* table = model->source()->table();
        ASSERT_TRUE(table && table->isOpen());

        auto check = [&](const char* step) {
            SCOPED_TRACE(step);
            QCoreApplication::processEvents();
            // The grid must list exactly the records a walk visits, in the same order, row for
            // row.
            const std::vector<uint32_t> walk = table->visibleRecords();
            ASSERT_EQ(model->rowCount(), int(walk.size()));
            for (int r = 0; r < model->rowCount(); ++r) {
                ASSERT_EQ(model->recNoOfRow(r), walk[size_t(r)]) << "stale row " << r;
                // Reads every cell for display so a bad field or stale record fails here rather
                // than passing silently.
                for (int c = 0; c < model->columnCount(); ++c) model->data(model->index(r, c), Qt::DisplayRole);
            }
            grid->grab();  // paints every row in view
            // A `recNo` of 0 means there is no current record; a row of -1 skips the current-row
            // check, which is also skipped while the table is not browsing.
            const int row = table->recNo() != 0 ? model->rowOfRecNo(table->recNo()) : -1;
            if (row >= 0 && table->state() == xbase::TableState::Browse) {
                EXPECT_EQ(grid->currentIndex().row(), row) << "the grid's current row is the table's record";
            }
            QCoreApplication::processEvents();
            EXPECT_TRUE(prompter.errors().empty()) << prompter.errors().front();
        };
        check("opened");

        if (rw.add) {
            rw.add(w.get());
        } else {
            trigger(rm->addAction());
        }
        // If Add left the table out of Browse, the new record is filled in where needed and then
        // saved; if Add already returned to Browse, there is nothing to save.
        if (table->state() != xbase::TableState::Browse) {
            if (rw.fillNew) rw.fillNew(w.get(), *table);
            trigger(rm->saveAction());
            EXPECT_EQ(table->state(), xbase::TableState::Browse);
        }
        check("added and saved");

        // The first Delete marks the current record and the second, on the same record, clears the
        // mark.
        trigger(rm->deleteAction());
        check("deleted");
        trigger(rm->deleteAction());
        check("undeleted");
        // Marks the last record and the first one, leaving two marked records for Hide Deletes and
        // Pack.
        trigger(rm->lastAction());
        trigger(rm->deleteAction());
        trigger(rm->firstAction());
        trigger(rm->deleteAction());
        check("two deleted");

        // Hide Deletes both ways (some windows start with the marked records hidden).
        for (const char* step : {"deletes hidden or shown", "and back"}) {
            // Toggling twice checks both states, whichever state the window started in.
            trigger(rm->hideDeletesAction());
            check(step);
            if (table->hideDeleted()) {
                // With deletes hidden, every shown record must have a blank at byte 0, the xBase
                // flag for an unmarked record.
                for (int r = 0; r < model->rowCount(); ++r) EXPECT_EQ(table->peek(0, model->recNoOfRow(r)), " ");
            }
        }

        // Moves to the last record first, so the expectation that Pack makes the first record
        // current is not met by chance.
        trigger(rm->lastAction());
        if (shown(rm->packAction()) && rm->packAction()->isEnabled()) {
            const uint32_t before = table->recordCount();
            // Queues the 'P' answer to the confirmation prompt before Pack asks for it.
            prompter.press('P');
            trigger(rm->packAction());
            // At least one marked record must be removed, so the count drops.
            EXPECT_LT(table->recordCount(), before);
            const std::vector<uint32_t> walk = table->visibleRecords();
            ASSERT_FALSE(walk.empty());
            EXPECT_EQ(table->recNo(), walk.front()) << "after pack the first record is current";
        }
        check("packed");

        trigger(rm->lastAction());
        check("last");
        trigger(rm->firstAction());
        check("first");
        if (shown(rm->findAction()) && rm->findAction()->isEnabled()) {
            prompter.type(rw.findText);
            trigger(rm->findAction());
            // Zero pending input shows that Find used the typed text.
            EXPECT_EQ(prompter.pending(), 0u);
        }
        check("found");
        trigger(rm->lastAction());
        check("last again");

        // The window is closed and destroyed before the next one, and the final check catches
        // errors shown during closing.
        w->close();
        w.reset();
        QCoreApplication::processEvents();
        EXPECT_TRUE(prompter.errors().empty());
    }
}
