/*
 * Tests the dog master behind the entry window: the pick list built from the master table, what
 * leaving the dog's name box does to a new entry, and how saving an entry writes back to the
 * master. The fixture builds a master of five records, one with a blank name and one marked
 * deleted, with Blue Moon on two of them, and opens show 12 of club KCC holding a single Blue Moon
 * entry. Each test fills the list, starts an entry with New_Entry, calls Leave_DogName with a
 * listed item or nullptr for a typed name, and then reads the resulting fields and prompter
 * questions.
 */
#include <gtest/gtest.h>

#include "entries/DogMaster.h"
#include "entries/EntryRules.h"
#include "support/ShowFixture.h"
#include "entries/ShowLifecycle.h"

namespace {

class DogMasterTest : public ::testing::Test {
protected:
    // Master records are numbered in the order added, 1 to 5, and the tests rely on that
    // numbering: Amber Glow is record 2 and the later Blue Moon is record 3.
    void SetUp() override
    {
        f.addMasterDog("Blue Moon", "Smith");
        f.addMasterDog("Amber Glow", "Brown");
        f.addMasterDog("Blue Moon", "Later");     // the same dog entered again
        f.addMasterDog("", "Nameless");
        f.addMasterDog("Gone Away", "Deleted");
        // Natural order is set first so that go(5) reaches the fifth record added, Gone Away,
        // which is then only marked deleted and stays in the table.
        f.m.Dogs.setOrder("");
        f.m.Dogs.go(5);
        f.m.Dogs.deleteRecord();
        const std::string path = f.makeShow("KCC", 12, "14/06/2003", bwtest::standardClasses(),
                                            {{"Blue Moon", "Smith", "Ann", "3", ""}});
        // Questions asked while the show was built are dropped, so that each test's count of
        // questions starts at zero.
        f.prompter.clear();
        ASSERT_EQ(bw::OpenShowResult::Opened, bw::Open_ExistingShow(f.m, path));
    }

    xbase::Table& entries() { return f.m.TzDbf1; }
    xbase::Table& dogs() { return f.m.Dogs; }

    // Returns a pointer into the given list, so the list must outlive the pointer; nullptr when no
    // item has that name.
    const bw::DogListItem* item(const std::vector<bw::DogListItem>& list, const std::string& name)
    {
        for (const auto& i : list)
            if (i.name == name) return &i;
        return nullptr;
    }

    // The owner details remembered here are thrown away, so a new entry starts from the club's
    // default breed and nothing else.
    void startEntry()
    {
        bw::OwnerDetails remembered;
        bw::New_Entry(entries(), f.m.show.defaultBreed, remembered);
    }

    bwtest::ShowFixture f;
};

} // namespace

TEST_F(DogMasterTest, ListHasEachLiveNameOnceWithItsFirstRecord)
{
    const auto list = bw::Fill_DogList(dogs());
    // Two items only: the blank name and the deleted Gone Away are left out, and Blue Moon appears
    // once with record 1, the first of its two records. The list is sorted by name.
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ("Amber Glow", list[0].name);
    EXPECT_EQ(2u, list[0].recNo);
    EXPECT_EQ("Blue Moon", list[1].name);
    EXPECT_EQ(1u, list[1].recNo);
}

TEST_F(DogMasterTest, APickedDogFillsTheEntryFromTheMaster)
{
    const auto list = bw::Fill_DogList(dogs());
    startEntry();
    entries().setField("classes", "7");
    bool newDog = true;
    auto r = bw::Leave_DogName(f.m, item(list, "Amber Glow"), "Amber Glow", newDog);
    EXPECT_EQ(bw::DogPick::Filled, r.pick);
    EXPECT_FALSE(newDog);
    // Amber Glow has no entry in the show, so no question is asked.
    EXPECT_TRUE(f.prompter.questions().empty());
    EXPECT_EQ("Amber Glow", entries().text("dog"));
    EXPECT_EQ("Brown", entries().text("last"));
    EXPECT_EQ("Ch", entries().text("titles"));
    EXPECT_EQ("20200315", entries().text("bdate"));
    EXPECT_EQ("Border Terrier", entries().text("breed"));   // breed and classes untouched
    EXPECT_EQ("7", entries().text("classes"));
}

// A picked dog brings its own breed, spelt as the breeds table spells it, unless the club
// shows one breed only or the breeds table does not know the master's breed.
TEST_F(DogMasterTest, APickedDogTakesItsBreedWhenTheBreedsTableKnowsIt)
{
    f.m.Open_Breeds();
    for (const char* b : {"Whippet", "Border Terrier"}) {
        f.m.Breeds.append();
        f.m.Breeds.setField("breed_name", b);
        f.m.Breeds.post();
    }
    // Each case sets the master's breed, then checks the breed the entry gets; the entry is
    // cancelled at the end so the next case starts a fresh insert.
    const struct {
        const char* masterBreed;
        bool oneBreed;
        const char* entryBreed;
    } cases[] = {
        {"Whippet", false, "Whippet"},
        {"WHIPPET", false, "Whippet"},
        {"Whippet", true, "Border Terrier"},         // the club's default
        {"Labradoodle", false, "Border Terrier"},    // not a breed of the table
        {"", false, "Border Terrier"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.masterBreed) + (c.oneBreed ? " one-breed" : ""));
        dogs().setOrder("");
        dogs().go(2);   // Amber Glow
        dogs().edit();
        dogs().setField("breed", c.masterBreed);
        dogs().post();
        // With oneBreed set, the club's default breed wins even over a breed the table knows.
        f.m.show.oneBreed = c.oneBreed;
        const auto list = bw::Fill_DogList(dogs());
        startEntry();
        bool newDog = false;
        bw::Leave_DogName(f.m, item(list, "Amber Glow"), "Amber Glow", newDog);
        EXPECT_EQ(c.entryBreed, entries().text("breed"));
        entries().cancel();
    }
}

TEST_F(DogMasterTest, ATypedNameIsANewDog)
{
    bw::Fill_DogList(dogs());
    startEntry();
    bool newDog = false;
    // A nullptr item means the name was typed, so even a name the master and the show both hold
    // counts as a new dog and nothing is filled.
    auto r = bw::Leave_DogName(f.m, nullptr, "Blue Moon", newDog);
    EXPECT_EQ(bw::DogPick::NewDog, r.pick);
    EXPECT_TRUE(newDog);
    EXPECT_EQ("Blue Moon", entries().text("dog"));
    EXPECT_EQ("", entries().text("last"));     // nothing filled
}

TEST_F(DogMasterTest, ADogAlreadyEnteredAsksWhatToDo)
{
    const auto list = bw::Fill_DogList(dogs());

    startEntry();
    // The scripted answer is queued before the call: 'E' chooses Edit_Record, and existingRecNo is
    // the show entry's record, 1.
    f.prompter.press('E');
    bool newDog = false;
    auto r = bw::Leave_DogName(f.m, item(list, "Blue Moon"), "Blue Moon", newDog);
    EXPECT_EQ(bw::DogPick::EditExisting, r.pick);
    EXPECT_EQ(1u, r.existingRecNo);
    ASSERT_EQ(2u, f.prompter.questions().size());
    const bwtest::Question& q = f.prompter.questions()[0];
    EXPECT_EQ("Entry Found!", q.caption);
    EXPECT_EQ("!", q.icon);
    EXPECT_EQ("  Found an entry for this dog!;;   What do you want to do?;", q.text);
    // The buttons text lists the choices separated by a space; the letters pressed pick
    // Edit_Record or Add_Duplicate.
    EXPECT_EQ("Edit_Record Add_Duplicate", q.buttons);
    EXPECT_EQ("Going to existing record....;;Click the EDIT button to make changes",
              f.prompter.questions()[1].text);
    entries().cancel();

    f.prompter.clear();
    startEntry();
    f.prompter.press('A');
    // Add_Duplicate asks only the first question and then fills the entry from Blue Moon's first
    // master record, Smith.
    r = bw::Leave_DogName(f.m, item(list, "Blue Moon"), "Blue Moon", newDog);
    EXPECT_EQ(bw::DogPick::Filled, r.pick);
    EXPECT_EQ(1u, f.prompter.questions().size());
    EXPECT_EQ("Smith", entries().text("last"));
}

TEST_F(DogMasterTest, APickAfterAPackFindsTheDogByName)
{
    const auto list = bw::Fill_DogList(dogs());
    // Pack the master with a record before Amber Glow marked: record numbers shift.
    dogs().setOrder("");
    dogs().go(1);
    dogs().deleteRecord();
    // Packing removes records 1 and 5, leaving 3 records with Amber Glow now at record 1 while the
    // list still says 2; the fill still gives Brown, so the lookup goes by name.
    dogs().pack();
    ASSERT_EQ(3u, dogs().recordCount());

    startEntry();
    bool newDog = false;
    bw::Leave_DogName(f.m, item(list, "Amber Glow"), "Amber Glow", newDog);
    EXPECT_EQ("Brown", entries().text("last"));
    f.prompter.clear();
    entries().cancel();

    // Blue Moon's first record is gone; the later one of that name fills the entry.
    startEntry();
    f.prompter.press('A');
    bw::Leave_DogName(f.m, item(list, "Blue Moon"), "Blue Moon", newDog);
    EXPECT_EQ("Later", entries().text("last"));
}

TEST_F(DogMasterTest, SavingANewEntryAppendsAMasterRecordAndAnEditUpdatesIt)
{
    const uint32_t before = dogs().recordCount();
    const auto list = bw::Fill_DogList(dogs());
    startEntry();
    f.prompter.press('A');
    bool newDog = false;
    bw::Leave_DogName(f.m, item(list, "Blue Moon"), "Blue Moon", newDog);
    entries().setField("last", "A Very Long Last Name Here");   // 26 characters
    entries().setField("classes", "3");
    ASSERT_TRUE(bw::Complete_Entry(f.m, {"Bitch", {}, nullptr}));
    // An empty captured name with a picked dog still appends a record, as the next check shows.
    bw::Update_Master(f.m, "", newDog, "20260101");

    // A picked dog's new entry adds a second master record of that name.
    ASSERT_EQ(before + 1, dogs().recordCount());
    dogs().setOrder("");
    dogs().go(before + 1);
    EXPECT_EQ("Blue Moon", dogs().text("dog"));
    // The master's last-name field holds 20 characters, while the entry keeps all 26.
    EXPECT_EQ("A Very Long Last Nam", dogs().text("last"));       // cut to 20
    EXPECT_EQ("A Very Long Last Name Here", entries().text("last"));
    EXPECT_EQ("20260101", dogs().text("modified"));
    EXPECT_EQ("Border Terrier", dogs().text("breed"));

    // Editing the entry of Amber Glow updates the first master record of that name.
    entries().edit();
    entries().setField("dog", "Amber Glow");
    entries().post();
    entries().edit();
    entries().setField("phone", "0123");
    entries().post();
    // Update_Master must find the record in spite of this index tag and leave the tag as it found
    // it.
    dogs().setOrder("OWNERNAME");   // as the dog master window may have left it
    bw::Update_Master(f.m, "Amber Glow", false, "20260202");
    EXPECT_EQ("OWNERNAME", dogs().currentTag());
    EXPECT_EQ(before + 1, dogs().recordCount());
    dogs().setOrder("");
    dogs().go(2);
    EXPECT_EQ("0123", dogs().text("phone"));
    EXPECT_EQ("20260202", dogs().text("modified"));

    // A name the master does not have is appended.
    bw::Update_Master(f.m, "Nobody Knows", false, "20260303");
    EXPECT_EQ(before + 2, dogs().recordCount());
}
