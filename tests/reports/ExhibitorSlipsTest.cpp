/*
 * Tests exhibitor slips: Slip_Texts builds the text of one slip from the entry table's current
 * record, Slip_Order sorts the table for a SlipMode, and Print_Slips draws the sorted slips on a
 * canvas, three to a page with a cut line each. A request can narrow the run to one owner or dog,
 * report progress and carry a stop flag. Slip_Order must run before Print_Slips, as the printed
 * helper does, because printing follows the table's order. Further tests check the font size of
 * class lines, long texts kept to their room, and SecretaryLine.
 */
#include "ReportsFixture.h"

#include "catalogue/Catalogue.h"
#include "data/Text.h"
#include "reports/ExhibitorSlips.h"
#include "support/LayoutCheck.h"
#include "xbase/Table.h"

#include <set>

namespace bwtest {
namespace {

using namespace bw;

class ExhibitorSlipsTest : public ReportsTest {
protected:
    // Moves to a record and builds its slip; prepaid decides whether the pre-paid catalogue line
    // is filled.
    SlipTexts slipOf(uint32_t r, bool prepaid = false)
    {
        m.TzDbf1.go(r);
        ClassNames names(m);
        return Slip_Texts(m.TzDbf1, names, Read_ReportSettings(m), prepaid);
    }

    // The slips printed: the dog line of each, in order.
    std::vector<std::string> printed(const SlipRequest& request, print::RecordingCanvas& canvas)
    {
        Slip_Order(m.TzDbf1, request.mode);
        Print_Slips(m, canvas, request);
        std::vector<std::string> dogs;
        for (const std::string& t : drawn(canvas))
            if (t.rfind("Dog Info:", 0) == 0) dogs.push_back(t.substr(13, t.find("     ") - 13));
        return dogs;
    }
};

TEST_F(ExhibitorSlipsTest, ClassLinesFollowTheClassNumbers)
{
    const uint32_t a = addEntry({{"dog", "Ace"}, {"classes", "5,2"}});
    const uint32_t b = addEntry({{"dog", "Bo"}, {"classes", "NFC"}});
    Build_Catalog(m, "KCC", 12);
    const SlipTexts s = slipOf(a);
    // Classes come out in number order, each line ending in a blank; unused slots are empty
    // strings.
    EXPECT_EQ(s.classLines[0], "Class 2.  Puppy Dog ");
    EXPECT_EQ(s.classLines[1], "Class 5.  Open Dog ");
    EXPECT_EQ(s.classLines[2], "");
    EXPECT_EQ(slipOf(b).classLines[0], "Not For Competition ");
    EXPECT_EQ(slipOf(b).classLines[1], "");
}

TEST_F(ExhibitorSlipsTest, PrepaidLineOnlyWhenTheShowHasPrepaidCatalogues)
{
    const uint32_t a = addEntry({{"dog", "Ace"}, {"classes", "2"}});
    addEntry({{"dog", "Gone"}, {"classes", "2"}, {"prepaidcat", "T"}}, true);
    // The deleted prepaid entry is ignored, and without prepaid set the line stays empty.
    EXPECT_FALSE(Show_Has_Prepaid(m.TzDbf1));  // a marked entry does not count
    EXPECT_EQ(slipOf(a, false).catalogueLine, "");

    const uint32_t b = addEntry({{"dog", "Bo"}, {"classes", "2"}, {"prepaidcat", "T"}});
    EXPECT_TRUE(Show_Has_Prepaid(m.TzDbf1));
    // With prepaid set, every slip says Yes or No according to its own entry.
    EXPECT_EQ(slipOf(a, true).catalogueLine, "Pre-Paid Catalog:  No");
    EXPECT_EQ(slipOf(b, true).catalogueLine, "Pre-Paid Catalog:  Yes");
}

TEST_F(ExhibitorSlipsTest, DogLineOwnerAndJuniorItems)
{
    const uint32_t a = addEntry({{"dog", "Ace"}, {"sex", "Dog"}, {"breed", "Beagle"}, {"bdate", "20010203"},
                                 {"salutation", "Mrs"}, {"first", "Jane"}, {"last", "Smith"}, {"owner2", "J & B Co"},
                                 {"jr_name", "Tim Smith"}, {"jr_class", "Junior 6-11"}, {"classes", "2"}});
    const uint32_t b = addEntry({{"dog", "Bo"}, {"first", "Al"}, {"last", "Jones"}, {"classes", "2"}});
    setPreference("DateFormat", "British");
    const SlipTexts s = slipOf(a);
    // The British setting puts the day before the month in the birthdate.
    EXPECT_EQ(s.dogLine, "Dog Info:    Ace       Sex:  Dog    Birthdate:  03/02/2001   Breed:  Beagle");
    // owner2 is joined to the owner's name with " & ".
    EXPECT_EQ(s.owner, "Mrs Jane Smith & J & B Co");
    EXPECT_EQ(s.juniorName, "Tim Smith");
    EXPECT_EQ(s.juniorClass, "Junior 6-11");
    // With no agent the handler line holds only its label.
    EXPECT_EQ(s.handlerLine, "Handler: ");
    EXPECT_EQ(slipOf(b).owner, "Al Jones");
    EXPECT_EQ(slipOf(b).juniorName, "");
    EXPECT_EQ(slipOf(b).juniorClass, "");
}

TEST_F(ExhibitorSlipsTest, OwnerModeTwiceTypedDogsAndPageLayout)
{
    addEntry({{"dog", "Zed"}, {"first", "Jane"}, {"last", "Smith"}, {"classes", "2"}});
    addEntry({{"dog", "Ace"}, {"first", "Al"}, {"last", "Jones"}, {"classes", "2"}});
    addEntry({{"dog", "Ace"}, {"first", "Al"}, {"last", "Jones"}, {"classes", "5"}});  // typed twice
    addEntry({{"dog", "Bee"}, {"first", "Jane"}, {"last", "Smith"}, {"classes", "5"}});
    addEntry({{"dog", "Cat"}, {"first", "Jane"}, {"last", "Smith"}, {"classes", "5"}}, true);
    addEntry({{"dog", "Dot"}, {"first", "Ann"}, {"last", "Brown"}, {"classes", "5"}, {"jr_name", "Kid Brown"}});
    Build_Catalog(m, "KCC", 12);

    {
        print::RecordingCanvas canvas(96);
        // The default request orders slips by owner (Brown, Jones, Smith), keeping entry order
        // within one owner (Zed before Bee); the twice-typed Ace gives one slip and the deleted
        // Cat none.
        EXPECT_EQ(printed({}, canvas), (std::vector<std::string>{"Dot", "Ace", "Zed", "Bee"}));
        // Four slips at three to a page make two pages.
        EXPECT_EQ(canvas.pageCount(), 2);  // three slips to a page
        const auto texts = drawn(canvas);
        // The junior name is drawn only on Dot's slip.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Kid Brown"), 1);
        // the cut line of every slip
        EXPECT_EQ(canvas.lines(1).size(), 3u);
        EXPECT_TRUE(canvas.lines(1).front().grey);
    }
    print::RecordingCanvas canvas(96);
    SlipRequest owner;
    owner.mode = SlipMode::Owner;
    owner.selection = "Smith Jane";
    // Owner mode with "Smith Jane" prints that owner's live dogs only.
    EXPECT_EQ(printed(owner, canvas), (std::vector<std::string>{"Zed", "Bee"}));

    print::RecordingCanvas dogCanvas(96);
    SlipRequest dog;
    dog.mode = SlipMode::Dog;
    dog.selection = "Ace";
    // Dog mode prints Ace once, though it was entered twice.
    EXPECT_EQ(printed(dog, dogCanvas), (std::vector<std::string>{"Ace"}));
}

// The class lines of a slip end inside its cut line and are all of one size: the largest
// in which the longest of them (the class file holds up to 40 characters a name) fits
// whole, half a point at a time.
TEST_F(ExhibitorSlipsTest, ClassLinesOfASlipShareTheSizeTheLongestFitsIn)
{
    // Class 123 with its 40-character name makes the longest line, the one the shared size must
    // fit.
    const std::vector<std::pair<int, std::string>> classes = {
        {21, "Open Bitch"},
        {22, "Labrador Retriever Special Veteran Bitch"},
        {123, "Special Working Certificate Veteran Bitc"},
    };
    std::string entered;
    for (const auto& [n, name] : classes) {
        addClass(n, name, "Breed", "B1");
        // Builds the class list "21,22,123".
        entered += (entered.empty() ? "" : ",") + std::to_string(n);
    }
    addEntry({{"dog", "Ace"}, {"classes", entered}});
    addEntry({{"dog", "Bob"}, {"classes", "21"}});
    Build_Catalog(m, "KCC", 12);
    print::RecordingCanvas canvas(300);
    Slip_Order(m.TzDbf1, SlipMode::All);
    Print_Slips(m, canvas, {});
    // The first line on page one is the first slip's cut line; its right end bounds the class
    // lines.
    const int cutLineEnd = canvas.lines(1).front().x2;
    const std::vector<print::CanvasOp> texts = canvas.texts(1);
    print::RecordingCanvas measure(300);
    // Measures on a separate canvas so the font of the printed canvas is left alone.
    auto width = [&](const print::CanvasOp& op, double points) {
        measure.setFont(print::Font{op.font.name, points, op.font.bold});
        return measure.textWidth(op.text);
    };
    std::vector<double> sizes;
    for (const auto& [n, name] : classes) {
        const std::string line = "Class " + std::to_string(n) + ".  " + name;
        const auto op = std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return trimRight(t.text) == line; });
        ASSERT_NE(op, texts.end()) << line << " is not drawn whole";
        EXPECT_LE(op->x + width(*op, op->font.points), cutLineEnd) << line;
        if (n == 123) {
            // The longest line sets the size: half a point larger would cross the cut line.
            EXPECT_GT(op->x + width(*op, op->font.points + 0.5), cutLineEnd) << line << " could be larger";
        }
        sizes.push_back(op->font.points);
    }
    EXPECT_EQ(std::set<double>(sizes.begin(), sizes.end()).size(), 1u) << "one size on one slip";
    // The shared size is below the 10 points Bob's slip uses.
    EXPECT_LT(sizes.front(), 10);
    // the next slip, with a short class line, has its own size again
    const auto bob = std::find_if(texts.rbegin(), texts.rend(), [](const auto& t) { return trimRight(t.text) == "Class 21.  Open Bitch"; });
    ASSERT_NE(bob, texts.rend());
    EXPECT_EQ(bob->font.points, 10);
}

// Long texts of a slip keep to the room their place leaves: the postal code beside the
// fourth address line and the country, the handler before "Exhibit #", the breed at the
// end of the dog line drawn smaller rather than cut where it can be.
TEST_F(ExhibitorSlipsTest, LongTextsKeepToTheirRoom)
{
    addEntry({{"dog", "Rex"}, {"first", "Ann"}, {"last", "Lee"}, {"classes", "2"},
              {"breed", "Belgian Shepherd Dog (Groenendael)"}, {"agent", "Mrs Philippa Wolstenholme-Fotheringham"},
              {"address4", "East Anglian Region of the United Kingdom"}, {"country", "Bosnia and Herzegovina"},
              {"zip", "NR21 0AA"}});
    Build_Catalog(m, "KCC", 12);
    print::RecordingCanvas canvas(300);
    Slip_Order(m.TzDbf1, SlipMode::All);
    Print_Slips(m, canvas, {});
    // layoutFaults must report nothing for the drawn texts.
    EXPECT_EQ(layoutFaults(canvas), std::vector<std::string>{});
    const auto texts = canvas.texts(1);
    auto find = [&](const std::string& start) {
        return std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.text.rfind(start, 0) == 0; });
    };
    const auto dogLine = find("Dog Info:");
    ASSERT_NE(dogLine, texts.end());
    // The long breed is drawn whole at the end of the dog line.
    EXPECT_NE(dogLine->text.find("Breed:  Belgian Shepherd Dog (Groenendael)"), std::string::npos) << dogLine->text;
    ASSERT_NE(find("NR21 0AA"), texts.end());
    ASSERT_NE(find("Bosnia and Herzegovina"), texts.end());
    ASSERT_NE(find("Handler: Mrs Philippa"), texts.end());
}

TEST_F(ExhibitorSlipsTest, AStopMarkEndsTheRun)
{
    for (int i = 0; i < 5; ++i) addEntry({{"dog", "Dog" + std::to_string(i)}, {"last", "L" + std::to_string(i)}});
    std::atomic<bool> stop{false};
    SlipRequest r;
    r.stop = &stop;
    // The progress callback sets the flag once two slips are done, so the run stops with two slips
    // and stopped set.
    r.progress = [&](int n) { stop = n == 2; };
    print::RecordingCanvas canvas(96);
    Slip_Order(m.TzDbf1, SlipMode::All);
    const SlipResult result = Print_Slips(m, canvas, r);
    EXPECT_EQ(result.slips, 2);
    EXPECT_TRUE(result.stopped);
}

TEST(SecretaryLine, PartsNeverRunTogetherAndEmptyOnesLeaveNoGap)
{
    SecretaryInfo s;
    s.name = "Ann Smith";
    s.address1 = "1 High St";
    s.address3 = "Oxfordshire";
    s.zip = "OX7 3QP";
    s.phone = "01608 555";
    // Parts are joined by two blanks and the phone by three; the empty address2 and address4 leave
    // no extra gap.
    EXPECT_EQ(SecretaryLine(s), "Ann Smith  1 High St  Oxfordshire  OX7 3QP   01608 555");
    s.address2 = "Chipping Norton";
    s.address4 = "England";
    s.phone.clear();
    EXPECT_EQ(SecretaryLine(s), "Ann Smith  1 High St  Chipping Norton  Oxfordshire  England  OX7 3QP");
}

} // namespace
} // namespace bwtest
