#pragma once

// The fee schedule of a show: what one entry costs, kept in the show's own table
// catdata/<club><NNNNN>fees.dbf (one record, amounts in whole cents), so that it goes
// with the show into backups, and a show restored alone brings its fees back.

#include <cstdint>
#include <string>

namespace bw {

class Tdmod;

struct FeeSchedule {
    int64_t firstEntry = 0;    // the first class of each dog
    int64_t furtherClass = 0;  // each further class of the same dog
    int64_t junior = 0;        // a junior handler with the dog
    int64_t nfc = 0;           // a dog entered Not For Competition
    int64_t catalogue = 0;     // a catalogue paid in advance (the entry's prepaidcat)
    int64_t late = 0;          // each entry made after the closing date
    std::string closing;       // YYYYMMDD; empty: no entry is late

    // No fee is set: the show takes no fees, and nothing about money is printed.
    bool empty() const
    {
        return firstEntry == 0 && furtherClass == 0 && junior == 0 && nfc == 0 && catalogue == 0 && late == 0;
    }
    bool operator==(const FeeSchedule&) const = default;
};

// The schedule of a show (all 0 when it has none yet).
FeeSchedule Read_FeeSchedule(Tdmod& m, const std::string& clubId, int showNum);
// Replaces it. Throws DataError for an amount below 0 or above kMaxCents, or a closing
// date that is no date, naming the fee; nothing is written then.
void Write_FeeSchedule(Tdmod& m, const std::string& clubId, int showNum, const FeeSchedule& schedule);

// One sentence naming what is wrong with a schedule; "" when nothing is.
std::string FeeSchedule_Problem(const FeeSchedule& schedule);

} // namespace bw
