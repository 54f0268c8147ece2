// The table engine's operations on real files: creating, the cursor, editing states,
// fields, peek and poke, deletion, pack, zap, filters, notifications, locking.
#include "support/TempDir.h"
#include "xbase/Table.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace xbase;

namespace {

// The field list most tests create their table from; the width checks below read dog as 20
// characters, last 10, firstclass 3, bdate 8 and stored 1.
const FieldList kDogFields = {C("dog", 20), C("last", 10), N("firstclass", 3), D("bdate"), L("stored")};

// Each test constructs its own fixture, so every test gets its own TempDir, and path() names
// dogs.dbf inside it.
class TableTest : public ::testing::Test {
protected:
    std::string path() const { return dir.file("dogs.dbf"); }

    // A table of the given dogs (names), in that order.
    void fill(Table& t, const std::vector<std::string>& dogs)
    {
        // Each dog is appended, named and posted in turn, so the records take the given order and
        // their record numbers follow on from those already in the table.
        for (const std::string& dog : dogs) {
            t.append();
            t.setField("dog", dog);
            t.post();
        }
    }

    std::vector<std::string> walk(Table& t)
    {
        std::vector<std::string> out;
        // Goes from first() by next() until eof(), so any filter, while condition or hiding of
        // marked records decides which dogs are collected; text() gives the name without trailing
        // blanks.
        for (t.first(); !t.eof(); t.next()) out.push_back(t.text("dog"));
        return out;
    }

    std::vector<std::string> walkBack(Table& t)
    {
        std::vector<std::string> out;
        // The same walk backwards, from last() by prior() until bof().
        for (t.last(); !t.bof(); t.prior()) out.push_back(t.text("dog"));
        return out;
    }

    bwtest::TempDir dir;
};

using Names = std::vector<std::string>;

} // namespace

TEST_F(TableTest, MissingFileIsCreatedFromTheFieldListAndReopened)
{
    {
        Table t(kDogFields);
        t.setFileName(path());
        t.open();
        EXPECT_TRUE(t.isOpen());
        EXPECT_EQ(t.recordCount(), 0u);
        EXPECT_TRUE(t.eof());
        EXPECT_EQ(t.recNo(), 0u);
        EXPECT_EQ(t.state(), TableState::Browse);
        fill(t, {"Rex", "Ajax"});
    }
    Table t; // no field list: the file's own header is read
    t.setFileName(path());
    t.open();
    ASSERT_EQ(t.fieldCount(), 5);
    EXPECT_EQ(t.fieldName(1), "dog");
    // Field numbers start at 1, and the name lookup ignores case: "FirstClass" finds field 3, and
    // an unknown name gives 0 rather than throwing.
    EXPECT_EQ(t.fieldNumber("FirstClass"), 3);
    EXPECT_EQ(t.fieldNumber("nosuch"), 0);
    // fields() counts from 0, so index 2 is the third field, firstclass.
    EXPECT_EQ(t.fields()[2].type, FieldType::Numeric);
    EXPECT_EQ(t.recordCount(), 2u);
    EXPECT_EQ(walk(t), (Names{"Rex", "Ajax"}));
}

TEST_F(TableTest, CreationFailureNamesTheFile)
{
    Table t(kDogFields);
    t.setFileName(dir.file("no/such/folder/dogs.dbf"));
    try {
        t.open();
        FAIL();
    } catch (const DbfError& e) {
        EXPECT_NE(std::string(e.what()).find("Could not create the table"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("no/such/folder/dogs.dbf"), std::string::npos) << e.what();
    }
    // A field name with a space is refused when the file is created in open(), not when the Table
    // is constructed.
    Table bad({C("bad name", 5)});
    bad.setFileName(path());
    EXPECT_THROW(bad.open(), DbfError);
}

TEST_F(TableTest, FieldsReadPaddedAsDbaseStoresThem)
{
    Table t(kDogFields);
    t.setFileName(path());
    t.open();
    t.append();
    t.setField("DOG", "Bello");
    t.setFieldInt("firstclass", 7);
    t.setField("bdate", "20200229");
    t.setFieldBool("stored", true);
    t.post();
    // fieldText() returns the stored field padded to its full width of 20, and text() returns it
    // with the trailing blanks removed.
    EXPECT_EQ(t.fieldText("dog"), "Bello               ");
    EXPECT_EQ(t.text("dog"), "Bello");
    // Numbers are stored right-aligned in their width: 7 in a width of 3 is two blanks and then
    // "7".
    EXPECT_EQ(t.fieldText("firstclass"), "  7");
    EXPECT_EQ(t.fieldInt("firstclass"), 7);
    EXPECT_EQ(t.fieldText("bdate"), "20200229");
    EXPECT_EQ(t.fieldText("stored"), "T");
    EXPECT_TRUE(t.fieldBool("stored"));
    EXPECT_EQ(t.fieldText("last"), std::string(10, ' '));

    // appendBlank() adds record 2 and makes it current; every blank field is all spaces, and it
    // reads as 0 through fieldInt() and as false through fieldBool().
    t.appendBlank();
    EXPECT_EQ(t.recNo(), 2u);
    EXPECT_EQ(t.fieldText("firstclass"), "   ");
    EXPECT_EQ(t.fieldInt("firstclass"), 0);
    EXPECT_EQ(t.fieldText("bdate"), "        ");
    EXPECT_EQ(t.fieldText("stored"), " ");
    EXPECT_FALSE(t.fieldBool("stored"));

    // Text is cut to the width in characters, also when it is not ASCII.
    t.setField("last", "Müller-Lüdenscheidt");
    // The width counts characters, not bytes: M, ü, l, l, e, r, -, L, ü, d are the first ten
    // characters, although each ü takes two bytes in UTF-8.
    EXPECT_EQ(t.fieldText("last"), "Müller-Lüd");
    t.setField("dog", std::string(20, '9'));
    // fieldInt() also reads a text field; twenty nines are more than a long holds, so the result
    // stops at LONG_MAX.
    EXPECT_EQ(t.fieldInt("dog"), LONG_MAX) << "more digits than a long takes";
    // What does not fit a typed field is refused, and the record stays as it was.
    EXPECT_THROW(t.setFieldInt("firstclass", 1234), DbfError);
    EXPECT_THROW(t.setField("firstclass", "12a"), DbfError);
    EXPECT_THROW(t.setField("bdate", "20210230"), DbfError);
    EXPECT_THROW(t.setField("nosuch", "x"), DbfError);
    // The blanks around 42 are dropped and the number is right-aligned again in width 3.
    t.setField("firstclass", " 42 ");
    EXPECT_EQ(t.fieldText("firstclass"), " 42");
    t.setField("firstclass", "007"); // numbers are stored as dBase writes them
    EXPECT_EQ(t.fieldText("firstclass"), "  7");
    t.setField("firstclass", "12.6");
    // With no decimals in the field, 12.6 is rounded to 13.
    EXPECT_EQ(t.fieldText("firstclass"), " 13");
    t.setField("firstclass", "");
    EXPECT_EQ(t.fieldText("firstclass"), "   ");
    t.post();
    // peek() takes the field number first and then the record number, so this reads last (field 2)
    // of record 2 from the file after the post.
    EXPECT_EQ(t.peek(2, 2), "Müller-Lüd");
}

TEST_F(TableTest, EditingStatesPostAndCancel)
{
    Table t(kDogFields);
    t.setFileName(path());
    t.open();
    fill(t, {"Rex"});
    EXPECT_EQ(t.state(), TableState::Browse);

    t.setField("dog", "Max"); // setting a field starts an edit
    EXPECT_EQ(t.state(), TableState::Edit);
    EXPECT_TRUE(t.modified());
    EXPECT_EQ(t.text("dog"), "Max");
    // peek() reads the stored record, not the edit buffer, so it still shows the old name padded
    // to 20.
    EXPECT_EQ(t.peek(1, 1), "Rex                 ") << "nothing is written before post";
    t.cancel();
    EXPECT_EQ(t.state(), TableState::Browse);
    EXPECT_EQ(t.text("dog"), "Rex");

    // edit() enters Edit without changing anything, so modified() stays false until a field is
    // set.
    t.edit();
    EXPECT_EQ(t.state(), TableState::Edit);
    EXPECT_FALSE(t.modified());
    t.setField("dog", "Max");
    t.post();
    EXPECT_EQ(t.text("dog"), "Max");

    t.append();
    EXPECT_EQ(t.state(), TableState::Insert);
    t.setField("dog", "Fido");
    t.first(); // moving posts the record being built
    EXPECT_EQ(t.state(), TableState::Browse);
    EXPECT_EQ(t.recordCount(), 2u);
    EXPECT_EQ(walk(t), (Names{"Max", "Fido"}));

    t.go(2);
    // clearRecord() blanks the buffer of the current record and starts an edit; cancel() brings
    // back the stored values.
    t.clearRecord();
    EXPECT_EQ(t.state(), TableState::Edit);
    EXPECT_EQ(t.text("dog"), "");
    t.cancel();
    EXPECT_EQ(t.text("dog"), "Fido");

    // Closing drops an edit in progress.
    t.setField("dog", "Lost");
    t.close();
    EXPECT_EQ(t.state(), TableState::Inactive);
    t.open();
    EXPECT_EQ(walk(t), (Names{"Max", "Fido"}));
}

TEST_F(TableTest, CursorMovesAndStopsAtBothEnds)
{
    Table t(kDogFields);
    t.setFileName(path());
    t.open();
    fill(t, {"A", "B", "C", "D"});
    t.first();
    EXPECT_EQ(t.recNo(), 1u);
    EXPECT_FALSE(t.bof());
    t.prior();
    EXPECT_TRUE(t.bof());
    EXPECT_EQ(t.recNo(), 1u) << "moving past the start keeps the first record";
    t.skip(2);
    EXPECT_EQ(t.text("dog"), "C");
    // Skipping five from C overshoots the four records: eof() is set and the cursor stays on
    // record 4.
    t.skip(5);
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.recNo(), 4u);
    // From record 4, three steps back land on record 1, and bof() stays false because the start
    // was reached but not passed.
    t.skip(-3);
    EXPECT_EQ(t.text("dog"), "A");
    EXPECT_FALSE(t.bof());
    t.go(3);
    EXPECT_EQ(t.text("dog"), "C");
    // go() accepts only record numbers from 1 to recordCount(); 5 and 0 both throw.
    EXPECT_THROW(t.go(5), DbfError);
    EXPECT_THROW(t.go(0), DbfError);
    EXPECT_EQ(walkBack(t), (Names{"D", "C", "B", "A"}));
}

TEST_F(TableTest, PeekAndPokeAnyRecordWithoutMoving)
{
    Table t(kDogFields);
    t.setFileName(path());
    t.open();
    fill(t, {"A", "B", "C"});
    t.go(1);
    // Field 0 is the deletion mark of a record: a blank for a record that is not marked.
    EXPECT_EQ(t.peek(1, 3), "C                   ");
    EXPECT_EQ(t.peek(0, 3), " ");
    // poke() writes straight into the given field and record without moving the cursor: "12" ends
    // up right-aligned in record 3's firstclass, and "*" marks record 2 as deleted.
    t.poke("Zed", 1, 3);
    t.poke("12", 3, 3);
    t.poke("*", 0, 2);
    EXPECT_EQ(t.recNo(), 1u);
    EXPECT_EQ(t.peek(1, 3), "Zed                 ");
    EXPECT_EQ(t.peek(3, 3), " 12");
    EXPECT_EQ(t.peek(0, 2), "*");
    t.poke(" ", 0, 2);
    EXPECT_EQ(t.peek(0, 2), " ");
    // Field 6 is past the five fields, record 4 is past the three records, and record 0 does not
    // exist.
    EXPECT_THROW(t.peek(6, 1), DbfError);
    EXPECT_THROW(t.peek(1, 4), DbfError);
    EXPECT_THROW(t.poke("x", 1, 0), DbfError);
}

TEST_F(TableTest, DeletionMarksHidingPackAndZap)
{
    Table t(kDogFields);
    t.setFileName(path());
    t.open();
    fill(t, {"A", "B", "C", "D", "E"});
    t.go(2);
    t.deleteRecord();
    EXPECT_TRUE(t.deleted());
    t.go(4);
    t.deleteRecord();
    t.go(5);
    t.deleteRecord();
    // recall() clears the mark on record 5 again, so only records 2 and 4 stay marked.
    t.recall();
    EXPECT_FALSE(t.deleted());
    EXPECT_EQ(walk(t), (Names{"A", "B", "C", "D", "E"})) << "marked records stay visible";

    t.setHideDeleted(true);
    EXPECT_EQ(walk(t), (Names{"A", "C", "E"}));
    EXPECT_EQ(walkBack(t), (Names{"E", "C", "A"}));
    t.go(2); // go reaches even a hidden record
    EXPECT_EQ(t.text("dog"), "B");
    // next() from the hidden record B skips the hidden ones and lands on C.
    t.next();
    EXPECT_EQ(t.text("dog"), "C");
    // recordCount() still counts the two marked records while they are hidden.
    EXPECT_EQ(t.recordCount(), 5u);

    // pack() removes the two marked records, B and D, from the file.
    t.pack();
    EXPECT_EQ(t.recordCount(), 3u);
    t.setHideDeleted(false);
    EXPECT_EQ(walk(t), (Names{"A", "C", "E"}));
    t.close();
    t.open();
    EXPECT_EQ(t.recordCount(), 3u);
    EXPECT_EQ(walk(t), (Names{"A", "C", "E"}));
    // A 32-byte header, one 32-byte descriptor for each of the 5 fields, a terminator byte, then
    // three records of 43 bytes each (the deletion mark plus 20+10+3+8+1), then one final byte:
    // 32+160+1+129+1 = 323.
    EXPECT_EQ(std::filesystem::file_size(path()), 32u + 5 * 32 + 1 + 3 * (1 + 20 + 10 + 3 + 8 + 1) + 1);

    // zap() removes every record, leaving an empty table with the cursor at eof and recNo() at 0.
    t.zap();
    EXPECT_EQ(t.recordCount(), 0u);
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.recNo(), 0u);
    t.close();
    t.open();
    EXPECT_EQ(t.recordCount(), 0u);
    fill(t, {"New"});
    EXPECT_EQ(walk(t), (Names{"New"}));
}

TEST_F(TableTest, FilterAndWhileLimitTheWalk)
{
    Table t(kDogFields);
    t.setFileName(path());
    t.open();
    // Record C gets a blank logical, which the filters below treat as false.
    const char* stored[] = {"T", "F", " ", "T", "F"};
    for (int i = 0; i < 5; ++i) {
        t.append();
        t.setField("dog", std::string(1, char('A' + i)));
        t.setField("stored", stored[i]);
        t.setFieldInt("firstclass", i + 1);
        t.post();
    }
    // The field name in the expression is found regardless of case; B, E and the blank C pass as
    // false.
    t.setFilter("Stored=.F.");
    EXPECT_EQ(t.filter(), "Stored=.F.");
    EXPECT_EQ(walk(t), (Names{"B", "C", "E"}));
    EXPECT_EQ(walkBack(t), (Names{"E", "C", "B"}));
    t.setFilter("Stored=.T.");
    EXPECT_EQ(walk(t), (Names{"A", "D"}));
    // A callable filter is checked against the current record: firstclass values 1, 3 and 5 belong
    // to A, C and E.
    t.setFilter([](const Table& x) { return x.fieldInt("firstclass") % 2 == 1; });
    EXPECT_EQ(walk(t), (Names{"A", "C", "E"}));
    t.setFilter("");
    EXPECT_EQ(walk(t).size(), 5u);
    // An expression that is not a condition is refused, and so is one that names an unknown field.
    EXPECT_THROW(t.setFilter("firstclass"), DbfError) << "a filter must be a condition";
    EXPECT_THROW(t.setFilter("nosuch = 1"), DbfError);

    // The walk stops at the first record that fails the condition: A (1) and B (2) pass, and C (3)
    // ends the walk.
    t.setWhile("firstclass < 3");
    EXPECT_EQ(walk(t), (Names{"A", "B"}));
    EXPECT_EQ(t.recNo(), 2u) << "the end of a while walk keeps the last passing record";
    // Going backwards from E (5), records E, D and C pass, and B (2) fails, which sets bof().
    t.setWhile([](const Table& x) { return x.fieldInt("firstclass") > 2; });
    t.go(5);
    std::vector<std::string> back;
    for (; !t.bof(); t.prior()) back.push_back(t.text("dog"));
    EXPECT_EQ(back, (Names{"E", "D", "C"}));
    t.setWhile("");
    EXPECT_EQ(walk(t).size(), 5u);
}

TEST_F(TableTest, NotificationsFollowMovesStatesAndPosts)
{
    Table t(kDogFields);
    t.setFileName(path());
    t.open();
    fill(t, {"A", "B"});
    int moves = 0, states = 0, posts = 0;
    // Each subscribe call returns an id, which unsubscribe() takes to stop that callback.
    int m = t.subscribeAfterMove([&] { ++moves; });
    int s = t.subscribeStateChange([&] { ++states; });
    t.subscribeAfterPost([&] { ++posts; });
    t.first();
    t.next();
    // first() and next() each count as one move.
    EXPECT_EQ(moves, 2);
    t.setField("dog", "X"); // Browse -> Edit
    EXPECT_EQ(states, 1);
    t.post(); // Edit -> Browse
    EXPECT_EQ(states, 2);
    EXPECT_EQ(posts, 1);
    t.unsubscribe(m);
    t.unsubscribe(s);
    t.first();
    t.append();
    t.post();
    // The move and state counters stay where they were once unsubscribed, while the post
    // subscriber, never removed, counts the append's post.
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(states, 2);
    EXPECT_EQ(posts, 2);

    // A subscriber may unsubscribe itself from inside its callback.
    int once = 0, id = 0;
    // id is captured by reference, so the callback sees the value assigned by subscribeAfterMove
    // and removes itself on its first call.
    id = t.subscribeAfterMove([&] { ++once; t.unsubscribe(id); });
    t.first();
    t.first();
    EXPECT_EQ(once, 1);
}

// A list of the rows kept elsewhere (a grid) is told of every change that alters which
// records a walk visits or their order, and reads them again without moving the cursor.
TEST_F(TableTest, RowsChangedFollowsEveryChangeOfTheWalkAndVisibleRecordsMatchesIt)
{
    Table t(kDogFields);
    t.setFileName(path());
    t.open();
    fill(t, {"C", "A", "D", "B"});
    // The DOG tag is keyed on upper(dog), so with this order the walk is alphabetical rather than
    // by record number.
    t.makeIndex(dir.file("dogs.mdx"), {{"DOG", "upper(dog)"}});
    t.setOrder("DOG");
    t.go(2);
    int rows = 0, moves = 0;
    t.subscribeRowsChanged([&] { ++rows; });
    t.subscribeAfterMove([&] { ++moves; });
    // Maps record numbers to dog names by peeking field 1 and cutting each name at its first
    // blank.
    auto dogs = [&](const std::vector<uint32_t>& recs) {
        Names out;
        for (uint32_t r : recs) {
            std::string dog = t.peek(1, r);
            out.push_back(dog.substr(0, dog.find(' ')));
        }
        return out;
    };
    // Each case applies one change and gives the dogs expected afterwards, in walk order; the
    // changes build on one another.
    const struct {
        const char* what;
        std::function<void()> change;
        Names after;
    } cases[] = {
        {"order", [&] { t.setOrder(""); }, {"C", "A", "D", "B"}},
        {"order back", [&] { t.setOrder("DOG"); }, {"A", "B", "C", "D"}},
        {"poke the mark while hiding", [&] { t.setHideDeleted(true); t.poke("*", 0, 3); }, {"A", "B", "C"}},
        {"showing marked records", [&] { t.setHideDeleted(false); }, {"A", "B", "C", "D"}},
        {"filter", [&] { t.setFilter([](const Table& x) { return x.text("dog") != "B"; }); }, {"A", "C", "D"}},
        {"no filter", [&] { t.setFilter(std::function<bool(const Table&)>()); }, {"A", "B", "C", "D"}},
        {"append", [&] { t.append(); t.setField("dog", "AA"); t.post(); }, {"A", "AA", "B", "C", "D"}},
        {"a key edited", [&] { t.go(1); t.setField("dog", "Z"); t.post(); }, {"A", "AA", "B", "D", "Z"}},
        {"pack", [&] { t.pack(); }, {"A", "AA", "B", "Z"}},
        {"zap", [&] { t.zap(); }, {}},
        {"close", [&] { t.close(); }, {}},
    };
    // Each change must fire rowsChanged; then visibleRecords() must keep the cursor where it was,
    // fire no move, and list the same dogs as a real walk.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int rowsBefore = rows;
        c.change();
        EXPECT_GT(rows, rowsBefore);
        const uint32_t at = t.isOpen() ? t.recNo() : 0;
        const int movesBefore = moves;
        const std::vector<uint32_t> visible = t.visibleRecords();
        EXPECT_EQ(moves, movesBefore);
        EXPECT_EQ(t.isOpen() ? t.recNo() : 0, at);
        EXPECT_EQ(dogs(visible), c.after);
        if (t.isOpen()) {
            EXPECT_EQ(walk(t), c.after);
        }
    }
    // After pack the first record is the current one.
    t.open();
    fill(t, {"B", "A"});
    t.go(1);
    t.deleteRecord();
    t.go(2);
    t.pack();
    EXPECT_EQ(t.recNo(), 1u);
    EXPECT_EQ(t.text("dog"), "A");
}

TEST_F(TableTest, CopyStructureWritesAnEmptyTableWithTheSameFields)
{
    Table t(kDogFields);
    t.setFileName(path());
    // The code page set before open() goes into the new file and is carried on into the copy.
    t.setCodePage(CodePage::CP437);
    t.open();
    fill(t, {"A"});
    t.copyStructure(dir.file("copy.dbf"));
    Table c;
    c.setFileName(dir.file("copy.dbf"));
    c.open();
    EXPECT_EQ(c.recordCount(), 0u);
    ASSERT_EQ(c.fields().size(), kDogFields.size());
    for (size_t i = 0; i < kDogFields.size(); ++i) {
        EXPECT_EQ(c.fields()[i].name, kDogFields[i].name);
        EXPECT_EQ(c.fields()[i].type, kDogFields[i].type);
        EXPECT_EQ(c.fields()[i].length, kDogFields[i].length);
    }
    EXPECT_EQ(c.codePage(), CodePage::CP437);
    // Copying the structure onto the open table's own file is refused.
    EXPECT_THROW(t.copyStructure(path()), DbfError);
}

TEST_F(TableTest, ExclusiveUseIsEnforcedInThisProcessAndOthers)
{
    Table t(kDogFields);
    t.setFileName(path());
    t.open();
    Table second;
    second.setFileName(path());
    try {
        second.open();
        FAIL() << "a second open succeeded";
    } catch (const DbfError& e) {
        EXPECT_NE(std::string(e.what()).find(path()), std::string::npos) << e.what();
        EXPECT_EQ(e.file(), path());
    }
    // Asking only for shared use does not help while another Table holds the file exclusively.
    second.setExclusive(false);
    EXPECT_THROW(second.open(), DbfError) << "a shared opener is refused too";

    // The child process tries to open the same file: it exits with 3 when it is refused and with 0
    // when the open succeeds, so only status 3 shows that the lock holds across processes.
    pid_t child = fork();
    if (child == 0) {
        Table other;
        other.setFileName(path());
        try {
            other.open();
            _exit(0);
        } catch (const DbfError&) {
            _exit(3);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "another process opened the table";

    // Once the exclusive holder closes, the file can be opened again.
    t.close();
    second.open();
    EXPECT_TRUE(second.isOpen());
}

TEST_F(TableTest, SharedOpenersCoexistAndReadOnlyRefusesChanges)
{
    {
        Table t(kDogFields);
        t.setFileName(path());
        t.open();
        fill(t, {"A"});
    }
    Table a, b;
    for (Table* x : {&a, &b}) {
        x->setFileName(path());
        x->setExclusive(false);
        x->setReadOnly(true);
        x->open();
    }
    EXPECT_EQ(b.text("dog"), "A");
    // A read-only table refuses field changes, appends and pokes, and none of these leaves it
    // outside Browse.
    EXPECT_THROW(a.setField("dog", "B"), DbfError);
    EXPECT_THROW(a.append(), DbfError);
    EXPECT_THROW(a.poke("B", 1, 1), DbfError);
    EXPECT_EQ(a.state(), TableState::Browse);

    Table missing;
    missing.setFileName(dir.file("missing.dbf"));
    // Unlike a normal open, a read-only open does not create a missing file; it throws and leaves
    // nothing behind.
    missing.setReadOnly(true);
    EXPECT_THROW(missing.open(), DbfError);
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing.dbf")));
}

TEST_F(TableTest, ChangingExclusiveOnAnOpenTableReopensIt)
{
    Table t(kDogFields);
    t.setFileName(path());
    t.open();
    fill(t, {"B", "A"});
    t.makeIndex("", {{"DOG", "upper(dog)"}});
    // The tag is found by name regardless of case, and currentTag() reports it as it is stored,
    // "DOG".
    t.setOrder("dog");
    // Changing exclusive use on an open table reopens it, keeping the current order.
    t.setExclusive(false);
    EXPECT_TRUE(t.isOpen());
    EXPECT_EQ(t.currentTag(), "DOG");
    EXPECT_EQ(walk(t), (Names{"A", "B"}));
    Table shared;
    shared.setFileName(path());
    shared.setExclusive(false);
    EXPECT_NO_THROW(shared.open());
}

TEST_F(TableTest, NumbersWithDecimalsAreWrittenWithThem)
{
    // No table of the program has decimals, but a file from elsewhere may.
    Table t({N("amount", 8, 2)});
    t.setFileName(path());
    t.open();
    t.setFieldInt("amount", 5);
    // Width 8 with 2 decimals: 5 becomes "5.00", right-aligned in eight characters.
    EXPECT_EQ(t.fieldText("amount"), "    5.00");
    t.setField("amount", "-3.456");
    // -3.456 is rounded to two decimals, giving -3.46.
    EXPECT_EQ(t.fieldText("amount"), "   -3.46");
    t.post();
    t.close();
    t.open();
    EXPECT_EQ(t.fields()[0].decimals, 2);
    EXPECT_EQ(t.fieldText("amount"), "   -3.46");
    // fieldInt() gives only the whole part of -3.46, which is -3.
    EXPECT_EQ(t.fieldInt("amount"), -3);
}

namespace {
// A list of names as the program keeps one per table; its handles are FieldRefs into it.
constexpr const char* kListed[] = {"dog", "last", "firstclass", "stored", "owner"};
// Each FieldRef holds the name list and an index into it; "owner" exists in neither file.
constexpr FieldRef kDog{kListed, 0}, kLast{kListed, 1}, kFirstClass{kListed, 2}, kStored{kListed, 3},
    kOwner{kListed, 4};
} // namespace

TEST_F(TableTest, FieldsOfAListAreFoundAgainInEveryFileOpened)
{
    // The same fields in another order in a second file, as a dBase tool may leave them.
    const FieldList reordered = {L("stored"), D("bdate"), N("firstclass", 3), C("last", 10), C("dog", 20)};
    const std::string other = dir.file("other.dbf");
    // Writing through the same references in both layouts shows that each reference is found by
    // its name in the file, not by its position.
    for (const auto& [file, fields] : {std::pair{path(), kDogFields}, std::pair{other, reordered}}) {
        Table t(fields);
        t.setFileName(file);
        t.open();
        t.append();
        t.setField(kDog, file == other ? "Rex" : "Bess");
        t.setField(kLast, "Smith");
        t.setFieldInt(kFirstClass, 12);
        t.setFieldBool(kStored, true);
        t.post();
        t.close();
    }
    Table t;
    // The same Table opens the first file again after the other, so the references are looked up
    // anew for each file and are not kept from the one before.
    for (const std::string& file : {path(), other, path()}) {
        SCOPED_TRACE(file);
        t.setFileName(file);
        t.open();
        // Read back by name: each typed write went to its own field in either layout.
        EXPECT_EQ(t.text("dog"), file == other ? "Rex" : "Bess");
        EXPECT_EQ(t.text(kDog), t.text("dog"));
        EXPECT_EQ(t.fieldText(kLast), t.fieldText("last"));
        EXPECT_EQ(t.fieldInt(kFirstClass), 12);
        EXPECT_TRUE(t.fieldBool(kStored));
        EXPECT_EQ(t.fieldNumber(kDog), t.fieldNumber("dog"));
        // A name the file lacks gives 0 as a field number, while reading its text throws an error
        // that names the field.
        EXPECT_EQ(t.fieldNumber(kOwner), 0);
        try {
            (void)t.text(kOwner);
            ADD_FAILURE() << "read a field the file does not have";
        } catch (const DbfError& e) {
            EXPECT_NE(std::string(e.what()).find("has no field named owner"), std::string::npos) << e.what();
        }
        t.close();
        // With the table closed, a reference finds no field and gives 0.
        EXPECT_EQ(t.fieldNumber(kDog), 0);
    }
}
