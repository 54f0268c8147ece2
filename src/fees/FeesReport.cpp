/*
 * Turns a show's fee ledger into two outputs: a rich-text report and a CSV text. The report goes
 * from the owed, paid and balance summary, through fees by kind and payments by method and by
 * date, to every exhibitor, and ends with those who still owe, whose phone and e-mail are read
 * from their entries in the entries table. The report and the CSV read the same FeesLedger, so
 * building one ledger and passing it to both keeps them in step. The two-argument report and
 * Export_Fees build their own ledger, and Export_Fees checks the open show and the target path
 * before it does.
 */
#include "fees/FeesReport.h"

#include <algorithm>
#include <map>

#include "data/DataRoot.h"
#include "data/Dates.h"
#include "data/Money.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "entries/CsvReader.h"
#include "print/OutputFile.h"
#include "print/RichDoc.h"
#include "print/Utf8.h"
#include "xbase/Table.h"

namespace bw {

namespace {

using E = tables::Entries;

// Both stay empty when no entry of the exhibitor gives a value.
struct Contact {
    std::string phone, email;
};

// The phone and address of an exhibitor: of the latest entry that gives one.
Contact contactOf(const xbase::Table& t, const ExhibitorAccount& a)
{
    Contact c;
    const int phone = t.fieldNumber(E::phone), email = t.fieldNumber(E::email);
    // Entries are visited in the account's order, and a later non-blank value replaces an earlier
    // one, so the last entry that gives a phone wins. Phone and e-mail are chosen separately and
    // can come from different entries; a blank or all-space field never overwrites.
    for (uint32_t r : a.entries) {
        if (std::string p = trim(t.peek(phone, r)); !p.empty()) c.phone = std::move(p);
        if (std::string e = trim(t.peek(email, r)); !e.empty()) c.email = std::move(e);
    }
    return c;
}

std::string shownDay(const std::string& yyyymmdd)
{
    // A string that is not exactly eight characters long, empty included, is returned as it stands
    // rather than cut apart.
    if (yyyymmdd.size() != 8) return yyyymmdd;
    // Puts dashes between year, month and day, so YYYYMMDD becomes YYYY-MM-DD.
    return yyyymmdd.substr(0, 4) + "-" + yyyymmdd.substr(4, 2) + "-" + yyyymmdd.substr(6, 2);
}

// Number and total of the payments in one group (a method or a date). It starts at zero so that a
// map's operator[] yields an empty sum.
struct Sum {
    int count = 0;
    int64_t cents = 0;
};

// The blank line separates sections, and the font returns to regular 10 points so the lines after
// the heading are not bold.
void heading(print::RichDoc& doc, const std::string& text)
{
    doc.setFont("Arial", 12, true);
    doc.addLine(" ");
    doc.addLine(text);
    doc.setFont("Arial", 10);
}

// A name in its column: a long one ends in "..." rather than pushing the columns after it
// one stop on.
std::string inColumn(const std::string& name, size_t characters)
{
    // Length is counted in decoded code points, not UTF-8 bytes, so an accented name is neither
    // cut early nor split inside a character.
    const std::u32string chars = print::utf8Decode(name);
    if (chars.size() <= characters) return name;
    // With 32 allowed, a 40-character name keeps its first 31, loses any spaces at their end, and
    // gains the one-character ellipsis: at most 32 in all.
    return trimRight(print::utf8Encode(chars.substr(0, characters - 1))) + "\u2026";
}

// The exhibitors as an index files them: by last and first name, accented letters with
// their base letters (Ågren among the A's, not after Z).
std::vector<const ExhibitorAccount*> filed(const FeesLedger& ledger)
{
    // Pointers into ledger.exhibitors, valid only while that ledger lives unchanged.
    std::vector<const ExhibitorAccount*> out;
    for (const ExhibitorAccount& a : ledger.exhibitors) out.push_back(&a);
    // Comparing folded, uppercased copies also makes letter case count for nothing. stable_sort
    // keeps the ledger's order among keys that compare equal that way.
    std::stable_sort(out.begin(), out.end(), [](const ExhibitorAccount* a, const ExhibitorAccount* b) {
        return print::utf8Upper(print::utf8FoldAccents(a->key)) < print::utf8Upper(print::utf8FoldAccents(b->key));
    });
    return out;
}

// Shared by both exhibitor sections, whose name columns end at stops 230 and 250.
constexpr size_t kNameChars = 32;  // what the name column holds at 10 points

} // namespace

// Builds the ledger fresh from the open show; a caller that already holds one uses the other
// overload.
void Build_FeesReport(Tdmod& m, print::RichDoc& doc) { Build_FeesReport(m, Build_FeesLedger(m), doc); }

void Build_FeesReport(Tdmod& m, const FeesLedger& ledger, print::RichDoc& doc)
{
    const FeeSchedule& s = ledger.schedule;
    // Cleared first so that a document built again does not keep the previous report.
    doc.clear();
    doc.setFont("Arial", 14, true);
    doc.addLine("Fees and Payments");
    doc.setFont("Arial", 10, true);
    doc.addLine(m.Get_ClubName() + "  --  " + m.Get_ShowDateText());
    doc.setFont("Arial", 10);
    doc.addLine(" ");
    // What the exhibitors who still owe owe, and what those who paid too much are owed
    // back: together the balance of fees and payments.
    int64_t owing = 0, credit = 0;
    // A positive balance goes to owing, any other to credit, so credit is zero or negative.
    // Example: balances 15.00, -5.00 and 0.00 give owing 15.00 and credit -5.00.
    for (const ExhibitorAccount& a : ledger.exhibitors) (a.balance() > 0 ? owing : credit) += a.balance();
    doc.setTabStops({300}, {300});
    doc.addLine("Fees owed:\t" + formatMoney(ledger.owed()));
    doc.addLine("Paid:\t" + formatMoney(ledger.paid));
    doc.addLine("Balance (fees owed less paid):\t" + formatMoney(ledger.owed() - ledger.paid));
    doc.addLine("    of which still owed by exhibitors:\t" + formatMoney(owing));
    // Printed only when some exhibitor has paid beyond their fees; the amount appears with its
    // minus sign.
    if (credit < 0) doc.addLine("    and paid beyond their fees, to refund:\t" + formatMoney(credit));
    if (s.empty()) doc.addLine("This show has no fee schedule (Show Dates and Selected Classes, Tasks).");

    // money columns end at their stops
    doc.setTabStops({230, 290, 370}, {230, 290, 370});
    heading(doc, "Fees by kind");
    doc.setFont("Arial", 10, true);
    doc.addLine("Fee\tEach\tNumber\tAmount");
    doc.setFont("Arial", 10);
    // Indexed by k like ledger.fees, so its order has to follow FeeKind's numbering; a new kind
    // needs a value here as well.
    const int64_t each[kFeeKinds] = {s.firstEntry, s.furtherClass, s.junior, s.nfc, s.catalogue, s.late};
    for (int k = 0; k < kFeeKinds; ++k)
        doc.addLine(std::string(feeKindName(FeeKind(k))) + "\t" + formatMoney(each[k]) + "\t" +
                    std::to_string(ledger.fees.count[size_t(k)]) + "\t" + formatMoney(ledger.fees.cents[size_t(k)]));
    // Three tabs put the total under Amount, leaving Each and Number blank.
    doc.addLine("Total\t\t\t" + formatMoney(ledger.owed()));
    // Printed only when the schedule has a closing date.
    if (!s.closing.empty()) doc.addLine("Entries after " + shownDate(s.closing, m.prefs.dateFormat) + " are late.");

    // Both maps are keyed by text: byMethod by the method's name, byDate by the stored YYYYMMDD
    // string, which std::map's string order lists oldest first.
    std::map<std::string, Sum> byMethod, byDate;
    for (const Payment& p : ledger.payments) {
        Sum& a = byMethod[methodName(p.method)];
        ++a.count;
        a.cents += p.cents;
        Sum& d = byDate[p.date];
        ++d.count;
        d.cents += p.cents;
    }
    doc.setTabStops({230, 310}, {230, 310});
    heading(doc, "Payments by method");
    doc.setFont("Arial", 10, true);
    doc.addLine("Method\tPayments\tAmount");
    doc.setFont("Arial", 10);
    // Walks kPaymentMethods rather than the map, so a method without payments still gets a row.
    // For example, operator[] yields a zero Sum and the row reads "Card 0 0.00".
    for (PaymentMethod pm : kPaymentMethods) {
        const Sum sum = byMethod[methodName(pm)];
        doc.addLine(std::string(methodName(pm)) + "\t" + std::to_string(sum.count) + "\t" + formatMoney(sum.cents));
    }
    // The count is every payment in the ledger, refunds included.
    doc.addLine("Total\t" + std::to_string(ledger.payments.size()) + "\t" + formatMoney(ledger.paid));
    heading(doc, "Payments by date");
    doc.setFont("Arial", 10, true);
    doc.addLine("Date\tPayments\tAmount");
    doc.setFont("Arial", 10);
    // Only dates with at least one payment appear.
    for (const auto& [date, sum] : byDate)
        doc.addLine(shownDate(date, m.prefs.dateFormat) + "\t" + std::to_string(sum.count) + "\t" + formatMoney(sum.cents));

    // Filed once and used by both exhibitor sections, so they list in the same order.
    const std::vector<const ExhibitorAccount*> exhibitors = filed(ledger);
    doc.setTabStops({230, 310, 380, 450}, {230, 310, 380, 450});
    heading(doc, "Exhibitors");
    doc.setFont("Arial", 10, true);
    doc.addLine("Exhibitor\tEntries\tOwed\tPaid\tBalance");
    doc.setFont("Arial", 10);
    for (const ExhibitorAccount* a : exhibitors)
        doc.addLine(inColumn(a->name, kNameChars) + "\t" + std::to_string(a->entries.size()) + "\t" +
                    formatMoney(a->owed()) + "\t" + formatMoney(a->paid) + "\t" + formatMoney(a->balance()));

    // As with the money columns above, the second list names the stops a column ends at. Here that
    // is only Owed, while phone starts at 265 and e-mail at 350.
    doc.setTabStops({250, 265, 350}, {250});
    heading(doc, "Exhibitors who still owe");
    doc.setFont("Arial", 10, true);
    doc.addLine("Exhibitor\tOwed\tPhone\tE-mail");
    doc.setFont("Arial", 10);
    int owers = 0;
    for (const ExhibitorAccount* a : exhibitors) {
        // Exhibitors who are even or in credit are left out.
        if (a->balance() <= 0) continue;
        // Reads the entries table once for each exhibitor who owes.
        const Contact c = contactOf(m.TzDbf1, *a);
        doc.addLine(inColumn(a->name, kNameChars) + "\t" + formatMoney(a->balance()) + "\t" + c.phone + "\t" + c.email);
        ++owers;
    }
    // The wording follows the count, as in "1 exhibitor still owes 12.50."; the sum is the
    // summary's owing, that is, all positive balances.
    doc.addLine(std::to_string(owers) + (owers == 1 ? " exhibitor still owes " : " exhibitors still owe ") +
                formatMoney(owing) + ".");
}

std::string Fees_Csv(Tdmod& m, const FeesLedger& ledger)
{
    // The UTF-8 byte-order mark, put before the header row.
    std::string out = "\xEF\xBB\xBF";
    auto row = [&out](const std::vector<std::string>& cells) {
        // A comma goes before every cell but the first, each cell passes through csvField, and
        // each row ends in CRLF.
        for (size_t i = 0; i < cells.size(); ++i) out += (i ? "," : "") + csvField(cells[i]);
        out += "\r\n";
    };
    // There are three fixed columns, one per fee kind, then five more. Each exhibitor row and the
    // total row must push exactly that many cells to stay under their headings.
    std::vector<std::string> header = {"Exhibitor", "Owner Key", "Entries"};
    for (int k = 0; k < kFeeKinds; ++k) header.push_back(feeKindName(FeeKind(k)));
    for (const char* h : {"Owed", "Paid", "Balance", "Phone", "E-mail"}) header.push_back(h);
    row(header);
    auto amounts = [](std::vector<std::string>& cells, const FeeLines& fees) {
        for (int k = 0; k < kFeeKinds; ++k) cells.push_back(formatMoney(fees.cents[size_t(k)]));
    };
    size_t entries = 0;
    for (const ExhibitorAccount& a : ledger.exhibitors) {
        const Contact c = contactOf(m.TzDbf1, a);
        // Exhibitors come in ledger order here, not the filed order of the printed report.
        std::vector<std::string> cells = {a.name, a.key, std::to_string(a.entries.size())};
        amounts(cells, a.fees);
        for (const std::string& v : {formatMoney(a.owed()), formatMoney(a.paid), formatMoney(a.balance()), c.phone, c.email})
            cells.push_back(v);
        row(cells);
        entries += a.entries.size();
    }
    // Owner Key and, below, phone and e-mail are blank on the total row so the column count
    // matches the header.
    std::vector<std::string> total = {"Total", "", std::to_string(entries)};
    amounts(total, ledger.fees);
    for (const std::string& v : {formatMoney(ledger.owed()), formatMoney(ledger.paid),
                                 formatMoney(ledger.owed() - ledger.paid), std::string(), std::string()})
        total.push_back(v);
    row(total);
    // A blank line separates the exhibitor table from the payment table, which has its own header
    // row.
    out += "\r\n";
    row({"Payment Date", "Owner Key", "Amount", "Method", "Reference", "Note"});
    for (const Payment& p : ledger.payments)
        row({shownDay(p.date), p.ownerKey, formatMoney(p.cents), methodName(p.method), p.reference, p.note});
    return out;
}

int Export_Fees(Tdmod& m, const std::string& path)
{
    // Both checks come before the ledger is built, so a refused path costs no reading of the show.
    if (!m.TzDbf1.isOpen()) throw DataError("No show is open.");
    if (const std::string problem = print::outputFileProblem(path, ".csv"); !problem.empty()) throw DataError(problem);
    const FeesLedger ledger = Build_FeesLedger(m);
    std::string error;
    // The whole CSV is built in memory first; a failed write turns the writer's error text into a
    // DataError.
    if (!print::writeOutputFile(path, Fees_Csv(m, ledger), &error, ".csv")) throw DataError(error);
    // Counts exhibitors written, not payments.
    return int(ledger.exhibitors.size());
}

} // namespace bw
