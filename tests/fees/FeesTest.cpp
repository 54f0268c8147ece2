/*
 * Checks how amounts of money are read and written, how one entry's fees follow from a fee
 * schedule, and how a show's entries and payments add up into exhibitor accounts, a ledger, a
 * spreadsheet and a printed report. The whole-show tests share one fixture: four entries and the
 * schedule returned by schedule(), written for "KCC" and 12. Payments, deleted records and entry
 * dates are then added through the same calls the program uses, and each expected amount follows
 * by hand from those fees. The last tests cover entry dates, confirmation letters and a CSV import
 * that records an online payment.
 */
#include <gtest/gtest.h>

#include "data/Money.h"
#include "entries/CsvImport.h"
#include "entries/EntryDates.h"
#include "entries/OwnerKey.h"
#include "fees/Fees.h"
#include "fees/FeesReport.h"
#include "print/RichDoc.h"
#include "reports/ConfirmationMail.h"
#include "reports/EntryConfirmation.h"
#include "support/ShowFixture.h"

namespace {

using bw::FeeKind;

// ---- amounts ----------------------------------------------------------------------------

TEST(Money, AmountsAsPeopleWriteThemAreReadInWholeCents)
{
    // Each text must give exactly these cents; surrounding spaces, a leading symbol and comma
    // grouping in threes are accepted, an empty text reads as 0, and "9999999.99" is the largest
    // amount allowed.
    const std::pair<const char*, int64_t> good[] = {
        {"12", 1200},          {"12.5", 1250},  {"12.50", 1250}, {" $1,250.00 ", 125000}, {"\xC2\xA3" "7.05", 705},
        {"", 0},               {"0.99", 99},    {".5", 50},      {"9999999.99", bw::kMaxCents}};
    for (const auto& [text, cents] : good) {
        const bw::MoneyReading r = bw::parseMoney(text);
        ASSERT_TRUE(r.cents.has_value()) << text << ": " << r.problem;
        EXPECT_EQ(cents, *r.cents) << text;
    }
    // A minus sign is accepted only when the second argument is true; without it "-5" is refused,
    // as the next test shows.
    EXPECT_EQ(-500, *bw::parseMoney("-5.00", true).cents);
}

TEST(Money, BadAmountsAreRefusedWithASentence)
{
    // Each pair holds a refused text and a phrase its message must contain; "12,50" fails because
    // a comma is only taken as a thousands separator.
    const std::pair<const char*, const char*> bad[] = {
        {"abc", "only digits"},          {"12.505", "at most two decimals"}, {"1.2.3", "more than one decimal point"},
        {"-5", "less than 0"},           {"12,50", "thousands separator"},   {"10000000", "more than 9999999.99"},
        {"$", "no digits"},              {"1e3", "only digits"}};
    for (const auto& [text, why] : bad) {
        const bw::MoneyReading r = bw::parseMoney(text);
        EXPECT_FALSE(r.cents.has_value()) << text;
        EXPECT_NE(std::string::npos, r.problem.find(why)) << text << ": " << r.problem;
        // Every message must also quote the text it refused, in double quotes.
        EXPECT_NE(std::string::npos, r.problem.find(std::string("\"") + text + "\"")) << r.problem;
    }
}

TEST(Money, AmountsAreWrittenWithTwoDecimals)
{
    // Amounts are cents, so 1250 prints as 12.50, and the sign is kept for negatives.
    EXPECT_EQ("12.50", bw::formatMoney(1250));
    EXPECT_EQ("0.05", bw::formatMoney(5));
    EXPECT_EQ("-5.00", bw::formatMoney(-500));
    EXPECT_EQ("9999999.99", bw::formatMoney(bw::kMaxCents));
}

// ---- one entry's fees --------------------------------------------------------------------

bw::FeeSchedule schedule()
{
    // The fees are in cents (25.00, 5.00, 6.00, 10.00, 4.50 and 7.00), and the closing date is
    // written as YYYYMMDD, the format the entry dates below also use.
    bw::FeeSchedule s;
    s.firstEntry = 2500;
    s.furtherClass = 500;
    s.junior = 600;
    s.nfc = 1000;
    s.catalogue = 450;
    s.late = 700;
    s.closing = "20260520";
    return s;
}

TEST(EntryFees, EachKindOfEntryOwesItsFees)
{
    // Each case gives an entry (classes, junior handler, catalogue, entry date), its expected
    // total and only those fee counts worth checking.
    struct Case {
        const char* what;
        bw::EntryFacts entry;
        int64_t total;
        std::vector<std::pair<FeeKind, int>> counts;
    };
    // Traced totals: "12,3,7" is 2500 + 2 * 500 = 3500; a junior handler adds 600 to make 3100;
    // NFC replaces the first-entry fee with 1000; entering one day after the closing date adds
    // 700, while entering on that day does not.
    const Case cases[] = {
        {"one class", {"3", false, false, ""}, 2500, {{FeeKind::FirstEntry, 1}}},
        {"several classes", {"12,3,7", false, false, ""}, 3500, {{FeeKind::FirstEntry, 1}, {FeeKind::FurtherClass, 2}}},
        {"a class named twice counts once", {"3,3", false, false, ""}, 2500, {{FeeKind::FurtherClass, 0}}},
        {"junior handler", {"3", true, false, ""}, 3100, {{FeeKind::Junior, 1}}},
        {"junior handler alone", {"", true, false, ""}, 600, {{FeeKind::FirstEntry, 0}, {FeeKind::Junior, 1}}},
        {"NFC", {"NFC", false, false, ""}, 1000, {{FeeKind::Nfc, 1}, {FeeKind::FirstEntry, 0}}},
        {"catalogue", {"3", false, true, ""}, 2950, {{FeeKind::Catalogue, 1}}},
        {"late", {"3", false, false, "20260521"}, 3200, {{FeeKind::Late, 1}}},
        {"on the closing day", {"3", false, false, "20260520"}, 2500, {{FeeKind::Late, 0}}},
        {"saved before dates were kept", {"3", false, false, ""}, 2500, {{FeeKind::Late, 0}}},
        {"no class", {"", false, false, ""}, 0, {}},
    };
    for (const Case& c : cases) {
        const bw::FeeLines lines = bw::Entry_Fees(schedule(), c.entry);
        EXPECT_EQ(c.total, lines.total()) << c.what;
        // Counts are indexed by the fee kind's numeric value.
        for (const auto& [kind, n] : c.counts) EXPECT_EQ(n, lines.count[size_t(kind)]) << c.what;
    }
    // With no closing date set, even a very late entry date adds no late fee.
    bw::FeeSchedule noClosing = schedule();
    noClosing.closing.clear();
    EXPECT_EQ(2500, bw::Entry_Fees(noClosing, {"3", false, false, "20991231"}).total()) << "no closing date";
}

// ---- a show's exhibitors -----------------------------------------------------------------

class FeesShowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Ann Smith has records 1 to 3 and Bob Jones has record 4, which is NFC only, so Smith
        // owes 3000 + 2500 + 2500 and Jones owes 1000.
        f.openClubShow({{"Blue Moon", "Smith", "Ann", "3,7", "101"},
                        {"Red Sky", "Smith", "Ann", "12", "102"},
                        {"Gone Dog", "Smith", "Ann", "1", "103"},
                        {"Top Cat", "Jones", "Bob", "NFC", "104"}});
        // Every test in the fixture starts with this schedule already stored.
        bw::Write_FeeSchedule(f.m, "KCC", 12, schedule());
    }
    bw::Tdmod& m() { return f.m; }
    // The defaults give a cheque dated 20260501, so a test only names what it changes.
    bw::Payment payment(const std::string& key, int64_t cents, bw::PaymentMethod how = bw::PaymentMethod::Cheque,
                        const std::string& date = "20260501")
    {
        bw::Payment p;
        p.ownerKey = key;
        p.cents = cents;
        p.method = how;
        p.date = date;
        return p;
    }

    bwtest::ShowFixture f;
};

TEST_F(FeesShowTest, AnExhibitorOwesForEveryDogAndADeletedEntryOwesNothing)
{
    // Exhibitor_Account works out one exhibitor's total from the entries alone: 8000 before any
    // deletion.
    EXPECT_EQ(2500 + 500 + 2500 + 2500, bw::Exhibitor_Account(m(), "SMITH, ANN").owed());
    // Deleting record 3 (Gone Dog) must drop its 2500 from both the ledger and the
    // single-exhibitor account, leaving 5500 from records 1 and 2.
    m().TzDbf1.go(3);
    m().TzDbf1.deleteRecord();
    const bw::FeesLedger ledger = bw::Build_FeesLedger(m());
    const bw::ExhibitorAccount* smith = ledger.find("SMITH, ANN");
    ASSERT_NE(nullptr, smith);
    EXPECT_EQ(5500, smith->owed());
    EXPECT_EQ((std::vector<uint32_t>{1, 2}), smith->entries);
    EXPECT_EQ(5500, bw::Exhibitor_Account(m(), "SMITH, ANN").owed());
    EXPECT_EQ(1000, ledger.find("JONES, BOB")->owed());
    // The ledger total is 5500 for Smith plus 1000 for Jones.
    EXPECT_EQ(6500, ledger.owed());
}

TEST_F(FeesShowTest, PaymentsMakeTheBalanceAndTheTotalsAddUp)
{
    bw::Add_Payment(m(), "KCC", 12, payment("SMITH, ANN", 5000));
    bw::Add_Payment(m(), "KCC", 12, payment("SMITH, ANN", 3000, bw::PaymentMethod::Cash, "20260502"));
    // The id returned here lets the 1500 card payment be deleted two lines on, so it must count
    // nowhere.
    const uint32_t refund = bw::Add_Payment(m(), "KCC", 12, payment("JONES, BOB", 1500, bw::PaymentMethod::Card));
    bw::Add_Payment(m(), "KCC", 12, payment("GONE, WITH NO ENTRY", 800, bw::PaymentMethod::BankTransfer));
    bw::Delete_Payment(m(), "KCC", 12, refund);
    bw::Add_Payment(m(), "KCC", 12, payment("JONES, BOB", 400, bw::PaymentMethod::OnlineService));

    const bw::FeesLedger ledger = bw::Build_FeesLedger(m());
    // Smith owes 8000 and paid 5000 + 3000, so the balance is 0; Jones owes 1000 and paid only
    // 400, leaving 600.
    EXPECT_EQ(0, ledger.find("SMITH, ANN")->balance());
    EXPECT_EQ(600, ledger.find("JONES, BOB")->balance());
    EXPECT_EQ(-800, ledger.find("GONE, WITH NO ENTRY")->balance()) << "a payment with no entry is owed back";
    EXPECT_EQ(5000 + 3000 + 800 + 400, ledger.paid);
    int64_t byKind = 0;
    for (int64_t c : ledger.fees.cents) byKind += c;
    EXPECT_EQ(ledger.owed(), byKind);
    // Three first entries come from Smith's dogs, because Jones's NFC entry is charged as NFC and
    // not as a first entry.
    EXPECT_EQ(3, ledger.fees.count[size_t(FeeKind::FirstEntry)]);
    EXPECT_EQ(1, ledger.fees.count[size_t(FeeKind::FurtherClass)]);
    EXPECT_EQ(1, ledger.fees.count[size_t(FeeKind::Nfc)]);

    // The line shows fees, paid and then "Amount owed" or "Overpaid", depending on the sign of the
    // balance.
    EXPECT_EQ("Fees: 10.00   Paid: 4.00   Amount owed: 6.00", bw::Owed_Text(ledger.schedule, *ledger.find("JONES, BOB")));
    EXPECT_EQ("Fees: 0.00   Paid: 8.00   Overpaid: 8.00",
              bw::Owed_Text(ledger.schedule, *ledger.find("GONE, WITH NO ENTRY")));
    EXPECT_EQ("", bw::Owed_Text(bw::FeeSchedule{}, bw::ExhibitorAccount{})) << "a show without fees says nothing";

    // The spreadsheet's total row and the report's totals say the same.
    const std::string csv = bw::Fees_Csv(m(), ledger);
    // The total row has 75.00 for three first entries, 5.00 for the further class, 10.00 for NFC,
    // then 90.00 in fees, 92.00 paid and a balance of 90.00 - 92.00 = -2.00.
    EXPECT_NE(std::string::npos, csv.find("Total,,4,75.00,5.00,0.00,10.00,0.00,0.00,90.00,92.00,-2.00"));
    // Payment dates are written as YYYY-MM-DD, and the key is quoted because it contains a comma.
    EXPECT_NE(std::string::npos, csv.find("2026-05-02,\"SMITH, ANN\",30.00,Cash"));
    bw::print::RichDoc doc;
    bw::Build_FeesReport(m(), ledger, doc);
    // In plain text the report's label and amount are separated by a tab; Card shows 0 payments
    // because the card payment was deleted, and the total of 4 counts the live payments of 50, 30,
    // 8 and 4.
    const std::string text = doc.plainText();
    // the balance is what exhibitors still owe less what is paid back to the one who paid
    // too much, each said with its label
    for (const char* line : {"Fees owed:\t90.00", "Paid:\t92.00", "Balance (fees owed less paid):\t-2.00",
                             "of which still owed by exhibitors:\t6.00", "paid beyond their fees, to refund:\t-8.00",
                             "Cash\t1\t30.00", "Card\t0\t0.00", "Online service\t1\t4.00", "Total\t4\t92.00",
                             "Jones\t6.00", "1 exhibitor still owes 6.00."})
        EXPECT_NE(std::string::npos, text.find(line)) << line << "\n" << text;
}

// The exhibitors filed as an index files them (Ågren among the A's), a long name ending
// in "..." inside its column, the amounts ending at their column's right-aligned stop.
TEST_F(FeesShowTest, TheFeesReportFilesNamesAndLinesUpItsAmounts)
{
    const std::string longName = "WOLSTENHOLME-FOTHERINGAY, MAXIMILIAN ALEXANDER";
    // These two keys only pay and have no entries, yet as payers they must still be listed among
    // the exhibitors.
    for (const char* key : {"\xC3\x85GREN, MARGARET", longName.c_str()})
        bw::Add_Payment(m(), "KCC", 12, payment(key, 100));
    bw::print::RichDoc doc;
    bw::Build_FeesReport(m(), doc);
    std::vector<std::string> names;
    const bw::print::Paragraph* jones = nullptr;
    bool exhibitors = false;
    // Rows are read only between the "Exhibitors" heading and the "Exhibitors who still owe"
    // heading, skipping paragraphs without a tab and the column header row.
    for (const bw::print::Paragraph& p : doc.paragraphs()) {
        const std::string t = p.text();
        if (t == "Exhibitors") exhibitors = true;
        if (t == "Exhibitors who still owe") break;
        if (!exhibitors || t.find('\t') == std::string::npos || t.rfind("Exhibitor\t", 0) == 0) continue;
        names.push_back(t.substr(0, t.find('\t')));
        if (t.rfind("Bob Jones", 0) == 0) jones = &p;
    }
    // Exhibitors with entries appear as first and last name, while payers without entries appear
    // under their key.
    EXPECT_EQ(names, (std::vector<std::string>{"\xC3\x85GREN, MARGARET", "Bob Jones", "Ann Smith",
                                               "WOLSTENHOLME-FOTHERINGAY, MAXIM\xE2\x80\xA6"}));
    ASSERT_NE(jones, nullptr);
    EXPECT_EQ(jones->rightTabStopsPt, jones->tabStopsPt) << "every column after the name ends at its stop";
}

TEST_F(FeesShowTest, WrongSchedulesAndPaymentsAreRefused)
{
    bw::FeeSchedule s = schedule();
    // A negative fee is refused.
    s.late = -1;
    EXPECT_THROW(bw::Write_FeeSchedule(m(), "KCC", 12, s), bw::DataError);
    s = schedule();
    // A closing date that is not a real calendar date is refused.
    s.closing = "20260231";
    EXPECT_THROW(bw::Write_FeeSchedule(m(), "KCC", 12, s), bw::DataError);
    // Both refused writes leave the stored schedule as it was.
    EXPECT_EQ(schedule(), bw::Read_FeeSchedule(m(), "KCC", 12)) << "nothing written";

    // Refused in turn: an empty owner key, a zero amount, a date that is not eight digits, and one
    // cent over the maximum.
    for (const bw::Payment& p : {payment("", 100), payment("SMITH, ANN", 0), payment("SMITH, ANN", 100, {}, "2026"),
                                 payment("SMITH, ANN", bw::kMaxCents + 1)})
        EXPECT_THROW(bw::Add_Payment(m(), "KCC", 12, p), bw::DataError);
    EXPECT_TRUE(bw::Read_Payments(m(), "KCC", 12).empty());
}

TEST_F(FeesShowTest, ANewEntryKeepsItsDateAndALateOnePaysTheLateFee)
{
    bw::OwnerDetails remembered;
    bw::New_Entry(m().TzDbf1, "Border Terrier", remembered);
    m().TzDbf1.setField("dog", "Late Comer");
    m().TzDbf1.setField("last", "Jones");
    m().TzDbf1.setField("first", "Bob");
    m().TzDbf1.setField("classes", "3");
    bw::SaveInput input;
    input.today = "20260601";
    // The entry is saved with a "today" after the closing date of 20260520, so it is late.
    ASSERT_TRUE(bw::Complete_Entry(m(), input));
    const uint32_t rec = m().TzDbf1.recNo();
    // Editing it later keeps the date it was entered on.
    m().TzDbf1.setField("classes", "3,7");
    input.today = "20260301";
    // The second save with an earlier "today" must not replace the recorded date, or the late fee
    // would vanish.
    ASSERT_TRUE(bw::Complete_Entry(m(), input));

    const bw::EntryDates dates = bw::EntryDates::read(m(), "KCC", 12);
    EXPECT_EQ("20260601", dates.enteredOn(rec, "Late Comer"));
    EXPECT_EQ("", dates.enteredOn(1, "Blue Moon")) << "saved before dates were kept";
    // Jones owes 1000 for Top Cat's NFC plus 2500 + 500 + 700 for the late two-class entry.
    EXPECT_EQ(1000 + 2500 + 500 + 700, bw::Exhibitor_Account(m(), "JONES, BOB").owed());
}

TEST_F(FeesShowTest, TheAmountOwedIsOnTheConfirmationAndInTheMailUnlessSwitchedOff)
{
    bw::Add_Payment(m(), "KCC", 12, payment("SMITH, ANN", 2000));
    // Smith owes 8000 and has paid 2000.
    const std::string line = "Fees: 80.00   Paid: 20.00   Amount owed: 60.00";
    bw::ReportSettings settings = bw::Read_ReportSettings(m());
    bw::ClassNames names(m());
    const std::vector<bw::ShowExhibitor> exhibitors = bw::Show_Exhibitors(m().TzDbf1);
    const auto smith = std::find_if(exhibitors.begin(), exhibitors.end(),
                                    [](const bw::ShowExhibitor& e) { return e.key == "SMITH, ANN"; });
    ASSERT_NE(exhibitors.end(), smith);
    const bw::TemplateFields fields = bw::Exhibitor_Fields(m(), settings, names, *smith);
    EXPECT_EQ(line, bw::Fill_Template("{amount owed}", fields));

    // The confirmation is built for the current record, and record 2 belongs to Smith.
    m().TzDbf1.go(2);
    bw::print::RichDoc doc;
    bw::Build_Confirmation(m(), settings, names, doc);
    EXPECT_NE(std::string::npos, doc.plainText().find(line)) << doc.plainText();
    // The settings are read again because the copy read earlier does not pick up the changed
    // preference.
    f.setPreference(bw::ini::kPrintAmountOwed, "0");
    settings = bw::Read_ReportSettings(m());
    EXPECT_FALSE(settings.printOwed);
    // The same document is reused, so this check also requires the second build to replace the
    // text of the first.
    bw::Build_Confirmation(m(), settings, names, doc);
    EXPECT_EQ(std::string::npos, doc.plainText().find("Amount owed")) << doc.plainText();
}

TEST(EntryDatesLookup, ARenumberedOrRenamedEntryKeepsItsDate)
{
    // The records give an entry number, a dog's name and an entry date; number 6 appears twice.
    const bw::EntryDates dates({{5, "Blue Moon", "20260101"}, {6, "Red Sky", "20260202"}, {6, "Green Day", "20260303"}});
    EXPECT_EQ("20260101", dates.enteredOn(5, "Blue Moon"));
    // Matching on the dog's name ignores letter case.
    EXPECT_EQ("20260303", dates.enteredOn(6, "green day")) << "the later record of a number wins";
    // When the number is not present, the entry is found by its dog's name; when the name has
    // changed, the date comes from the number.
    EXPECT_EQ("20260101", dates.enteredOn(2, "Blue Moon")) << "packed: found by its dog";
    EXPECT_EQ("20260101", dates.enteredOn(5, "Blue Moon Rising")) << "renamed: its number's date";
    EXPECT_EQ("", dates.enteredOn(9, "Unknown Dog"));
}

TEST_F(FeesShowTest, AnImportedAmountPaidBecomesAnOnlinePaymentWithTheEntries)
{
    const std::string csv =
        "Dog's Name,Sex,Owner First Name,Owner Surname,Classes,Amount Paid\r\n"
        "Quick Fox,Dog,Cara,Webb,3,\xC2\xA3" "30.00\r\n"
        "Slow Fox,Bitch,Cara,Webb,7,\r\n"
        "Odd Fox,Dog,Dan,Ray,3,thirty\r\n";
    const bw::CsvTable table = bw::readCsv(csv);
    bw::ImportPreview preview = bw::Preview_Import(m(), table, bw::proposeMapping(table.header));
    ASSERT_EQ(3u, preview.rows.size());
    // "thirty" is not an amount, so that row is flagged and left out of the import.
    EXPECT_TRUE(preview.rows[2].has(bw::ImportProblem::BadAmount)) << preview.rows[2].problemText();
    EXPECT_FALSE(preview.rows[2].import);

    bw::ImportOptions withoutPayments;
    // With an amount paid in the rows but no way given to stage payments, the import throws before
    // adding any of the rows.
    EXPECT_THROW(bw::Import_Entries(m(), preview, withoutPayments), bw::DataError);
    EXPECT_EQ(4u, m().TzDbf1.recordCount()) << "refused before anything was written";

    bw::ImportOptions options;
    options.today = "20260525";
    // The callback records the import's payments in the same journal as the new entries, dated and
    // tagged with the file name.
    options.stagePayments = [this](bw::Journal& journal, const std::vector<bw::ImportOptions::Payment>& p) {
        bw::Stage_ImportPayments(m(), journal, p, "20260525", "entries.csv");
    };
    const bw::ImportSummary summary = bw::Import_Entries(m(), preview, options);
    // Two entries are added, but only one payment is made, because Slow Fox's amount is empty.
    EXPECT_EQ(2, summary.added);
    EXPECT_EQ(1, summary.payments);
    EXPECT_NE(std::string::npos, summary.text("entries.csv").find("1 payment recorded, 30.00 in all."));

    const std::vector<bw::Payment> paid = bw::Read_Payments(m(), "KCC", 12);
    ASSERT_EQ(1u, paid.size());
    EXPECT_EQ("WEBB, CARA", paid[0].ownerKey);
    EXPECT_EQ(3000, paid[0].cents);
    EXPECT_EQ(bw::PaymentMethod::OnlineService, paid[0].method);
    EXPECT_EQ("20260525", paid[0].date);
    // The first data row is called row 2.
    EXPECT_EQ("Import row 2", paid[0].reference);
    // Both entries came in after the closing date: each pays the late fee.
    const bw::ExhibitorAccount webb = bw::Exhibitor_Account(m(), "WEBB, CARA");
    // Each of Cara Webb's two dogs is charged its own first entry of 2500 plus the late fee of
    // 700, because 20260525 is after the closing date; her balance is 6400 - 3000 = 3400.
    EXPECT_EQ(2 * 2500 + 2 * 700, webb.owed());
    EXPECT_EQ(2 * 2500 + 2 * 700 - 3000, webb.balance());
}

} // namespace
