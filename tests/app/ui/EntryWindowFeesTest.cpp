// The amount owed beside the owner in the entry window, through the window's own Add,
// Edit and Save: right at once after a save (the late-entry fee of a new entry included),
// for the owner an entry left as for the one it went to, and empty on a new entry.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "app/TBrindlewickMainForm.h"
#include "data/ui/DmodSources.h"
#include "entries/ui/EntryPanel.h"
#include "fees/FeeSchedule.h"
#include "fees/ui/OwedBox.h"
#include "support/ShowFixture.h"
#include "widgets/RecordMaintenance.h"

namespace {

class EntryWindowFeesTest : public ::testing::Test {
protected:
    EntryWindowFeesTest()
    {
        path = f.makeShow("KCC", 12, "14/06/2003", bwtest::standardClasses(),
                          {{"Blue Moon", "Smith", "Ann", "12", "101"}, {"Red Sky", "Jones", "Bob", "3,7", "102"}});
        bw::FeeSchedule fees;
        fees.firstEntry = 2500;
        fees.furtherClass = 500;
        fees.late = 500;
        fees.closing = "20030501";  // every entry typed now is late
        bw::Write_FeeSchedule(f.m, "KCC", 12, fees);
        sources = std::make_unique<bw::DmodSources>(f.m);
        w = std::make_unique<bw::TBrindlewickMainForm>(f.m, *sources);
        f.prompter.chooseFile(path);
        w->OpenShowClick();
        f.prompter.clear();
    }
    ~EntryWindowFeesTest() override { w.reset(); }

    bw::RecordMaintenance& rm() { return *w->records(); }
    bw::EntryPanel& panel() { return *w->entryPanel(); }
    std::string owed() { return w->findChild<bw::OwedBox*>()->label()->text().toStdString(); }
    void showOwner(const std::string& last)
    {
        for (rm().firstAction()->trigger(); f.m.TzDbf1.text("last") != last;) rm().nextAction()->trigger();
    }
    void type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    bwtest::ShowFixture f;
    std::string path;
    std::unique_ptr<bw::DmodSources> sources;
    std::unique_ptr<bw::TBrindlewickMainForm> w;
};

TEST_F(EntryWindowFeesTest, TheAmountOwedIsRightAtOnceAfterEverySave)
{
    ASSERT_TRUE(w->showOpen());
    showOwner("Smith");
    EXPECT_EQ(owed(), "Owed 25.00   Paid 0.00   Balance 25.00");

    // A new entry shows no one's figures while it is typed.
    rm().addAction()->trigger();
    EXPECT_EQ(owed(), "");
    w->fillInAction()->trigger();  // Ann Smith again
    panel().dogPick->setEditText("Late Comer");
    w->DogNameExit();
    type(panel().classes, "3");
    type(panel().address[0], "1 Mill Lane");
    rm().saveAction()->trigger();
    ASSERT_TRUE(f.prompter.messages().empty()) << f.prompter.messages().front();
    EXPECT_EQ(owed(), "Owed 55.00   Paid 0.00   Balance 55.00") << "25.00 + 25.00 and the late fee of the new entry";
    rm().priorAction()->trigger();
    rm().nextAction()->trigger();
    showOwner("Smith");
    EXPECT_EQ(owed(), "Owed 55.00   Paid 0.00   Balance 55.00") << "the same after moving";

    // An entry given to another owner leaves the first one's account and joins the other's.
    showOwner("Jones");
    EXPECT_EQ(owed(), "Owed 30.00   Paid 0.00   Balance 30.00");
    rm().editAction()->trigger();
    type(panel().last, "Smith");
    type(panel().first, "Ann");
    rm().saveAction()->trigger();
    EXPECT_EQ(owed(), "Owed 85.00   Paid 0.00   Balance 85.00");
    showOwner("Smith");
    EXPECT_EQ(owed(), "Owed 85.00   Paid 0.00   Balance 85.00");
    rm().addAction()->trigger();
    type(panel().last, "Jones");
    type(panel().first, "Bob");
    EXPECT_EQ(owed(), "") << "Bob Jones has no entry left while the new one is typed";
}

} // namespace
