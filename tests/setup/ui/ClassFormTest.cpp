/*
 * Drives the class library window, TClassForm, on the setuptest::App fixture. The first test adds
 * a class through the RecordMaintenance actions and typed edits, checks which buttons are enabled
 * in each state, and reads the stored record from AllClasses; it then edits a field through the
 * grid. The second test checks the order and hidden deletes the window opens with, its preview
 * line, and the find prompts answered by the scripted prompter.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <gtest/gtest.h>

#include "SetupFixture.h"
#include "setup/ui/TClassForm.h"
#include "widgets/RecordMaintenance.h"

namespace {

// setText on its own does not emit textEdited, which Qt sends only for user edits. Emitting it by
// hand makes the form react as if the text had been typed.
void type(QLineEdit* e, const QString& text)
{
    e->setText(text);
    emit e->textEdited(text);
}

} // namespace

TEST(ClassLibraryWindow, StoresCodesInCapitalsAndSwitchesButtons)
{
    setuptest::App app;
    bw::TClassForm w(app.module, *app.sources);
    bw::RecordMaintenance* rm = w.maintenance();
    // While a new record is being added, only Save and Cancel are enabled.
    rm->doAdd();
    EXPECT_TRUE(rm->saveAction()->isEnabled());
    EXPECT_TRUE(rm->cancelAction()->isEnabled());
    EXPECT_FALSE(rm->addAction()->isEnabled());
    EXPECT_FALSE(rm->editAction()->isEnabled());
    EXPECT_FALSE(rm->deleteAction()->isEnabled());
    type(w.classNameEdit(), "Junior Handling");
    // The code fields are typed in lower case. Below they are stored as "D", "J901" and "BJR",
    // while the class name keeps the case it was typed in.
    type(w.sexEdit(), "d");
    type(w.allKeyEdit(), "j901");
    type(w.groupEdit(), "bjr");
    rm->doSave();
    EXPECT_TRUE(rm->addAction()->isEnabled());
    EXPECT_FALSE(rm->saveAction()->isEnabled());

    xbase::Table& t = app.module.AllClasses;
    ASSERT_EQ(1u, t.recordCount());
    t.go(1);
    EXPECT_EQ("D", t.text("sex"));
    EXPECT_EQ("J901", t.text("allkey"));
    EXPECT_EQ("BJR", t.text("cat_group"));
    EXPECT_EQ("Junior Handling", t.text("classname"));

    // Typed into the grid, codes go into capitals as well.
    w.toggleGrid();
    QAbstractItemModel* grid = w.grid()->model();
    ASSERT_EQ(1, grid->rowCount());
    // Grid column 2 writes the sex field, and the lower-case "b" is stored as "B".
    EXPECT_TRUE(grid->setData(grid->index(0, 2), "b", Qt::EditRole));
    EXPECT_EQ("B", t.text("sex"));
}

TEST(ClassLibraryWindow, OpensInAllkeyOrderWithDeletesHiddenAndFinds)
{
    setuptest::App app;
    app.addClass("Breed", "Puppy Dog", "B1", "B010");
    app.addClass("Breed", "Open Dog", "B1", "B030");
    app.addClass("Breed", "Open Bitch", "B1", "B040");
    app.addClass("Breed", "Old Class", "B1", "A000");
    // The deleted class has the lowest key, A000. With deletes hidden, the window still opens on
    // Puppy Dog, B010.
    app.module.AllClasses.deleteRecord();

    // lastFind is static, so it is cleared to keep an earlier search from filling in this test's
    // first prompt.
    bw::TClassForm::lastFind.clear();
    bw::TClassForm w(app.module, *app.sources);
    xbase::Table& t = app.module.AllClasses;
    EXPECT_TRUE(t.hideDeleted());
    EXPECT_EQ("Puppy Dog", t.text("classname"));
    // The preview shows the section in capitals, padded to ten characters, then the class name.
    EXPECT_EQ("BREED     Puppy Dog", w.preview()->text().toStdString());
    EXPECT_EQ("Current Index = Sort Key Order", w.maintenance()->orderLabel()->text());

    w.maintenance()->setOrder(1);  // Class Name + Section
    // Two answers are queued, one for each find. The first is "open d", which finds Open Dog in
    // class-name order.
    app.prompter.type("open d").type("nothing");
    w.maintenance()->doFind();
    EXPECT_EQ("Open Dog", t.text("classname"));
    EXPECT_EQ("BREED     Open Dog", w.preview()->text().toStdString());
    w.maintenance()->doFind();
    EXPECT_EQ("Open Dog", t.text("classname"));  // a miss stays where it was
    ASSERT_EQ(3u, app.prompter.questions().size());
    EXPECT_EQ("Enter Class Name to find: ", app.prompter.questions()[0].text);
    // The second prompt is preset to the previous search in capitals, padded to 20 characters: 6
    // plus 14 spaces.
    EXPECT_EQ("OPEN D" + std::string(14, ' '), app.prompter.questions()[1].preset);
    EXPECT_EQ("Could not find Class Name NOTHING", app.prompter.questions()[2].text);
}
