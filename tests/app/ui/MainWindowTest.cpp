#include <QAction>
#include <QClipboard>
#include <QTextEdit>
#include <QScreen>
#include <QTimer>
#include <QPointer>
#include <QMenuBar>
#include <QFile>
#include <QDialog>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/MainMenu.h"
#include "app/TBrindlewickMainForm.h"
#include "app/ProgramCommands.h"
#include "data/IniFile.h"
#include "data/Settings.h"
#include "data/ui/DmodSources.h"
#include "support/ShowFixture.h"
#include "entries/ui/TDogForm.h"
#include "entries/ui/EntryPanel.h"
#include "entries/ui/ImportEntriesWindow.h"
#include "entries/ui/TShowGridForm1.h"
#include "print/qt/ListingWindow.h"
#include "support/Faults.h"
#include "widgets/Thelpform.h"
#include "widgets/RecordMaintenance.h"

#include <algorithm>
#include <cxxabi.h>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <typeinfo>
#include "xbase/Error.h"

using bw::TBrindlewickMainForm;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// Presses the help items of windows and closes them, recording the documents asked for
// (in place of the help window) and what went wrong.
class HelpWalk {
public:
    HelpWalk() { previousOpener = replaceHelpOpener([this](QWidget*, const QString& doc) { asked << doc; }); }
    ~HelpWalk() { replaceHelpOpener(previousOpener); }

    static QString plain(QString text) { return text.remove('&').trimmed(); }

    // Presses every help item of a window: actions captioned Help (or under a Help
    // menu), the listings' About speed button, and buttons captioned Help. Each must ask
    // for exactly one document, and that document must ship.
    void walkHelp(QWidget* window, const QString& where)
    {
        QList<QAction*> actions;
        for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
            for (QAction* a : bar->actions()) {
                if (plain(a->text()) != "Help") continue;
                if (!a->menu()) {
                    actions << a;
                    continue;
                }
                std::function<void(QMenu*)> items = [&](QMenu* menu) {
                    for (QAction* item : menu->actions()) {
                        if (item->menu()) items(item->menu());
                        // The about box is a window of its own, walked as a command.
                        else if (!item->isSeparator() && plain(item->text()) != "About...") actions << item;
                    }
                };
                items(a->menu());
            }
        }
        // The listings' About speed button.
        for (QAction* a : window->findChildren<QAction*>())
            if (a->objectName() == "speed About") actions << a;
        QList<QPushButton*> buttons;
        for (QPushButton* b : window->findChildren<QPushButton*>())
            if (plain(b->text()) == "Help") buttons << b;

        auto check = [&](const QString& item, const std::function<void()>& press) {
            const qsizetype before = asked.size();
            press();
            const QString name = where + " > " + item;
            if (asked.size() != before + 1) {
                faults.push_back(name.toStdString() + ": opens no document");
                return;
            }
            ++helpItems;
            if (!QFile::exists(Thelpform::documentPath(asked.back())))
                faults.push_back(name.toStdString() + ": " + asked.back().toStdString() + " does not ship");
        };
        for (QAction* a : actions) check(plain(a->text()), [a] { a->trigger(); });
        for (QPushButton* b : buttons) check(plain(b->text()), [b] { b->click(); });
        walked.insert(window->windowTitle());
    }

    // Walks a window that has come up and closes it.
    void walkAndClose(QWidget* window)
    {
        if (handled.count(window)) return;
        handled.insert(window);
        walkHelp(window, window->windowTitle());
        if (auto* d = qobject_cast<QDialog*>(window)) d->done(QDialog::Rejected);
        else window->close();
    }

    HelpOpener previousOpener;
    QStringList asked;
    std::vector<std::string> faults;
    std::set<QString> walked;
    std::set<QPointer<QWidget>> handled;
    int helpItems = 0;
};

// The real main window on a small data root: club KCC (slot 2) with show 12 of three
// entries, a dog master of four dogs.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest()
    {
        f.addMasterDog("Amber Glow", "Brown", "A100");
        f.addMasterDog("Blue Moon", "Smith", "B200");
        f.addMasterDog("Copper Sky", "Green", "C300");
        f.addMasterDog("Dusty Road", "White", "D400");
        path = f.makeShow("KCC", 12, "14/06/2003", bwtest::standardClasses(),
                          {{"Blue Moon", "Smith", "Ann", "12", "101"},
                           {"Red Sky", "Jones", "Bob", "3,7", "7"},
                           {"Amber Glow", "Brown", "Cy", "NFC", "55"}});
        sources = std::make_unique<bw::DmodSources>(f.m);
        w = std::make_unique<TBrindlewickMainForm>(f.m, *sources);
        f.prompter.clear();
    }
    ~MainWindowTest() override { w.reset(); }

    void openShow()
    {
        f.prompter.chooseFile(path);
        w->OpenShowClick();
        ASSERT_TRUE(w->showOpen());
        f.prompter.clear();
    }

    bw::RecordMaintenance& rm() { return *w->records(); }
    bw::EntryPanel& panel() { return *w->entryPanel(); }
    xbase::Table& entries() { return f.m.TzDbf1; }
    QString status(int i) { return w->statusPanel(i)->text(); }

    // Picks a dog from the pick list the way Enter or a click does, then leaves the box.
    void pickDog(const QString& name)
    {
        QComboBox* pick = panel().dogPick;
        const int i = pick->findText(name);
        ASSERT_GE(i, 0) << name.toStdString();
        pick->setCurrentIndex(i);
        emit pick->activated(i);
        w->DogNameExit();
    }

    void typeInto(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }

    bwtest::ShowFixture f;
    std::string path;
    std::unique_ptr<bw::DmodSources> sources;
    std::unique_ptr<TBrindlewickMainForm> w;
};

} // namespace

TEST_F(MainWindowTest, StartsWithNoShow)
{
    EXPECT_EQ("Brindlewick Manager", w->windowTitle());
    EXPECT_TRUE(w->pictureShown());
    EXPECT_EQ("Show #", status(1));
    EXPECT_EQ("Rec #", status(2));
    EXPECT_EQ("Current Index =", status(3));
    EXPECT_FALSE(rm().addAction()->isEnabled());
    EXPECT_FALSE(rm().firstAction()->isEnabled());
    for (const char* m : {"Index", "View", "Reports", "Tasks"})
        EXPECT_FALSE(w->menu(m)->menuAction()->isEnabled()) << m;
    EXPECT_FALSE(w->menuItem("Databases|Judge Assignments for Current Show")->isEnabled());
    // Every item is there; those whose window is not built yet are disabled.
    for (const char* item : {"&File|&New Show", "&File|&Open Existing Show...", "&File|Close Current Show",
                             "&File|E&xit", "Databases|Dog Master ", "Databases|Special Program Data|Breeds && Varieties",
                             "Reports|Catalog |Print Booklet Format (5 1/2 x 8 1/2\")",
                             "Reports|Exhibitor Index|Print Full Page List with/without phone #'s",
                             "Reports|Labels or Card Stock|Award Cards (or J8168 Labels)",
                             "Reports|Verify Data Input|By Owner's Last Name", "Tasks|Permanently Remove Deletes",
                             "Tools|Transfer A Show Between PC's|From A Disk",
                             "&Help|How to ...|Read First - Setting Defaults", "&Help|Version History"})
        EXPECT_NE(nullptr, w->menuItem(item)) << item;
    EXPECT_TRUE(w->menuItem("Databases|Dog Master ")->isEnabled());
    EXPECT_TRUE(w->menuItem("&Help|How to ...|Read First - Setting Defaults")->isEnabled());
    // The utility windows, the transfer and every help document are there.
    for (const char* item : {"Tools|Calendar", "Tools|Calculator", "Tools|Transfer A Show Between PC's|To A Disk",
                             "Tools|Transfer A Show Between PC's|From A Disk", "&Help|&About...",
                             "&Help|Version History", "&Help|How to ...|Starting A Show",
                             "&Help|How to ...|General Tips", "&Help|How to ...|Transfer A Show Between PC's",
                             "View|Grid Format"})
        EXPECT_TRUE(w->menuItem(item)->isEnabled()) << item;
    EXPECT_EQ(w->menuItem("Tools|Transfer A Show Between PC's|To A Disk")->statusTip(),
              "One Show and ALL the Master Databases");
}

TEST_F(MainWindowTest, OpeningAnExistingShow)
{
    f.prompter.chooseFile(path);
    w->OpenShowClick();
    ASSERT_EQ(1u, f.prompter.questions().size());
    const bwtest::Question& q = f.prompter.questions()[0];
    EXPECT_EQ("Brindlewicks", q.file.title);
    EXPECT_EQ("Show Databases  (*.dbf)|*.dbf", q.file.filter);
    EXPECT_EQ(f.m.ShowsPath, q.file.folder);

    EXPECT_EQ("Brindlewick Secretary - KCC-00012-14-06-2003.dbf", w->windowTitle());
    EXPECT_FALSE(w->pictureShown());
    EXPECT_EQ("Show #    12", status(1));
    EXPECT_EQ("Rec #     3 /     3", status(2));       // Brown first in last-name order
    EXPECT_EQ("Current Index = Last Name", status(3));
    EXPECT_EQ("Amber Glow", panel().dogEdit->text());
    EXPECT_TRUE(rm().addAction()->isEnabled());
    EXPECT_FALSE(rm().saveAction()->isEnabled());
    EXPECT_TRUE(w->menu("Index")->menuAction()->isEnabled());
    EXPECT_TRUE(rm().orderActions()[0]->isChecked());
    EXPECT_TRUE(w->following());
    EXPECT_EQ(2, f.m.show.clubSlot);
    EXPECT_EQ("Border Terrier", f.m.show.defaultBreed);
    EXPECT_EQ(1, panel().junior->classBox->count());
    EXPECT_EQ(4, panel().dogPick->count());

    // The next Open suggests this show.
    f.prompter.clear();
    f.prompter.cancel();
    w->OpenShowClick();
    EXPECT_EQ(path, f.prompter.questions()[0].file.fileName);
    EXPECT_FALSE(w->showOpen());    // cancelled: the open show was closed first
    EXPECT_TRUE(w->pictureShown());
    EXPECT_EQ("Show #", status(1));
}

TEST_F(MainWindowTest, TheSampleClubOpensWithItsShowAndSaysSo)
{
    EXPECT_FALSE(w->openSampleShow());
    f.m.Set_LastShow(path);
    ASSERT_TRUE(w->openSampleShow());
    EXPECT_TRUE(w->showOpen());
    EXPECT_TRUE(w->windowTitle().endsWith(" - Sample Club")) << w->windowTitle().toStdString();
}

TEST_F(MainWindowTest, OpeningRefusesAnUnknownClubAndAShowWithoutDates)
{
    const std::string unknown = f.makeShow("XYZ", 1, "01/01/2026", {}, {});
    const std::string undated = f.makeShow("KCC", 13, "21/06/2003", {}, {}, false);
    f.prompter.clear();
    for (const std::string& p : {unknown, undated}) {
        f.prompter.chooseFile(p);
        w->OpenShowClick();
        EXPECT_FALSE(w->showOpen());
        EXPECT_TRUE(w->pictureShown());
        EXPECT_FALSE(rm().addAction()->isEnabled());
        EXPECT_EQ("Show #", status(1));
    }
    EXPECT_EQ((std::vector<std::string>{
                  "This Club [ XYZ ] is not one of your pre-defined clubs;and can't be loaded. "
                  "Please choose another file.",
                  "Sorry, this Club and Show Number;KCC   Show #    13;is NOT in your Show Dates "
                  "Database.;Cannot load the show"}),
              f.prompter.messages());
}

TEST_F(MainWindowTest, NewShowChecksSlotOneBeforeAnything)
{
    bw::IniFile ini(f.m.SettingsPath());
    ini.writeString(bw::clubSection(1), "ClubID", "Club1");
    ini.save();
    openShow();
    w->NewShowClick();
    EXPECT_EQ(std::vector<std::string>{"You need to define your Club ID under TOOLS before starting a show"},
              f.prompter.messages());
    EXPECT_TRUE(w->showOpen());   // refused: nothing changed
}

TEST_F(MainWindowTest, AddingAPickedDogThatIsEnteredAlready)
{
    openShow();
    const uint32_t dogs = f.m.Dogs.recordCount();

    // "Edit_Record": the new entry is dropped and the existing one shown.
    rm().addAction()->trigger();
    EXPECT_EQ("Adding Rec # 4", status(2));
    EXPECT_TRUE(panel().dogPickListShown());
    EXPECT_TRUE(w->fillInAction()->isEnabled());
    f.prompter.press('E');
    pickDog("Blue Moon");
    EXPECT_EQ((std::vector<std::string>{"  Found an entry for this dog!;;   What do you want to do?;",
                                        "Going to existing record....;;Click the EDIT button to make changes"}),
              f.prompter.messages());
    EXPECT_EQ(xbase::TableState::Browse, entries().state());
    EXPECT_EQ(1u, entries().recNo());
    EXPECT_EQ("Smith", panel().last->text());
    EXPECT_FALSE(panel().dogPickListShown());
    EXPECT_EQ(3u, entries().recordCount());

    // "Add_Duplicate": filled from the master; saving adds the entry and a master record.
    f.prompter.clear();
    rm().addAction()->trigger();
    f.prompter.press('A');
    pickDog("Blue Moon");
    EXPECT_EQ(1u, f.prompter.messages().size());
    EXPECT_EQ("Smith", panel().last->text());
    EXPECT_EQ("B200", panel().atcNum->text());
    EXPECT_EQ("Border Terrier", panel().breedPick->currentText());
    typeInto(panel().classes, "7,3");
    rm().saveAction()->trigger();
    EXPECT_EQ(xbase::TableState::Browse, entries().state());
    EXPECT_EQ(4u, entries().recordCount());
    EXPECT_EQ(3, entries().fieldInt("firstclass"));
    EXPECT_EQ("T01", entries().text("catgroup"));
    EXPECT_EQ(dogs + 1, f.m.Dogs.recordCount());
    f.m.Dogs.setOrder("");
    f.m.Dogs.last();
    EXPECT_EQ("Blue Moon", f.m.Dogs.text("dog"));
    EXPECT_EQ("7,3", entries().text("classes"));
    EXPECT_FALSE(panel().dogPickListShown());
    EXPECT_TRUE(rm().addAction()->isEnabled());
}

TEST_F(MainWindowTest, AddingANewDogWithFillInAndTheTypingAids)
{
    openShow();
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    rm().addAction()->trigger();
    ASSERT_TRUE(w->fillInAction()->isEnabled());
    w->fillInAction()->trigger();
    EXPECT_FALSE(w->fillInAction()->isEnabled());
    EXPECT_EQ("Brown", panel().last->text());      // the owner shown before Add

    // Typed (not picked) into the pick list: a new dog, capitals by the dog-name rule.
    panel().dogPick->setFocus();
    QTest::keyClicks(panel().dogPick->lineEdit(), "ch. new star");
    EXPECT_EQ("Ch. New Star", panel().dogPick->currentText());
    typeInto(panel().breeder, "mary ann-lee");
    EXPECT_EQ("Mary Ann-Lee", panel().breeder->text());
    typeInto(panel().country, "usa");
    panel().classes->setFocus();                    // leaving the country box
    EXPECT_EQ("USA", panel().country->text());
    typeInto(panel().classes, "nfc");
    EXPECT_EQ("NFC", panel().classes->text());
    typeInto(panel().address[0], "1 Mill Lane");

    const uint32_t dogs = f.m.Dogs.recordCount();
    rm().saveAction()->trigger();
    EXPECT_TRUE(f.prompter.messages().empty());
    EXPECT_EQ("Ch. New Star", entries().text("dog"));
    EXPECT_EQ("USA", entries().text("country"));
    EXPECT_EQ(999, entries().fieldInt("firstclass"));
    EXPECT_EQ(dogs + 1, f.m.Dogs.recordCount());
}

TEST_F(MainWindowTest, MoreThanSixClassesAreRefusedOnSave)
{
    openShow();
    rm().addAction()->trigger();
    panel().classes->setFocus();
    typeInto(panel().classes, "1,3,7,12,30,999,4");
    rm().saveAction()->trigger();
    ASSERT_EQ(1u, f.prompter.messages().size());
    EXPECT_NE(std::string::npos, f.prompter.messages()[0].find("at most 6 classes"));
    EXPECT_EQ(xbase::TableState::Insert, entries().state());
    EXPECT_TRUE(rm().saveAction()->isEnabled());
    EXPECT_EQ(3u, entries().recordCount());
}

TEST_F(MainWindowTest, FindInEveryOrder)
{
    openShow();
    struct Case {
        int order;
        const char* label;
        const char* typed;
        uint32_t recNo;
        const char* status;
    };
    const Case cases[] = {
        {0, "Last Name", "jones", 2, "Current Index = Last Name"},
        {1, "Dog's Name", "blue", 1, "Current Index = Dog's Name"},
        {2, "Class Number", "3", 2, "Current Index = First Class # (Catalog Order - Last Name)"},
        {3, "Class Number", "12", 1, "Current Index = First Class # (Catalog Order - Input)"},
        {4, "Armband #", "55", 3, "Current Index = Armband #"},
        {5, "Record #", "2", 2, "Current Index = Input Order"},
    };
    for (const Case& c : cases) {
        rm().orderActions()[size_t(c.order)]->trigger();
        EXPECT_EQ(c.status, status(3).toStdString());
        entries().first();
        f.prompter.clear();
        f.prompter.type(c.typed);
        rm().findAction()->trigger();
        ASSERT_EQ(1u, f.prompter.questions().size()) << c.label;
        EXPECT_EQ("Find Record", f.prompter.questions()[0].caption);
        EXPECT_EQ(std::string("Enter ") + c.label + " to find: ", f.prompter.questions()[0].text);
        EXPECT_EQ(c.recNo, entries().recNo()) << c.label;
        EXPECT_TRUE(f.prompter.messages().empty()) << c.label;
    }
    // A miss names the order and returns to the record shown before.
    rm().orderActions()[2]->trigger();
    entries().go(3);
    f.prompter.clear();
    f.prompter.type("7");
    rm().findAction()->trigger();
    EXPECT_EQ("2                   ", f.prompter.questions()[0].preset);
    EXPECT_EQ(std::vector<std::string>{"Could not find Class Number   7"}, f.prompter.messages());
    EXPECT_EQ("I", f.prompter.questions()[1].icon);
    EXPECT_EQ(3u, entries().recNo());
}

TEST_F(MainWindowTest, DeleteAndUndelete)
{
    openShow();
    entries().go(2);
    f.prompter.pressBox(bw::BoxButton::Ok);
    rm().deleteAction()->trigger();
    ASSERT_EQ(1u, f.prompter.questions().size());
    EXPECT_EQ("Delete Record ?", f.prompter.questions()[0].text);
    EXPECT_TRUE(entries().deleted());
    EXPECT_EQ("DELETED", rm().deletedLabel()->text());
    EXPECT_EQ("Un&Delete", rm().deleteAction()->text());
    EXPECT_EQ(QColor(128, 128, 128), panel().last->palette().color(QPalette::Base));

    // A marked entry is unmarked at once, without a question.
    f.prompter.clear();
    rm().deleteAction()->trigger();
    EXPECT_TRUE(f.prompter.questions().empty());
    EXPECT_FALSE(entries().deleted());
    EXPECT_EQ("", rm().deletedLabel()->text());
    EXPECT_EQ("&Delete", rm().deleteAction()->text());

    // Hide Deletes names what the next choice does.
    rm().hideDeletesAction()->trigger();
    EXPECT_EQ("Show Deletes", rm().hideDeletesAction()->text());
    rm().hideDeletesAction()->trigger();
    EXPECT_EQ("Hide Deletes", rm().hideDeletesAction()->text());
}

TEST_F(MainWindowTest, PermanentlyRemoveDeletes)
{
    openShow();
    entries().go(2);
    entries().deleteRecord();
    f.prompter.press('C');
    w->menuItem("Tasks|Permanently Remove Deletes")->trigger();
    EXPECT_EQ(3u, entries().recordCount());
    f.prompter.press('P');
    w->menuItem("Tasks|Permanently Remove Deletes")->trigger();
    EXPECT_EQ(2u, entries().recordCount());
    EXPECT_EQ("Packing the database will permanently remove;    all the records marked as \"Deleted\".;;"
              "    Are you sure that is what you want?",
              f.prompter.messages()[0]);
    EXPECT_TRUE(status(2).endsWith("/     2"));
}

TEST_F(MainWindowTest, PageDownSavesTheShownEntryWhileBrowsing)
{
    openShow();
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    entries().go(1);   // Blue Moon, whose master record is B200
    const uint32_t dogs = f.m.Dogs.recordCount();
    panel().phone->setFocus();
    QTest::keyClick(panel().phone, Qt::Key_PageDown);
    EXPECT_EQ(xbase::TableState::Browse, entries().state());
    // Stored again: the derived fields are written, the master record of the dog updated.
    EXPECT_EQ(12, entries().fieldInt("firstclass"));
    EXPECT_EQ("H01", entries().text("catgroup"));
    EXPECT_EQ(12, entries().fieldInt("show_num"));
    EXPECT_EQ(dogs, f.m.Dogs.recordCount());
    f.m.Dogs.setOrder("");
    f.m.Dogs.go(2);
    EXPECT_EQ("Smith", f.m.Dogs.text("last"));
    EXPECT_EQ("Ann", f.m.Dogs.text("first"));      // the entry's owner written back
    EXPECT_EQ(bw::Today_YYYYMMDD(), f.m.Dogs.text("modified"));

    // Typing starts an edit; Esc cancels it.
    typeInto(panel().phone, "0999");
    EXPECT_EQ(xbase::TableState::Edit, entries().state());
    QTest::keyClick(panel().phone, Qt::Key_Escape);
    EXPECT_EQ(xbase::TableState::Browse, entries().state());
    EXPECT_EQ("", panel().phone->text());
}

TEST_F(MainWindowTest, WindowsThatWalkTheEntriesStopTheFollowing)
{
    bool followingInside = true;
    bw::CommandTable commands = bw::programCommands();
    commands.add("assignExhibitNumbers", "Tasks|Assign Exhibit Numbers", [&](const bw::CommandContext& c) {
        followingInside = static_cast<TBrindlewickMainForm*>(c.parent)->following();
        c.dmod.TzDbf1.last();
    }, bw::WalksEntries);
    w = std::make_unique<TBrindlewickMainForm>(f.m, *sources, commands);
    QAction* item = w->commandItem("assignExhibitNumbers");
    openShow();
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_FALSE(followingInside);
    EXPECT_TRUE(w->following());
    EXPECT_EQ("Rec #     1 /     3", status(2));   // the record moved to is shown
}

// The grid has an Index menu of its own on the same table: the order chosen there is the
// one the main window ticks, names and steps through afterwards.
TEST_F(MainWindowTest, OrderChosenInTheGridIsTheMainWindowsOrderAfterwards)
{
    const struct {
        const char* gridOrder;
        const char* mainItem;
        const char* status;
        const char* firstDog;
    } cases[] = {
        {"Exhibitor #", "Exhibitor #", "Current Index = Armband #", "Red Sky"},
        {"Class Number (Catalog Order)", "First Class # (Catalog Order - Input)",
         "Current Index = First Class # (Catalog Order - Input)", "Red Sky"},
        {"Input Order", "Input Order", "Current Index = Input Order", "Blue Moon"},
        {"Last Name", "Last Name", "Current Index = Last Name", "Amber Glow"},
    };
    QString chosen;
    bw::CommandTable commands = bw::programCommands();
    commands.add("gridFormat", "View|Grid Format", [&](const bw::CommandContext& c) {
        bw::TShowGridForm1 grid(c.dmod, c.sources.DataSource1, c.parent);
        for (QAction* a : grid.records()->orderActions())
            if (a->text() == chosen) a->trigger();
    }, bw::WalksEntries);
    w = std::make_unique<TBrindlewickMainForm>(f.m, *sources, commands);
    openShow();
    for (const auto& c : cases) {
        chosen = c.gridOrder;
        w->menuItem("View|Grid Format")->trigger();
        const int now = rm().currentOrder();
        ASSERT_GE(now, 0);
        EXPECT_EQ(c.mainItem, rm().orderActions()[size_t(now)]->text()) << c.gridOrder;
        EXPECT_TRUE(rm().orderActions()[size_t(now)]->isChecked()) << c.gridOrder;
        EXPECT_EQ(c.status, status(3)) << c.gridOrder;
        rm().firstAction()->trigger();
        EXPECT_EQ(c.firstDog, panel().dogEdit->text()) << c.gridOrder;
    }
}

TEST_F(MainWindowTest, DogMasterWindowBesideTheMainWindow)
{
    openShow();
    entries().go(1);   // Blue Moon
    w->menuItem("Databases|Dog Master ")->trigger();
    bw::TDogForm* dogs = w->dogForm();
    ASSERT_TRUE(dogs->isVisible());
    EXPECT_EQ("Dog Master Database", dogs->windowTitle());
    dogs->FormActivate();
    EXPECT_EQ("Blue Moon", dogs->box("dog")->text());
    EXPECT_EQ("Current Index = Dog's Name", dogs->records()->orderLabel()->text());

    // Packing the master rebuilds the main window's pick list.
    f.m.Dogs.setOrder("");
    f.m.Dogs.go(1);
    f.m.Dogs.deleteRecord();
    f.prompter.clear();
    f.prompter.press('P');
    dogs->records()->packAction()->trigger();
    EXPECT_EQ("Packing the database will permanently remove;all the records marked as \"Deleted\".;"
              "Are you sure that is what you want?",
              f.prompter.messages()[0]);
    EXPECT_EQ(3, panel().dogPick->count());
    EXPECT_EQ(-1, panel().dogPick->findText("Amber Glow"));

    // Edit shows pick lists for breed and sex; Cancel puts the read-only boxes back.
    dogs->records()->editAction()->trigger();
    EXPECT_TRUE(dogs->pickListsShown());
    dogs->records()->cancelAction()->trigger();
    EXPECT_FALSE(dogs->pickListsShown());
    dogs->ShowGridClick();
    EXPECT_TRUE(dogs->gridShown());
    EXPECT_EQ("Hide &Grid", dogs->showGridAction()->text());
    dogs->close();
}

// Ending the program while an entry is being added asks whether to save it, by the tool
// bar's Close, File > Exit and the close box alike: Stay keeps the window and the typing,
// Discard drops the entry, Save keeps it. Closing the show asks the same.
TEST_F(MainWindowTest, EndingWhileAddingAsksWhetherToSave)
{
    openShow();
    QAction* toolBarClose = nullptr;
    for (QAction* a : w->findChild<QToolBar*>()->actions())
        if (a->text() == "C&lose") toolBarClose = a;
    ASSERT_TRUE(toolBarClose);
    const std::string question = "The changes to this record have not been saved.;;Save them before closing?";
    const struct {
        const char* how;
        std::function<void()> close;
        char answer;
        bool ends;
        uint32_t entries;
    } cases[] = {
        {"close box, Stay", [&] { w->close(); }, 'T', false, 3},
        {"File > Exit, Discard", [&] { w->menuItem("&File|E&xit")->trigger(); }, 'D', true, 3},
        {"tool bar Close, Save", [&] { toolBarClose->trigger(); }, 'S', true, 4},
        {"Close Current Show, Stay", [&] { w->menuItem("&File|Close Current Show")->trigger(); }, 'T', false, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Shown and active before typing, as the user sees it: the activation (which
        // refreshes the boxes) must not come in between.
        w->show();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        if (entries().state() == xbase::TableState::Browse) {
            rm().addAction()->trigger();
            panel().dogPick->setFocus();
            QTest::keyClicks(panel().dogPick->lineEdit(), entries().recordCount() == 3 ? "New Star" : "Second Star");
            typeInto(panel().last, "Green");
            typeInto(panel().address[0], "1 Mill Lane");
            typeInto(panel().classes, "7");
        }
        f.prompter.clear();
        f.prompter.press(c.answer);
        c.close();
        EXPECT_EQ(std::vector<std::string>{question}, f.prompter.messages());
        EXPECT_EQ(!c.ends, w->isVisible());
        EXPECT_EQ(!c.ends, entries().state() == xbase::TableState::Insert);
        EXPECT_TRUE(w->showOpen());
        EXPECT_EQ(c.entries, entries().recordCount());
    }
    entries().go(4);
    EXPECT_EQ("New Star", entries().text("dog"));
    EXPECT_EQ("7", entries().text("classes"));
}

// The dog master asks about its own record when the program ends; Stay there keeps the
// program open.
TEST_F(MainWindowTest, EndingWhileTheDogMasterEditsAsksThere)
{
    openShow();
    w->show();
    w->menuItem("Databases|Dog Master ")->trigger();
    bw::TDogForm* dogs = w->dogForm();
    QApplication::setActiveWindow(dogs);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dogs));
    dogs->records()->editAction()->trigger();
    typeInto(dogs->box("breeder"), "Someone Else");
    f.prompter.clear();
    f.prompter.press('T');
    EXPECT_FALSE(w->close());
    EXPECT_EQ(1u, f.prompter.messages().size());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(dogs->isVisible());
    EXPECT_EQ(xbase::TableState::Edit, f.m.Dogs.state());

    f.prompter.clear();
    f.prompter.press('D');
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(dogs->isVisible());
    EXPECT_EQ(xbase::TableState::Browse, f.m.Dogs.state());
}

TEST_F(MainWindowTest, AnImportFromTheFileMenuReachesTheEntriesAndTheDogMaster)
{
    f.setPreference(bw::ini::kSexFormat, "Dog/Bitch");
    const std::string csv = f.dir.file("entries.csv");
    std::ofstream(csv, std::ios::binary) << "Dog's Name,Sex,Owner,Classes\r\n"
                                            "New Star,Dog,Eve Evans,3\r\n"
                                            "Red Sky,Dog,Bob Jones,7\r\n";   // entered already
    openShow();
    QAction* item = w->menuItem("&File|Import Entries from a Spreadsheet (CSV)...");
    ASSERT_TRUE(item->isEnabled());
    w->menuItem("Databases|Dog Master ")->trigger();

    bool imported = false;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<bw::ImportEntriesWindow*>(QApplication::activeModalWidget());
        if (!window) {
            if (QWidget* other = QApplication::activeModalWidget()) other->close();
            return;
        }
        window->showSummary = [](QDialog&) {};
        window->importButton()->click();
        imported = window->summary() && window->summary()->added == 1;
    });
    f.prompter.chooseFile(csv);
    item->trigger();

    ASSERT_TRUE(imported);
    EXPECT_EQ(4u, entries().recordCount());
    EXPECT_TRUE(w->following());
    EXPECT_TRUE(status(2).endsWith("/     4")) << status(2).toStdString();
    // The new dog is in the master and in the pick list of the next entry.
    EXPECT_EQ(5u, f.m.Dogs.recordCount());
    EXPECT_EQ(5, panel().dogPick->count());
    EXPECT_GE(panel().dogPick->findText("New Star"), 0);
    EXPECT_EQ("Current Index = Dog's Name", w->dogForm()->records()->orderLabel()->text());
    w->dogForm()->close();
}

// A picture of the window with an open show and an entry on screen, for looking at the
// layout: BW_SCREENSHOT=/tmp/main.png test_app_ui --gtest_filter=*Screenshot*
TEST_F(MainWindowTest, Screenshot)
{
    const char* out = std::getenv("BW_SCREENSHOT");
    if (!out) GTEST_SKIP() << "BW_SCREENSHOT not set";
    bw::IniFile ini(f.m.SettingsPath());
    ini.writeBool(bw::clubSection(2), "UseAgents", true);
    ini.save();
    openShow();
    entries().go(1);
    entries().edit();
    auto set = [&](const char* field, const char* value) { entries().setField(field, value); };
    set("titles", "Ch");
    set("breed", "Border Terrier");
    set("sex", "Bitch");
    set("bdate", "20210412");
    set("atc_num", "AU01234567");
    set("breeder", "Mrs. J. Hartley");
    set("sire", "Ch. Foxhollow Red Admiral");
    set("dam", "Kirkmoor Bramble Rose");
    set("salutation", "Mrs.");
    set("owner2", "Peter Smith");
    set("address1", "12 Willow Lane");
    set("address2", "Little Hadham");
    set("address3", "Hertfordshire");
    set("zip", "SG11 2AB");
    set("country", "England");
    set("phone", "01279 771234");
    set("email", "ann.smith@example.org");
    set("note", "Wants bench near the ring entrance");
    entries().post();
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    entries().go(1);
    QTest::qWait(50);
    EXPECT_TRUE(w->grab().save(out));
    w->CloseShowClick();
    QTest::qWait(20);
    EXPECT_TRUE(w->grab().save(QString(out).replace(".png", "-noshow.png")));
}

// The secretary's way through an Add: letters into the pick list, Enter to choose the
// completed name, Enter again to leave the box, the rest typed with Enter between boxes.
TEST_F(MainWindowTest, AddingByKeyboardWithEnterAsTab)
{
    openShow();
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QTest::keyClick(w.get(), Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE_WITH_TIMEOUT(entries().state(), xbase::TableState::Insert, 2000);
    QWidget* pick = QApplication::focusWidget();
    ASSERT_TRUE(pick == panel().dogPick || panel().dogPick->isAncestorOf(pick));

    QTest::keyClicks(pick, "copp");
    EXPECT_EQ("Copper Sky", panel().dogPick->currentText());    // completed as typed
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);   // chooses it
    EXPECT_TRUE(panel().dogPickListShown());
    EXPECT_EQ(xbase::TableState::Insert, entries().state());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);   // leaves the box
    EXPECT_EQ("Green", panel().last->text());                       // filled from the master
    EXPECT_EQ(panel().classes, QApplication::focusWidget());
    QTest::keyClicks(panel().classes, "7");
    QTest::keyClick(panel().classes, Qt::Key_PageDown);              // saves
    EXPECT_EQ(xbase::TableState::Browse, entries().state());
    EXPECT_EQ(4u, entries().recordCount());
    EXPECT_EQ("Copper Sky", entries().text("dog"));
    EXPECT_EQ(7, entries().fieldInt("firstclass"));
    EXPECT_TRUE(f.prompter.messages().empty());
}

// A new dog typed into the pick list and Save clicked at once: the pick list has the focus
// when the save hides it, and must not take its text again as an edit of the saved entry
// (which left the entry edited and Add off until Cancel).
TEST_F(MainWindowTest, SavingWithTheFocusInThePickListLeavesTheEntrySaved)
{
    openShow();
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    rm().addAction()->trigger();
    QWidget* pick = QApplication::focusWidget();
    ASSERT_TRUE(pick == panel().dogPick || panel().dogPick->isAncestorOf(pick));
    QTest::keyClicks(pick, "new star");
    // The other boxes as typed earlier, without taking the focus from the pick list.
    entries().setField("last", "Green");
    entries().setField("address1", "1 Mill Lane");
    entries().setField("classes", "12");
    rm().saveAction()->trigger();
    QApplication::processEvents();
    EXPECT_EQ(xbase::TableState::Browse, entries().state());
    EXPECT_EQ(4u, entries().recordCount());
    EXPECT_EQ("New Star", entries().text("dog"));
    EXPECT_FALSE(rm().saveAction()->isEnabled());
    EXPECT_TRUE(rm().addAction()->isEnabled());
    EXPECT_TRUE(f.prompter.messages().empty());
}

// New Show closes the open show, runs the new-show window and takes the show it leaves
// open; typing into a new show starts no edit by itself.
TEST_F(MainWindowTest, NewShowTakesTheShowTheWindowLeavesOpen)
{
    const std::string created = f.makeShow("WDC", 3, "01/02/2026", bwtest::standardClasses(), {});
    bw::CommandTable commands = bw::programCommands();
    commands.add("newShow", "&File|&New Show", [&](const bw::CommandContext& c) {
        c.dmod.Open_ShowEntries(created);
        c.dmod.show.clubSlot = 1;
        c.dmod.show.clubId = "WDC";
        c.dmod.show.showNum = 3;
    });
    w = std::make_unique<TBrindlewickMainForm>(f.m, *sources, commands);
    openShow();
    w->NewShowClick();
    EXPECT_TRUE(f.prompter.messages().empty());
    ASSERT_TRUE(w->showOpen());
    EXPECT_EQ("Brindlewick Secretary - WDC-00003-01-02-2026.dbf", w->windowTitle());
    EXPECT_EQ("Show #     3", status(1));
    EXPECT_EQ("Whippet", f.m.show.defaultBreed);
    EXPECT_FALSE(w->pictureShown());
    EXPECT_TRUE(rm().addAction()->isEnabled());
    typeInto(panel().last, "x");
    EXPECT_EQ(xbase::TableState::Browse, entries().state());
    rm().addAction()->trigger();
    EXPECT_EQ("Adding Rec # 1", status(2));
    EXPECT_FALSE(w->fillInAction()->isEnabled());   // nothing to fill in from
    EXPECT_EQ("Whippet", panel().breedPick->currentText());
}

// New Show cancelled (its window closed without making a show): the show that was open is
// open again, on the entry it showed.
TEST_F(MainWindowTest, NewShowCancelledOpensTheShowThatWasOpen)
{
    bw::CommandTable commands = bw::programCommands();
    commands.add("newShow", "&File|&New Show", [](const bw::CommandContext&) {});
    w = std::make_unique<TBrindlewickMainForm>(f.m, *sources, commands);
    openShow();
    const std::string title = w->windowTitle().toStdString();
    entries().go(2);
    w->NewShowClick();
    ASSERT_TRUE(w->showOpen());
    EXPECT_EQ(title, w->windowTitle().toStdString());
    EXPECT_EQ(2u, entries().recNo());
    EXPECT_TRUE(rm().addAction()->isEnabled());
}

// ---- errors end the command, are shown once, and the program goes on ----------------------

// The record count in the header of a table file, as another program reads it while
// the program keeps the file open.
uint32_t recordsOnDisk(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    unsigned char head[8] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    return head[4] | head[5] << 8 | head[6] << 16 | uint32_t(head[7]) << 24;
}

// The dogs of a closed entries file, in record order.
std::vector<std::string> dogsOnDisk(const std::string& path)
{
    xbase::Table t;
    t.setFileName(path);
    t.setReadOnly(true);
    t.open();
    std::vector<std::string> dogs;
    for (uint32_t r = 1; r <= t.recordCount(); ++r) {
        t.go(r);
        dogs.push_back(bw::trimRight(t.fieldText("dog")));
    }
    return dogs;
}

TEST_F(MainWindowTest, AFailedSaveIsShownOnceAndTheEntryCanBeSavedAgain)
{
    openShow();
    rm().addAction()->trigger();
    typeInto(panel().last, "Grey");
    panel().dogPick->setFocus();
    QTest::keyClicks(panel().dogPick->lineEdit(), "Silver Dawn");
    typeInto(panel().classes, "3");
    {
        bwtest::WritesFail full;
        rm().saveAction()->trigger();
    }
    ASSERT_EQ(1u, f.prompter.errors().size());
    EXPECT_EQ(3u, recordsOnDisk(path));
    // Still adding, with the typing kept: a second Save stores it.
    f.prompter.clear();
    EXPECT_TRUE(rm().saveAction()->isEnabled());
    rm().saveAction()->trigger();
    EXPECT_TRUE(f.prompter.errors().empty());
    EXPECT_EQ(xbase::TableState::Browse, entries().state());
    w->CloseShowClick();
    EXPECT_EQ((std::vector<std::string>{"Blue Moon", "Red Sky", "Amber Glow", "Silver Dawn"}), dogsOnDisk(path));
}

TEST_F(MainWindowTest, AFindThatFailsIsShownOnceAndReleasesTheControls)
{
    openShow();
    // The engine fails while it looks (a record it cannot read).
    bool failing = false;
    entries().setFilter([&failing, this](const xbase::Table&) -> bool {
        if (failing) throw xbase::DbfError(path, "The table " + path + " cannot be read.");
        return true;
    });
    failing = true;
    f.prompter.type("jones");
    rm().findAction()->trigger();
    failing = false;
    EXPECT_EQ((std::vector<std::string>{"The table " + path + " cannot be read."}), f.prompter.errors());
    EXPECT_FALSE(sources->DataSource1.held());
    EXPECT_EQ("NAME", entries().currentTag());
    // The next Find works.
    f.prompter.clear();
    f.prompter.type("jones");
    rm().findAction()->trigger();
    EXPECT_TRUE(f.prompter.errors().empty());
    EXPECT_EQ(2u, entries().recNo());
}

TEST_F(MainWindowTest, AFailedPackIsShownOnceAndLeavesEveryRecord)
{
    openShow();
    entries().go(2);
    entries().deleteRecord();
    f.prompter.press('P');
    {
        bwtest::WritesFail full;
        w->menuItem("Tasks|Permanently Remove Deletes")->trigger();
    }
    EXPECT_EQ(1u, f.prompter.errors().size());
    EXPECT_EQ(3u, entries().recordCount());
    EXPECT_EQ(3u, recordsOnDisk(path));
    // Packed once the disk has room.
    f.prompter.clear();
    f.prompter.press('P');
    w->menuItem("Tasks|Permanently Remove Deletes")->trigger();
    EXPECT_TRUE(f.prompter.errors().empty());
    w->CloseShowClick();
    EXPECT_EQ((std::vector<std::string>{"Blue Moon", "Amber Glow"}), dogsOnDisk(path));
}

TEST_F(MainWindowTest, AReportWindowThatCannotWriteIsShownOnceAndNotOpened)
{
    openShow();
    QAction* counts = w->menuItem("Reports|Class Counts for Show");
    ASSERT_TRUE(counts && counts->isEnabled());
    {
        bwtest::WritesFail full;
        counts->trigger();    // compiling the catalogue writes its tables first
    }
    EXPECT_EQ(1u, f.prompter.errors().size());
    EXPECT_EQ(nullptr, QApplication::activeModalWidget());
    EXPECT_TRUE(w->following());
}

TEST_F(MainWindowTest, CommandsOfTheTableArePlacedByTheirPaths)
{
    int opened = 0;
    bw::CommandTable commands = bw::programCommands();
    commands.add("labelDesigner", "Tools|Label Designer", [&](const bw::CommandContext&) { ++opened; });
    commands.add("assignExhibitNumbers", "Tasks|Assign Exhibit Numbers", {}, bw::WalksEntries);
    w = std::make_unique<TBrindlewickMainForm>(f.m, *sources, commands);
    // Not in the layout: at the end of its menu, and it runs.
    QMenu* tools = w->menu("Tools");
    ASSERT_NE(nullptr, tools);
    EXPECT_EQ("Label Designer", tools->actions().last()->text());
    tools->actions().last()->trigger();
    EXPECT_EQ(1, opened);
    // Without an opener: shown, disabled, even with a show open.
    openShow();
    ASSERT_NE(nullptr, w->menuItem("Tasks|Assign Exhibit Numbers"));
    EXPECT_FALSE(w->menuItem("Tasks|Assign Exhibit Numbers")->isEnabled());
    EXPECT_EQ(nullptr, w->commandItem("assignExhibitNumbers")) << "no opener: no command to run";
    ASSERT_NE(nullptr, w->commandItem("labelDesigner"));
    EXPECT_EQ(tools->actions().last(), w->commandItem("labelDesigner"));
}

// Every Help item and help button of the program opens a help document that ships with
// it, and no item of the main menu stands disabled for want of a window: each command of
// the program's own table is run, the window it opens has its help items pressed, and is
// closed again.
TEST_F(MainWindowTest, EveryHelpItemOfEveryWindowOpensADocumentThatShips)
{
    bw::IniFile ini(f.m.SettingsPath());
    ini.writeString(bw::ini::kSecretaryInfo, "Name", "Sue Secretary");
    ini.save();
    HelpWalk help;
    openShow();
    ASSERT_TRUE(w->showOpen());
    help.walkHelp(w.get(), "main window");
    EXPECT_EQ(help.helpItems, 7);   // the How to ... documents and the version history

    // Modal windows are walked and closed from inside their own event loop.
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&help] {
        if (QWidget* top = QApplication::activeModalWidget()) help.walkAndClose(top);
    });
    closer.start();
    for (const QString& path : bw::mainMenuLayout()) {
        // Opening, closing and leaving are the main window's own; the documents of the
        // Help menu were walked above.
        if (path.contains("xit") || (path.contains("Show") && path.startsWith("&File|")) || path.startsWith("&Help|") ||
            path.endsWith("|-") || path.endsWith("|*"))
            continue;
        if (!w->showOpen()) openShow();
        QAction* item = w->menuItem(path);
        ASSERT_NE(item, nullptr) << path.toStdString();
        if (!item->isEnabled()) {
            help.faults.push_back(path.toStdString() + ": disabled with a show open");
            continue;
        }
        item->trigger();
        // Windows shown beside the main window.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != w.get() && top->isVisible() && !qobject_cast<QMenu*>(top)) help.walkAndClose(top);
    }
    closer.stop();
    EXPECT_TRUE(help.faults.empty()) << [&] {
        std::string s;
        for (const std::string& fault : help.faults) s += fault + "\n";
        return s;
    }();
    // The windows whose Help did nothing before were reached.
    for (const char* title : {"Catalog Groupings", "Judge Assignments for Current Show # 12",
                              "Show Sections and Catalog Print Format"})
        EXPECT_TRUE(help.walked.count(title)) << title;
}

// A listing without a help document of its own opens the general one.
TEST(HelpItems, ListingWithoutItsOwnHelpOpensTheGeneralDocument)
{
    HelpWalk help;
    bw::print::ListingConfig c;
    c.caption = "Listing";
    c.speedHints << "About|";
    bw::print::ListingWindow listing(c);
    help.walkHelp(&listing, "listing");
    EXPECT_TRUE(help.faults.empty()) << (help.faults.empty() ? "" : help.faults.front());
    EXPECT_EQ(help.asked, QStringList({kGeneralHelpDocument, kGeneralHelpDocument}));
}

// A birth date that is not a whole, real date is not dropped: Save is refused with a
// message naming the box, and the entry stays in the making. An empty box saves.
TEST_F(MainWindowTest, ABirthdateThatIsNoWholeDateRefusesSave)
{
    openShow();
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    struct Case {
        const char* typed;  // the digits typed into the box (American dates)
        bool saves;
        const char* stored;
    };
    const Case cases[] = {{"02312023", false, ""}, {"0503", false, ""}, {"13012023", false, ""},
                          {"05032023", true, "20230503"}, {"", true, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        f.prompter.clear();
        rm().addAction()->trigger();
        typeInto(panel().last, "Green");
        typeInto(panel().address[0], "1 Mill Lane");
        typeInto(panel().bdate, c.typed);
        typeInto(panel().classes, "12");   // the date box is left
        const std::string shown = panel().bdate->text().toStdString();
        rm().saveAction()->trigger();
        if (c.saves) {
            EXPECT_TRUE(f.prompter.messages().empty());
            EXPECT_EQ(xbase::TableState::Browse, entries().state());
            EXPECT_EQ(c.stored, entries().text("bdate"));
        } else {
            ASSERT_EQ(1u, f.prompter.questions().size());
            EXPECT_EQ("Invalid Date", f.prompter.questions()[0].caption);
            const std::string what = std::string(c.typed).size() == 8 ? " holds " + shown + ", a date that does not exist."
                                                                       : " does not hold a whole date: " + shown;
            EXPECT_EQ("\"Birthdate\"" + what +
                          ";;Type the whole date as mm/dd/yyyy, or empty the box to leave the date blank.",
                      f.prompter.messages()[0]);
            EXPECT_EQ(xbase::TableState::Insert, entries().state());
            rm().cancelAction()->trigger();
        }
    }
}

// A birth date emptied while an entry is edited is saved empty, whether Save is clicked
// with the focus still in the box or after leaving it; the box shows what was saved.
TEST_F(MainWindowTest, AnEmptiedBirthdateSavesEmpty)
{
    openShow();
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    for (const bool leaveTheBox : {false, true}) {
        SCOPED_TRACE(leaveTheBox ? "after leaving the box" : "from the box");
        entries().go(1);
        entries().edit();
        entries().setField("bdate", "20210412");
        entries().setField("address1", "1 Mill Lane");  // saved without the question of a missing address
        entries().post();
        entries().go(1);
        ASSERT_EQ(panel().bdate->text(), "04/12/2021");
        rm().editAction()->trigger();
        panel().bdate->setFocus();
        panel().bdate->selectAll();
        QTest::keyClick(panel().bdate, Qt::Key_Delete);
        if (leaveTheBox) panel().classes->setFocus();
        rm().saveAction()->trigger();
        EXPECT_TRUE(f.prompter.messages().empty()) << f.prompter.messages().front();
        f.prompter.clear();
        EXPECT_EQ(xbase::TableState::Browse, entries().state());
        EXPECT_EQ("", entries().text("bdate"));
        EXPECT_EQ(panel().bdate->displayText(), "__/__/____");
    }
}

// An entry without the owner's last name or address is saved only when the secretary
// says so; one that has both is saved without a word.
TEST_F(MainWindowTest, AnEntryWithoutOwnerNameOrAddressAsksBeforeSaving)
{
    openShow();
    struct Case {
        const char* last;
        const char* address;
        char answer;  // ' ' when nothing is asked
        const char* missing;
        bool saved;
    };
    const Case cases[] = {
        {"", "", 'N', "no owner's last name and no address", false},
        {"", "1 Mill Lane", 'Y', "no owner's last name", true},
        {"Green", "", 'Y', "no address", true},
        {"Green", "1 Mill Lane", ' ', "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.last) + "/" + c.address);
        f.prompter.clear();
        if (c.answer != ' ') f.prompter.press(c.answer);
        const uint32_t before = entries().recordCount();
        rm().addAction()->trigger();
        typeInto(panel().last, c.last);
        typeInto(panel().address[2], c.address);
        typeInto(panel().classes, "12");
        rm().saveAction()->trigger();
        if (c.answer == ' ') {
            EXPECT_TRUE(f.prompter.messages().empty());
        } else {
            ASSERT_EQ(1u, f.prompter.messages().size());
            EXPECT_EQ(bw::MissingOwnerQuestion(c.missing), f.prompter.messages()[0]);
        }
        EXPECT_EQ(c.saved ? xbase::TableState::Browse : xbase::TableState::Insert, entries().state());
        if (!c.saved) rm().cancelAction()->trigger();
        EXPECT_EQ(before + (c.saved ? 1 : 0), entries().recordCount());
    }
}

// The entry window's smaller duties: a number another entry holds is told on Save; a new
// entry takes the default country; a dog saved new is in the pick list of the next Add.
TEST_F(MainWindowTest, SavingTellsADuplicateNumberAndTheNextAddOffersTheNewDog)
{
    bw::IniFile ini(f.m.SettingsPath());
    ini.writeString("Preferences", "DefaultCountry", "Ireland");
    ini.writeString("Preferences", "Armbands", "Manual");
    ini.save();
    w->FormActivate();
    openShow();
    const int offered = panel().dogPick->count();
    rm().addAction()->trigger();
    EXPECT_EQ("Ireland", panel().country->text());
    panel().dogPick->setFocus();
    QTest::keyClicks(panel().dogPick->lineEdit(), "new star");
    typeInto(panel().last, "Green");
    typeInto(panel().address[0], "1 Mill Lane");
    typeInto(panel().classes, "12");
    typeInto(panel().arm, "7");
    rm().saveAction()->trigger();
    EXPECT_EQ((std::vector<std::string>{"Exhibit # 7 is held by Red Sky (Jones, Bob) too, entry 2.;;"
                                        "Give one of the two dogs another number."}),
              f.prompter.messages());
    EXPECT_EQ("Ireland", entries().text("country"));
    EXPECT_EQ("7", entries().text("arm"));
    rm().addAction()->trigger();
    EXPECT_EQ(offered + 1, panel().dogPick->count());
    EXPECT_GE(panel().dogPick->findText("New Star"), 0);
    rm().cancelAction()->trigger();
}

// A number another entry holds is told as soon as the box is left, before the entry is
// saved, and not again on Save.
TEST_F(MainWindowTest, ADuplicateNumberIsToldOnLeavingItsBox)
{
    bw::IniFile ini(f.m.SettingsPath());
    ini.writeString("Preferences", "Armbands", "Manual");
    ini.save();
    w->FormActivate();
    openShow();
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    rm().addAction()->trigger();
    typeInto(panel().last, "Green");
    typeInto(panel().address[0], "1 Mill Lane");
    typeInto(panel().classes, "12");
    typeInto(panel().arm, "7");
    EXPECT_TRUE(f.prompter.messages().empty());
    panel().note->setFocus();
    const std::vector<std::string> told = {"Exhibit # 7 is held by Red Sky (Jones, Bob) too, entry 2.;;"
                                           "Give one of the two dogs another number."};
    EXPECT_EQ(told, f.prompter.messages());
    EXPECT_EQ(xbase::TableState::Insert, entries().state());
    panel().arm->setFocus();
    panel().note->setFocus();  // left again with the same number: told once
    rm().saveAction()->trigger();
    EXPECT_EQ(told, f.prompter.messages());
    EXPECT_EQ(xbase::TableState::Browse, entries().state());
}

// General Preferences and Club Defaults close the open show while their window is up and
// open it again afterwards, on the record and in the order it stood.
TEST_F(MainWindowTest, SettingsWindowsGiveTheOpenShowBackAfterwards)
{
    openShow();
    rm().orderActions()[1]->trigger();  // dog's name
    entries().go(2);
    for (const char* item : {"Tools|General Preferences", "Tools|Club Defaults"}) {
        SCOPED_TRACE(item);
        bool closedMeanwhile = false;
        QTimer::singleShot(0, [&] {
            closedMeanwhile = !entries().isOpen();
            if (QWidget* top = QApplication::activeModalWidget()) top->close();
        });
        w->menuItem(item)->trigger();
        EXPECT_TRUE(closedMeanwhile);
        ASSERT_TRUE(w->showOpen());
        EXPECT_EQ(2u, entries().recNo());
        EXPECT_EQ("DOGNAME", entries().currentTag());
        EXPECT_TRUE(rm().orderActions()[1]->isChecked());
    }
}

namespace {

// What keeps a window from being used whole on a 1366 x 768 laptop: a frame (with the
// title bar a desktop adds) that reaches past the screen, a window smaller than its
// layout needs, a tool bar that hides buttons behind its "››" extension. Every listing's
// Copy, speed button and Edit menu alike, is tried on the way.
class FitWalk {
public:
    static constexpr int kTitleBar = 32;

    void check(QWidget* window, const QString& where)
    {
        if (!window || checked.count(window)) return;
        checked.insert(window);
        QApplication::processEvents();
        const QString name = where + " (" + window->windowTitle() + ")";
        const QRect area = window->screen()->availableGeometry();
        QRect frame = window->frameGeometry();
        frame.setTop(std::min(frame.top(), window->geometry().top() - kTitleBar));
        // A maximised window (the print previews) is placed by the desktop.
        if (!(window->windowState() & Qt::WindowMaximized) && !area.contains(frame))
            fault(name, QString("frame %1x%2 at %3,%4 is not within the %5x%6 screen")
                            .arg(frame.width()).arg(frame.height()).arg(frame.x()).arg(frame.y())
                            .arg(area.width()).arg(area.height()));
        const QSize needed = window->minimumSizeHint();
        if (window->layout() && (window->width() < needed.width() || window->height() < needed.height()))
            fault(name, QString("is %1x%2, its layout needs %3x%4")
                            .arg(window->width()).arg(window->height()).arg(needed.width()).arg(needed.height()));
        for (QToolBar* bar : window->findChildren<QToolBar*>()) {
            auto* more = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
            if (bar->isVisible() && more && more->isVisible()) fault(name, "a tool bar hides buttons behind \"››\"");
        }
        if (auto* listing = qobject_cast<bw::print::ListingWindow*>(window)) {
            for (QAction* copy : {listing->findChild<QAction*>("speed Copy"), listing->action("Copy")}) {
                if (!copy) continue;
                QApplication::clipboard()->setText("nothing copied");
                copy->trigger();
                if (QApplication::clipboard()->text() != listing->textEdit()->toPlainText())
                    fault(name, copy->objectName() + " copies nothing");
            }
        }
        titles.insert(window->windowTitle());
        std::vector<std::pair<QString, QString>>& seen = opened[where];
        const std::pair<QString, QString> named{className(window), window->windowTitle()};
        if (std::find(seen.begin(), seen.end(), named) == seen.end()) seen.push_back(named);
    }

    // The class of the window as the program names it (without the program's namespace).
    static QString className(QWidget* window)
    {
        int status = 0;
        char* name = abi::__cxa_demangle(typeid(*window).name(), nullptr, nullptr, &status);
        QString s = status == 0 ? QString(name) : QString(typeid(*window).name());
        std::free(name);
        if (s.startsWith("bw::")) s.remove(0, 4);
        return s;
    }

    void checkAndClose(QWidget* window, const QString& where)
    {
        if (!window || closed.count(window)) return;
        closed.insert(window);
        check(window, where);
        if (auto* d = qobject_cast<QDialog*>(window)) d->done(QDialog::Rejected);
        else window->close();
    }

    void fault(const QString& where, const QString& what) { faults.push_back((where + ": " + what).toStdString()); }

    std::vector<std::string> faults;
    std::set<QPointer<QWidget>> checked, closed;
    std::set<QString> titles;
    // menu path -> the windows it opened, in turn: class, caption
    std::map<QString, std::vector<std::pair<QString, QString>>> opened;
};

// A menu path as the menus show it: "Reports > Catalog > Preview Info & Send To File".
QString shownPath(const QString& path)
{
    QStringList parts;
    for (QString part : path.split('|')) {
        part.replace("&&", "\x01").remove('&').replace("\x01", "&");
        parts << part.trimmed();
    }
    return parts.join(" > ");
}

} // namespace

// Every window of the program, opened from the main menu on a 1366 x 768 screen (the
// offscreen screen of the window tests), fits on it and is usable whole; each stands in
// the windows table with its class, caption and menu path.
TEST_F(MainWindowTest, EveryWindowFitsALaptopScreenAndStandsInTheWindowsTable)
{
    if (QGuiApplication::primaryScreen()->size() != QSize(1366, 768))
        GTEST_SKIP() << "needs the 1366 x 768 offscreen screen the window tests start on";
    bw::IniFile ini(f.m.SettingsPath());
    ini.writeString(bw::ini::kSecretaryInfo, "Name", "Sue Secretary");
    ini.save();
    HelpWalk noHelpWindows;  // help items open no window here
    FitWalk fit;
    w->show();
    openShow();
    fit.check(w.get(), "main window");

    QTimer closer;
    closer.setInterval(0);
    QString path;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* top = QApplication::activeModalWidget()) fit.checkAndClose(top, path);
    });
    closer.start();
    for (const QString& item : bw::mainMenuLayout()) {
        if (item.contains("xit") || item.startsWith("&Help|") || item.endsWith("|-") || item.endsWith("|*") ||
            item == "&File|&Open Existing Show..." || item == "&File|Close Current Show")
            continue;
        if (!w->showOpen()) openShow();
        QAction* action = w->menuItem(item);
        ASSERT_NE(action, nullptr) << item.toStdString();
        if (!action->isEnabled()) continue;
        path = item;
        action->trigger();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != w.get() && top->isVisible() && !qobject_cast<QMenu*>(top)) fit.checkAndClose(top, item);
    }
    closer.stop();
    // The windows a new user found too large were among them.
    for (const char* title : {"Enter New Show Info", "Dog Master Database", "Salutations Database", "String of Emails"})
        EXPECT_TRUE(fit.titles.count(title)) << title;
    EXPECT_TRUE(fit.faults.empty()) << [&] {
        std::string s;
        for (const std::string& fault : fit.faults) s += fault + "\n";
        return s;
    }();

    // The windows table of docs/windows.md is the menu as this walk found it: a window
    // renamed, captioned anew or moved in the menus fails here until the table follows.
    QString table = "| Window class | Caption | Menu path |\n|---|---|---|\n";
    for (const QString& item : bw::mainMenuLayout()) {
        const auto found = fit.opened.find(item);
        if (found == fit.opened.end()) continue;
        for (const auto& [cls, caption] : found->second)
            table += "| `" + cls + "` | " + caption + " | " + shownPath(item) + " |\n";
    }
    std::ifstream in(bwtest::sourceDir() + "/docs/windows.md");
    const std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (doc.find(table.toStdString()) == std::string::npos) {
        const std::string written = bwtest::binaryDir() + "/windows-table.md";
        std::ofstream(written) << table.toStdString();
        ADD_FAILURE() << "docs/windows.md does not hold the windows table as the menus have it now "
                         "(written to " << written << "):\n"
                      << table.toStdString();
    }
}
