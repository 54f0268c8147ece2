/*
 * Keeps the open show's exhibitor accounts so the entry window can ask at every move without
 * rescanning the entries table. account() first calls followShow, which clears everything when the
 * show changes, then builds the owner index once with readOwners and works out a missing account
 * with workOut, keeping it in kept_. entriesChanged patches the index after one posted entry and
 * drops only the accounts touched; any other change clears the index for rebuilding at the next
 * account() call. The schedule, payments and entry dates are each read lazily, once.
 */
#include "fees/ExhibitorAccounts.h"

#include <algorithm>

#include "data/Tdmod.h"
#include "entries/DogMaster.h"
#include "xbase/Table.h"

namespace bw {

ExhibitorAccounts::ExhibitorAccounts(Tdmod& m) : m_(m) {}

// Everything read belongs to one show; the show's identity is known only once it is
// wholly open, after its entries are.
void ExhibitorAccounts::followShow()
{
    // The key joins club ID and number with a tab, so it is never empty and the very first call
    // also clears and records the show.
    if (const std::string show = m_.show.clubId + '\t' + std::to_string(m_.show.showNum); show != show_) {
        forgetOwners();
        show_ = show;
    }
}

const FeeSchedule& ExhibitorAccounts::schedule()
{
    followShow();
    if (!schedule_) schedule_ = Read_FeeSchedule(m_, m_.show.clubId, m_.show.showNum);
    return *schedule_;
}

void ExhibitorAccounts::feesChanged()
{
    schedule_.reset();
    paid_.reset();
    kept_.clear();
}

void ExhibitorAccounts::forgetOwners()
{
    ownersRead_ = false;
    owners_.clear();
    entriesOf_.clear();
    dates_.reset();
    // dates_ is reset here because the entry dates belong to both the show and its record numbers.
    feesChanged();  // perhaps another show's
}

std::string ExhibitorAccounts::ownerOf(uint32_t recNo) const { return EntryFeeReader(m_.TzDbf1).ownerKey(recNo); }

void ExhibitorAccounts::readOwners()
{
    // A closed table leaves ownersRead_ false, so the next account() call tries the read again.
    forgetOwners();
    const xbase::Table& t = m_.TzDbf1;
    if (!t.isOpen()) return;
    const EntryFeeReader reader(t);
    const uint32_t count = t.recordCount();
    owners_.reserve(count);
    // Record numbers start at 1: owners_[r - 1] is record r, and each entriesOf_ list is built
    // ascending, which the upper_bound insertion in entryChanged relies on.
    for (uint32_t r = 1; r <= count; ++r) {
        owners_.push_back(reader.ownerKey(r));
        entriesOf_[owners_.back()].push_back(r);
    }
    file_ = t.fileName();
    order_ = t.currentTag();
    // Records numbered above this read's count are new since; workOut dates them today when their
    // stored date is empty.
    firstNew_ = count + 1;
    ownersRead_ = true;
}

void ExhibitorAccounts::entriesChanged()
{
    if (!ownersRead_) return;  // read at the next asking
    const xbase::Table& t = m_.TzDbf1;
    // A different file means another show or another table, so the index is dropped rather than
    // patched.
    if (!t.isOpen() || t.fileName() != file_) return forgetOwners();
    const xbase::TableState state = t.state();
    // Only an edit of a known row or a single append can be patched: with 40 owners known,
    // inserting record 41 passes, but 42 records means more changed than this entry.
    if ((state == xbase::TableState::Insert || state == xbase::TableState::Edit) && t.recNo() != 0 &&
        t.recordCount() <= owners_.size() + 1)
        return entryChanged(t.recNo());
    // The same row count under a new index tag is only a reorder; record numbers, and so the
    // index, stay valid.
    if (state == xbase::TableState::Browse && t.recordCount() == owners_.size() && t.currentTag() != order_) {
        order_ = t.currentTag();
        return;
    }
    forgetOwners();
}

void ExhibitorAccounts::entryChanged(uint32_t recNo)
{
    // A record past the next new one means rows were added unseen, so everything is rebuilt later.
    if (recNo > owners_.size() + 1) return forgetOwners();
    const std::string now = ownerOf(recNo);
    if (recNo == owners_.size() + 1) {
        owners_.push_back(now);
    } else {
        std::string& was = owners_[recNo - 1];
        // Same owner: only that owner's kept account goes, since this entry's fees may differ.
        if (was == now) {
            kept_.erase(now);
            return;
        }
        // A changed owner loses the record from the old owner's list, and both owners' accounts
        // are dropped.
        std::vector<uint32_t>& old = entriesOf_[was];
        old.erase(std::remove(old.begin(), old.end(), recNo), old.end());
        kept_.erase(was);
        was = now;
    }
    std::vector<uint32_t>& mine = entriesOf_[now];
    // upper_bound keeps the list ascending: adding record 5 to [3, 9] gives [3, 5, 9].
    mine.insert(std::upper_bound(mine.begin(), mine.end(), recNo), recNo);
    kept_.erase(now);
}

ExhibitorAccount ExhibitorAccounts::workOut(const std::string& ownerKey)
{
    ExhibitorAccount a;
    a.key = ownerKey;
    const FeeSchedule& fees = schedule();
    const bool needDates = LateFee_Applies(fees);
    const xbase::Table& t = m_.TzDbf1;
    const EntryFeeReader reader(t);
    static const EntryDates noDates;
    if (const auto mine = entriesOf_.find(ownerKey); mine != entriesOf_.end()) {
        for (uint32_t r : mine->second) {
            if (reader.deleted(r)) continue;
            // Entry dates are read at most once, and only when the late fee applies and the owner
            // has a live entry.
            if (needDates && !dates_) dates_ = EntryDates::read(m_, m_.show.clubId, m_.show.showNum);
            EntryFacts facts = reader.facts(r, dates_ ? *dates_ : noDates, needDates);
            // An entry added since the dates were read is dated today, just after it is
            // posted (the dates are not read again for it).
            if (needDates && facts.enteredOn.empty() && r >= firstNew_) facts.enteredOn = Today_YYYYMMDD();
            if (a.entries.empty()) a.name = reader.ownerName(r);
            a.entries.push_back(r);
            a.fees += Entry_Fees(fees, facts);
        }
    }
    if (!paid_) {
        paid_.emplace();
        // Payments are summed per owner in one pass and shared by every account until feesChanged.
        for (const Payment& p : Read_Payments(m_, m_.show.clubId, m_.show.showNum)) (*paid_)[p.ownerKey] += p.cents;
    }
    if (const auto p = paid_->find(ownerKey); p != paid_->end()) a.paid = p->second;
    // An owner known only from payments is named by the key.
    if (a.name.empty()) a.name = ownerKey;
    return a;
}

const ExhibitorAccount& ExhibitorAccounts::account(const std::string& ownerKey)
{
    followShow();
    if (!ownersRead_) readOwners();
    auto at = kept_.find(ownerKey);
    // The returned reference stays valid across later insertions into kept_, until an erase or
    // clear drops that account.
    if (at == kept_.end()) at = kept_.emplace(ownerKey, workOut(ownerKey)).first;
    return at->second;
}

} // namespace bw
