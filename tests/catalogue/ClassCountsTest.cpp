/*
 * Checks the class counts listing and the per-section exhibit and entry totals built from a show's
 * catalogue. Each test adds classes and entries through the OpenShowTest fixture, then runs
 * Build_Catalog before reading totals with SectionTotals or laying out the listing with
 * Build_ClassCountsListing, since both read the built catalogue. The listing is compared with a
 * golden text file, and its fonts, tab stops and lines are read from the kept document. Together
 * the cases pin down which entries count: NFC and deleted entries are not exhibits, junior
 * handlers belong to their own section, and section names match despite differing field widths.
 */
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "catalogue/Catalogue.h"
#include "support/OpenShowTest.h"
#include "catalogue/ClassCounts.h"
#include "print/RichDoc.h"

namespace {

using Strings = std::vector<std::string>;

std::string golden(const std::string& name)
{
    // Reads the whole golden file into a string; a file that cannot be opened gives an empty
    // string, so the comparison fails instead of throwing.
    std::ifstream in(bwtest::sourceDir() + "/tests/catalogue/counts/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ClassCountsTest : public bwtest::OpenShowTest {
protected:
    // A show of two sections: Breed (group BR, a junior handling group, the NFC class
    // last) and Obedience (group OB).
    void breedAndObedience()
    {
        addClass(1, "Minor Puppy Dog", "Breed", "BR");
        addClass(2, "Puppy Dog", "Breed", "BR");
        addClass(901, "Junior Handling", "Breed", "BJR", "J901");
        addClass(999, "Not For Competition", "Breed", "NFC");
        addClass(3, "Novice A", "Obedience", "OB");
        addClass(4, "Open B", "Obedience", "OB");
        // This entry is in classes 1 and 2 and also names a junior handler under key J901, the key
        // given to the junior handling class.
        addEntry({{"classes", "1,2"}, {"jr_name", "Amy Lee"}, {"jr_allkey", "J901"}});
        addEntry({{"classes", "2"}});
        addEntry({{"classes", "NFC"}});
        addEntry({{"classes", "NFC"}});
        addEntry({{"classes", "3"}});
        addEntry({{"classes", "3,4"}});
        // The true flag adds this entry as deleted, so its classes 1 and 3 must count in neither
        // section.
        addEntry({{"classes", "1,3"}}, true);
    }

    std::string listing()
    {
        bw::Build_Catalog(m, "KCC", 12);
        bw::print::RichDoc doc;
        bw::Build_ClassCountsListing(m, doc);
        // Kept so that a test can inspect fonts, tab stops and lines after the plain text has been
        // returned.
        lastDoc = doc;
        // The appended newline must also end the golden file for the comparison to hold.
        return doc.plainText() + "\n";
    }

    bw::print::RichDoc lastDoc;
};

TEST_F(ClassCountsTest, ListingOfBreedAndObedience)
{
    breedAndObedience();
    EXPECT_EQ(listing(), golden("breed-and-obedience.txt"));
    EXPECT_TRUE(prompter.questions().empty());

    // Heading in Arial 12 bold, date 10 bold; class lines 10 regular on tabs at 50 and 200.
    const auto& p = lastDoc.paragraphs();
    EXPECT_EQ(p[0].firstFormat(), (bw::print::Font{"Arial", 12, true}));
    EXPECT_EQ(p[1].firstFormat(), (bw::print::Font{"Arial", 10, true}));
    EXPECT_EQ(p[3].firstFormat(), (bw::print::Font{"Arial", 12, true}));
    EXPECT_EQ(p[5].firstFormat(), (bw::print::Font{"Arial", 10, false}));
    EXPECT_EQ(p[5].tabStopsPt, (std::vector<double>{50, 200}));
}

TEST_F(ClassCountsTest, SectionTotalsLeaveOutNfcAndDeletedEntries)
{
    breedAndObedience();
    bw::Build_Catalog(m, "KCC", 12);
    // The section name is passed padded with trailing spaces, as a fixed-width field would hold
    // it, and it still gives the Breed totals.
    const bw::SectionTotal breed = bw::SectionTotals(m, "Breed          ");
    EXPECT_EQ(breed.exhibits, 2);  // the two NFC entries and the deleted one are not exhibits here
    EXPECT_EQ(breed.entries, 4);   // classes 1, 2, 2 and the junior handler
    const bw::SectionTotal obedience = bw::SectionTotals(m, "Obedience");
    // Obedience exhibits are entries 5 and 6. Its entries are class 3 twice and class 4 once, with
    // the deleted entry's class 3 left out.
    EXPECT_EQ(obedience.exhibits, 2);
    EXPECT_EQ(obedience.entries, 3);
    EXPECT_EQ(bw::SectionTotals(m, "Agility").entries, 0);
}

TEST_F(ClassCountsTest, JuniorHandlersAreTheExhibitsOfAJuniorSection)
{
    addClass(1, "Open Dog", "Breed", "BR");
    addClass(901, "Novice Junior Handling", "Junior Handling", "BJR", "J901");
    addClass(902, "Open Junior Handling", "Junior Handling", "BJR", "J902");
    addEntry({{"classes", "1"}, {"jr_name", "Amy Lee"}, {"jr_allkey", "J901"}});
    addEntry({{"classes", "1"}, {"jr_name", "Bo Day"}, {"jr_allkey", "J902"}});
    addEntry({{"classes", "NFC"}, {"jr_name", "Cy Ash"}, {"jr_allkey", "J902"}});
    addEntry({{"classes", "1"}});
    bw::Build_Catalog(m, "KCC", 12);
    const bw::SectionTotal juniors = bw::SectionTotals(m, "Junior Handling");
    // Amy Lee, Bo Day and Cy Ash are the three exhibits; Cy Ash counts even though that entry is
    // NFC only. The keys give J901 once and J902 twice.
    EXPECT_EQ(juniors.exhibits, 3);
    EXPECT_EQ(juniors.entries, 3);
    const bw::SectionTotal breed = bw::SectionTotals(m, "Breed");
    // Breed exhibits are the three entries in class 1; the NFC-only entry is not one of them.
    EXPECT_EQ(breed.exhibits, 3);
    EXPECT_EQ(breed.entries, 3);  // the handlers are no longer entries of the breed section
}

TEST_F(ClassCountsTest, ASectionNameLongerThanTheEntryHoldsCountsItsExhibits)
{
    // The entry keeps 10 characters of the section, the class file 15.
    addClass(1, "Pee Wee", "Junior Showmen", "JS");
    addClass(2, "Open", "Sweepstakes", "SW");
    addEntry({{"classes", "1"}});
    addEntry({{"classes", "2"}});
    addEntry({{"classes", "2"}});
    bw::Build_Catalog(m, "KCC", 12);
    // The entry's section field keeps 10 characters, so Sweepstakes is cut to Sweepstake, yet the
    // totals below still find it under the full name from the class file.
    EXPECT_EQ(bw::trimRight(m.TzDbf1.fieldText("section")), "Sweepstake");
    const bw::SectionTotal js = bw::SectionTotals(m, "Junior Showmen");
    EXPECT_EQ(js.exhibits, 1);
    EXPECT_EQ(js.entries, 1);
    EXPECT_EQ(bw::SectionTotals(m, "Sweepstakes").exhibits, 2);
    listing();
    Strings totals;
    for (const std::string& line : lastDoc.lines())
        if (line.rfind("Total Exhibits", 0) == 0) totals.push_back(line);
    EXPECT_EQ(totals, (Strings{"Total Exhibits =      1", "Total Exhibits =     2"}));
}

TEST_F(ClassCountsTest, NfcLineStandsOnceWithTheSectionOfTheNfcClass)
{
    // The NFC class of Obedience stands among the Breed classes in the file.
    addClass(1, "Puppy", "Breed", "BR");
    addClass(999, "Not For Competition", "Obedience", "NFC");
    addClass(2, "Open", "Breed", "BR");
    addClass(3, "Novice A", "Obedience", "OB");
    addClass(4, "Rally", "Rally", "RA");
    addEntry({{"classes", "1"}});
    addEntry({{"classes", "NFC"}});
    addEntry({{"classes", "3"}});
    addEntry({{"classes", "4"}});
    const std::string text = listing();
    size_t nfcLines = 0;
    // Searching again from one past each hit counts every occurrence of the NFC line in the text.
    for (size_t at = text.find("Not For Competition Entries"); at != std::string::npos;
         at = text.find("Not For Competition Entries", at + 1))
        ++nfcLines;
    EXPECT_EQ(nfcLines, 1u);
    const Strings lines = lastDoc.lines();
    const auto nfc = std::find(lines.begin(), lines.end(), "Not For Competition Entries =  1");
    ASSERT_NE(nfc, lines.end());
    // Under the Obedience totals, before the Rally class.
    EXPECT_EQ(*(nfc - 2), "Total Entries =      1");
    EXPECT_EQ((nfc + 1)->rfind("    4\tRally", 0), 0u);
    // The listing ends with the Rally section's own total.
    EXPECT_EQ(lines.back(), "Total Entries =     1");
}

} // namespace
