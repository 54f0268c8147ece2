// The entry session without a window: Add, the dog's name from the master or typed,
// Fill-In, Save with its derived fields and the dog master, Edit, Cancel, Delete, and the
// sentences it tells the secretary.
#include "entries/EntrySession.h"
#include "support/ShowFixture.h"

#include <gtest/gtest.h>

using bw::DogPick;
using bw::EntrySession;
using Box = bw::EntrySession::SaveResult::Box;

namespace {

// Club KCC, show 12 with the standard classes and two entries; a master of three dogs.
class EntrySessionTest : public ::testing::Test {
protected:
    // Record 2, Red Sky, is shown before each test, so Add remembers Red Sky's owner for Fill-In.
    // Red Sky holds exhibit number 7.
    EntrySessionTest()
    {
        f.addMasterDog("Amber Glow", "Brown", "A100");
        f.addMasterDog("Blue Moon", "Smith", "B200");
        f.addMasterDog("Copper Sky", "Green", "C300");
        f.openClubShow({{"Blue Moon", "Smith", "Ann", "12", "101"}, {"Red Sky", "Jones", "Bob", "3,7", "7"}});
        s.readClubSettings();
        s.readDogList();
        s.readJuniorClasses();
        t.go(2);
        s.entryShown();
    }

    const bw::DogListItem* listed(const std::string& name)
    {
        for (const bw::DogListItem& d : s.dogList())
            if (d.name == name) return &d;
        return nullptr;
    }

    // Types what the entry boxes would hold.
    void type(const char* field, const std::string& value) { t.setField(field, value); }

    // Counts records by scanning every record number of the master and comparing each dog name
    // with its trailing spaces trimmed.
    uint32_t masterRecordsOf(const std::string& dog)
    {
        uint32_t n = 0;
        for (uint32_t r = 1; r <= f.m.Dogs.recordCount(); ++r)
            if (bw::trimRight(f.m.Dogs.peek(f.m.Dogs.fieldNumber("dog"), r)) == dog) ++n;
        return n;
    }

    // The fixture must be declared first: t and s are built from f.m, and members are initialised
    // in the order they are declared.
    bwtest::ShowFixture f;
    xbase::Table& t = f.m.TzDbf1;
    EntrySession s{f.m};
};

} // namespace

TEST_F(EntrySessionTest, ANewDogTypedIsSavedWithItsDerivedFieldsAndAddedToTheMaster)
{
    // Fill-In is offered once per Add, so a second check after fillIn() shows it withdrawn.
    EXPECT_TRUE(s.add()) << "the entry shown (Red Sky) is remembered for Fill-In";
    EXPECT_EQ(xbase::TableState::Insert, t.state());
    EXPECT_EQ("Border Terrier", t.text("breed")) << "the club's default breed";
    EXPECT_EQ(DogPick::NewDog, s.leaveDogName(nullptr, "Brindle Boy").pick);
    EXPECT_TRUE(s.newDog());
    EXPECT_TRUE(s.fillIn());
    EXPECT_FALSE(s.fillInOffered()) << "once per Add";
    EXPECT_EQ("Jones", t.text("last"));
    type("dog", "Brindle Boy");
    type("address1", "1 Mill Lane");
    type("classes", "7,3");

    const EntrySession::SaveResult r = s.save("Dog");
    EXPECT_TRUE(r.saved);
    EXPECT_TRUE(r.warning.empty());
    EXPECT_TRUE(r.dogListChanged);
    EXPECT_EQ(xbase::TableState::Browse, t.state());
    EXPECT_EQ(3u, t.recordCount());
    // The classes 7,3 are sorted, so the first class is 3.
    EXPECT_EQ(3, t.fieldInt("firstclass"));
    EXPECT_EQ("Terrier Br", t.text("section")) << "as wide as the field";
    EXPECT_EQ("T01", t.text("catgroup"));
    EXPECT_EQ("Dog", t.text("sex"));
    EXPECT_EQ(12, t.fieldInt("show_num"));
    EXPECT_EQ("", t.text("arm")) << "numbers are given later (Auto Assign)";
    EXPECT_EQ(1u, masterRecordsOf("Brindle Boy"));
    EXPECT_TRUE(f.prompter.messages().empty());

    s.readDogList();
    EXPECT_NE(nullptr, listed("Brindle Boy")) << "offered from the next entry on";
}

TEST_F(EntrySessionTest, NumberedAsInputtedTheSaveGivesTheNumber)
{
    f.setPreference(bw::ini::kArmbands, "InputAutomatic");
    s.add();
    s.leaveDogName(nullptr, "Brindle Boy");
    type("dog", "Brindle Boy");
    type("classes", "1");
    ASSERT_TRUE(s.save("Dog").saved);
    // Two entries exist, so the new one is record 3 and gets 100 + 3.
    EXPECT_EQ("103", t.text("arm")) << "100 and its record number";
}

TEST_F(EntrySessionTest, ADogPickedFromTheMasterFillsTheEntryOrLeadsToItsEntry)
{
    // Copper Sky is not entered: the entry takes the master's details.
    s.add();
    EXPECT_EQ(DogPick::Filled, s.leaveDogName(listed("Copper Sky"), "Copper Sky").pick);
    EXPECT_FALSE(s.newDog());
    EXPECT_EQ("Green", t.text("last"));
    EXPECT_EQ("C300", t.text("atc_num"));
    type("classes", "12");
    ASSERT_TRUE(s.save("Bitch").saved);
    // The master already had Copper Sky, and saving a new entry for her adds a second record.
    EXPECT_EQ(2u, masterRecordsOf("Copper Sky")) << "a new entry adds a master record";

    // Blue Moon is entered: "Edit_Record" drops the new entry and goes to hers.
    s.add();
    f.prompter.press('E');
    const bw::DogPickResult r = s.leaveDogName(listed("Blue Moon"), "Blue Moon");
    EXPECT_EQ(DogPick::EditExisting, r.pick);
    EXPECT_EQ(1u, r.existingRecNo);
    // Edit_Record cancels the insert and moves to Blue Moon's entry, record 1; the count of 3
    // includes Copper Sky's entry saved above.
    EXPECT_EQ(xbase::TableState::Browse, t.state());
    EXPECT_EQ(1u, t.recNo());
    EXPECT_EQ(3u, t.recordCount());
    EXPECT_EQ("Entry Found!", f.prompter.questions().front().caption);
}

TEST_F(EntrySessionTest, EditingUpdatesTheDogsMasterRecordAndARenameIsOfferedNext)
{
    t.go(1);
    s.entryShown();
    EXPECT_EQ("Blue Moon", bw::trimRight(s.capturedDogName()));
    ASSERT_TRUE(s.edit());
    type("dog", "Blue Moon Rising");
    type("address1", "2 Low Road");
    const EntrySession::SaveResult r = s.save("Bitch");
    EXPECT_TRUE(r.saved);
    EXPECT_TRUE(r.dogListChanged);
    // The rename updates the dog's master record in place, so the master keeps 3 records.
    EXPECT_EQ(0u, masterRecordsOf("Blue Moon"));
    EXPECT_EQ(1u, masterRecordsOf("Blue Moon Rising")) << "her record was renamed, none added";
    EXPECT_EQ(3u, f.m.Dogs.recordCount());
}

TEST_F(EntrySessionTest, SavesRefusedOrHeldBackTellWhy)
{
    struct Case {
        const char* what;
        const char* last;
        const char* address;
        const char* classes;
        char answer;              // to the owner question; 0: none asked
        bool saved;
        Box box;
        const char* caption;      // of the message told
    };
    // answer is pressed for the owner question only; 'N' returns to the box named in completeBox,
    // and 'Y' saves as it is.
    const Case cases[] = {
        {"seven classes", "Green", "1 Mill Lane", "1,3,7,12,30,999,5", 0, false, Box::None, "Classes Entered"},
        {"no class number", "Green", "1 Mill Lane", "1,1000", 0, false, Box::None, "Classes Entered"},
        {"no owner, completed", "", "1 Mill Lane", "1", 'N', false, Box::LastName, "Owner Details"},
        {"no address, completed", "Green", "", "1", 'N', false, Box::Address, "Owner Details"},
        {"no address, saved as it is", "Green", "", "1", 'Y', true, Box::None, "Owner Details"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.prompter.clear();
        s.add();
        s.leaveDogName(nullptr, "Brindle Boy");
        type("dog", "Brindle Boy");
        type("last", c.last);
        type("address1", c.address);
        type("classes", c.classes);
        if (c.answer) f.prompter.press(c.answer);
        const EntrySession::SaveResult r = s.save("Dog");
        EXPECT_EQ(c.saved, r.saved);
        EXPECT_EQ(c.box, r.completeBox);
        ASSERT_EQ(1u, f.prompter.questions().size());
        EXPECT_EQ(c.caption, f.prompter.questions().front().caption);
        EXPECT_EQ(c.saved ? xbase::TableState::Browse : xbase::TableState::Insert, t.state());
        // Refused cases leave the insert open and must be cancelled before the next Add.
        if (!c.saved) s.cancel();
    }
    // Only the 'Y' case saved, so the two entries plus one make 3.
    EXPECT_EQ(3u, t.recordCount());
}

TEST_F(EntrySessionTest, ANumberAnotherEntryHoldsIsToldAfterTheSave)
{
    // In Manual mode a typed number is kept; the clash with Red Sky's 7 does not stop the save and
    // comes back as a warning.
    f.setPreference(bw::ini::kArmbands, "Manual");
    s.add();
    s.leaveDogName(nullptr, "New Star");
    type("dog", "New Star");
    type("address1", "1 Mill Lane");
    type("classes", "12");
    type("arm", "7");
    const EntrySession::SaveResult r = s.save("Dog");
    EXPECT_TRUE(r.saved);
    EXPECT_EQ("Exhibit # 7 is held by Red Sky (Jones, Bob) too, entry 2.;;Give one of the two dogs another number.",
              r.warning);
}

TEST_F(EntrySessionTest, CancelDropsTheNewEntryAndDeleteAsksBeforeMarking)
{
    s.add();
    s.leaveDogName(nullptr, "Brindle Boy");
    s.cancel();
    EXPECT_FALSE(s.newDog());
    EXPECT_EQ(xbase::TableState::Browse, t.state());
    EXPECT_EQ(2u, t.recordCount());
    EXPECT_FALSE(s.fillIn()) << "nothing is being added";

    t.go(2);
    // The Cancel answer leaves the mark off; the Ok answer then marks the entry, and each answer
    // is given to a separate question.
    f.prompter.pressBox(bw::BoxButton::Cancel);
    EXPECT_FALSE(s.toggleDeleted());
    EXPECT_FALSE(t.deleted());
    f.prompter.pressBox(bw::BoxButton::Ok);
    EXPECT_TRUE(s.toggleDeleted());
    EXPECT_TRUE(t.deleted());
    ASSERT_EQ(2u, f.prompter.questions().size());
    for (const bwtest::Question& q : f.prompter.questions()) EXPECT_EQ("Delete Record ?", q.text);
    // Recalling a marked entry asks nothing, so the count of questions stays at two.
    EXPECT_TRUE(s.toggleDeleted()) << "a marked entry is recalled without a question";
    EXPECT_FALSE(t.deleted());
}
