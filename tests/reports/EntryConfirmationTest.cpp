/*
 * Tests the confirmation for a single entry: Build_Confirmation writes a RichDoc for the entry
 * table's current record, and Confirmation_Mail turns a document into a mail from the secretary to
 * that entry's owner, prompting and returning nothing when either address is missing. The helper
 * moves the table to a record before building, since the document follows whichever record is
 * current.
 */
#include "ReportsFixture.h"

#include "catalogue/Catalogue.h"
#include "print/RichDoc.h"
#include "reports/EntryConfirmation.h"
#include "xbase/Table.h"

namespace bwtest {
namespace {

using namespace bw;

class EntryConfirmationTest : public ReportsTest {
protected:
    std::vector<std::string> confirmation(uint32_t r)
    {
        m.TzDbf1.go(r);
        print::RichDoc doc;
        Build_Confirmation(m, doc);
        return doc.lines();
    }
    // Adds an owner entry with classes "5,2" and arm 12 and returns its record number.
    uint32_t addOwner()
    {
        return addEntry({{"salutation", "Mrs"}, {"first", "Jane"}, {"last", "Smith"}, {"address1", "1 High St"},
                         {"address2", "Leeds"}, {"zip", "LS1"}, {"classes", "5,2"}, {"arm", "12"}, {"dog", "Ace"}});
    }
};

TEST_F(EntryConfirmationTest, OwnerLineCarriesTheAddressUnlessThereIsASecondOwner)
{
    const uint32_t a = addOwner();
    Build_Catalog(m, "KCC", 12);
    auto lines = confirmation(a);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Entry Confirmation - KCC Kennel Club   June 14, 2003");
    EXPECT_EQ(lines[2], "Owner:  Mrs Jane Smith    1 High St, Leeds  LS1");
    EXPECT_EQ(lines[3], " ");

    m.TzDbf1.go(a);
    // A second owner pushes the address onto its own indented line.
    m.TzDbf1.setField("owner2", "John Smith");
    m.TzDbf1.post();
    lines = confirmation(a);
    EXPECT_EQ(lines[2], "Owner:  Mrs Jane Smith & John Smith");
    EXPECT_EQ(lines[3], "     1 High St, Leeds  LS1");
    // The class line appears once, with no bracketed figure after the class name.
    EXPECT_TRUE(std::count(lines.begin(), lines.end(), "     Class 2.  Puppy Dog (1)      ") == 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "     Class 2.  Puppy Dog      "), 1);
    EXPECT_EQ(lines.back(), "Email: sec@club.example");
}

TEST_F(EntryConfirmationTest, TheMailCarriesTheDocumentToTheOwner)
{
    const uint32_t a = addOwner();
    m.TzDbf1.go(a);
    m.TzDbf1.setField("email", "jane@example.org");
    m.TzDbf1.post();
    print::RichDoc doc;
    doc.addLine("First line   ");
    doc.addLine("Second");
    // The body is the document's lines with trailing blanks removed and CR LF after each; the
    // sender comes from the report settings.
    const auto mail = Confirmation_Mail(m, Read_ReportSettings(m), doc);
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->subject, "Entry Confirmation - KCC Kennel Club");
    EXPECT_EQ(mail->body, "First line\r\nSecond\r\n");
    EXPECT_EQ(mail->recipient, "jane@example.org");
    EXPECT_EQ(mail->senderName, "Ann Sec");
    EXPECT_EQ(mail->senderAddress, "sec@club.example");
    // A complete mail raises no prompt.
    EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(EntryConfirmationTest, NoMailWithoutBothAddresses)
{
    const uint32_t a = addOwner();
    m.TzDbf1.go(a);
    print::RichDoc doc;
    // The entry has no email, so the first call gives no mail and kNoOwnerEmail.
    EXPECT_FALSE(Confirmation_Mail(m, Read_ReportSettings(m), doc));
    ReportSettings noSecretary = Read_ReportSettings(m);
    noSecretary.secretary.email = "Unknown";
    // An email of "Unknown" counts as no secretary address; this call yields only
    // kNoSecretaryEmail, although the owner's address is still missing.
    EXPECT_FALSE(Confirmation_Mail(m, noSecretary, doc));
    EXPECT_EQ(prompter.messages(), (std::vector<std::string>{kNoOwnerEmail, kNoSecretaryEmail}));
}

} // namespace
} // namespace bwtest
