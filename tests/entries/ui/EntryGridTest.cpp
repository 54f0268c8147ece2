// The entry grid and its field list dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "data/IniFile.h"
#include "data/ui/DataSource.h"
#include "data/ui/TableModel.h"
#include "support/ShowFixture.h"
#include "entries/ShowLifecycle.h"
#include "entries/ui/TDualListDlg.h"
#include "entries/ui/TShowGridForm1.h"
#include "widgets/RecordMaintenance.h"
#include "widgets/TwoListChooser.h"

namespace {

// Saves a picture of the widget only when BW_SHOTS names a directory; otherwise it does nothing.
void shot(QWidget& w, const char* name)
{
    if (const char* out = std::getenv("BW_SHOTS")) w.grab().save(QString(out) + "/" + name);
}

// Walks the header by visual position and maps each to its logical column, so a moved section
// shows up in the list where it is on screen.
QStringList headers(const bw::TShowGridForm1& w)
{
    QStringList out;
    const QHeaderView* h = w.grid()->horizontalHeader();
    for (int v = 0; v < h->count(); ++v)
        out << w.model()->headerData(h->logicalIndex(v), Qt::Horizontal, Qt::DisplayRole).toString();
    return out;
}

// Each test opens a KCC show with three entries and a DataSource over its entries table.
class EntryGridTest : public ::testing::Test, public bwtest::ShowFixture {
protected:
    std::unique_ptr<bw::DataSource> source;

    void SetUp() override
    {
        const std::string path = makeShow("KCC", 12, "14/06/2003", bwtest::standardClasses(),
                                          {{"Ace", "Smith", "Ann", "1", "101"},
                                           {"Bee", "Adams", "Bob", "3", "102"},
                                           {"Cid", "Brown", "Cy", "7", "103"}});
        ASSERT_EQ(bw::Open_ExistingShow(m, path), bw::OpenShowResult::Opened);
        // Made after the open, since it is built on the entries table the open sets up.
        source = std::make_unique<bw::DataSource>(&m.TzDbf1);
    }

    int fieldCount() const { return m.TzDbf1.fieldCount(); }
};

// No stored layout, so every field is a column and the grid starts read-only, with the Edit button
// hidden and no cell editable.
TEST_F(EntryGridTest, FirstUseShowsEveryFieldReadOnly)
{
    bw::TShowGridForm1 w(m, *source);
    w.show();
    EXPECT_EQ(w.model()->columnCount(), fieldCount());
    EXPECT_EQ(headers(w).first(), QString::fromStdString(bw::upperAscii(m.TzDbf1.fieldName(1))));
    EXPECT_EQ(w.model()->rowCount(), 3);
    EXPECT_EQ(w.topLabel()->text(), "View the Current Show Records by current index - No Editing Allowed");
    EXPECT_FALSE(w.button("&Edit")->isVisible());
    EXPECT_FALSE(w.model()->flags(w.model()->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(w.records()->orderLabel()->text(), "Current Index = Last Name");
    shot(w, "entry-grid.png");
}

TEST_F(EntryGridTest, AMovedColumnAndFewerFieldsAreKeptAndResetBringsAllBack)
{
    {
        bw::TShowGridForm1 w(m, *source);
        w.show();
        QHeaderView* h = w.grid()->horizontalHeader();
        // fieldNumber counts from 1 and grid columns from 0, hence the minus one.
        const int last = w.model()->columns().size() > 0 ? m.TzDbf1.fieldNumber("last") - 1 : 0;
        h->moveSection(h->visualIndex(last), 0);  // as dragging LAST's header to the front
        // The short wait lets the header move's queued events run before the headers are read.
        QTest::qWait(20);
        EXPECT_EQ(headers(w).first(), "LAST");
        // Leaving by Exit keeps the moved order, as the second window shows.
        w.menuAction("Exit")->trigger();
    }
    {
        bw::TShowGridForm1 w(m, *source);
        w.show();
        EXPECT_EQ(headers(w).first(), "LAST");
        QStringList offeredShown, offeredHidden;
        // The field list dialog is replaced by a function that records what would be offered and
        // returns the choice; "Untitled" becomes a blank header.
        w.chooseFields = [&](const QStringList& shown, const QStringList& hidden) {
            offeredShown = shown;
            offeredHidden = hidden;
            return QStringList{"DOG", "LAST", "Untitled"};
        };
        w.menuAction("Select Fields to View")->trigger();
        EXPECT_EQ(offeredShown.first(), "LAST");
        EXPECT_TRUE(offeredHidden.isEmpty());
        EXPECT_EQ(headers(w), (QStringList{"DOG", "LAST", " "}));
        w.accept();
    }
    bw::TShowGridForm1 w(m, *source);
    w.show();
    EXPECT_EQ(headers(w), (QStringList{"DOG", "LAST", " "}));
    // After the reset every field is offered as shown again.
    w.menuAction("Reset Grid to Defaults")->trigger();
    QStringList offered;
    w.chooseFields = [&](const QStringList& shown, const QStringList&) {
        offered = shown;
        return shown;
    };
    w.menuAction("Select Fields to View")->trigger();
    EXPECT_EQ(offered.size(), fieldCount());
}

TEST_F(EntryGridTest, AllowEditingWarnsAndLetsCellsChange)
{
    bw::TShowGridForm1 w(m, *source);
    w.show();
    // The queued 'O' answers the warning with its Okay button.
    prompter.press('O');
    w.menuAction("Allow Editing")->trigger();
    ASSERT_EQ(prompter.questions().size(), 1u);
    EXPECT_EQ(prompter.questions()[0].caption, "WARNING!!!");
    EXPECT_EQ(prompter.questions()[0].text,
              "Any changes made to the records here;will NOT be reflected in other related;databases and may cause errors later.");
    EXPECT_EQ(prompter.questions()[0].buttons, "Okay");
    EXPECT_EQ(w.topLabel()->text(), "Editing of Records is now permitted - NO AutoCaps!");
    EXPECT_TRUE(w.button("&Edit")->isVisible());
    EXPECT_TRUE(w.menuAction("Make Read Only"));

    const int dog = m.TzDbf1.fieldNumber("dog") - 1;
    // The grid is in NAME order, so record 2 (Bee) is found through rowOfRecNo rather than taken
    // as row 2.
    const int row = w.model()->rowOfRecNo(2);
    EXPECT_TRUE(w.model()->setData(w.model()->index(row, dog), "bee lower", Qt::EditRole));
    // peek takes the 1-based field number, hence dog + 1.
    EXPECT_EQ(m.TzDbf1.peek(dog + 1, 2).substr(0, 9), "bee lower");  // posted as typed, no capitals

    // A logical field is a check box, ticked in place.
    const QModelIndex prepaid = w.model()->index(row, m.TzDbf1.fieldNumber("prepaidcat") - 1);
    EXPECT_EQ(w.model()->data(prepaid, Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(w.model()->flags(prepaid) & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(w.model()->setData(prepaid, Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(m.TzDbf1.fieldBool("prepaidcat"));

    // Back to read-only, the menu item is offered again as "Allow Editing in the grid".
    w.menuAction("Make Read Only")->trigger();
    EXPECT_FALSE(w.button("&Edit")->isVisible());
    EXPECT_TRUE(w.menuAction("Allow Editing in the grid"));
    EXPECT_EQ(w.topLabel()->text(), "View the Current Show Records by current index - No Editing Allowed");
}

TEST(TDualListDlg, SeveralFieldsMoveTogetherAndButtonsFollowTheLists)
{
    // In this dialog availableList holds the shown() side and ">" moves its selected lines to
    // hidden.
    bw::TDualListDlg d({"LAST", "FIRST", "DOG", "ARM"}, {"breed"});
    EXPECT_EQ(d.windowTitle(), "Field List Manager");
    bw::TwoListChooser* l = d.lists();
    l->availableList()->item(1)->setSelected(true);
    l->availableList()->item(3)->setSelected(true);
    l->button(">")->click();
    // Walked from the last line up: moved together, they arrive in reverse order.
    EXPECT_EQ(d.shown(), (QStringList{"LAST", "DOG"}));
    EXPECT_EQ(d.hidden(), (QStringList{"breed", "ARM", "FIRST"}));
    EXPECT_EQ(l->availableList()->currentRow(), 1);  // the place of the first moved
    // ">>" empties the shown side, so the two buttons that move from it are disabled and "<"
    // becomes enabled.
    l->button(">>")->click();
    EXPECT_TRUE(d.shown().isEmpty());
    EXPECT_FALSE(l->button(">")->isEnabled());
    EXPECT_FALSE(l->button(">>")->isEnabled());
    EXPECT_TRUE(l->button("<")->isEnabled());
    l->button("<<")->click();
    // After ">>" appended LAST and DOG to hidden, "<<" brings all five back in hidden's order.
    EXPECT_EQ(d.shown(), (QStringList{"breed", "ARM", "FIRST", "LAST", "DOG"}));
    EXPECT_FALSE(l->button("<")->isEnabled());
}

} // namespace
