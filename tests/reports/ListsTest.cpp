/*
 * Checks the Lists reports against the report fixture's open show. It covers the verify report in
 * record order and the entry table's order once that report is done, the pre-paid total and
 * listing, the notes listing, and the class list's counts. Band reports are drawn on a recording
 * canvas and read back as texts and positions, and rich documents are read back as lines.
 */
#include "ReportsFixture.h"

#include "catalogue/Catalogue.h"
#include "print/RichDoc.h"
#include "reports/Lists.h"
#include "xbase/Table.h"

namespace bwtest {
namespace {

using namespace bw;

using ListsTest = ReportsTest;

TEST_F(ListsTest, VerifyListsInRecordOrderAndRestoresTheOrder)
{
    addEntry({{"dog", "Zed"}, {"last", "Adams"}, {"classes", "2"}});
    addEntry({{"dog", "Ace"}, {"last", "Zeta"}, {"classes", "5"}});
    m.TzDbf1.setOrder("DOGNAME");
    print::RecordingCanvas canvas(96, print::PaperSize::letter());
    {
        // The order object lives only in this block, so the check after it shows whether its end
        // put the DOGNAME order back.
        VerifyOrder order(m.TzDbf1, false);
        const print::BandReportDef def = VerifyReport(m, false);
        EXPECT_EQ(print::printBandReport(canvas, def, EntryRecords(m.TzDbf1), "01/02/2026"), 1);
    }
    EXPECT_EQ(m.TzDbf1.currentTag(), "DOGNAME");
    const auto texts = drawn(canvas);
    EXPECT_TRUE(has(texts, "Verify Data Input of Entries - Sort Order is by Input Record #"));
    // Zed was added first, so in record order it sits above Ace, although DOGNAME order would put
    // Ace first.
    EXPECT_LT(canvas.findText("Zed")->y, canvas.findText("Ace")->y);
    EXPECT_LT(canvas.findText("1")->y, canvas.findText("2")->y);
    EXPECT_TRUE(has(texts, "Page 1 of 1"));
}

TEST_F(ListsTest, PrepaidTotalLeavesMarkedEntriesOut)
{
    addEntry({{"first", "Ann"}, {"last", "Able"}, {"arm", "3"}, {"prepaidcat", "T"}});
    // Bob is pre-paid too but is added with the flag set; with deleted records hidden only Ann
    // counts, so the total is 1.
    addEntry({{"first", "Bob"}, {"last", "Gone"}, {"prepaidcat", "T"}}, true);
    addEntry({{"first", "Cy"}, {"last", "None"}});
    m.TzDbf1.setHideDeleted(true);
    EXPECT_EQ(Prepaid_Total(m.TzDbf1), 1);
    print::RichDoc doc;
    Build_PrepaidListing(m, doc);
    const auto lines = doc.lines();
    EXPECT_EQ(lines[0], "Pre-Paid Catalogs Ordered   ***  Total = 1  ***");
    // "Ann Able" is 8 characters, and 26 spaces pad the name column to 34, followed by a tab and
    // the arm number padded to five.
    EXPECT_EQ(lines.back(), "Ann Able" + std::string(26, ' ') + "\t3    ");
}

TEST_F(ListsTest, NotesListingHoldsEntriesWithANoteOnly)
{
    addEntry({{"first", "Ann"}, {"last", "Able"}, {"arm", "3"}, {"note", "Bench by the door"}, {"printit", "T"}});
    // A note of only spaces counts as no note, so Bob must not appear in the listing.
    addEntry({{"first", "Bob"}, {"last", "Blank"}, {"note", "   "}});
    print::RichDoc doc;
    Build_NotesListing(m, doc);
    const auto lines = doc.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.find("Blank") != std::string::npos; }), 0);
    // The name column is 40 wide here (8 + 32), and a printit of T shows as Yes padded to ten.
    const std::string expected = "Ann Able" + std::string(32, ' ') + "\t3    \tYes       \tBench by the door";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), expected), 1);
}

// The counts are the entries' as the list is printed, whatever a class count run last
// left in the class file (here it counted one of class 2's two entries).
TEST_F(ListsTest, ClassListShowsABlankCountForEmptyClasses)
{
    addEntry({{"dog", "Ace"}, {"classes", "2"}});
    Build_Catalog(m, "KCC", 12);
    addEntry({{"dog", "Bo"}, {"classes", "2"}});
    m.ShowClasses.setOrder("CLASSNO");
    print::RecordingCanvas canvas(96, print::PaperSize::letter());
    print::printBandReport(canvas, ClassListReport(m), ClassListRecords(m), "01/02/2026");
    const auto texts = drawn(canvas);
    EXPECT_TRUE(has(texts, "Selected Show Classes for this Show"));
    EXPECT_TRUE(has(texts, "KCC Kennel Club - Show # 12  June 14, 2003"));
    // class 2 has its count; the classes without entries show none
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "2"), 1);
    EXPECT_EQ(m.ShowClasses.currentTag(), "CLASSNO") << "the order given";
    const auto ops = canvas.texts(1);
    // These are the blank count cells right of 6.35 + 176.742 = 183.092 mm; classes 5, 7 and 999
    // have no entries, so there are three.
    EXPECT_EQ(std::count_if(ops.begin(), ops.end(),
                            [&](auto& op) { return op.text.empty() && op.x > canvas.mmToX(6.35 + 176.742); }),
              3);
    EXPECT_TRUE(has(texts, "Note:   Exhibit Counts are those of the entries when this list was printed."));
}

} // namespace
} // namespace bwtest
