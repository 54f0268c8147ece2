// The mailing list's listings, the e-mail listings and the comma line.
#include <gtest/gtest.h>

#include "support/OpenShowTest.h"
#include "mail/MailListings.h"
#include "mail/MailListRecords.h"
#include "print/RichDoc.h"

using namespace bw::mail;
using Lines = std::vector<std::string>;

namespace {

std::string pad(std::string s, size_t n)
{
    // Unlike resize, this never cuts text that is already long enough.
    if (s.size() < n) s.resize(n, ' ');
    return s;
}

class MailListingsTest : public bwtest::OpenShowTest {
protected:
    void SetUp() override
    {
        OpenShowTest::SetUp();
        // The list is opened under "KCC", which is the club code of the test show.
        m.Open_Mail("KCC");
    }
    void person(const std::string& last, const std::string& first, const std::string& email, bool deleted = false,
                const std::string& dog = "")
    {
        // The dog name gives the entries a dog-name order that can differ from their name order.
        addEntry({{"last", last}, {"first", first}, {"email", email}, {"dog", dog}, {"classes", "1"}}, deleted);
    }
    void listed(const std::string& last, const std::string& first, const std::string& email, bool stored = false,
                bool deleted = false)
    {
        // Every list record gets the same address, zip and phone, with address3 left empty.
        bwtest::addListRecord(m,
                              {{"last", last}, {"first", first}, {"email", email}, {"address1", "1 Road"},
                               {"address2", "Town"}, {"address4", "Shire"}, {"zip", "AB1"}, {"phone", "0123"},
                               {"stored", stored ? "T" : "F"}},
                              deleted);
    }
    // The document's lines from the k-th on.
    Lines from(size_t k) const
    {
        const Lines all = doc.lines();
        // k is clamped to the number of lines, so asking past the end gives an empty list.
        return Lines(all.begin() + std::min(k, all.size()), all.end());
    }
    // Each Build call replaces the document's contents, so one doc serves each test.
    bw::print::RichDoc doc;
};

} // namespace

TEST_F(MailListingsTest, ShowListingOncePerPersonWhenTheNamesFollow)
{
    person("Smith", "Ann", "ann@x.org", false, "Alpha");
    person("Jones", "Cy", "", false, "Bravo");
    person("Smith", "Ann", "ann@x.org", false, "Charlie");
    person("Gone", "Al", "al@x.org", true, "Delta");

    // Name order: Smith's two dogs follow each other.
    Build_ShowEmailListing(m, doc);
    // In the show listing, names are followed by 25 spaces. A person without an e-mail gets no tab
    // and no address.
    const std::string smith = "Ann Smith" + std::string(25, ' ');
    const std::string jones = "Cy Jones" + std::string(25, ' ');
    // The deleted Gone is left out. The third heading is built from the club code and the show's
    // date.
    EXPECT_EQ(doc.lines(), (Lines{"Owner Email Addresses in Current Show", " ",
                                  "   KCC Kennel Club  --  " + m.Get_ShowDateText(), " ", "Full Name\tEmail Address",
                                  " ", jones, smith + "\tann@x.org"}));
    EXPECT_TRUE(doc.paragraphs()[0].firstFormat().bold);
    // The column heading is drawn at 8 points, and the title is bold while entry lines are not.
    EXPECT_EQ(doc.paragraphs()[4].firstFormat().points, 8);
    EXPECT_FALSE(doc.paragraphs()[6].firstFormat().bold);

    // Dog-name order: Smith's dogs do not follow each other, so Smith is listed twice.
    m.TzDbf1.setOrder("DOGNAME");
    // In dog-name order (Alpha, Bravo, Charlie) Jones comes between Smith's two dogs. Smith is
    // only collapsed to one line when the two entries are next to each other.
    Build_ShowEmailListing(m, doc);
    EXPECT_EQ(from(6),
              (Lines{smith + "\tann@x.org", jones, smith + "\tann@x.org"}));
    // The comma line always goes by name, and leaves the table's order as it was.
    EXPECT_EQ(emailString(m.TzDbf1), "ann@x.org,");
    EXPECT_EQ(m.TzDbf1.currentTag(), "DOGNAME");
}

TEST_F(MailListingsTest, EmptySourcesGiveHeadingsOnly)
{
    Build_ShowEmailListing(m, doc);
    EXPECT_EQ(doc.lines().size(), 5u);
    Build_ListEmailListing(m.Mail, doc);
    // With no records the list listing has just its title and column heading, with no blank line
    // after.
    EXPECT_EQ(doc.lines(), (Lines{"Email Addresses in KCCMail Database", "Full Name\tEmail Address"}));
    Build_EmailString(m.Mail, doc);
    EXPECT_EQ(doc.lines(), (Lines{"EMail Addresses - separated by commas", " ", ""}));
}

TEST_F(MailListingsTest, ListListingsAndTheStoredFilter)
{
    listed("Young", "Pat", "pat@y.org");
    listed("Xu", "Li", "");
    listed("Vance", "Vi", "vi@v.org", true);
    listed("Ward", "Wo", "wo@w.org", false, true);

    Build_ListEmailListing(m.Mail, doc);
    // The list listing pads names with 15 spaces, where the show listing uses 25.
    const std::string vance = "Vi Vance" + std::string(15, ' ');
    const std::string young = "Pat Young" + std::string(15, ' ');
    // The stored Vance is still listed until the filter is set. The deleted Ward and Xu, who has
    // no e-mail, are left out.
    EXPECT_EQ(from(2),
              (Lines{" ", vance + "\tvi@v.org", young + "\tpat@y.org"}));
    // Every address in the comma line is followed by a comma, the last one included.
    EXPECT_EQ(emailString(m.Mail), "vi@v.org,pat@y.org,");

    Build_FullListing(m.Mail, doc);
    EXPECT_EQ(doc.lines()[0], "Address Info for Individuals in KCCMail Database");
    EXPECT_EQ(doc.lines()[3], "Full Name\t" + pad("Address     Postal Code", 50) + "\tPhone\tEmail");
    // Non-empty address lines are joined with ", " and the zip follows after three spaces, all
    // padded to 50 characters. The phone and e-mail are separated by three spaces.
    EXPECT_EQ(doc.lines()[5], vance + "\t" + pad("1 Road, Town, Shire   AB1", 50) + "\t0123   vi@v.org");
    // 5 heading lines plus Vance, Xu and Young. Xu is listed here despite having no e-mail.
    EXPECT_EQ(doc.lines().size(), 8u);

    Build_StoredListing(m.Mail, doc);
    // Only the stored Vance is listed, and the address is laid out differently from the full
    // listing.
    EXPECT_EQ(from(4),
              (Lines{vance + "\t" + pad("1 Road   Town,    AB1", 50) + "\t0123   vi@v.org"}));

    // Hide Stored Records: the listings and the comma line leave them out.
    m.Mail.setFilter("Stored=.F.");
    Build_ListEmailListing(m.Mail, doc);
    EXPECT_EQ(from(2), (Lines{" ", young + "\tpat@y.org"}));
    EXPECT_EQ(emailString(m.Mail), "pat@y.org,");
    Build_FullListing(m.Mail, doc);
    // With the filter, Vance drops out of the full listing, which leaves 7 lines.
    EXPECT_EQ(doc.lines().size(), 7u);
}
