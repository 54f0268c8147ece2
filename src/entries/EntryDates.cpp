/*
 * Keeps, per show, the date each new entry was first saved, in a table beside the entries. read
 * loads the table's unmarked records into an EntryDates, whose constructor indexes them twice: by
 * record number and by dog name in capitals. enteredOn answers from those two maps.
 * Record_EntryDate adds one record to the show's table and flushes it, and Append_EntryDates adds
 * many records to a table named by its path, opened exclusively.
 */
#include "entries/EntryDates.h"

#include <filesystem>

#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "xbase/Table.h"

namespace bw {

namespace {

using D = tables::EntryDates;

std::string dogKey(std::string_view dog) { return upperAscii(trim(dog)); }

void appendTo(xbase::Table& t, const EntryDate& d)
{
    t.append();
    D::write(t, {long(d.recno), d.dog, d.entered});
    t.post();
}

} // namespace

EntryDates::EntryDates(const std::vector<EntryDate>& records)
{
    // A later record for the same number replaces an earlier one. With two records for number 5,
    // the one read last is kept.
    for (const EntryDate& r : records) byRecno_[r.recno] = r;
    // Only what each number holds now: an entry replaced at its number (after a pack)
    // no longer names a dog.
    for (const auto& [recno, r] : byRecno_) {
        std::string& date = byDog_[dogKey(r.dog)];
        // YYYYMMDD text compares like the date it holds: "20240102" > "20231231". A new key starts
        // as "", which every date beats.
        if (r.entered > date) date = r.entered;
    }
}

EntryDates EntryDates::read(Tdmod& m, const std::string& clubId, int showNum)
{
    std::vector<EntryDate> records;
    // A show without the table gives an empty set, and no table is opened.
    if (!Show_TableExists(m, layouts::EntryDates(), clubId, showNum)) return EntryDates();
    xbase::Table t(layouts::EntryDates().fields);
    m.Open_PerShowTable(t, layouts::EntryDates(), clubId, Zero_Pad(showNum, 5));
    for (uint32_t r = 1; r <= t.recordCount(); ++r) {
        t.go(r);
        if (t.deleted()) continue;
        const D::Record rec = D::read(t);
        // Records with a number of 0 or less are left out.
        if (rec.recno > 0) records.push_back({uint32_t(rec.recno), rec.dog, rec.entered});
    }
    return EntryDates(records);
}

std::string EntryDates::enteredOn(uint32_t recno, std::string_view dog) const
{
    const auto at = byRecno_.find(recno);
    const std::string key = dogKey(dog);
    // The number still holds the same dog (names compared trimmed and in capitals), so its date
    // decides.
    if (at != byRecno_.end() && dogKey(at->second.dog) == key) return at->second.entered;
    // A blank dog name never matches by name.
    if (const auto named = byDog_.find(key); named != byDog_.end() && !key.empty()) return named->second;
    // No record of this name: a renamed dog keeps its number's date.
    return at != byRecno_.end() ? at->second.entered : std::string();
}

void Record_EntryDate(Tdmod& m, const std::string& clubId, int showNum, const EntryDate& date)
{
    xbase::Table t(layouts::EntryDates().fields);
    m.Open_PerShowTable(t, layouts::EntryDates(), clubId, Zero_Pad(showNum, 5));
    appendTo(t, date);
    t.flush();
}

void Append_EntryDates(const std::string& path, const std::vector<EntryDate>& dates)
{
    xbase::Table t(layouts::EntryDates().fields);
    t.setFileName(path);
    t.setExclusive(true);
    t.open();
    requireLayout(t, layouts::EntryDates());
    for (const EntryDate& d : dates) appendTo(t, d);
    t.close();
}

bool Show_TableExists(Tdmod& m, const TableLayout& layout, const std::string& clubId, int showNum)
{
    std::error_code ec;
    return std::filesystem::exists(m.PerShow_Path(layout, clubId, Zero_Pad(showNum, 5)), ec);
}

std::string EntryDates_Path(Tdmod& m, const std::string& clubId, int showNum)
{
    return m.PerShow_Path(layouts::EntryDates(), clubId, Zero_Pad(showNum, 5));
}

} // namespace bw
