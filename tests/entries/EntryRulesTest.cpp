/*
 * Tests the rules applied on Save: parsing the Classes Entered text, normalising the country, and
 * Complete_Entry's derived fields, refusals and exhibit numbering, along with remembering the last
 * owner for Fill-In and the junior handling key. The free tests check the pure text functions case
 * by case. The fixture opens show 12 of club KCC with the standard classes and two saved entries
 * numbered 101 and 102, and addEntry starts an entry with New_Entry, sets its classes and saves it
 * through Complete_Entry, returning whether the entry was saved.
 */
#include <gtest/gtest.h>

#include "entries/EntryRules.h"
#include "support/ShowFixture.h"
#include "entries/ShowLifecycle.h"

using Ints = std::vector<int>;

// ---- classes text ---------------------------------------------------------------------

TEST(ParseClasses, ReadsSortsAndLimits)
{
    // numbers is the sorted list kept, given the count of classes typed, which can exceed the six
    // kept.
    struct Case {
        const char* text;
        Ints numbers;
        int given;
    };
    // Characters other than digits are dropped (" +4,$2" reads as 2 and 4), duplicates are kept,
    // NFC alone reads as 999 but as 0 among other classes, and blank text reads as class 0.
    const Case cases[] = {
        {"12,3,7", {3, 7, 12}, 3},
        {"NFC", {999}, 1},
        {"NFC   ", {999}, 1},
        {"", {0}, 1},
        {"5, 9", {5, 9}, 2},
        {" +4,$2", {2, 4}, 2},
        {"7,7,3", {3, 7, 7}, 3},
        {"1,2,3,4,5,6", {1, 2, 3, 4, 5, 6}, 6},
        // More than six: the first six as typed are kept, the text is flagged.
        {"9,8,7,6,5,4,3", {4, 5, 6, 7, 8, 9}, 7},
        {"NFC,3", {0, 3}, 2},
    };
    // firstClass() is checked against the lowest number kept, and tooMany() against a count typed
    // above six.
    for (const Case& c : cases) {
        bw::ClassList list = bw::Parse_Classes(c.text);
        EXPECT_EQ(c.numbers, list.numbers) << c.text;
        EXPECT_EQ(c.given, list.given) << c.text;
        EXPECT_EQ(c.numbers.front(), list.firstClass()) << c.text;
        EXPECT_EQ(c.given > 6, list.tooMany()) << c.text;
    }
}

// Only the whole text usa, in any case and with trailing spaces, becomes USA; a leading space
// stops the match, and a longer name is left alone.
TEST(NormaliseCountry, OnlyUsaInAnyCaseBecomesUSA)
{
    EXPECT_EQ("USA", bw::Normalise_Country("usa "));
    EXPECT_EQ("USA", bw::Normalise_Country("Usa"));
    EXPECT_EQ("Usa Canada", bw::Normalise_Country("Usa Canada"));
    EXPECT_EQ("England", bw::Normalise_Country("England"));
    EXPECT_EQ(" usa", bw::Normalise_Country(" usa"));
}

// ---- entries of a show -----------------------------------------------------------------------

namespace {

class EntryRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = f.makeShow("KCC", 12, "14/06/2003", bwtest::standardClasses(),
                          {{"Blue Moon", "Smith", "Ann", "3", "101"},
                           {"Red Sky", "Jones", "Bob", "7", "102"}});
        f.prompter.clear();
        ASSERT_EQ(bw::OpenShowResult::Opened, bw::Open_ExistingShow(f.m, path));
        // Questions asked while the show was opened are dropped, so each test counts only its own.
        f.prompter.clear();
    }

    xbase::Table& entries() { return f.m.TzDbf1; }

    // Adds an entry with the given classes and saves it; returns whether it was saved.
    bool addEntry(const std::string& classes, bw::SaveInput input = {"Dog", {}, nullptr})
    {
        bw::OwnerDetails remembered;
        bw::New_Entry(entries(), f.m.show.defaultBreed, remembered);
        entries().setField("classes", classes);
        return bw::Complete_Entry(f.m, input);
    }

    bwtest::ShowFixture f;
    std::string path;
};

} // namespace

// section is cut to the field's width of 10 characters, so "Terrier Breeds"-style names appear
// shortened, for example "Terrier Br".
TEST_F(EntryRulesTest, SaveDerivesFirstClassSectionAndGroup)
{
    struct Case {
        const char* classes;
        long firstClass;
        const char* section;   // stored in 10 characters
        const char* group;
        bool message;
    };
    // Classes 5 and 9 are not among the standard classes, so the first class still derives 5 but
    // the section and group fall back to UnKnown and ZZ, with a message.
    const Case cases[] = {
        {"12,3,7", 3, "Terrier Br", "T01", false},
        {"NFC", 999, "NFC", "NFC", false},
        {"", 0, "UnKnown", "ZZ", true},
        {"5, 9", 5, "UnKnown", "ZZ", true},
        {"12", 12, "Hound Bree", "H01", false},
    };
    for (const Case& c : cases) {
        f.prompter.clear();
        ASSERT_TRUE(addEntry(c.classes)) << c.classes;
        EXPECT_EQ(c.firstClass, entries().fieldInt("firstclass")) << c.classes;
        EXPECT_EQ(c.section, entries().text("section")) << c.classes;
        EXPECT_EQ(c.group, entries().text("catgroup")) << c.classes;
        EXPECT_EQ(12, entries().fieldInt("show_num"));
        EXPECT_EQ("Border Terrier", entries().text("breed"));
        if (c.message) {
            ASSERT_EQ(1u, f.prompter.questions().size()) << c.classes;
            const bwtest::Question& q = f.prompter.questions()[0];
            EXPECT_EQ("!", q.caption);
            // The number is printed right-aligned in three places, so class 0 shows as "[  0]" and
            // class 5 as "[  5]".
            char expected[120];
            std::snprintf(expected, sizeof expected,
                          "Invalid Class Number!;; [%3ld] using ZZ for CatGroup and Unknown for Section",
                          c.firstClass);
            EXPECT_EQ(expected, q.text);
        } else {
            EXPECT_TRUE(f.prompter.questions().empty()) << c.classes;
        }
    }
}

TEST_F(EntryRulesTest, MoreThanSixClassesAreRefusedWithTheLimitNamed)
{
    const uint32_t before = entries().recordCount();
    // Seven classes are refused before anything is written: the table stays in Insert and the
    // record count is unchanged, so the entry can be corrected and saved again.
    EXPECT_FALSE(addEntry("1,3,7,12,30,999,3"));
    ASSERT_EQ(1u, f.prompter.questions().size());
    EXPECT_NE(std::string::npos, f.prompter.questions()[0].text.find("at most 6 classes"));
    EXPECT_EQ(xbase::TableState::Insert, entries().state());  // still open for correction
    EXPECT_EQ(before, entries().recordCount());

    entries().setField("classes", "1,3,7");
    EXPECT_TRUE(bw::Complete_Entry(f.m, {"Dog", {}, nullptr}));
    EXPECT_EQ(before + 1, entries().recordCount());
}

TEST_F(EntryRulesTest, ClassNumbersOutsideOneTo999AreRefusedNamingTheNumber)
{
    const uint32_t before = entries().recordCount();
    // Each pair holds the classes typed and the number the message names: the first number outside
    // 1 to 999. Unlike stray plus signs, the minus of -4 is kept and named.
    const std::pair<const char*, const char*> cases[] = {
        {"5000", "5000"}, {"3,1000", "1000"}, {"0", "0"}, {"7,-4", "-4"}, {"99999999", "99999999"}};
    for (const auto& [classes, named] : cases) {
        SCOPED_TRACE(classes);
        f.prompter.clear();
        EXPECT_FALSE(addEntry(classes));
        ASSERT_EQ(1u, f.prompter.questions().size());
        EXPECT_EQ(f.prompter.questions()[0].text, "The Classes Entered [" + std::string(classes) +
                                                      "] name the class " + named +
                                                      ";but class numbers run from 1 to 999.;;"
                                                      "Please correct the Classes Entered and Save again.");
        EXPECT_EQ(xbase::TableState::Insert, entries().state());  // still open for correction
        EXPECT_EQ(before, entries().recordCount());
        // The refused insert is cancelled so that the next case can start a fresh entry.
        entries().cancel();
    }
    f.prompter.clear();
    // 1 and 999 are the bounds and are both accepted with no question.
    EXPECT_TRUE(addEntry("1,999"));
    EXPECT_TRUE(f.prompter.questions().empty());
}

TEST_F(EntryRulesTest, SexIsTheShownWordCutToSixCharacters)
{
    // Hembras is cut to its first six characters, Hembra.
    ASSERT_TRUE(addEntry("3", {"Hembras", {}, nullptr}));
    EXPECT_EQ("Hembra", entries().text("sex"));
}

TEST_F(EntryRulesTest, ExhibitNumberAsInputted)
{
    // In InputAutomatic mode a new entry is numbered 100 plus its record number: record 3 gets
    // 103.
    f.setPreference("Armbands", "InputAutomatic");
    // Two entries already: a new one will be record 3 and gets 103.
    ASSERT_TRUE(addEntry("3"));
    EXPECT_EQ("103", entries().text("arm"));

    // An edited entry with a blank number gets 100 + its record number.
    entries().go(3);
    // A blanked number is given again from the record number on Save, 100 + 3.
    entries().setField("arm", "");
    ASSERT_TRUE(bw::Complete_Entry(f.m, {"Dog", {}, nullptr}));
    EXPECT_EQ("103", entries().text("arm"));

    // A typed number is kept; other modes give none.
    ASSERT_TRUE(addEntry("3"));
    entries().go(4);
    EXPECT_EQ("104", entries().text("arm"));
    // In Manual mode Save gives no number.
    f.setPreference("Armbands", "Manual");
    ASSERT_TRUE(addEntry("3"));
    EXPECT_EQ("", entries().text("arm"));
}

TEST_F(EntryRulesTest, ExhibitNumberAsInputtedNeverRepeatsAHeldNumber)
{
    f.setPreference("Armbands", "InputAutomatic");
    // Records 3 and 4 take 103 and 104. After record 1 is packed away, the holders of 102, 103 and
    // 104 become records 1 to 3. The next record, 4, would get 104, which is held, so it takes
    // 105; record 5 would then get 105, now held, and takes 106.
    ASSERT_TRUE(addEntry("3"));                     // record 3: 103
    ASSERT_TRUE(addEntry("3"));                     // record 4: 104
    // Remove record 1 for good: the others move up one place.
    entries().go(1);
    entries().deleteRecord();
    entries().pack();
    ASSERT_EQ(3u, entries().recordCount());
    // The next record is number 4, but 104 is held: it gets the next free one.
    ASSERT_TRUE(addEntry("3"));
    EXPECT_EQ("105", entries().text("arm"));
    ASSERT_TRUE(addEntry("3"));
    EXPECT_EQ("106", entries().text("arm"));
}

// Record 1 is edited so that it holds the owner fields that New_Entry remembers from the current
// record; note and dog are set to show that they are not copied.
TEST_F(EntryRulesTest, FillInCopiesTheRememberedOwner)
{
    entries().setOrder("");
    entries().go(1);
    entries().edit();
    entries().setField("owner2", "Cy Smith");
    entries().setField("zip", "AB1 2CD");
    entries().setField("email", "ann@example.org");
    entries().setField("salutation", "Mrs.");
    entries().setFieldBool("noprintadd", true);
    entries().setField("note", "not copied");
    entries().post();

    bw::OwnerDetails remembered;
    // New_Entry returns true when an owner was remembered; it opens an insert with the given breed
    // and leaves the owner fields empty until Fill_FromPrevious copies them.
    ASSERT_TRUE(bw::New_Entry(entries(), "Whippet", remembered));
    EXPECT_EQ(xbase::TableState::Insert, entries().state());
    EXPECT_EQ("Whippet", entries().text("breed"));
    EXPECT_EQ("", entries().text("last"));
    bw::Fill_FromPrevious(entries(), remembered);
    EXPECT_EQ("Smith", entries().text("last"));
    EXPECT_EQ("Ann", entries().text("first"));
    EXPECT_EQ("Cy Smith", entries().text("owner2"));
    EXPECT_EQ("AB1 2CD", entries().text("zip"));
    EXPECT_EQ("ann@example.org", entries().text("email"));
    EXPECT_EQ("Mrs.", entries().text("salutation"));
    EXPECT_TRUE(entries().fieldBool("noprintadd"));
    EXPECT_EQ("", entries().text("note"));
    EXPECT_EQ("", entries().text("dog"));
}

TEST_F(EntryRulesTest, NothingIsRememberedOnAnEmptyShow)
{
    entries().setOrder("");
    // Records are deleted and packed one at a time from record 1 until the table is empty.
    while (entries().recordCount() > 0) {
        entries().go(1);
        entries().deleteRecord();
        entries().pack();
    }
    bw::OwnerDetails remembered;
    remembered.remembered = true;  // left from an earlier show
    // With no record to remember, New_Entry returns false and clears a flag left set from before.
    EXPECT_FALSE(bw::New_Entry(entries(), "Whippet", remembered));
    EXPECT_FALSE(remembered.remembered);
}

TEST_F(EntryRulesTest, JuniorClassKeyFollowsTheChoiceOrTheNamedClass)
{
    const std::vector<bw::JuniorClass> juniors = bw::Junior_Classes(f.m);
    ASSERT_EQ(1u, juniors.size());
    EXPECT_EQ("Junior Handling 6-11", juniors[0].name);
    EXPECT_EQ("J030", juniors[0].allkey);

    bw::OwnerDetails remembered;
    bw::New_Entry(entries(), "", remembered);
    entries().setField("classes", "3");
    entries().setField("jr_name", "Tom Smith");
    entries().setField("jr_class", "Junior Handling 6-11");
    // An explicit choice sets the key directly.
    ASSERT_TRUE(bw::Complete_Entry(f.m, {"Dog", std::string("J030"), &juniors}));
    EXPECT_EQ("J030", entries().text("jr_allkey"));

    // No choice made while this entry was shown: the key of the class it names.
    entries().edit();
    entries().setField("jr_allkey", "");
    // With no choice (nullopt), the key is looked up from the class named in jr_class.
    ASSERT_TRUE(bw::Complete_Entry(f.m, {"Dog", std::nullopt, &juniors}));
    EXPECT_EQ("J030", entries().text("jr_allkey"));

    // No junior handler: no key.
    ASSERT_TRUE(addEntry("3", {"Dog", std::string("J030"), &juniors}));
    EXPECT_EQ("", entries().text("jr_allkey"));
}
