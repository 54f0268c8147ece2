// The cursor keeper: a routine that walks a table in its own order, filter and hiding
// gives the table back as the window had it, however the routine ends.
#include "data/CursorKeeper.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace bw;
using xbase::Table;

namespace {

class CursorKeeperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        t.setFileName(dir.file("dogs.dbf"));
        t.open();
        // Record numbers 1..5; by name: Ajax(2) Bess(4) Duke(5) Nell(3) Rex(1).
        for (auto [dog, cls] : {std::pair{"Rex", 1}, {"Ajax", 2}, {"Nell", 3}, {"Bess", 4}, {"Duke", 5}}) {
            t.append();
            t.setField("dog", dog);
            t.setFieldInt("cls", cls);
            t.post();
        }
        t.makeIndex(dir.file("dogs.mdx"), {{"DOG", "upper(dog)"}, {"CLS", "cls"}});
        // The window's view: by name, the first class hidden, marked records hidden,
        // on Duke.
        t.setOrder("DOG");
        t.setFilter("cls > 1");
        t.setHideDeleted(true);
        t.go(5);
    }

    // A routine's walk in its own view, ending anywhere.
    void walkOwnView()
    {
        t.setHideDeleted(false);
        t.setFilter("");
        t.setOrder("CLS");
        for (t.first(); !t.eof(); t.next()) {
        }
    }

    void expectWindowView(uint32_t recNo)
    {
        EXPECT_EQ(t.currentTag(), "DOG");
        EXPECT_EQ(t.filter(), "cls > 1");
        EXPECT_TRUE(t.hideDeleted());
        EXPECT_EQ(t.recNo(), recNo);
        EXPECT_FALSE(t.eof());
    }

    bwtest::TempDir dir;
    Table t{{xbase::C("dog", 10), xbase::N("cls", 3)}};
};

} // namespace

TEST_F(CursorKeeperTest, PutsOrderFilterHidingAndRecordBackAfterTheRoutineReturnsOrThrows)
{
    {
        CursorKeeper keep(t);
        walkOwnView();
        EXPECT_EQ(t.currentTag(), "CLS");
    }
    expectWindowView(5);

    EXPECT_THROW(
        {
            CursorKeeper keep(t);
            walkOwnView();
            throw std::runtime_error("the routine failed halfway");
        },
        std::runtime_error);
    expectWindowView(5);

    // A filter the program set as a condition of its own comes back as well.
    t.setFilter([](const Table& x) { return x.fieldInt("cls") != 3; });
    {
        CursorKeeper keep(t);
        walkOwnView();
    }
    std::vector<uint32_t> shown = t.visibleRecords();
    EXPECT_EQ(shown, (std::vector<uint32_t>{2, 4, 5, 1})) << "Nell (3) stays filtered out";
}

TEST_F(CursorKeeperTest, RecordDeletedMeanwhileGivesTheNextShownAndPackedAwayTheFirst)
{
    {
        CursorKeeper keep(t);
        walkOwnView();
        t.go(5);
        t.deleteRecord();   // Duke, marked: hidden in the window's view
    }
    expectWindowView(3);    // Nell follows Duke by name

    t.go(3);                // Nell: after her by name only Rex, whom the filter hides
    {
        CursorKeeper keep(t);
        t.deleteRecord();
    }
    expectWindowView(4);    // so the one before her that is shown: Bess (Duke is marked)

    {
        CursorKeeper keep(t);
        t.setHideDeleted(false);
        t.pack();           // Duke and Nell go: Bess was record 4, there are 3 records now
    }
    EXPECT_EQ(t.recordCount(), 3u);
    EXPECT_EQ(t.recNo(), 2u) << "the first record shown by name: Ajax, now record 2";
}

TEST_F(CursorKeeperTest, LeftRecordStaysWhereTheRoutineWentAndAnOpenEditIsNotPosted)
{
    {
        CursorKeeper keep(t, CursorKeeper::Record::Left);
        walkOwnView();
        t.go(2);
    }
    expectWindowView(2);

    {
        CursorKeeper keep(t);
        walkOwnView();
        t.go(4);
        t.setField("dog", "Bessie");
    }
    EXPECT_EQ(t.state(), xbase::TableState::Edit);
    EXPECT_EQ(t.recNo(), 4u);
    t.cancel();
    EXPECT_EQ(t.text("dog"), "Bess");
}

TEST_F(CursorKeeperTest, DismissedItLeavesWhatTheRoutineFound)
{
    for (const char* key : {"NELL", "ZARA"}) {
        CursorKeeper keep(t);
        if (t.seek(key)) keep.dismiss();
    }
    EXPECT_EQ(t.recNo(), 3u) << "Nell found; Zara not, and Nell stays";
    EXPECT_FALSE(t.eof());
}

TEST_F(CursorKeeperTest, TableClosedMeanwhileStaysClosed)
{
    {
        CursorKeeper keep(t);
        t.setOrder("CLS");
        t.close();
    }
    EXPECT_FALSE(t.isOpen());
}
