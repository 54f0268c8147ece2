// The first hour of a new secretary, on an empty data root, through the windows as a user
// types into them: settings, sections, groups, breeds, classes, then a new show.
#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

#include "SetupFixture.h"
#include "data/ui/TableModel.h"
#include "setup/ShowSetup.h"
#include "setup/ui/TClassForm.h"
#include "setup/ui/DateBox.h"
#include "setup/ui/TBreedForm.h"
#include "setup/ui/TCatGroupForm.h"
#include "setup/ui/TSectionForm.h"
#include "setup/ui/TNewShw.h"
#include "setup/ui/TClubDefaultsForm1.h"
#include "setup/ui/TGeneralDefaultsForm.h"
#include "widgets/RecordMaintenance.h"
#include "widgets/TwoListChooser.h"

namespace {

// BW_SHOTS=<folder> keeps pictures of the windows for a person to look at.
void shot(QWidget& w, const char* name)
{
    // Pictures are taken only when BW_SHOTS is set, so ordinary runs write no files; each picture
    // is saved as the folder, a slash, the given name and .png.
    if (const char* dir = std::getenv("BW_SHOTS")) w.grab().save(QString(dir) + "/" + name + ".png");
}

// Focusing and selecting all first makes the typed keys replace what the box already holds instead
// of being appended, and the keys go through the widget's own key handling, so the window's
// reactions to typing, such as capitals, take place.
void typeInto(QLineEdit* e, const QString& text)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
}

} // namespace

TEST(NewSecretary, FromAnEmptyDataRootToAnOpenShow)
{
    // One App serves the whole test, and every block below builds its window on the same module,
    // so each step sees what the earlier ones saved and the blocks must run in this order.
    setuptest::App app;

    {   // Tools > General Preferences
        bw::TGeneralDefaultsForm w(app.module);
        w.show();
        typeInto(w.secretaryEdit(0), "ann smith-jones");
        // Each word start is capitalised, including the letter after the hyphen.
        EXPECT_EQ("Ann Smith-Jones", w.secretaryEdit(0)->text().toStdString());  // auto capitals
        typeInto(w.secretaryEdit(1), "1 high street");
        typeInto(w.secretaryEdit(5), "ls1 1aa");
        EXPECT_EQ("LS1 1AA", w.secretaryEdit(5)->text().toStdString());
        w.dateGroup()->button(0)->click();  // British
        shot(w, "general");
        // The settings are written only when Okay is clicked, and the later windows read them from
        // the data root.
        QTest::mouseClick(w.okayButton(), Qt::LeftButton);
    }
    {   // Databases > Special Program Data > Show Sections
        bw::TSectionForm w(app.module, *app.sources);
        w.show();
        for (const char* name : {"Breed", "Obedience"}) {
            w.maintenance()->addAction()->trigger();
            typeInto(w.nameEdit(), name);
            // The first letter picks the format: "Breed" gets button 0 and "Obedience" gets button
            // 2.
            w.formatGroup()->button(name[0] == 'B' ? 0 : 2)->click();
            w.maintenance()->saveAction()->trigger();
        }
        shot(w, "sections");
    }
    {   // Catalogue Groups
        bw::TCatGroupForm w(app.module, *app.sources);
        w.show();
        w.maintenance()->addAction()->trigger();
        typeInto(w.codeEdit(), "b1");
        w.maintenance()->saveAction()->trigger();
        // The code was typed as "b1" and is stored in capitals as "B1".
        EXPECT_EQ("B1", app.module.CatGroups.text("cat_group"));
    }
    {   // Breeds & Varieties
        bw::TBreedForm w(app.module, *app.sources);
        w.show();
        for (const char* breed : {"Whippet", "Beagle"}) {
            w.maintenance()->addAction()->trigger();
            typeInto(w.breedEdit(), breed);
            w.maintenance()->saveAction()->trigger();
        }
        EXPECT_EQ(2, w.grid()->model()->rowCount());
        shot(w, "breeds");
    }
    {   // All Classes
        bw::TClassForm w(app.module, *app.sources);
        w.show();
        struct C { const char* section; const char* name; const char* group; const char* key; };
        // Five classes go into Breed and one into Obedience; groups and keys are typed in lower
        // case, as a user would.
        for (const C& c : {C{"Breed", "Puppy Dog", "b1", "b010"}, C{"Breed", "Open Dog", "b1", "b020"},
                           C{"Breed", "Puppy Bitch", "b1", "b030"}, C{"Breed", "Open Bitch", "b1", "b040"},
                           C{"Breed", "Not For Competition", "nfc", "n999"},
                           C{"Obedience", "Novice", "o1", "o010"}}) {
            w.maintenance()->addAction()->trigger();
            // ASSERT stops the test here, because the steps below need the section pick that Add
            // shows.
            ASSERT_TRUE(w.sectionPick()->isVisible());
            w.sectionPick()->setCurrentIndex(w.sectionPick()->findText(c.section));
            // QComboBox emits activated only on user interaction, not on setCurrentIndex, and the
            // form reacts to activated, so the signal is emitted by hand.
            emit w.sectionPick()->activated(w.sectionPick()->currentIndex());
            typeInto(w.classNameEdit(), c.name);
            typeInto(w.groupEdit(), c.group);
            typeInto(w.allKeyEdit(), c.key);
            w.maintenance()->saveAction()->trigger();
        }
        shot(w, "classes");
        // All six classes typed above are stored, including the Not For Competition one.
        EXPECT_EQ(6u, app.module.AllClasses.recordCount());
    }
    {   // Tools > Club Defaults
        bw::TClubDefaultsForm1 w(app.module);
        w.show();
        typeInto(w.nameEdit(), "Kennel Club of Caldor");
        typeInto(w.codeEdit(), "kcc");
        EXPECT_EQ("KCC", w.codeEdit()->text().toStdString());
        // The first club tab takes its text from the code as soon as the code is typed, already in
        // capitals.
        EXPECT_EQ("KCC", w.clubTabs()->tabText(0).toStdString());
        // Two Yes answers are queued before the steps that follow; the prompter gives them to the
        // message boxes in the order they are asked.
        app.prompter.pressBox(bw::BoxButton::Yes).pressBox(bw::BoxButton::Yes);
        w.pages()->setCurrentIndex(1);
        w.breedPick()->setCurrentIndex(w.breedPick()->findText("Whippet"));
        emit w.breedPick()->activated(w.breedPick()->currentIndex());
        w.pages()->setCurrentIndex(2);
        // Item 0 is Breed; ticking it makes Breed the club's only chosen section, and the new show
        // window below offers classes from that section only.
        w.sectionList()->item(0)->setCheckState(Qt::Checked);  // Breed
        shot(w, "club");
        QTest::mouseClick(w.okayButton(), Qt::LeftButton);
        bw::IniFile ini = app.settings();
        EXPECT_EQ("KCC", ini.readString("ClubInfo", "1", ""));
        EXPECT_EQ("Whippet", ini.readString("Club1-Info", "DefaultBreed", ""));
        EXPECT_EQ("Breed", ini.readString("Club1-Info", "Section1", ""));
    }
    {   // New Show
        bw::TNewShw w(app.module, *app.sources);
        int notes = 0;
        // The lambda counts the notes the window gives; none is expected, because KCC now has a
        // chosen section.
        w.showNote = [&] { ++notes; };
        w.show();
        EXPECT_EQ(0, notes);
        EXPECT_EQ("KCC", w.clubBox()->currentText().toStdString());
        shot(w, "newshow-start");
        typeInto(w.dateBox()->edit(), "14062003");
        // The date box's signal is emitted by hand after typing the digits 14062003, so the window
        // takes the date before the Available button is clicked.
        emit w.dateBox()->changed();
        QTest::mouseClick(w.availableButton(), Qt::LeftButton);
        // Four Breed classes and Not For Competition make five; Obedience Novice is left out
        // because Breed is the only chosen section.
        ASSERT_EQ(5, w.chooser()->available().size());  // Breed only
        // Three classes are moved one at a time from row 0, then moveAllRight takes the other two,
        // so all five are chosen when Save is clicked.
        for (int i = 0; i < 3; ++i) {
            w.chooser()->availableList()->setCurrentRow(0);
            w.chooser()->moveRight();
        }
        shot(w, "newshow-lists");
        w.chooser()->moveAllRight();
        QTest::mouseClick(w.saveButton(), Qt::LeftButton);
        EXPECT_TRUE(w.created());
    }
    // These checks run after the window is destroyed: the module keeps the new show open, with
    // club KCC, show number 1, the default breed chosen in the club settings and the five classes.
    EXPECT_TRUE(app.module.TzDbf1.isOpen());
    EXPECT_EQ("KCC", app.module.show.clubId);
    EXPECT_EQ(1, app.module.show.showNum);
    EXPECT_EQ("Whippet", app.module.show.defaultBreed);
    EXPECT_EQ(5u, bw::setup::readShowClasses(app.module, "KCC", 1).size());
}
