/*
 * Drives the judge register window and the judge assignment window through their record
 * maintenance actions; the fixture's prompter answers questions and records messages. SetUp fills
 * the register with judges 1 to 7, names judge 3 Smithers and the rest Jones, and marks judge 7
 * deleted. That lets the tests see how a marked highest number, name search and the pick list
 * behave. The tests cover proposed numbers, finding, turning a picked judge into an assignment
 * with the next sort key, focus and capitals while typing, captions and hints, exiting, and
 * opening address labels.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "support/OpenShowTest.h"
#include "data/Text.h"
#include "data/ui/DataSource.h"
#include "data/ui/FieldLink.h"
#include "judges/Judges.h"
#include "judges/ui/TAssignJudgeForm1.h"
#include "judges/ui/Tjudgeform.h"
#include "widgets/RecordMaintenance.h"

namespace {

class JudgeWindowsTest : public bwtest::OpenShowTest {
protected:
    void SetUp() override
    {
        OpenShowTest::SetUp();
        m.Open_Judges();
        for (int j = 1; j <= 7; ++j) {
            m.Judges.append();
            m.Judges.setFieldInt("judge_num", j);
            m.Judges.setField("first", "Ann" + std::to_string(j));
            m.Judges.setField("last", j == 3 ? "Smithers" : "Jones" + std::to_string(j));
            m.Judges.post();
        }
        // Judge 7 stays in the table as its highest number but is no longer live.
        m.Judges.poke("*", 0, 7);  // the highest number is marked deleted
        m.Open_ShwJudges("KCC", "00012");
    }
};

TEST_F(JudgeWindowsTest, AddProposesOneAboveAMarkedJudgeAndCancelKeepsTheNumber)
{
    bw::DataSource source(&m.Judges);
    bw::Tjudgeform w(m, source);
    w.show();
    // The marked judge 7 still counts as the highest number.
    EXPECT_EQ(w.highestNumber(), 7);
    w.maintenance()->doAdd();
    EXPECT_EQ(w.judgeNumberEdit()->text(), "    8");
    // The proposed number is filled in and cannot be typed over.
    EXPECT_FALSE(w.judgeNumberEdit()->isEnabled());
    w.maintenance()->doCancel();
    w.maintenance()->doAdd();
    // Cancelling did not use 8 up, so the next add proposes it again.
    EXPECT_EQ(w.judgeNumberEdit()->text(), "    8");
    m.Judges.setField("last", "New");
    w.maintenance()->doSave();
    EXPECT_EQ(w.highestNumber(), 8);
    EXPECT_EQ(m.Judges.fieldText("judge_num"), "    8");
}

// The register opens on the first judge with that judge's salutation shown, not the
// first of the pick list, and nothing is being edited.
TEST_F(JudgeWindowsTest, OpensShowingTheJudgesOwnSalutation)
{
    m.Open_Salutations();
    for (const char* s : {"Ms", "Dame", "Mr"}) {
        m.Salutations.append();
        m.Salutations.setField("salutation", s);
        m.Salutations.post();
    }
    m.Judges.go(1);
    // Judge 1 gets Ms before the window opens, so the box must take the salutation from the
    // record.
    m.Judges.edit();
    m.Judges.setField("salutation", "Ms");
    m.Judges.post();
    bw::DataSource source(&m.Judges);
    bw::Tjudgeform w(m, source);
    w.show();
    EXPECT_EQ(m.Judges.recNo(), 1u);
    EXPECT_EQ(w.salutationBox()->currentText(), "Ms");
    EXPECT_EQ(w.salutationBox()->count(), 3);
    // Showing the window must not leave the table being edited.
    EXPECT_EQ(m.Judges.state(), xbase::TableState::Browse);
}

TEST_F(JudgeWindowsTest, FindsByNumberAndByName)
{
    bw::DataSource source(&m.Judges);
    bw::Tjudgeform w(m, source);
    w.show();
    // The prompter answers the next question with this text. The default order searches last
    // names, so "smi" finds Smithers from the start of the name, whatever the case.
    prompter.type("smi");
    w.maintenance()->doFind();
    EXPECT_EQ(m.Judges.text("last"), "Smithers");
    EXPECT_EQ(prompter.questions().back().text, "Enter Last Name to find: ");
    EXPECT_EQ(prompter.questions().back().icon, "?");
    // Order 1 searches by judge number instead.
    w.maintenance()->setOrder(1);
    prompter.type("5");
    w.maintenance()->doFind();
    EXPECT_EQ(m.Judges.fieldInt("judge_num"), 5);
    prompter.type("99");
    w.maintenance()->doFind();
    // The number not found appears five wide in the message, and the current record stays on judge
    // 5.
    EXPECT_EQ(prompter.messages().back(), "Could not find Judge ID    99");
    EXPECT_EQ(m.Judges.fieldInt("judge_num"), 5);
}

TEST_F(JudgeWindowsTest, AssignmentTakesTheNextSortKey)
{
    bw::DataSource source(&m.ShwJudges);
    bw::TAssignJudgeForm1 w(m, source);
    w.show();
    w.addJudge();
    // The picker lists all seven judges, including the marked judge 7.
    ASSERT_EQ(w.picker()->count(), 7);
    w.picker()->setCurrentIndex(w.picker()->findText("Smithers, Ann3"));
    w.saveName();
    m.ShwJudges.setField("cat_desc", "Dogs");
    w.maintenance()->doSave();
    EXPECT_EQ(m.ShwJudges.text("srtkey"), "001");
    EXPECT_EQ(m.ShwJudges.fieldInt("judge_num"), 3);
    // The judges from SetUp have no salutation, so the line shows two blanks after "Judge:".
    EXPECT_EQ(bw::Judge_Lines(m.ShwJudges, false), (std::vector<std::string>{"Judge:  Ann3 Smithers - Dogs"}));
}

// What is typed after Save Name goes into the new assignment alone: the panel shows the
// picked judge (a name that cannot be typed over) with an empty description, and ticking
// "Junior Handlers Judge" after typing keeps the text.
TEST_F(JudgeWindowsTest, AddJudgeTypesIntoTheNewAssignmentOnly)
{
    // An existing assignment, to show that the new one does not write into it.
    m.ShwJudges.append();
    m.ShwJudges.setFieldInt("judge_num", 1);
    m.ShwJudges.setField("fullname", "Ann1 Jones1");
    m.ShwJudges.setField("cat_desc", "Best of Breed");
    m.ShwJudges.setField("srtkey", "001");
    m.ShwJudges.post();
    bw::DataSource source(&m.ShwJudges);
    bw::TAssignJudgeForm1 w(m, source);
    w.show();
    // Finds the line edit linked to the fullname field, or null if no link has that field.
    auto* name = [&] {
        for (auto* link : w.findChildren<bw::FieldLink*>())
            if (link->field() == "fullname") return qobject_cast<QLineEdit*>(link->widget());
        return static_cast<QLineEdit*>(nullptr);
    }();
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->isReadOnly());

    w.addJudge();
    w.picker()->setCurrentIndex(w.picker()->findText("Smithers, Ann3"));
    w.saveName();
    EXPECT_EQ(name->text().toStdString(), m.Get_JudgeName(3));
    EXPECT_EQ(w.descriptionEdit()->text(), "");
    // Save Name leaves the description empty and puts the focus in it, ready for typing.
    EXPECT_EQ(w.focusWidget(), w.descriptionEdit());
    QTest::keyClicks(w.descriptionEdit(), "Bitches, Classes");
    auto* juniors = w.findChild<QCheckBox*>();
    ASSERT_NE(juniors, nullptr);
    // Ticking juniors after typing must not reset the description.
    juniors->click();
    EXPECT_EQ(w.descriptionEdit()->text(), "Bitches, Classes");
    w.maintenance()->saveAction()->trigger();

    ASSERT_EQ(m.ShwJudges.recordCount(), 2u);
    // Record 1 keeps its description; record 2 holds what was typed, with juniors stored as T.
    EXPECT_EQ(bw::trimRight(m.ShwJudges.peek(m.ShwJudges.fieldNumber("cat_desc"), 1)), "Best of Breed");
    EXPECT_EQ(bw::trimRight(m.ShwJudges.peek(m.ShwJudges.fieldNumber("cat_desc"), 2)), "Bitches, Classes");
    EXPECT_EQ(m.ShwJudges.peek(m.ShwJudges.fieldNumber("juniors"), 2), "T");
    EXPECT_EQ(bw::trimRight(m.ShwJudges.peek(m.ShwJudges.fieldNumber("fullname"), 2)), m.Get_JudgeName(3));
    EXPECT_TRUE(prompter.errors().empty());
}

// The judge picker starts with nothing chosen, so Save Name adds nothing until a judge is
// picked; Edit Desc only puts the focus into the description.
TEST_F(JudgeWindowsTest, SaveNameWithoutAPickAddsNothingAndEditDescFocusesTheDescription)
{
    bw::DataSource source(&m.ShwJudges);
    bw::TAssignJudgeForm1 w(m, source);
    w.show();
    w.addJudge();
    EXPECT_EQ(w.picker()->currentIndex(), -1);
    EXPECT_EQ(w.picker()->currentText(), "");
    w.saveName();
    // Save Name with nothing picked adds no record.
    EXPECT_EQ(m.ShwJudges.recordCount(), 0u);

    w.addJudge();
    w.picker()->setCurrentIndex(0);
    w.saveName();
    w.maintenance()->saveAction()->trigger();
    w.maintenance()->firstAction()->trigger();
    // The focus moves away so the Edit action has to bring it back to the description.
    w.setFocus();
    w.maintenance()->editAction()->trigger();
    EXPECT_EQ(w.focusWidget(), w.descriptionEdit());
}

// The assignment window's own captions and hints; both windows pack from "Pack/Remove
// Deletes" (the register with blanks around the slash).
TEST_F(JudgeWindowsTest, ToolBarHintsAndPackCaptions)
{
    bw::DataSource shw(&m.ShwJudges);
    bw::TAssignJudgeForm1 w(m, shw);
    bw::RecordMaintenance* rm = w.maintenance();
    const std::pair<QAction*, const char*> hints[] = {{rm->addAction(), "Add a new record"},
                                                      {rm->editAction(), "Edit current record"},
                                                      {rm->deleteAction(), "Mark record for Deletion"},
                                                      {rm->saveAction(), "Save the current changes"},
                                                      {rm->cancelAction(), "Cancel current changes"}};
    for (const auto& [action, hint] : hints) {
        EXPECT_EQ(action->toolTip(), hint) << action->text().toStdString();
        EXPECT_EQ(action->statusTip(), hint) << action->text().toStdString();
    }
    EXPECT_EQ(rm->addAction()->text(), "&Add Judge");
    EXPECT_EQ(rm->editAction()->text(), "&Edit Desc");
    EXPECT_EQ(rm->packAction()->text(), "Pack/Remove Deletes");
    bw::DataSource judges(&m.Judges);
    bw::Tjudgeform r(m, judges);
    // The register's pack caption has blanks around the slash; the assignment window's has none.
    EXPECT_EQ(r.maintenance()->packAction()->text(), "Pack / Remove Deletes");
}

// Names, address lines 1 to 3, postal code, country, e-mail and notes take capitals as
// typed while AutoCaps is on; address line 4 and the telephone numbers are left alone.
TEST_F(JudgeWindowsTest, RegisterCapitalisesWhereTheSettingSays)
{
    bw::DataSource source(&m.Judges);
    bw::Tjudgeform w(m, source);
    w.show();
    const struct {
        const char* field;
        const char* typed;
        const char* stored;
    } cases[] = {
        {"first", "ann marie", "Ann Marie"},   {"last", "de la-rue", "De La-Rue"},
        {"address1", "1 high st", "1 High St"}, {"address2", "old town", "Old Town"},
        {"address3", "kent", "Kent"},           {"address4", "uk only", "uk only"},
        {"zip", "ab1 2cd", "AB1 2CD"},          {"country", "new zealand", "New Zealand"},
        {"email", "ann", "Ann"},                {"notes", "vet only", "Vet Only"},
        {"phone", "ext one", "ext one"},
    };
    // Each case is typed key by key into its field's linked line edit on a new record, so capitals
    // are applied as the text is typed.
    w.maintenance()->doAdd();
    for (const auto& c : cases) {
        QLineEdit* box = nullptr;
        for (auto* link : w.findChildren<bw::FieldLink*>())
            if (link->field() == c.field) box = qobject_cast<QLineEdit*>(link->widget());
        ASSERT_NE(box, nullptr) << c.field;
        QTest::keyClicks(box, c.typed);
    }
    w.maintenance()->doSave();
    for (const auto& c : cases) EXPECT_EQ(m.Judges.text(c.field), c.stored) << c.field;

    // Turning the setting off changes typing in the window that is already open.
    m.prefs.autoCaps = false;
    w.maintenance()->doAdd();
    for (auto* link : w.findChildren<bw::FieldLink*>())
        if (link->field() == "last") QTest::keyClicks(link->widget(), "van dyke");
    w.maintenance()->doSave();
    EXPECT_EQ(m.Judges.text("last"), "van dyke");
}

// File > "Exit Program" ends the program: after the register, the main window closes.
TEST_F(JudgeWindowsTest, ExitProgramClosesTheMainWindowToo)
{
    QWidget main;
    main.show();
    bw::DataSource source(&m.Judges);
    auto* w = new bw::Tjudgeform(m, source, &main);
    // The window deletes itself when closed, so nothing else frees it.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    QAction* exit = nullptr;
    for (QAction* a : w->findChildren<QAction*>())
        if (a->text() == "Exit Program") exit = a;
    ASSERT_NE(exit, nullptr);
    exit->trigger();
    // A short wait lets the close requests queued in the event loop run before the main window is
    // checked.
    QTest::qWait(10);
    EXPECT_FALSE(main.isVisible());
}

} // namespace

// Reports > "Address Labels" opens the labels handed in, over the register, and the
// register keeps its own order whatever order the labels window walked in.
TEST_F(JudgeWindowsTest, AddressLabelsOpensTheJudgeLabelsOverTheRegisterAndKeepsItsOrder)
{
    bw::DataSource source(&m.Judges);
    {
        // Without a labels opener the action is disabled. The block destroys this window before
        // the next one opens on the same source.
        bw::Tjudgeform without(m, source);
        EXPECT_FALSE(without.addressLabelsAction()->isEnabled());
    }
    int opened = 0;
    QWidget* over = nullptr;
    // The opener checks it gets the module, records its parent, counts calls and switches the
    // table to the ZIP order.
    bw::Tjudgeform w(m, source, nullptr, [&](bw::Tdmod& module, QWidget* parent) {
        EXPECT_EQ(&module, &m);
        over = parent;
        ++opened;
        module.Judges.setOrder("ZIP");
    });
    w.show();
    const std::string order = m.Judges.currentTag();
    ASSERT_TRUE(w.addressLabelsAction()->isEnabled());
    w.addressLabelsAction()->trigger();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(over, &w);
    // The register is back on its own order after the opener changed it.
    EXPECT_EQ(m.Judges.currentTag(), order);
}
