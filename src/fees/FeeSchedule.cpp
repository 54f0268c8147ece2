/*
 * Reads, checks and writes a show's fee schedule in its own per-show table. Read_FeeSchedule takes
 * the first record not marked deleted and falls back to all zeros with no closing date.
 * Write_FeeSchedule checks the schedule with FeeSchedule_Problem before opening anything, then
 * overwrites that same first live record or appends one.
 */
#include "fees/FeeSchedule.h"

#include "data/DataRoot.h"
#include "data/Money.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "entries/EntryDates.h"
#include "xbase/FieldValue.h"
#include "xbase/Table.h"

namespace bw {

namespace {

using F = tables::FeeSchedule;

// Only a string parseDate accepts counts; the parsed parts are discarded.
bool realDate(const std::string& d)
{
    int y = 0, mo = 0, day = 0;
    return xbase::fieldvalue::parseDate(d, y, mo, day);
}

} // namespace

FeeSchedule Read_FeeSchedule(Tdmod& m, const std::string& clubId, int showNum)
{
    // With no table for the show, the default schedule comes back: every amount 0 and no closing
    // date.
    if (!Show_TableExists(m, layouts::FeeSchedule(), clubId, showNum)) return {};
    xbase::Table t(layouts::FeeSchedule().fields);
    m.Open_PerShowTable(t, layouts::FeeSchedule(), clubId, Zero_Pad(showNum, 5));
    FeeSchedule s;
    for (uint32_t r = 1; r <= t.recordCount(); ++r) {
        t.go(r);
        if (t.deleted()) continue;
        const F::Record f = F::read(t);
        // The closing date is trimmed so a blank field gives the empty string, which turns the
        // late fee off.
        s = {f.firstdog, f.addclass, f.junior, f.nfc, f.catalogue, f.late, trim(f.closing)};
        break;
    }
    return s;
}

std::string FeeSchedule_Problem(const FeeSchedule& s)
{
    const std::pair<const char*, int64_t> fees[] = {
        {"first entry", s.firstEntry}, {"further class", s.furtherClass}, {"junior handling", s.junior},
        {"NFC", s.nfc},                {"catalogue", s.catalogue},         {"late entry", s.late}};
    // The first amount out of range is named, e.g. a late fee of -100 cents gives "The late entry
    // fee must be between 0.00 and ...".
    for (const auto& [name, cents] : fees)
        if (cents < 0 || cents > kMaxCents)
            return std::string("The ") + name + " fee must be between 0.00 and " + formatMoney(kMaxCents) + ".";
    // An empty closing date is allowed and means no entry is late.
    if (!s.closing.empty() && !realDate(s.closing)) return "The closing date of entries is not a date.";
    return "";
}

void Write_FeeSchedule(Tdmod& m, const std::string& clubId, int showNum, const FeeSchedule& s)
{
    // The check comes before the table is opened, so a rejected schedule leaves the table
    // untouched.
    if (const std::string problem = FeeSchedule_Problem(s); !problem.empty()) throw DataError(problem);
    xbase::Table t(layouts::FeeSchedule().fields);
    m.Open_PerShowTable(t, layouts::FeeSchedule(), clubId, Zero_Pad(showNum, 5));
    m.watchFirstWrite(t);  // a change of the day like any other: the day's backup first
    // The first record not marked deleted is the schedule; one is added when none is.
    t.first();
    while (!t.eof() && t.deleted()) t.next();
    if (t.eof()) t.append();
    // The amounts are narrowed to long for the record writer; the check above keeps them between 0
    // and kMaxCents.
    F::write(t, {long(s.firstEntry), long(s.furtherClass), long(s.junior), long(s.nfc), long(s.catalogue),
                 long(s.late), s.closing});
    t.post();
    t.flush();
}

} // namespace bw
