/*
 * Tests the confirmation-mail pieces: Fill_Template and Unknown_Fields on field names in braces,
 * reading and writing the template file, Show_Exhibitors grouping live entries by owner, and
 * Exhibitor_Fields and Build_ExhibitorConfirmation turning one ShowExhibitor into field values or
 * a RichDoc. Data runs from the entry table through Show_Exhibitors to a ShowExhibitor, then
 * either into TemplateFields for Fill_Template or into the attached document. The two
 * ConfirmationTemplate tests need no fixture; the others use the ReportsTest show data.
 */
#include "ReportsFixture.h"

#include "fees/FeeSchedule.h"
#include "print/RichDoc.h"
#include "reports/ConfirmationMail.h"
#include "support/TempDir.h"
#include "xbase/Table.h"

#include <fstream>

namespace bwtest {
namespace {

using namespace bw;

TEST(ConfirmationTemplate, FieldsAreFilledAndLinesOfEmptyFieldsLeftOut)
{
    // The two empty-valued fields drive the line-removal cases below; the entries value holds a
    // newline to show that a multi-line value is put in as written.
    const TemplateFields fields = {{"owner", "Mrs Jane Smith"}, {"club", "KCC"}, {"amount owed", ""},
                                   {"entries", "Ace\n     Class 2.  Puppy Dog"}, {"exhibit numbers", ""}};
    // Each case pairs a template with its expected result; the template is also streamed on
    // failure so the failing case can be seen.
    const struct {
        const char* text;
        const char* filled;
    } cases[] = {
        {"Dear {owner},", "Dear Mrs Jane Smith,"},
        {"Dear { Owner },", "Dear Mrs Jane Smith,"},           // case and blanks inside the braces
        {"{club}: {owner}", "KCC: Mrs Jane Smith"},
        {"a\n{amount owed}\nb", "a\nb"},                       // a line of an empty field goes
        {"a\n  {amount owed} {exhibit numbers}\nb", "a\nb"},   // so does one of several empty fields
        {"a\nOwed: {amount owed}\nb", "a\nOwed: \nb"},         // a line with text of its own stays
        {"a\n\n{amount owed}\nb", "a\n\nb"},                   // blank lines of the wording stay
        {"{entries}\nend", "Ace\n     Class 2.  Puppy Dog\nend"},
        {"{nickname} {owner", "{nickname} {owner"},            // no field: as written
        {"{owner}", "Mrs Jane Smith"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Fill_Template(c.text, fields), c.filled) << c.text;

    // Unknown names come back as written and in order, so Nickname and nickname are both listed;
    // show date counts as known though the fields above lack it, and a brace left open until the
    // next line is not a field.
    EXPECT_EQ(Unknown_Fields("Dear {owner}, {Nickname} {nickname} {show date} {amount} {unclosed\n}"),
              (std::vector<std::string>{"Nickname", "nickname", "amount"}));
    // The default subject and body must use only known field names.
    EXPECT_TRUE(Unknown_Fields(Default_ConfirmationTemplate().subject + Default_ConfirmationTemplate().body).empty());
}

TEST(ConfirmationTemplate, FileKeepsSubjectAndBodyAndAMissingFileGivesTheDefault)
{
    TempDir dir;
    const std::string path = dir.file("confirmation-mail-KCC.txt");
    // Before the file exists, reading gives the default template.
    EXPECT_EQ(Read_ConfirmationTemplate(path), Default_ConfirmationTemplate());
    // A body line starting with "Subject:" must survive the round trip, so only the header line is
    // read as the subject.
    const MailTemplate mine{"Your entries - {club}", "Hello {owner},\n\nSubject: not a header here\n{entries}\n"};
    Write_ConfirmationTemplate(path, mine);
    EXPECT_EQ(Read_ConfirmationTemplate(path), mine);
    // Written by hand on Windows: CR LF line ends.
    std::ofstream(path, std::ios::binary) << "Subject: Hi {owner}\r\n\r\nLine one\r\nLine two\r\n";
    // The CR LF ends become LF in the body and are dropped from the subject; the blank line after
    // the header separates it from the body.
    EXPECT_EQ(Read_ConfirmationTemplate(path), (MailTemplate{"Hi {owner}", "Line one\nLine two\n"}));
}

class ConfirmationMailTest : public ReportsTest {};

TEST_F(ConfirmationMailTest, ExhibitorsGatherTheEntriesOfOneOwnerWithTheLatestAddress)
{
    // Records 1, 3 and 5 are live entries of one owner, spelled with a trailing blank and capitals
    // in record 3; record 4 is added with the second argument set, as a deleted entry.
    addEntry({{"first", "Jane"}, {"last", "Smith"}, {"salutation", "Mrs"}, {"dog", "Ace"}, {"classes", "5,2"},
              {"email", "old@example.org"}});
    addEntry({{"first", "Tom"}, {"last", "Brown"}, {"dog", "Rex"}, {"classes", "7"}});
    addEntry({{"first", "jane "}, {"last", "SMITH"}, {"dog", "Bea"}, {"classes", "7"}, {"arm", "14"},
              {"email", "new@example.org"}});
    addEntry({{"first", "Jane"}, {"last", "Smith"}, {"dog", "Gone"}, {"classes", "2"}, {"email", "gone@example.org"}},
             true);
    addEntry({{"first", "Jane"}, {"last", "Smith"}, {"dog", "Cid"}, {"classes", "NFC"}, {"arm", "3"}});
    // Order and position are set before gathering so the test can check afterwards that
    // Show_Exhibitors restores them.
    m.TzDbf1.setOrder("DOGNAME");
    m.TzDbf1.go(2);

    // Keys are upper-cased "LAST, FIRST", so the differently spelled names of records 1, 3 and 5
    // merge, and the exhibitors come out in key order.
    const std::vector<ShowExhibitor> ex = Show_Exhibitors(m.TzDbf1);
    ASSERT_EQ(ex.size(), 2u);
    EXPECT_EQ(ex[0].key, "BROWN, TOM");
    EXPECT_EQ(ex[0].email, "");
    EXPECT_EQ(ex[1].key, "SMITH, JANE");
    EXPECT_EQ(ex[1].name, "Mrs Jane Smith");
    // The address comes from the latest live entry that has one, record 3; deleted record 4 is
    // passed over, and record 5 has no address to take its place.
    EXPECT_EQ(ex[1].email, "new@example.org");  // the deleted entry's address is not taken
    EXPECT_EQ(ex[1].entries, (std::vector<uint32_t>{1, 3, 5}));
    // The window's table is where it was.
    EXPECT_EQ(m.TzDbf1.currentTag(), "DOGNAME");
    EXPECT_EQ(m.TzDbf1.recNo(), 2u);

    ClassNames names(m);
    const TemplateFields f = Exhibitor_Fields(m, Read_ReportSettings(m), names, ex[1]);
    // Looks a field up by name, returning "(missing)" so that an absent field fails the comparison
    // visibly instead of matching an empty value.
    auto value = [&f](const std::string& name) {
        for (const auto& [n, v] : f)
            if (n == name) return v;
        return std::string("(missing)");
    };
    EXPECT_EQ(value("owner"), "Mrs Jane Smith");
    EXPECT_EQ(value("dogs"), "Ace\nBea\nCid");
    // Classes follow in number order, so Ace's "5,2" gives class 2 and then class 5; "(Exhibit #
    // n)" appears only where the entry has an arm number, and the NFC entry gets "Not For
    // Competition".
    EXPECT_EQ(value("entries"),
              "Ace\n     Class 2.  Puppy Dog\n     Class 5.  Open Dog\n"
              "Bea  (Exhibit # 14)\n     Class 7.  Veteran Bitch\n"
              "Cid  (Exhibit # 3)\n     Not For Competition");
    // Only the two entries with arm numbers contribute, in entry order: 14, then 3.
    EXPECT_EQ(value("exhibit numbers"), "14, 3");
    EXPECT_EQ(value("secretary email"), "sec@club.example");

    // The attached confirmation holds each dog's confirmation in turn.
    print::RichDoc doc;
    Build_ExhibitorConfirmation(m, Read_ReportSettings(m), names, ex[1], doc);
    const std::string text = doc.plainText();
    for (const char* dog : {"Ace", "Bea", "Cid"})
        EXPECT_NE(text.find(std::string("Dog Info: \t") + dog), std::string::npos) << dog;
    // The deleted entry's dog never reaches the document.
    EXPECT_EQ(text.find("Gone"), std::string::npos);
}

// One exhibitor's confirmation names the owner (with the country) once, each dog with
// its titles, and says what is owed for all the dogs once, at the end.
TEST_F(ConfirmationMailTest, TheExhibitorsConfirmationSaysTheOwnerAndTheAmountOwedOnce)
{
    // Two entries of one owner from abroad, only the first with titles.
    addEntry({{"first", "Ulla"}, {"last", "Berg"}, {"dog", "Ace"}, {"titles", "Sh Ch"}, {"classes", "5,2"},
              {"country", "Sweden"}});
    addEntry({{"first", "Ulla"}, {"last", "Berg"}, {"dog", "Bea"}, {"classes", "7"}, {"country", "Sweden"}});
    const std::vector<ShowExhibitor> ex = Show_Exhibitors(m.TzDbf1);
    ASSERT_EQ(ex.size(), 1u);
    FeeSchedule fees;
    fees.firstEntry = 2500;
    fees.furtherClass = 500;
    // The schedule is stored for the show whose owed amounts OwedLines reads below.
    Write_FeeSchedule(m, "KCC", 12, fees);
    ClassNames names(m);
    ReportSettings settings = Read_ReportSettings(m);
    settings.printOwed = true;
    OwedLines owed(m, true);
    // The owed line must not be empty: find on an empty string matches at every position, so the
    // count below would be meaningless.
    ASSERT_FALSE(owed.line("BERG, ULLA").empty());
    print::RichDoc doc;
    // With owed passed, the owed line appears once for both dogs rather than once per dog.
    Build_ExhibitorConfirmation(m, settings, names, ex[0], doc, &owed);
    const std::string text = doc.plainText();
    auto count = [&](const std::string& what) {
        size_t n = 0;
        // Each search restarts one character past the last match, so overlapping matches are
        // counted too.
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("Owner:  Ulla Berg"), 1u) << text;
    EXPECT_EQ(count("Sweden"), 1u) << text;
    EXPECT_EQ(count("Dog Info: \tSh Ch Ace"), 1u) << text;
    EXPECT_EQ(count(owed.line("BERG, ULLA")), 1u) << text;
    EXPECT_EQ(count("Please CONTACT the Show Secretary"), 1u) << text;
}

} // namespace
} // namespace bwtest
