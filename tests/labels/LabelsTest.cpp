// The label printouts of a show, a mailing list and the judges register, drawn on the
// recording canvas.
#include <gtest/gtest.h>

#include "support/OpenShowTest.h"
#include "labels/JudgeLabels.h"
#include "labels/Labels.h"
#include "mail/MailListRecords.h"
#include "print/RecordingCanvas.h"
#include "support/LayoutCheck.h"

using namespace bw::labels;
using bw::print::CanvasOp;
using bw::print::LabelPosition;
using bw::print::RecordingCanvas;
using Lines = std::vector<std::string>;

TEST(LabelCounts, SheetsAndWording)
{
    // Entry labels come 14 to a sheet and sheets are rounded up: 15 records is 14 + 1, so 2 sheets
    // and a last sheet with 1 label. 28 fills 2 sheets exactly, so no last-sheet lines are added.
    // "sheet" stays singular for 0 and 1 sheets.
    EXPECT_EQ(entryLabelCountTexts(14).lines,
              (Lines{"Your Database contains  14  unique Records", "You will need  1", "sheet of labels"}));
    EXPECT_EQ(entryLabelCountTexts(15).lines,
              (Lines{"Your Database contains  15  unique Records", "You will need  2", "sheets of labels",
                     "The last sheet will use", "1 label"}));
    EXPECT_EQ(entryLabelCountTexts(28).lines,
              (Lines{"Your Database contains  28  unique Records", "You will need  2", "sheets of labels"}));
    EXPECT_EQ(entryLabelCountTexts(0).lines,
              (Lines{"Your Database contains  0  unique Records", "You will need  0", "sheet of labels"}));

    // Parcel stock holds 4 armbands a sheet, so 5 = 4 + 1 gives 2 sheets with 1 label on the last,
    // and the singular "label". Unlike the entry wording, the sheet count is a line of its own.
    EXPECT_EQ(armbandCountTexts(5, ArmbandStock::Parcel).lines,
              (Lines{"Your Database contains 5  Records", "You will need ", "2", "sheets of labels",
                     "The last sheet will use", "1 label"}));
    // 2 sheets with 3 on the last for 13 records means shipping stock holds 10 a sheet (13 = 10 +
    // 3), and 3 takes the plural "labels".
    EXPECT_EQ(armbandCountTexts(13, ArmbandStock::Shipping).lines,
              (Lines{"Your Database contains 13  Records", "You will need ", "2", "sheets of labels",
                     "The last sheet will use", "3 labels"}));

    // The mailing labels tell a part-used sheet even when it is the only one.
    EXPECT_EQ(mailLabelCountTexts(5).lines,
              (Lines{"You have  5  records to print", "You will need  1 sheet of labels",
                     "The last sheet will use 5 labels"}));
    // 28 mailing labels fill two sheets of 14 exactly, so the last-sheet line is left out here.
    EXPECT_EQ(mailLabelCountTexts(28).lines,
              (Lines{"You have  28  records to print", "You will need  2 sheets of labels"}));
}

TEST(LabelCounts, NameLine)
{
    // Each part is trimmed, and the parts are joined with single spaces.
    EXPECT_EQ(nameLine("Mrs  ", " Ann ", "Smith  "), "Mrs Ann Smith");
    // An empty salutation adds no leading space.
    EXPECT_EQ(nameLine("", "Ann", "Smith"), "Ann Smith");
    // Spaces inside a part are kept as they are.
    EXPECT_EQ(nameLine("Mr & Mrs", "Jo", "Bloggs"), "Mr & Mrs Jo Bloggs");
}

namespace {

class ShowLabelsTest : public bwtest::OpenShowTest {
protected:
    // Gives each entry the same zip and class "1". An empty arm leaves the entry with no exhibit
    // number, and deleted marks the record deleted after it is added.
    uint32_t person(const std::string& last, const std::string& first, const std::string& a1,
                    const std::string& arm = "", bool deleted = false, const std::string& a2 = "",
                    const std::string& a3 = "")
    {
        return addEntry({{"last", last}, {"first", first}, {"address1", a1}, {"address2", a2}, {"address3", a3},
                         {"zip", "AB1 2CD"}, {"arm", arm}, {"classes", "1"}},
                        deleted);
    }

    // The first line drawn of every label, in printing order.
    static Lines firstLines(const RecordingCanvas& c, int fontPoints = 0)
    {
        Lines out;
        int lastY = -1, lastX = -1;
        for (const CanvasOp& op : c.ops()) {
            if (op.kind != CanvasOp::Text) continue;
            // a label's lines share its left edge and go down; a new label starts elsewhere
            if (op.x != lastX || op.y <= lastY) out.push_back(op.text);
            lastX = op.x;
            lastY = op.y;
        }
        return out;
    }
};

} // namespace

// The entries are added out of number order, one has no number and one is deleted, and the table
// is put in dog-name order.
TEST_F(ShowLabelsTest, ArmbandsComeInNumericalOrderAndShowWhatTheTableShows)
{
    person("Cole", "Ann", "1 Lane", "10");
    person("Abel", "Bob", "2 Lane", "9");
    person("Dent", "Cy", "3 Lane", "");
    person("Bell", "Di", "4 Lane", "11", true);
    m.TzDbf1.setOrder("DOGNAME");

    // Deleted records are counted while the table still shows them.
    EXPECT_EQ(countArmbandLabels(m.TzDbf1), 4);
    RecordingCanvas c;
    auto r = printArmbandLabels(m.TzDbf1, ArmbandStock::Parcel, c);
    EXPECT_EQ(r.labels, 4);
    EXPECT_EQ(r.sheets, 1);
    // Numbers are compared as numbers: 9 comes before 10, where text order would put "10" first.
    // The entry with no number comes first and draws an empty text.
    EXPECT_EQ(firstLines(c), (Lines{"", "9", "10", "11"}));
    EXPECT_EQ(c.ops().front().orientation, bw::print::Orientation::Landscape);
    EXPECT_EQ(m.TzDbf1.currentTag(), "DOGNAME");  // the table's order is put back

    // Once deleted records are hidden, Bell's 11 is no longer counted or printed.
    m.TzDbf1.setHideDeleted(true);
    EXPECT_EQ(countArmbandLabels(m.TzDbf1), 3);
    RecordingCanvas c2;
    r = printArmbandLabels(m.TzDbf1, ArmbandStock::Shipping, c2);
    EXPECT_EQ(firstLines(c2), (Lines{"", "9", "10"}));
}

// Names and addresses are compared after trailing spaces are trimmed, so the two "1 High Street"
// Smiths share a label. The "9 Low Road" Smith gets a label of their own.
TEST_F(ShowLabelsTest, OneLabelPerHouseholdInNameOrder)
{
    person("Smith", "Ann", "1 High Street");
    person("Smith", "Ann", "1 High Street  ");
    person("Smith", "Ann", "9 Low Road");
    person("Brown", "Bo", "5 Mill Lane");
    person("Brown", "Bo", "5 Mill Lane", "", true);
    person("Adams", "Cy", "7 Elm Row", "", true);

    // 3 labels: the deleted Brown is the duplicate of a live one, and the deleted Adams is left
    // out although deleted records are not hidden.
    EXPECT_EQ(countEntryLabels(m.TzDbf1), 3);
    RecordingCanvas c;
    auto r = printEntryLabels(m.TzDbf1, c);
    EXPECT_EQ(r.labels, 3);
    // The labels are in last-name order, so Brown comes before both Smiths.
    EXPECT_EQ(firstLines(c), (Lines{"Bo Brown", "Ann Smith", "Ann Smith"}));
    EXPECT_NE(c.findText("9 Low Road"), nullptr);
}

TEST_F(ShowLabelsTest, StartPositionAndBlankLinesClosingUp)
{
    person("Abel", "Ann", "Line One", "", false, "", "Line Three");
    person("Bell", "Bob", "Two One", "", false, "Two Two", "Two Three");
    RecordingCanvas c;
    // Printing starts at sheet position 6, so Ann fills 6 and Bob fills 7.
    printEntryLabels(m.TzDbf1, c, {bw::print::labelPosition(6), {}});

    bw::print::LabelPrinter p(bw::print::LabelStock::address(), {});
    int x6, y6, x7, y7;
    p.labelOrigin(c, 5, false, x6, y6);  // position 6: row 3, column 2
    p.labelOrigin(c, 6, false, x7, y7);  // position 7: row 4, column 1
    const CanvasOp* a = c.findText("Ann Abel");
    const CanvasOp* b = c.findText("Bob Bell");
    ASSERT_TRUE(a && b);
    // Turns units of 96 to the inch into canvas dots, rounding half up. At 300 dpi, 31 units is
    // 31*300/96 = 96.875, and adding 0.5 then truncating gives 97.
    auto units = [&](int u) { return static_cast<int>(u * c.dpiY() / 96.0 + 0.5); };
    // The text starts 31 units in from the label's origin, and the name line starts 9 units down.
    EXPECT_EQ(a->x, x6 + units(9 + 22));
    EXPECT_EQ(a->y, y6 + units(8 + 1));
    EXPECT_EQ(b->x, x7 + units(9 + 22));
    EXPECT_EQ(b->y, y7 + units(8 + 1));

    // A blank second line: the third goes directly under the first.
    EXPECT_EQ(c.findText("Line One")->y, y6 + units(8 + 20));
    // Address lines are 18 units apart, starting 28 units down. Ann's blank second line is closed
    // up, so "Line Three" sits at 38 instead of 56.
    EXPECT_EQ(c.findText("Line Three")->y, y6 + units(8 + 38));
    // Bob has all three lines, so his third is at 28 + 2*18 = 64 units down.
    EXPECT_EQ(c.findText("Two Three")->y, y7 + units(8 + 56));
}

namespace {

class MailLabelsTest : public bwtest::OpenShowTest {
protected:
    void SetUp() override
    {
        OpenShowTest::SetUp();
        // The mailing list is opened under club code "KCC" after the show itself is open.
        m.Open_Mail("KCC");
    }
    void add(const std::string& last, const std::string& email, bool stored = false, bool deleted = false)
    {
        // Every record has the first name "Pat", so each label's name line reads "Pat <last>".
        bwtest::addListRecord(m, {{"last", last}, {"first", "Pat"}, {"address1", "1 Road"}, {"email", email},
                                  {"stored", stored ? "T" : "F"}},
                              deleted);
    }
};

} // namespace

TEST_F(MailLabelsTest, PostalOnlyAndStoredFilterDecideCountAndLabels)
{
    add("Young", "");
    add("Xu", "xu@example.org");
    add("Vance", "", true);
    add("Ward", "w@example.org", false, true);
    add("Tate", "", false, true);

    // 3 records: Young, Xu and Vance. The deleted Ward and Tate are never counted.
    EXPECT_EQ(countMailLabels(m.Mail, false), 3);
    // Postal only leaves out Xu, the one live record with an e-mail address.
    EXPECT_EQ(countMailLabels(m.Mail, true), 2);

    RecordingCanvas c;
    auto r = printMailLabels(m.Mail, true, c, {bw::print::labelPosition(2), {}});
    EXPECT_EQ(r.labels, 2);
    // postal only: the record with e-mail uses no position, so the next goes to 3
    bw::print::LabelPrinter p(bw::print::LabelStock::address(), {});
    int x2, y2, x3, y3;
    p.labelOrigin(c, 1, true, x2, y2);
    p.labelOrigin(c, 2, true, x3, y3);
    // In name order Vance is first and takes the start position 2. The name line is drawn 9 units
    // below the label's origin.
    EXPECT_EQ(c.findText("Pat Vance")->y, y2 + static_cast<int>(9 * c.dpiY() / 96.0 + 0.5));
    EXPECT_EQ(c.findText("Pat Young")->y, y3 + static_cast<int>(9 * c.dpiY() / 96.0 + 0.5));

    // With the filter in place the stored Vance drops out, and the count is Young and Xu.
    m.Mail.setFilter("Stored=.F.");
    EXPECT_EQ(countMailLabels(m.Mail, false), 2);
    RecordingCanvas c2;
    printMailLabels(m.Mail, false, c2);
    EXPECT_EQ(c2.findText("Pat Vance"), nullptr);
    EXPECT_NE(c2.findText("Pat Xu"), nullptr);
}

TEST_F(MailLabelsTest, CancelledRunIsReportedAborted)
{
    for (int i = 0; i < 5; ++i) add("P" + std::to_string(i), "");
    int asked = 0;
    RecordingCanvas c;
    // The stop callback returns true on its third call. The run is then marked aborted, with the 2
    // labels drawn before it.
    auto r = printMailLabels(m.Mail, false, c, {{}, [&] { return ++asked > 2; }});
    EXPECT_TRUE(r.aborted);
    EXPECT_EQ(r.labels, 2);
}

namespace {

class JudgeLabelsTest : public bwtest::OpenShowTest {
protected:
    void SetUp() override
    {
        OpenShowTest::SetUp();
        // The judges table is opened after the show, for the label helpers to read.
        m.Open_Judges();
    }
    void judge(int num, const std::string& last, const std::string& first, const std::string& zip,
               const std::string& a2 = "x")
    {
        m.Judges.append();
        m.Judges.setFieldInt("judge_num", num);
        m.Judges.setField("last", last);
        m.Judges.setField("first", first);
        m.Judges.setField("zip", zip);
        m.Judges.setField("address1", "1 " + last + " St");
        m.Judges.setField("address2", a2 == "x" ? "Two " + last : a2);
        m.Judges.setField("address3", "Three " + last);
        m.Judges.post();
    }
};

std::string pad70(std::string s)
{
    // resize pads short text with spaces and cuts longer text down to 70 characters.
    s.resize(70, ' ');
    return s;
}

} // namespace

TEST_F(JudgeLabelsTest, ItemsFollowTheOrderAndNameTheirRecord)
{
    // Record numbers follow the order of adding: Yates is 1, Brown 2 and Moss 3. Each item ends
    // with its record number in brackets, starting at column 70.
    judge(120, "Yates", "Ann", "YO1 1AA");
    judge(7, "Brown", "Bob", "AB1 1AA");
    judge(35, "Moss", "Cy", "MM2 2BB");

    m.Judges.setOrder("NAME");
    auto items = judgeCheckList(m.Judges);
    ASSERT_EQ(items.size(), 3u);
    // In name order the item is "last, first", two spaces, then the zip.
    EXPECT_EQ(items[0].text, pad70("Brown, Bob  AB1 1AA   ") + "[2]");
    m.Judges.setOrder("ZIP");
    // In zip order the zip comes first, then three spaces, then the name.
    EXPECT_EQ(judgeCheckList(m.Judges)[0].text, pad70("AB1 1AA   Brown, Bob") + "[2]");
    m.Judges.setOrder("JUDGENUM");
    items = judgeCheckList(m.Judges);
    // In number order the number is right-aligned in 5 characters and followed by 5 spaces, so 7,
    // 35 and 120 line up.
    EXPECT_EQ(items[0].text, pad70("    7     Brown, Bob") + "[2]");
    EXPECT_EQ(items[1].text, pad70("   35     Moss, Cy") + "[3]");
    EXPECT_EQ(items[2].text, pad70("  120     Yates, Ann") + "[1]");

    // substr(71) skips the 70 padded characters and the opening bracket, which leaves the number
    // and "]".
    for (auto& i : items) EXPECT_EQ(judgeItemRecord(i.text), bw::Lenient_Int(i.text.substr(71)));
    // An item that ran past 70 characters names no record.
    EXPECT_EQ(judgeItemRecord(std::string(75, 'x') + "[4]"), 0u);
    // The bracket must start exactly at column 70. At 75 or at 69 characters the item gives record
    // 0.
    EXPECT_EQ(judgeItemRecord(std::string(69, 'x') + "[4]"), 0u);
}

TEST_F(JudgeLabelsTest, TickedJudgesGetLabelsInTableOrder)
{
    judge(120, "Yates", "Ann", "YO1 1AA");
    judge(7, "Brown", "Bob", "AB1 1AA", "");
    judge(35, "Moss", "Cy", "MM2 2BB");
    m.Judges.setOrder("JUDGENUM");
    auto items = judgeCheckList(m.Judges);

    RecordingCanvas none;
    // With nothing ticked no labels are drawn and not even a page is started.
    EXPECT_EQ(printJudgeLabels(m.Judges, items, none).labels, 0);
    EXPECT_EQ(none.pageCount(), 0);

    // The items are in judge-number order, so index 0 is Brown (7) and index 2 is Yates (120).
    items[0].ticked = items[2].ticked = true;  // Brown and Yates
    EXPECT_EQ(tickedCount(items), 2);
    RecordingCanvas c;
    auto r = printJudgeLabels(m.Judges, items, c);
    EXPECT_EQ(r.labels, 2);
    const CanvasOp* brown = c.findText("Bob Brown");
    const CanvasOp* yates = c.findText("Ann Yates");
    ASSERT_TRUE(brown && yates);
    EXPECT_LT(brown->x, yates->x);  // positions 1 and 2 of a 3-across sheet
    EXPECT_EQ(c.findText("Cy Moss"), nullptr);
    // Brown has no second address line: the third follows the first directly.
    auto units = [&](int u) { return static_cast<int>(u * c.dpiY() / 96.0 + 0.5); };
    // Without Brown's second line, his third address line is one line step of 18 units below the
    // first.
    EXPECT_EQ(c.findText("Three Brown")->y - c.findText("1 Brown St")->y, units(18));
}

TEST_F(ShowLabelsTest, EveryExhibitNumberPrintsWholeOnEveryStock)
{
    Lines numbers;
    // The numbers are listed in numeric order, which is the order they should print. In text order
    // "10000" would come before "9".
    for (const char* arm : {"9", "9999", "10000", "10001", "10009", "24513", "24514"}) {
        person(std::string("Owner") + arm, "Ann", "1 Lane", arm);
        numbers.push_back(arm);
    }
    for (const bw::print::LabelStock& stock : bw::print::LabelStock::shipped()) {
        SCOPED_TRACE(stock.name);
        RecordingCanvas c;
        printArmbandLabels(m.TzDbf1, stock, c);
        Lines drawn;
        // Each label must draw just its number, as one whole text, with nothing else drawn.
        for (const CanvasOp& op : c.ops())
            if (op.kind == CanvasOp::Text) drawn.push_back(op.text);
        EXPECT_EQ(drawn, numbers);
        // layoutFaults must report nothing for any shipped stock.
        EXPECT_EQ(bwtest::layoutFaults(c), Lines{});
    }
}

TEST_F(ShowLabelsTest, LongCountriesAndNameLinesStayOnTheirLabels)
{
    const std::string longName = "Featherstonehaugh-Cholmondele";  // as long as the field
    for (const char* country : {"Netherlands", "Switzerland", "Bosnia and Herzegovina"})
        addEntry({{"last", country}, {"first", "Ann"}, {"address1", "1 Lane"}, {"country", country}, {"classes", "1"}});
    addEntry({{"salutation", "The Honourable"}, {"first", "Wilhelmina-Josephine Anne"}, {"last", longName},
              {"address1", "2 Lane"}, {"classes", "1"}});
    // The test runs on the address stock and on the sixth shipped stock.
    for (const bw::print::LabelStock& stock : {bw::print::LabelStock::address(), bw::print::LabelStock::shipped()[5]}) {
        SCOPED_TRACE(stock.name);
        RecordingCanvas c;
        printEntryLabels(m.TzDbf1, c, {}, stock);
        for (const char* country : {"Netherlands", "Switzerland", "Bosnia and Herzegovina"})
            EXPECT_NE(c.findText(country), nullptr) << country;
        // the name line is drawn smaller, then cut with a mark, inside its label
        bool nameShown = false;
        for (const CanvasOp& op : c.ops())
            if (op.kind == CanvasOp::Text && op.text.rfind("The Honourable Wilhelmina", 0) == 0) {
                nameShown = true;
                // The name line must be drawn below 9.75 points.
                EXPECT_LT(op.font.points, 9.75);
            }
        EXPECT_TRUE(nameShown);
        EXPECT_EQ(bwtest::layoutFaults(c), Lines{});
    }
}
