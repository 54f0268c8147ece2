#pragma once

// What each exhibitor of a show owes, worked out from the entries and the show's fee
// schedule, against what the payments say was paid. Nothing of it is stored: the
// amounts follow every change of the entries (a deleted entry owes nothing).
//
// One entry (one dog) owes: the first-entry fee for its first class and the further-class
// fee for each other class it names (each class once); the NFC fee instead when it is
// entered Not For Competition; the junior handling fee when it carries a junior handler;
// the catalogue fee when it has the catalogue paid in advance; and the late-entry fee
// when it was first saved after the closing date.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fees/FeeSchedule.h"
#include "fees/Payments.h"

namespace xbase {
class Table;
}

namespace bw {

class Tdmod;

enum class FeeKind { FirstEntry, FurtherClass, Junior, Nfc, Catalogue, Late };
inline constexpr int kFeeKinds = 6;
// "First entry", "Further classes", "Junior handling", "Not for competition",
// "Catalogue", "Late entry".
const char* feeKindName(FeeKind kind);

// How many of each fee, and what they come to.
struct FeeLines {
    std::array<int, kFeeKinds> count{};
    std::array<int64_t, kFeeKinds> cents{};

    int64_t total() const;
    FeeLines& operator+=(const FeeLines& other);
};

// What of one entry decides its fees.
struct EntryFacts {
    std::string classes;     // the classes text ("3,7,12", "NFC")
    bool junior = false;     // a junior handler is named
    bool prepaid = false;    // prepaidcat
    std::string enteredOn;   // YYYYMMDD; "" when not known (counts as on time)
};
FeeLines Entry_Fees(const FeeSchedule& schedule, const EntryFacts& entry);
// True when entries first saved after the closing date owe the late-entry fee (their
// dates are then needed).
bool LateFee_Applies(const FeeSchedule& schedule);

class EntryDates;

// What decides the fees of any entry of an entries table, read by record number without
// moving the table (the fields looked up once).
class EntryFeeReader {
public:
    explicit EntryFeeReader(const xbase::Table& entries);
    bool deleted(uint32_t recNo) const;
    std::string ownerKey(uint32_t recNo) const;   // Owner_Key
    std::string ownerName(uint32_t recNo) const;  // "Jane Smith"
    // The date only when needDates.
    EntryFacts facts(uint32_t recNo, const EntryDates& dates, bool needDates) const;

private:
    const xbase::Table& t_;
    int last_, first_, dog_, classes_, jrName_, prepaid_;
};

struct ExhibitorAccount {
    std::string key;                 // Owner_Key
    std::string name;                // "Jane Smith", as the first entry names the owner
    std::vector<uint32_t> entries;   // record numbers, in input order
    FeeLines fees;
    int64_t paid = 0;

    int64_t owed() const { return fees.total(); }
    int64_t balance() const { return owed() - paid; }  // below 0: paid more than owed
};

struct FeesLedger {
    FeeSchedule schedule;
    // Every exhibitor with an entry or a payment, by key (last name, first name). One who
    // paid with no entry left (entries deleted) owes nothing and is owed a refund.
    std::vector<ExhibitorAccount> exhibitors;
    std::vector<Payment> payments;   // in the order entered
    FeeLines fees;                   // of the whole show
    int64_t paid = 0;

    int64_t owed() const { return fees.total(); }
    const ExhibitorAccount* find(std::string_view key) const;
};

// The ledger of the open show: every entry not marked deleted, read by record number
// (no cursor of the show moves).
FeesLedger Build_FeesLedger(Tdmod& m);

// The account of one exhibitor of the open show (for the entry window, which asks at
// every move): the same sums, without the others'.
ExhibitorAccount Exhibitor_Account(Tdmod& m, std::string_view ownerKey);

// The line confirmations and slips carry: "Fees 45.00, paid 20.00, still owed 25.00",
// "Fees 45.00, paid in full", "Fees 45.00, paid 50.00, overpaid 5.00"; "" when the show
// takes no fees.
std::string Owed_Text(const FeeSchedule& schedule, const ExhibitorAccount& account);

} // namespace bw
