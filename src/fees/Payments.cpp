/*
 * Stores and reads a show's payments in a per-show table, one record each, and stages the payments
 * an entry import brings. Every write opens the table through openPayments with writing set, so
 * watchFirstWrite sees it before the first change; reads open it plainly. Payments are checked by
 * Payment_Problem before a table is opened. A deletion only marks the record, so the record
 * numbers Read_Payments hands out stay valid for Delete_Payment. An import works on a copy inside
 * its journal instead of the show's table.
 */
#include "fees/Payments.h"

#include <filesystem>

#include "data/DataRoot.h"
#include "data/Journal.h"
#include "data/Money.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "entries/EntryDates.h"
#include "entries/DogMaster.h"
#include "xbase/FieldValue.h"
#include "xbase/Table.h"

namespace fs = std::filesystem;

namespace bw {

namespace {

using P = tables::Payments;

bool realDate(const std::string& d)
{
    int y = 0, mo = 0, day = 0;
    // Only whether the parse succeeds matters; the parts are discarded.
    return xbase::fieldvalue::parseDate(d, y, mo, day);
}

void openPayments(Tdmod& m, xbase::Table& t, const std::string& clubId, int showNum, bool writing = false)
{
    // The show number is padded to five characters, for example 7 as "00007", to name the show's
    // table.
    m.Open_PerShowTable(t, layouts::Payments(), clubId, Zero_Pad(showNum, 5));
    // A payment taken is a change of the day like any other: the day's backup comes first.
    if (writing) m.watchFirstWrite(t);
}

void appendTo(xbase::Table& t, const Payment& p)
{
    t.append();
    // Values follow the Payments layout's field order; cents are narrowed to long.
    P::write(t, {p.ownerKey, p.date, long(p.cents), methodName(p.method), p.reference, p.note});
    t.post();
}

} // namespace

const char* methodName(PaymentMethod method)
{
    switch (method) {
    case PaymentMethod::Cheque: return "Cheque";
    case PaymentMethod::Cash: return "Cash";
    case PaymentMethod::Card: return "Card";
    case PaymentMethod::BankTransfer: return "Bank transfer";
    case PaymentMethod::OnlineService: return "Online service";
    }
    // Reached only for a value outside the five enumerators; it falls back to the first name.
    return "Cheque";
}

PaymentMethod methodNamed(const std::string& name, bool* known)
{
    for (PaymentMethod m : kPaymentMethods)
        if (equalsNoCase(trim(name), methodName(m))) {
            if (known) *known = true;
            return m;
        }
    if (known) *known = false;
    // An unknown name gives Cheque with *known false, so a caller can tell a stored Cheque from
    // the fallback.
    return PaymentMethod::Cheque;
}

std::string Payment_Problem(const Payment& p)
{
    // A key that trims to a lone comma counts as no exhibitor, just as an empty one does.
    if (trim(p.ownerKey).empty() || trim(p.ownerKey) == ",") return "A payment needs the exhibitor who paid.";
    if (p.date.empty()) return "A payment needs the date it was made.";
    // The empty date gets its own sentence before the parse check runs.
    if (!realDate(p.date)) return "The date of the payment is not a date.";
    if (p.cents == 0) return "A payment of 0.00 is no payment.";
    // Both signs are bounded because refunds are negative: -kMaxCents through kMaxCents pass.
    if (p.cents > kMaxCents || p.cents < -kMaxCents)
        return "A payment must be less than " + formatMoney(kMaxCents) + ".";
    return "";
}

std::vector<Payment> Read_Payments(Tdmod& m, const std::string& clubId, int showNum)
{
    // A show that never took a payment has no table; it yields an empty list without creating one.
    if (!Show_TableExists(m, layouts::Payments(), clubId, showNum)) return {};
    xbase::Table t(layouts::Payments().fields);
    openPayments(m, t, clubId, showNum);
    std::vector<Payment> out;
    // The count includes deleted records, so this may reserve more than is used.
    out.reserve(t.recordCount());
    // Records number from 1; r becomes the payment's recno so Delete_Payment can find the same
    // record later.
    for (uint32_t r = 1; r <= t.recordCount(); ++r) {
        t.go(r);
        if (t.deleted()) continue;
        const P::Record rec = P::read(t);
        out.push_back({r, rec.ownerkey, trim(rec.paydate), rec.amount, methodNamed(rec.method), rec.reference, rec.note});
    }
    return out;
}

uint32_t Add_Payment(Tdmod& m, const std::string& clubId, int showNum, const Payment& p)
{
    // Checked before the table opens, so a rejected payment starts no backup and no write.
    if (const std::string problem = Payment_Problem(p); !problem.empty()) throw DataError(problem);
    xbase::Table t(layouts::Payments().fields);
    openPayments(m, t, clubId, showNum, true);
    appendTo(t, p);
    t.flush();
    // After the append, the current record is the new one.
    return t.recNo();
}

void Add_Payments(Tdmod& m, const std::string& clubId, int showNum, const std::vector<Payment>& payments)
{
    for (const Payment& p : payments)
        if (const std::string problem = Payment_Problem(p); !problem.empty()) throw DataError(problem);
    xbase::Table t(layouts::Payments().fields);
    openPayments(m, t, clubId, showNum, true);
    for (const Payment& p : payments) appendTo(t, p);
    t.flush();
}

void Delete_Payment(Tdmod& m, const std::string& clubId, int showNum, uint32_t recno)
{
    xbase::Table t(layouts::Payments().fields);
    openPayments(m, t, clubId, showNum, true);
    // 0 means never stored, and a number above recordCount never existed.
    if (recno == 0 || recno > t.recordCount()) throw DataError("There is no payment " + std::to_string(recno) + ".");
    t.go(recno);
    t.deleteRecord();
    t.flush();
}

void Stage_ImportPayments(Tdmod& m, Journal& journal, const std::vector<ImportOptions::Payment>& payments,
                          const std::string& today, const std::string& fileName)
{
    const std::string path = m.PerShow_Path(layouts::Payments(), m.show.clubId, Zero_Pad(m.show.showNum, 5));
    // The staged path is where the copy lives inside the journal until the journal uses it.
    const std::string copy = journal.stage(path);
    std::error_code ec;
    // Without a payments table there is nothing to copy, and the table is opened at the staged
    // path directly.
    if (fs::exists(path, ec)) {
        fs::copy_file(path, copy, fs::copy_options::overwrite_existing, ec);
        if (ec) throw DataError("Cannot copy " + path + " to " + copy + ": " + ec.message());
    }
    xbase::Table t(layouts::Payments().fields);
    t.setFileName(copy);
    // Opened exclusively, and requireLayout rejects a file whose fields differ from the Payments
    // layout before anything is appended.
    t.setExclusive(true);
    t.open();
    requireLayout(t, layouts::Payments());
    for (const ImportOptions::Payment& p : payments)
        appendTo(t, {0, p.ownerKey, today, p.cents, PaymentMethod::OnlineService,
                     "Import row " + std::to_string(p.rowNumber), fileName});
    // Closed so the staged file is complete before the journal uses it.
    t.close();
}

decltype(ImportOptions::stagePayments) Import_Payments(Tdmod& m, const std::string& fileName)
{
    // Only the file name, without its directories, goes into each payment's note.
    const std::string name = fs::path(fileName).filename().string();
    // m is captured by reference, so the function must not run after m is gone. Today's date is
    // read when staging runs, not when this function is called.
    return [&m, name](Journal& journal, const std::vector<ImportOptions::Payment>& payments) {
        Stage_ImportPayments(m, journal, payments, Today_YYYYMMDD(), name);
    };
}

} // namespace bw
