// "Set Up My Club": the guided sequence of the first start, driven page by page.
#include "app/ClubSetupWizard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

#include "data/IniFile.h"
#include "data/Tdmod.h"
#include "data/ui/DmodSources.h"
#include "sample/SampleClub.h"
#include "widgets/CommandTable.h"
#include "setup/SettingsForms.h"
#include "setup/ShowSetup.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

namespace {

class ClubSetupWizardTest : public ::testing::Test {
protected:
    ClubSetupWizardTest()
    {
        m.setPrompter(&prompter);
        m.dmodCreate(dir.path().string());
    }

    void tick(QListWidget* list, const QString& text, bool on = true)
    {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchFixedString);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        found.front()->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }

    // Next, expecting the wizard to move on (or, refused, to stay with a message).
    void next(bw::ClubSetupWizard& w, bool movesOn = true)
    {
        const int before = w.currentId();
        prompter.clear();
        w.next();
        EXPECT_EQ(w.currentId() != before, movesOn) << "page " << before;
        EXPECT_EQ(prompter.messages().size(), movesOn ? 0u : 1u);
    }

    bwtest::TempDir dir;
    bwtest::ScriptedPrompter prompter;
    bw::Tdmod m;
};

} // namespace

// The pages come in the order the program needs the data, none starts with "Unknown",
// each refuses to go on without what it asks for, and Finish writes the club with the
// template as the secretary edited it.
TEST_F(ClubSetupWizardTest, LeadsFromTheClubToTheClassLibrary)
{
    bw::ClubSetupWizard w(m, prompter);
    w.show();
    QTest::qWait(1);
    for (QLineEdit* e : w.findChildren<QLineEdit*>()) EXPECT_NE(e->text(), "Unknown");

    EXPECT_EQ(w.currentId(), bw::ClubSetupWizard::ClubPage);
    next(w, false);
    w.clubName()->setText("Kirkmoor Gundog Society");
    w.clubCode()->setFocus();
    QTest::keyClicks(w.clubCode(), "kgs");
    EXPECT_EQ(w.clubCode()->text(), "KGS");
    next(w);

    EXPECT_EQ(w.currentId(), bw::ClubSetupWizard::SecretaryPage);
    next(w, false);
    w.secretaryBox(0)->setText("Margaret Agren");
    w.countryBox()->setText("England");
    next(w);

    EXPECT_EQ(w.currentId(), bw::ClubSetupWizard::BreedsPage);
    next(w, false);
    // Enter in the breed boxes ticks a breed and stays on the page.
    QTest::keyClicks(w.breedFilter(), "golden re");
    QTest::keyClick(w.breedFilter(), Qt::Key_Return);
    QTest::keyClicks(w.otherBreed(), "kooikerhondje");
    QTest::keyClick(w.otherBreed(), Qt::Key_Return);
    EXPECT_EQ(w.currentId(), bw::ClubSetupWizard::BreedsPage);
    tick(w.breedList(), "Golden Retriever", false);
    tick(w.breedList(), "Golden Retriever");
    EXPECT_EQ(w.defaultBreed()->count(), 2);
    w.defaultBreed()->setCurrentText("Kooikerhondje");
    next(w);

    EXPECT_EQ(w.currentId(), bw::ClubSetupWizard::SectionsPage);
    tick(w.sectionList(), "Junior Handling");
    next(w);

    EXPECT_EQ(w.currentId(), bw::ClubSetupWizard::GroupsPage);
    EXPECT_EQ(w.groupList()->count(), 4);   // REG, VET, NFC, BJR
    w.groupList()->item(1)->setCheckState(Qt::Unchecked);  // no veteran classes
    next(w);

    EXPECT_EQ(w.currentId(), bw::ClubSetupWizard::ClassesPage);
    QTableWidget* t = w.classTable();
    ASSERT_EQ(t->rowCount(), 2 * 8 + 2 + 1);  // two breeds' eight classes, junior handling, NFC
    EXPECT_EQ(t->item(0, bw::ClubSetupWizard::NameColumn)->text(), "Golden Retriever Puppy 6-9 Mos Dog");
    t->item(0, bw::ClubSetupWizard::NameColumn)->setText("Golden Retriever Minor Puppy Dog");
    t->removeRow(1);

    // Back and forth without a change keeps the edits.
    w.back();
    w.next();
    EXPECT_EQ(t->rowCount(), 2 * 8 + 2);
    prompter.clear();
    ASSERT_TRUE(w.validateCurrentPage());
    EXPECT_TRUE(prompter.messages().empty());
    EXPECT_TRUE(w.written());

    const bw::IniFile ini(m.SettingsPath());
    const bw::setup::ClubSlotSettings slot = bw::setup::readClubSlot(ini, 1);
    EXPECT_EQ(slot.clubName, "Kirkmoor Gundog Society");
    EXPECT_EQ(slot.clubId, "KGS");
    EXPECT_EQ(slot.defaultBreed, "Kooikerhondje");
    EXPECT_EQ(slot.sections, (std::vector<std::string>{"Breed", "Junior Handling"}));
    EXPECT_EQ(bw::setup::readGeneralSettings(ini).name, "Margaret Agren");
    EXPECT_EQ(m.Breeds.recordCount(), 2u);
    EXPECT_EQ(m.CatGroups.recordCount(), 3u);
    const std::vector<std::string> offered = bw::setup::libraryClassLines(m, bw::setup::chosenSections(m, 1));
    EXPECT_EQ(offered.size(), size_t(2 * 8 + 2));
    bool renamed = false;
    for (const std::string& line : offered) renamed = renamed || line.find("Golden Retriever Minor Puppy Dog") != std::string::npos;
    EXPECT_TRUE(renamed);
}

namespace {

// Fills every page of the wizard with the least it takes, up to its last page.
void fillUpToTheLastPage(bw::ClubSetupWizard& w)
{
    w.clubName()->setText("Kirkmoor Gundog Society");
    w.clubCode()->setText("KGS");
    w.next();
    w.secretaryBox(0)->setText("Margaret Agren");
    w.next();
    QTest::keyClicks(w.breedFilter(), "golden re");
    QTest::keyClick(w.breedFilter(), Qt::Key_Return);
    while (w.currentId() != bw::ClubSetupWizard::ClassesPage) {
        const int before = w.currentId();
        w.next();
        if (w.currentId() == before) break;
    }
}

std::vector<std::string> filesUnder(const std::string& root)
{
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root, ec))
        if (e.is_regular_file()) out.push_back(e.path().string());
    return out;
}

} // namespace

// At the first start nothing is written in the data folder before Finish: Cancel leaves
// it as it was (and the welcome offers the set-up again, also once the program has made
// its empty tables there); Finish starts the data module and writes the club with a
// starter list of salutations.
TEST(FirstSetUp, WritesNothingBeforeFinish)
{
    for (const bool finish : {false, true}) {
        SCOPED_TRACE(finish ? "Finish" : "Cancel");
        bwtest::TempDir dir;
        const std::string root = dir.file("club");
        bwtest::ScriptedPrompter prompter;
        bw::Tdmod m;
        std::vector<std::string> beforeFinish = {"not looked at"};
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<bw::ClubSetupWizard*>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            fillUpToTheLastPage(*w);
            ASSERT_EQ(w->currentId(), bw::ClubSetupWizard::ClassesPage);
            beforeFinish = filesUnder(root);
            if (finish) w->button(QWizard::FinishButton)->click();
            else w->button(QWizard::CancelButton)->click();
        });
        const bool started = bw::runFirstSetUp(m, root, prompter);
        EXPECT_TRUE(beforeFinish.empty()) << beforeFinish.front();
        EXPECT_EQ(started, finish);
        if (!finish) {
            EXPECT_TRUE(filesUnder(root).empty());
            // The program goes on: its start makes the empty tables, the club is still to be set up.
            m.setPrompter(&prompter);
            m.dmodCreate(root);
            EXPECT_FALSE(filesUnder(root).empty());
            EXPECT_TRUE(bw::sample::holdsNoClub(root));
            continue;
        }
        EXPECT_FALSE(bw::sample::holdsNoClub(root));
        EXPECT_EQ(m.Get_ClubName(), "Kirkmoor Gundog Society");
        m.Open_Salutations();
        EXPECT_EQ(m.Salutations.recordCount(), std::size(bw::sample::kStarterSalutations));
    }
}

// Tools > Set Up My Club... on a folder that holds a club already says where its data
// is changed, and writes nothing.
TEST_F(ClubSetupWizardTest, TheMenuItemOnAFolderWithAClubSaysWhereItsDataIsChanged)
{
    bw::IniFile ini(m.SettingsPath());
    bw::setup::ClubSlotSettings slot;
    slot.clubId = slot.tabCaption = "KGS";
    slot.clubName = "Kirkmoor Gundog Society";
    bw::setup::writeClubSlot(ini, 1, slot, true);
    ini.save();
    m.Read_Preferences();
    bw::DmodSources sources(m);
    bw::openClubSetUp({nullptr, m, sources, prompter});
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].rfind("This data folder holds the club Kirkmoor Gundog Society already.", 0), 0u)
        << prompter.messages()[0];
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(m.Breeds.recordCount(), 0u);
}
