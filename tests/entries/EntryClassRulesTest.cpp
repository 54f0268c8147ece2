// The entry window's check of the club's class rules on Save, without the window: the
// sentence told, the class offered to an over-age dog, keeping the entry in its class
// with a reason, and going back to the entry.
#include "eligibility/ClassRules.h"
#include "eligibility/KeptEntries.h"
#include "entries/EntrySession.h"
#include "support/ShowFixture.h"

#include <gtest/gtest.h>

namespace {

// Show KCC 12 on 14 June 2003 (British dates) with Minor Puppy Dog (1), Puppy Dog (3),
// Open Dog (7) and Open Bitch (12), and the UK-style rules.
class EntryClassRulesTest : public ::testing::Test {
protected:
    EntryClassRulesTest()
    {
        f.openClubShow({{"Red Sky", "Jones", "Bob", "7", ""}});
        std::vector<std::string> problems;
        bw::Write_ClassRules(f.m, bw::parseRuleSet(bw::findShippedRuleSet("uk-style")->csv, problems));
        s.readClubSettings();
        s.readJuniorClasses();
    }

    // Adds Rex, born on bdate, owned by Mr Smith, in classes.
    void addRex(const std::string& bdate, const std::string& classes)
    {
        s.add();
        s.leaveDogName(nullptr, "Rex");
        for (const auto& [field, value] : {std::pair<const char*, std::string>{"dog", "Rex"},
                                           {"last", "Smith"},
                                           {"address1", "1 Mill Lane"},
                                           {"bdate", bdate},
                                           {"classes", classes}})
            t.setField(field, value);
    }

    bwtest::ShowFixture f;
    xbase::Table& t = f.m.TzDbf1;
    bw::EntrySession s{f.m};
};

TEST_F(EntryClassRulesTest, AnOverAgeDogIsToldWhyAndTransferredToTheClassOffered)
{
    addRex("20020801", "1,7");
    EXPECT_EQ(s.refusals("Dog").size(), 1u) << "told as soon as the classes are typed";
    f.prompter.press('T');
    EXPECT_TRUE(s.save("Dog").saved);
    ASSERT_EQ(f.prompter.questions().size(), 1u);
    const bwtest::Question& q = f.prompter.questions().front();
    EXPECT_EQ(q.caption, "Class Rules");
    EXPECT_EQ(q.buttons, "&Transfer &Keep &Cancel");
    EXPECT_EQ(q.text, "Rex is 10 months on 14-06-2003;Minor Puppy is for 6 to 9 months.;;Transfer it to class 3 "
                      "(Puppy Dog), keep it in class 1 with a reason, or go back to the entry?");
    EXPECT_EQ(t.text("classes"), "3,7") << "the class replaced where it was typed";
    EXPECT_EQ(t.fieldInt("firstclass"), 3);
    EXPECT_TRUE(s.refusals("Dog").empty());
}

TEST_F(EntryClassRulesTest, KeptWithAReasonTheEntryIsNotAskedAboutAgain)
{
    addRex("20020801", "1");
    f.prompter.press('K').type("judge's permission");
    ASSERT_TRUE(s.save("Dog").saved);
    const bw::KeptEntries kept = bw::KeptEntries::read(f.m, "KCC", 12);
    const bw::KeptEntry* k = kept.find(t.recNo(), "Rex", 1);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->reason, "judge's permission");
    EXPECT_EQ(t.text("classes"), "1");

    f.prompter.clear();
    s.entryShown();
    ASSERT_TRUE(s.edit());
    t.setField("note", "Bench by the door");
    EXPECT_TRUE(s.save("Dog").saved);
    EXPECT_TRUE(f.prompter.questions().empty());
}

TEST_F(EntryClassRulesTest, GoingBackOrGivingNoReasonSavesNothing)
{
    struct Case {
        const char* what;
        std::function<void(bwtest::ScriptedPrompter&)> answer;
    };
    const Case cases[] = {
        {"Cancel", [](bwtest::ScriptedPrompter& p) { p.press('C'); }},
        {"Keep, then no reason", [](bwtest::ScriptedPrompter& p) { p.press('K').cancel(); }},
        {"Keep, then a blank reason", [](bwtest::ScriptedPrompter& p) { p.press('K').type("  "); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        addRex("", "3");
        c.answer(f.prompter);
        EXPECT_FALSE(s.save("Dog").saved);
        EXPECT_EQ(t.state(), xbase::TableState::Insert) << "back at the entry";
        // A dog without a date of birth in a class with ages is named; nothing to offer.
        EXPECT_EQ(f.prompter.questions().front().text,
                  "Rex has no date of birth;Puppy is for 6 to 12 months.;;Keep it in class 3 with a reason, or go "
                  "back to the entry?");
        EXPECT_EQ(f.prompter.questions().front().buttons, "&Keep &Cancel");
        s.cancel();
        f.prompter.clear();
    }
    EXPECT_EQ(t.recordCount(), 1u);
    EXPECT_TRUE(bw::KeptEntries::read(f.m, "KCC", 12).records().empty());
}

} // namespace
