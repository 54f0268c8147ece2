#pragma once

// Entries the secretary kept in a class the rules do not allow, each with the reason
// given ("judge's permission", "accepted at the import of entries.csv"). The entries
// table keeps its layout for other programs, so they are kept beside it in
// catdata/<club><NNNNN>kept.dbf: one record per entry and class, with the entry's record
// number and dog as the entry dates keep them (a packed show finds its entries by dog).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

class Tdmod;

struct KeptEntry {
    uint32_t recno = 0;
    std::string dog;
    int classNum = 0;
    std::string reason;
    std::string kept;  // YYYYMMDD
};

class KeptEntries {
public:
    KeptEntries() = default;
    explicit KeptEntries(std::vector<KeptEntry> records) : records_(std::move(records)) {}
    // The show's (none when it keeps none).
    static KeptEntries read(Tdmod& m, const std::string& clubId, int showNum);

    // The latest record keeping the entry at recno, now of this dog, in the class: by its
    // number while the number holds the same dog, else by the dog's name. nullptr when
    // the entry is not kept in the class.
    const KeptEntry* find(uint32_t recno, std::string_view dog, int classNum) const;
    const std::vector<KeptEntry>& records() const { return records_; }

private:
    std::vector<KeptEntry> records_;
};

// Adds a record to the show's table (made when missing).
void Record_KeptEntry(Tdmod& m, const std::string& clubId, int showNum, const KeptEntry& kept);
// Adds many to the table on path (the copy an import writes), made when missing.
void Append_KeptEntries(const std::string& path, const std::vector<KeptEntry>& kept);
std::string KeptEntries_Path(Tdmod& m, const std::string& clubId, int showNum);

} // namespace bw
