// The grid model over a table: it follows every change of the table's rows by itself,
// and a cell that cannot be read shows empty and is reported once, never thrown.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <stdexcept>

#include "data/CommandGuard.h"
#include "data/ui/DataSource.h"
#include "data/ui/TableModel.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "xbase/Table.h"

namespace {

class TableModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The previous error prompter is kept and is restored in TearDown, so errors the model
        // reports are collected by this test's prompter.
        before_ = bw::setErrorPrompter(&prompter);
        table.setFileName(dir.file("dogs.dbf"));
        table.open();
        // Four records: Rex, Fly, Bess and Ajax, record numbers 1 to 4.
        for (const char* dog : {"Rex", "Fly", "Bess", "Ajax"}) {
            table.append();
            table.setField("dog", dog);
            table.post();
        }
    }
    void TearDown() override { bw::setErrorPrompter(before_); }

    std::vector<uint32_t> rows(const bw::TableModel& model) const
    {
        std::vector<uint32_t> out;
        // Each row is mapped to the record number it shows.
        for (int r = 0; r < model.rowCount(); ++r) out.push_back(model.recNoOfRow(r));
        return out;
    }
    QString cell(const bw::TableModel& model, int row) const
    {
        return model.data(model.index(row, 0), Qt::DisplayRole).toString();
    }

    bwtest::TempDir dir;
    bwtest::ScriptedPrompter prompter;
    // The members are declared in this order because the table takes its file name from dir in
    // SetUp and source holds the table's address.
    xbase::Table table{{xbase::C("dog", 20)}};
    bw::DataSource source{&table};

private:
    bw::Prompter* before_ = nullptr;
};

class FailingModel : public bw::TableModel {
public:
    using TableModel::TableModel;

protected:
    // Every read of a cell throws, to test how the model reports a failing read.
    QVariant cell(const QModelIndex&, int) const override { throw std::runtime_error("The disk went away."); }
};

} // namespace

TEST_F(TableModelTest, RowsFollowTheTableWithoutBeingAsked)
{
    bw::TableModel model(&source, {{"dog", "Dog"}});
    ASSERT_EQ(rows(model), (std::vector<uint32_t>{1, 2, 3, 4}));
    table.go(2);
    // Fly, record 2, is marked deleted; once deleted records are hidden, its row goes.
    table.deleteRecord();
    table.setHideDeleted(true);
    EXPECT_EQ(rows(model), (std::vector<uint32_t>{1, 3, 4}));
    table.setHideDeleted(false);
    table.pack();
    // Packing renumbers the records, so Ajax becomes record 3 and shows in row 2.
    EXPECT_EQ(rows(model), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(cell(model, 2), "Ajax");
    table.zap();
    EXPECT_EQ(model.rowCount(), 0);
    table.close();
    EXPECT_EQ(model.rowCount(), 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(prompter.errors().empty());
}

// While a routine holds the controls still the rows are read once, when it lets go; a
// row whose record went meanwhile shows empty instead of reading past the table's end.
TEST_F(TableModelTest, HeldRowsOfRecordsThatWentShowEmpty)
{
    bw::TableModel model(&source, {{"dog", "Dog"}});
    {
        // While the walk holds the source, the model keeps its old rows until the walk ends.
        bw::TableWalk walk(source);
        table.go(1);
        table.deleteRecord();
        table.go(3);
        table.deleteRecord();
        // After the pack only two records remain, so rows 2 and 3 point past the table's end.
        table.pack();
        ASSERT_EQ(model.rowCount(), 4);
        EXPECT_EQ(cell(model, 3), "");
        EXPECT_EQ(cell(model, 2), "");
    }
    // Once the walk ends, the rows are read again: Fly is record 1 and Ajax is record 2.
    EXPECT_EQ(rows(model), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(cell(model, 1), "Ajax");
    QCoreApplication::processEvents();
    EXPECT_TRUE(prompter.errors().empty());
}

TEST_F(TableModelTest, ACellThatFailsShowsEmptyAndIsReportedOnce)
{
    FailingModel model(&source, {{"dog", "Dog"}});
    for (int pass = 0; pass < 3; ++pass)
        for (int r = 0; r < model.rowCount(); ++r) EXPECT_FALSE(model.data(model.index(r, 0), Qt::DisplayRole).isValid());
    EXPECT_TRUE(prompter.errors().empty()) << "shown after the event, not inside it";
    QCoreApplication::processEvents();
    // Every failure is reported once, and only when queued events are processed.
    EXPECT_EQ(prompter.errors(), (std::vector<std::string>{"The disk went away."}));
}
