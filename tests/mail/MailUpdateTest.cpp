// Processing a show's entries into the club's mailing list.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/OpenShowTest.h"
#include "data/IniFile.h"
#include "mail/MailList.h"
#include "mail/MailUpdate.h"

using namespace bw::mail;

TEST(MailHistory, AppendAndCrunch)
{
    EXPECT_EQ(appendShow("", 12), "12");
    EXPECT_EQ(appendShow("9, 10   ", 12), "9, 10, 12");
    EXPECT_EQ(appendShow("9, 12, 14", 12), "9, 12, 14");  // listed already: not twice
    EXPECT_EQ(appendShow("112", 12), "112, 12");
    EXPECT_EQ(crunchHistory("1, 2, 3, 4, 5, 6, 7, 12"), "2, 3, 4, 5, 6, 7, 12");
    EXPECT_EQ(crunchHistory("1, 2, 3, 4, 5, 6, 7, 8, 12"), "3, 4, 5, 6, 7, 8, 12");
    EXPECT_EQ(crunchHistory("9, 10, 12"), "9, 10, 12");
    EXPECT_EQ(personKey("Smith", "Ann"), personKey("SMITH                         ", "ann"));
    EXPECT_EQ(personKey("Featherstonehaugh-Smythe", "Jo"), personKey("Featherstonehaugh-Sm", "Jo"));
}

namespace {

class MailUpdateTest : public bwtest::OpenShowTest {
protected:
    void SetUp() override
    {
        OpenShowTest::SetUp();
        m.Open_Mail("KCC");
    }

    uint32_t entry(const std::string& last, const std::string& first, const std::string& owner2,
                   const std::string& address1, bool deleted = false, const std::string& country = "England")
    {
        return addEntry({{"last", last},
                         {"first", first},
                         {"owner2", owner2},
                         {"address1", address1},
                         {"address2", "Upper " + last},
                         {"zip", "ZZ1 " + first},
                         {"country", country},
                         {"phone", "0123"},
                         {"email", bw::upperAscii(first).substr(0, 1) + "@" + last + ".example"},
                         {"salutation", "Mx"},
                         {"classes", "1"}},
                        deleted);
    }

    uint32_t listed(const std::string& last, const std::string& first, const std::string& owner2,
                    const std::string& history, const std::string& address1 = "Old Address")
    {
        m.Mail.append();
        m.Mail.setField("last", last);
        m.Mail.setField("first", first);
        m.Mail.setField("owner2", owner2);
        m.Mail.setField("lastshow", history);
        m.Mail.setField("address1", address1);
        m.Mail.setField("country", "Wales");
        m.Mail.post();
        return m.Mail.recNo();
    }

    std::string mail(uint32_t r, const char* name) { return field(m.Mail, r, name); }

    void setLastShow(const std::string& v)
    {
        bw::IniFile ini(m.SettingsPath());
        ini.writeString("LastShow", "LastShow", v);
        ini.save();
    }

    // The second-owner dialog answered by a script; records who it was asked about.
    UpdateQuestions dialog(std::vector<ReplaceChoices> answers, std::vector<SecondOwnerAnswer::Then> then = {})
    {
        UpdateQuestions q;
        q.secondOwner = [this, answers, then](const SecondOwnerCase& c, const ReplaceChoices&) {
            asked.push_back(c);
            const size_t i = asked.size() - 1;
            return SecondOwnerAnswer{answers.at(i), i < then.size() ? then[i] : SecondOwnerAnswer::Then::AskAgain};
        };
        return q;
    }

    std::vector<SecondOwnerCase> asked;
    ReplaceChoices choices;
};

} // namespace

TEST_F(MailUpdateTest, OneUpdatePerExhibitorAndSecondOwner)
{
    const uint32_t smith = listed("Smith", "Ann", "Bob Smith", "9, 10");
    entry("Smith", "Ann", "Bob Smith", "1 New Road");
    entry("Smith", "Ann", "Bob Smith", "1 New Road");
    entry("Smith", "Ann", "Carl Green", "2 Other Road");
    entry("Jones", "Cy", "", "5 Elm Row");
    m.TzDbf1.setOrder("DOGNAME");  // the entries' order as they stand: input order here

    UpdateResult r;
    ASSERT_TRUE(Process_Entries(m, m.TzDbf1, 12, choices, dialog({{false, true}}), &r));
    EXPECT_EQ(r.updated, 2);
    EXPECT_EQ(r.repeated, 1);
    EXPECT_EQ(r.added, 1);
    EXPECT_TRUE(prompter.questions().empty());

    // Asked once, about the other second owner.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].name, "Ann Smith");
    EXPECT_EQ(asked[0].listOwner2, "Bob Smith");
    EXPECT_EQ(asked[0].showOwner2, "Carl Green");
    EXPECT_EQ(asked[0].listAddress1, "Old Address");  // the list as it stood, not the entry before
    EXPECT_EQ(asked[0].showAddress1, "2 Other Road");

    EXPECT_EQ(mail(smith, "owner2"), "Bob Smith");        // kept the list's
    EXPECT_EQ(mail(smith, "address1"), "2 Other Road");   // took the show's
    EXPECT_EQ(mail(smith, "lastshow"), "9, 10, 12");
    EXPECT_EQ(mail(smith, "salutation"), "Mx");
    EXPECT_EQ(mail(smith, "email"), "A@Smith.example");
    EXPECT_EQ(mail(smith, "country"), "England");  // was Wales: the country goes with the address

    ASSERT_EQ(m.Mail.recordCount(), 2u);
    EXPECT_EQ(mail(2, "last"), "Jones");
    EXPECT_EQ(mail(2, "lastshow"), "12");
    EXPECT_EQ(mail(2, "country"), "England");
    EXPECT_EQ(mail(2, "address2"), "Upper Jones");
    EXPECT_FALSE(m.Mail.fieldBool("stored"));

    EXPECT_EQ(lastShowProcessed(m), 12);
    EXPECT_EQ(choices.owner2, false);  // kept for the rest of the run
    EXPECT_EQ(m.Mail.currentTag(), "NAME");
}

TEST_F(MailUpdateTest, ChoicesLastForLaterExhibitorsAndWideLastNamesAreRecognised)
{
    const uint32_t a = listed("Abel", "Ann", "X", "3", "Abel Old");
    const uint32_t b = listed("Baker", "Bo", "", "3", "Baker Old");
    entry("Abel", "Ann", "Y", "Abel New");
    entry("Baker", "Bo", "", "Baker New");
    entry("Featherstonehaugh-Smythe", "Jo", "", "Long Lane", false, "Bosnia and Herzegovina");
    ASSERT_TRUE(Process_Entries(m, m.TzDbf1, 4, choices, dialog({{true, false}})));
    EXPECT_EQ(mail(a, "owner2"), "Y");
    EXPECT_EQ(mail(a, "address1"), "Abel Old");
    EXPECT_EQ(mail(b, "address1"), "Baker Old");  // no dialog, the last choice holds
    EXPECT_EQ(mail(3, "last"), "Featherstonehaugh-Sm");
    EXPECT_EQ(mail(3, "country"), "Bosnia and Herzegovi");  // the list's narrower field

    // The next show: the person with the wide last name is known, not added again.
    UpdateResult r;
    ASSERT_TRUE(Process_Entries(m, m.TzDbf1, 5, choices, dialog({}), &r));
    EXPECT_EQ(r.added, 0);
    EXPECT_EQ(r.updated, 3);
    EXPECT_EQ(mail(3, "lastshow"), "4, 5");
}

TEST_F(MailUpdateTest, LongHistoryIsOfferedForShortening)
{
    const uint32_t smith = listed("Smith", "Ann", "", "1, 2, 3, 4, 5, 6, 7");
    const uint32_t jones = listed("Jones", "Cy", "", "1, 2, 3, 4, 5, 6, 7");
    entry("Smith", "Ann", "", "1 Road");
    entry("Jones", "Cy", "", "1 Road");
    prompter.type("7, 12").cancel();
    ASSERT_TRUE(Process_Entries(m, m.TzDbf1, 12, choices, {}));
    ASSERT_EQ(prompter.questions().size(), 2u);
    EXPECT_EQ(prompter.questions()[0].caption, "Too Much Data for this record");
    EXPECT_EQ(prompter.questions()[0].text, "Crunch Last Show Field");
    EXPECT_EQ(prompter.questions()[0].preset, "1, 2, 3, 4, 5, 6, 7, 12");
    // In name order Jones comes first; Smith's answer was the cancel.
    EXPECT_EQ(mail(jones, "lastshow"), "7, 12");
    EXPECT_EQ(mail(smith, "lastshow"), "1, 2, 3, 4, 5, 6, 7, 12");
}

TEST_F(MailUpdateTest, AlreadyProcessedAskedFirstAndNoChangesNothing)
{
    listed("Smith", "Ann", "", "9");
    entry("Smith", "Ann", "", "1 Road");
    entry("Jones", "Cy", "", "1 Road");
    setLastShow("12");
    const auto before = std::filesystem::last_write_time(m.Mail.fileName());
    prompter.press('N');
    EXPECT_FALSE(Process_Entries(m, m.TzDbf1, 12, choices, {}));
    EXPECT_EQ(prompter.messages(),
              (std::vector<std::string>{"That show has already been processed.;; Do you really want to process it again?"}));
    EXPECT_EQ(m.Mail.recordCount(), 1u);
    EXPECT_EQ(mail(1, "lastshow"), "9");
    EXPECT_EQ(std::filesystem::last_write_time(m.Mail.fileName()), before);
}

TEST_F(MailUpdateTest, StoppedRunLeavesTheListAsItWas)
{
    listed("Smith", "Ann", "", "9");
    for (const char* last : {"Adams", "Brown", "Smith", "Young"}) entry(last, "Pat", "", "1 Road");
    int asked = 0;
    UpdateQuestions q;
    q.stop = [&](size_t done, size_t total) {
        EXPECT_EQ(done, size_t(asked));
        EXPECT_EQ(total, 4u);
        return ++asked > 3;
    };
    UpdateResult r;
    EXPECT_FALSE(Process_Entries(m, m.TzDbf1, 12, choices, q, &r));
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(m.Mail.recordCount(), 1u);
    EXPECT_EQ(mail(1, "lastshow"), "9");
    EXPECT_EQ(lastShowProcessed(m), 0);
    EXPECT_FALSE(std::filesystem::exists(m.Mail.fileName() + ".new"));
}

TEST_F(MailUpdateTest, ProcessShowAsksAboutTheOpenShow)
{
    entry("Smith", "Ann", "", "1 Road");
    const std::string open = m.TzDbf1.fileName();

    // Cancel: nothing.
    prompter.press('C');
    EXPECT_EQ(Process_Show(m, choices, {}), ProcessOutcome::Cancelled);
    EXPECT_EQ(m.Mail.recordCount(), 0u);

    // Yes, with the list of another club: refused before anything is written.
    m.Mail.close();
    m.Open_Mail("WDC");
    prompter.press('Y');
    EXPECT_EQ(Process_Show(m, choices, {}), ProcessOutcome::ClubMismatch);
    EXPECT_EQ(prompter.messages().back(),
              "The current Mailing List is NOT VALID for the Current Show -;The Club Codes differ - WDC vs KCC; "
              "Aborting Update");
    EXPECT_EQ(m.Mail.recordCount(), 0u);

    // Yes with the club's own list.
    m.Mail.close();
    m.Open_Mail("KCC");
    prompter.press('Y');
    EXPECT_EQ(Process_Show(m, choices, {}), ProcessOutcome::Done);
    EXPECT_EQ(prompter.messages().back(), "All Done!");
    EXPECT_EQ(m.Mail.recordCount(), 1u);

    // No: another show is chosen and processed, and the open show is open again after.
    m.TzDbf1.close();
    const std::string other = makeShow("KCC", 14, "01/07/2003", {}, {{"Rex", "Young", "Pat", "1", ""}});
    m.Open_ShowEntries(open);
    prompter.press('N').chooseFile(other);
    EXPECT_EQ(Process_Show(m, choices, {}), ProcessOutcome::Done);
    EXPECT_EQ(prompter.questions().back().kind, bwtest::Question::Kind::Message);
    const bwtest::Question& dialog = prompter.questions()[prompter.questions().size() - 2];
    EXPECT_EQ(dialog.file.title, "Brindlewick Manager Databases");
    EXPECT_EQ(dialog.file.filter, "Show Databases  (*.dbf)|*.dbf");
    // Preset with the show opened last as a whole path (the setting keeps it relative
    // to the data root), so that the dialog's Open takes it as it stands.
    EXPECT_EQ(dialog.file.fileName, open);
    EXPECT_EQ(m.Mail.recordCount(), 2u);
    EXPECT_EQ(lastShowProcessed(m), 14);
    EXPECT_TRUE(m.TzDbf1.isOpen());
    EXPECT_EQ(m.TzDbf1.fileName(), open);

    // No, then the file dialog cancelled: the open show is open again too.
    prompter.press('N').cancel();
    EXPECT_EQ(Process_Show(m, choices, {}), ProcessOutcome::Cancelled);
    EXPECT_EQ(m.TzDbf1.fileName(), open);
    EXPECT_TRUE(m.TzDbf1.isOpen());
}

// An exhibitor whose dogs are owned with several people in turn is asked about once per
// second owner, against the list as it stood; a person the run itself added is not asked
// about; Stop keeps what was done before, and "same for all the rest" asks no more.
TEST_F(MailUpdateTest, SecondOwnersAskedOncePerPersonAndOwnerStopKeepsWhatWasDone)
{
    using Then = SecondOwnerAnswer::Then;
    const uint32_t abel = listed("Abel", "Ann", "X", "3", "Abel Old");
    const uint32_t dunn = listed("Dunn", "Di", "M", "3", "Dunn Old");
    for (const char* owner2 : {"Y", "Z", "Y"}) entry("Abel", "Ann", owner2, std::string("Abel ") + owner2);
    for (const char* owner2 : {"P", "Q"}) entry("Cole", "Bo", owner2, std::string("Cole ") + owner2);
    entry("Dunn", "Di", "N", "Dunn New");
    entry("Evans", "Ed", "", "Evans Road");
    m.TzDbf1.setOrder("DOGNAME");  // input order

    UpdateResult r;
    EXPECT_FALSE(Process_Entries(m, m.TzDbf1, 12, choices,
                                 dialog({{true, true}, {false, false}, {true, true}}, {Then::AskAgain, Then::AskAgain, Then::Stop}),
                                 &r));
    ASSERT_EQ(asked.size(), 3u);
    const std::vector<std::pair<std::string, std::string>> sides = {
        {asked[0].listOwner2 + "/" + asked[0].listAddress1, asked[0].showOwner2},
        {asked[1].listOwner2 + "/" + asked[1].listAddress1, asked[1].showOwner2},
        {asked[2].listOwner2 + "/" + asked[2].listAddress1, asked[2].showOwner2}};
    EXPECT_EQ(sides, (std::vector<std::pair<std::string, std::string>>{
                         {"X/Abel Old", "Y"}, {"X/Abel Old", "Z"}, {"M/Dunn Old", "N"}}));
    EXPECT_TRUE(r.stopped && r.keptPart);
    EXPECT_EQ(r.stoppedAt, "Di Dunn");
    EXPECT_EQ(mail(abel, "owner2"), "Y");  // the answer about Y given again for the third dog
    EXPECT_EQ(mail(abel, "address1"), "Abel Y");
    EXPECT_EQ(mail(3, "last"), "Cole");
    EXPECT_EQ(mail(3, "owner2"), "P");  // the first entry's
    EXPECT_EQ(mail(dunn, "owner2"), "M");
    EXPECT_EQ(mail(dunn, "lastshow"), "3");
    EXPECT_EQ(m.Mail.recordCount(), 3u);  // Evans, after the stop, not added
    EXPECT_EQ(lastShowProcessed(m), 0);

    // Again, answering the first question for all the rest.
    asked.clear();
    ASSERT_TRUE(Process_Entries(m, m.TzDbf1, 12, choices, dialog({{true, false}}, {Then::SameForTheRest}), &r));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].showOwner2, "Z");
    EXPECT_EQ(mail(dunn, "owner2"), "N");
    EXPECT_EQ(mail(dunn, "address1"), "Dunn Old");
    EXPECT_EQ(mail(abel, "lastshow"), "3, 12");
    EXPECT_EQ(m.Mail.recordCount(), 4u);
    EXPECT_EQ(lastShowProcessed(m), 12);
}
