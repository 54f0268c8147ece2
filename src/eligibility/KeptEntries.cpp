/*
 * Reads, searches and appends to the per-show table of entries kept in classes the rules refuse.
 * read loads the live records into a KeptEntries, and find picks the record that matches an entry.
 * Record_KeptEntry adds one record to the show's table and Append_KeptEntries adds many to a file
 * named by path, such as an import's staged copy; both write through appendTo.
 */
#include "eligibility/KeptEntries.h"

#include <algorithm>
#include <filesystem>

#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "xbase/Table.h"

namespace bw {

namespace {

using K = tables::KeptEntries;

void appendTo(xbase::Table& t, const KeptEntry& k)
{
    // Calls run append, write, post in that order: the values go into the new record's buffer, and
    // post stores it.
    t.append();
    K::write(t, {long(k.recno), k.dog, long(k.classNum), k.reason, k.kept});
    t.post();
}

bool sameDog(std::string_view a, std::string_view b) { return upperAscii(trim(a)) == upperAscii(trim(b)); }

} // namespace

KeptEntries KeptEntries::read(Tdmod& m, const std::string& clubId, int showNum)
{
    std::error_code ec;
    // No file means no kept entries, and the table is not created.
    if (!std::filesystem::exists(KeptEntries_Path(m, clubId, showNum), ec)) return {};
    xbase::Table t(layouts::KeptEntries().fields);
    m.Open_PerShowTable(t, layouts::KeptEntries(), clubId, Zero_Pad(showNum, 5));
    std::vector<KeptEntry> records;
    for (uint32_t r = 1; r <= t.recordCount(); ++r) {
        t.go(r);
        if (t.deleted()) continue;
        const K::Record rec = K::read(t);
        // A negative stored record number reads as 0; texts lose trailing blanks only.
        records.push_back({uint32_t(std::max(0L, rec.recno)), trimRight(rec.dog), int(rec.classnum),
                           trimRight(rec.reason), rec.kept});
    }
    return KeptEntries(std::move(records));
}

const KeptEntry* KeptEntries::find(uint32_t recno, std::string_view dog, int classNum) const
{
    const KeptEntry* byName = nullptr;
    // Searches newest first. A record of the same dog and class with the same record number is
    // returned at once; otherwise the newest match by dog name alone is returned. Names are
    // compared in trimmed capitals.
    for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
        if (it->classNum != classNum || !sameDog(it->dog, dog)) continue;
        if (it->recno == recno) return &*it;
        if (!byName) byName = &*it;
    }
    return byName;
}

void Record_KeptEntry(Tdmod& m, const std::string& clubId, int showNum, const KeptEntry& kept)
{
    xbase::Table t(layouts::KeptEntries().fields);
    m.Open_PerShowTable(t, layouts::KeptEntries(), clubId, Zero_Pad(showNum, 5));
    appendTo(t, kept);
    t.flush();
}

void Append_KeptEntries(const std::string& path, const std::vector<KeptEntry>& kept)
{
    xbase::Table t(layouts::KeptEntries().fields);
    t.setFileName(path);
    t.setExclusive(true);
    t.open();
    requireLayout(t, layouts::KeptEntries());
    for (const KeptEntry& k : kept) appendTo(t, k);
    t.close();
}

std::string KeptEntries_Path(Tdmod& m, const std::string& clubId, int showNum)
{
    return m.PerShow_Path(layouts::KeptEntries(), clubId, Zero_Pad(showNum, 5));
}

} // namespace bw
