/*
 * Works out what entries cost and what exhibitors owe. EntryFeeReader reads the fee-deciding
 * fields of any record by number through peek, so no cursor moves; Entry_Fees turns one entry's
 * facts into a count and sum per FeeKind. Build_FeesLedger runs this over every live entry and
 * adds every payment, grouped by owner key; Exhibitor_Account does the same for one owner.
 * Owed_Text turns an account into the printed line.
 */
#include "fees/Fees.h"

#include <algorithm>
#include <map>
#include <set>

#include "data/Money.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "entries/EntryDates.h"
#include "entries/EntryRules.h"
#include "entries/OwnerKey.h"
#include "xbase/Table.h"

namespace bw {

namespace {

using E = tables::Entries;

void add(FeeLines& lines, FeeKind kind, int count, int64_t each)
{
    // Counts of zero or below add nothing; this covers FurtherClass, given competing - 1, which is
    // -1 for an entry with no competing class.
    if (count <= 0) return;
    lines.count[size_t(kind)] += count;
    lines.cents[size_t(kind)] += count * each;
}

bool logicalSet(std::string_view stored)
{
    // A logical field is set only when its first character is T, t, Y or y; empty or anything else
    // is false.
    return !stored.empty() && (stored[0] == 'T' || stored[0] == 't' || stored[0] == 'Y' || stored[0] == 'y');
}

} // namespace

// The field numbers are looked up once here; t_ is a reference, so the reader must not outlive the
// table.
EntryFeeReader::EntryFeeReader(const xbase::Table& t)
    : t_(t), last_(t.fieldNumber(E::last)), first_(t.fieldNumber(E::first)), dog_(t.fieldNumber(E::dog)),
      classes_(t.fieldNumber(E::classes)), jrName_(t.fieldNumber(E::jr_name)), prepaid_(t.fieldNumber(E::prepaidcat))
{
}

bool EntryFeeReader::deleted(uint32_t r) const { return t_.peek(0, r) == "*"; }

std::string EntryFeeReader::ownerKey(uint32_t r) const { return Owner_Key(t_.peek(last_, r), t_.peek(first_, r)); }

std::string EntryFeeReader::ownerName(uint32_t r) const
{
    const std::string f = trim(t_.peek(first_, r)), l = trim(t_.peek(last_, r));
    // No first name gives the last name alone: "Jane" and "Smith" give "Jane Smith", "" and
    // "Smith" give "Smith".
    return f.empty() ? l : f + " " + l;
}

EntryFacts EntryFeeReader::facts(uint32_t r, const EntryDates& dates, bool needDates) const
{
    EntryFacts e;
    e.classes = t_.peek(classes_, r);
    e.junior = !trim(t_.peek(jrName_, r)).empty();
    e.prepaid = logicalSet(t_.peek(prepaid_, r));
    // Without needDates the date stays empty, which Entry_Fees treats as on time.
    if (needDates) e.enteredOn = dates.enteredOn(r, t_.peek(dog_, r));
    return e;
}

// Both are needed: a nonzero late fee and a closing date.
bool LateFee_Applies(const FeeSchedule& s) { return s.late != 0 && !s.closing.empty(); }

namespace {

EntryDates datesFor(Tdmod& m, const FeeSchedule& s)
{
    // The dates are read only when the late fee can apply; otherwise an empty EntryDates is
    // returned.
    return LateFee_Applies(s) ? EntryDates::read(m, m.show.clubId, m.show.showNum) : EntryDates();
}

} // namespace

const char* feeKindName(FeeKind kind)
{
    switch (kind) {
    case FeeKind::FirstEntry: return "First entry";
    case FeeKind::FurtherClass: return "Further classes";
    case FeeKind::Junior: return "Junior handling";
    case FeeKind::Nfc: return "Not for competition";
    case FeeKind::Catalogue: return "Catalogue";
    case FeeKind::Late: return "Late entry";
    }
    return "";
}

int64_t FeeLines::total() const
{
    int64_t sum = 0;
    for (int64_t c : cents) sum += c;
    return sum;
}

FeeLines& FeeLines::operator+=(const FeeLines& o)
{
    for (size_t i = 0; i < size_t(kFeeKinds); ++i) {
        count[i] += o.count[i];
        cents[i] += o.cents[i];
    }
    return *this;
}

FeeLines Entry_Fees(const FeeSchedule& s, const EntryFacts& entry)
{
    FeeLines lines;
    // Each class once; 0 is no class (an empty text), 999 is Not For Competition.
    const ClassList list = Parse_Classes(entry.classes);
    // The set sorts and removes repeats: "3,7,7" gives {3, 7}, so 2 competing classes.
    const std::set<int> classes(list.numbers.begin(), list.numbers.end());
    int competing = 0;
    bool nfc = false;
    for (int c : classes) {
        if (c == kNfcClass) nfc = true;
        else if (c > 0) ++competing;
    }
    // With a first-entry fee of 2000 and a further-class fee of 1000, classes {3, 7, 12} cost 1 ×
    // 2000 + 2 × 1000 = 4000 cents.
    add(lines, FeeKind::FirstEntry, competing > 0 ? 1 : 0, s.firstEntry);
    add(lines, FeeKind::FurtherClass, competing - 1, s.furtherClass);
    // An NFC class adds one NFC fee, whatever other classes the entry names.
    add(lines, FeeKind::Nfc, nfc ? 1 : 0, s.nfc);
    add(lines, FeeKind::Junior, entry.junior ? 1 : 0, s.junior);
    add(lines, FeeKind::Catalogue, entry.prepaid ? 1 : 0, s.catalogue);
    // YYYYMMDD strings compare in date order, so only a date after the closing date is late; the
    // closing day itself is on time.
    const bool late = LateFee_Applies(s) && !entry.enteredOn.empty() && entry.enteredOn > s.closing;
    add(lines, FeeKind::Late, late ? 1 : 0, s.late);
    return lines;
}

const ExhibitorAccount* FeesLedger::find(std::string_view key) const
{
    // exhibitors is sorted by key, as Build_FeesLedger fills it from a std::map, so a binary
    // search finds the key or returns nullptr.
    const auto at = std::lower_bound(exhibitors.begin(), exhibitors.end(), key,
                                     [](const ExhibitorAccount& a, std::string_view k) { return a.key < k; });
    return at != exhibitors.end() && at->key == key ? &*at : nullptr;
}

FeesLedger Build_FeesLedger(Tdmod& m)
{
    FeesLedger ledger;
    ledger.schedule = Read_FeeSchedule(m, m.show.clubId, m.show.showNum);
    ledger.payments = Read_Payments(m, m.show.clubId, m.show.showNum);
    const EntryDates dates = datesFor(m, ledger.schedule);
    const bool needDates = LateFee_Applies(ledger.schedule);

    std::map<std::string, ExhibitorAccount> byKey;
    const xbase::Table& t = m.TzDbf1;
    const EntryFeeReader col(t);
    for (uint32_t r = 1; r <= t.recordCount(); ++r) {
        if (col.deleted(r)) continue;
        // operator[] creates the owner's account at the first entry, and its name comes from that
        // entry.
        ExhibitorAccount& a = byKey[col.ownerKey(r)];
        if (a.entries.empty()) a.name = col.ownerName(r);
        a.entries.push_back(r);
        a.fees += Entry_Fees(ledger.schedule, col.facts(r, dates, needDates));
    }
    for (const Payment& p : ledger.payments) {
        // A payment from an owner with no live entry creates an account that owes nothing.
        ExhibitorAccount& a = byKey[p.ownerKey];
        a.paid += p.cents;
        ledger.paid += p.cents;
    }
    ledger.exhibitors.reserve(byKey.size());
    for (auto& [key, a] : byKey) {
        a.key = key;
        if (a.name.empty()) a.name = key;  // paid, with no entry left
        ledger.fees += a.fees;
        ledger.exhibitors.push_back(std::move(a));
    }
    return ledger;
}

ExhibitorAccount Exhibitor_Account(Tdmod& m, std::string_view ownerKey)
{
    ExhibitorAccount a;
    a.key = std::string(ownerKey);
    const FeeSchedule schedule = Read_FeeSchedule(m, m.show.clubId, m.show.showNum);
    const xbase::Table& t = m.TzDbf1;
    const EntryFeeReader col(t);
    std::vector<uint32_t> mine;
    for (uint32_t r = 1; r <= t.recordCount(); ++r)
        if (!col.deleted(r) && col.ownerKey(r) == ownerKey) mine.push_back(r);
    // Dates are read only when the late fee applies and the owner has at least one live entry.
    const bool needDates = LateFee_Applies(schedule) && !mine.empty();
    const EntryDates dates = needDates ? datesFor(m, schedule) : EntryDates();
    for (uint32_t r : mine) {
        if (a.entries.empty()) a.name = col.ownerName(r);
        a.entries.push_back(r);
        a.fees += Entry_Fees(schedule, col.facts(r, dates, needDates));
    }
    for (const Payment& p : Read_Payments(m, m.show.clubId, m.show.showNum))
        if (p.ownerKey == ownerKey) a.paid += p.cents;
    return a;
}

std::string Owed_Text(const FeeSchedule& schedule, const ExhibitorAccount& a)
{
    // With no fee set and nothing paid there is nothing to print.
    if (schedule.empty() && a.paid == 0) return "";
    std::string text = "Fees: " + formatMoney(a.owed()) + "   Paid: " + formatMoney(a.paid) + "   ";
    // A negative balance is printed as overpaid: owed 4500 cents and paid 5000 give a balance of
    // -500, shown as 500 cents overpaid.
    if (a.balance() < 0) return text + "Overpaid: " + formatMoney(-a.balance());
    return text + "Amount owed: " + formatMoney(a.balance());
}

} // namespace bw
