#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "entries/EntryDates.h"
#include "fees/Fees.h"

namespace bw {

class Tdmod;

// The accounts of the open show's exhibitors one at a time, as the entry window shows
// them at every move: each worked out when first asked for, from that exhibitor's own
// entries, and kept until one of them changes. The owner of every entry is read once;
// a saved entry then changes only its owner's account and that of the owner it had.
//
//   ExhibitorAccounts accounts(m);
//   const ExhibitorAccount& a = accounts.account(Owner_Key(m.TzDbf1));
//   ... an entry saved, deleted, the entries packed ...
//   accounts.entriesChanged();          // told by the entries' rows-changed notification
//
// An entry added meanwhile counts as entered today (the date its save keeps for the
// late-entry fee just after posting it).
class ExhibitorAccounts {
public:
    explicit ExhibitorAccounts(Tdmod& m);

    // The account of the owner (Owner_Key); an owner with no entry and no payment owes
    // and paid nothing.
    const ExhibitorAccount& account(const std::string& ownerKey);
    const FeeSchedule& schedule();

    // The entries table (TzDbf1) says its rows may have changed. While an entry is posted
    // (the table still adding or editing), that entry is the one changed; a new order
    // changes nothing; anything else (a deletion mark, a pack, an import, another show)
    // may have changed any entry, and the owners are read again at the next asking.
    void entriesChanged();
    // The fee schedule or the payments may have changed (another window): both are read
    // again, and every account worked out again (the owners are kept).
    void feesChanged();

private:
    void followShow();
    void readOwners();
    void entryChanged(uint32_t recNo);
    void forgetOwners();
    std::string ownerOf(uint32_t recNo) const;
    ExhibitorAccount workOut(const std::string& ownerKey);

    Tdmod& m_;
    std::string show_;                   // the show read: club ID and number
    std::string file_;                   // the entries table the owners were read from
    std::string order_;                  // its order then
    bool ownersRead_ = false;
    std::vector<std::string> owners_;    // by record number - 1
    std::unordered_map<std::string, std::vector<uint32_t>> entriesOf_;  // owner -> record numbers
    uint32_t firstNew_ = 0;              // entries from this record number on were added since
    std::unordered_map<std::string, ExhibitorAccount> kept_;
    std::optional<FeeSchedule> schedule_;
    std::optional<std::unordered_map<std::string, int64_t>> paid_;
    std::optional<EntryDates> dates_;
};

} // namespace bw
