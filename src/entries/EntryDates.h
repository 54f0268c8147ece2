#pragma once

// When each entry of a show was first saved, for the late-entry fee. The entries table
// has no field for it and keeps its layout (other programs read it), so the dates are
// kept beside it in catdata/<club><NNNNN>entered.dbf: one record per new entry with its
// record number, its dog and the date. Editing an entry keeps its record number and so
// its date; entries saved before the dates were kept have none and count as on time.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace xbase {
class Table;
}

namespace bw {

class Tdmod;
struct TableLayout;

struct EntryDate {
    uint32_t recno = 0;
    std::string dog;
    std::string entered;  // YYYYMMDD
};

// The dates of one show, read whole.
class EntryDates {
public:
    EntryDates() = default;
    explicit EntryDates(const std::vector<EntryDate>& records);
    // The show's dates (none when it keeps none yet).
    static EntryDates read(Tdmod& m, const std::string& clubId, int showNum);

    // The date the entry at record recno, now of this dog, was first saved; "" when
    // unknown. The record number decides while it still holds the same dog. Packing the
    // entries renumbers them, so a dog found under another number is taken by its name
    // (the latest date such records give); a dog renamed since keeps the date of its number.
    std::string enteredOn(uint32_t recno, std::string_view dog) const;

private:
    std::unordered_map<uint32_t, EntryDate> byRecno_;
    std::unordered_map<std::string, std::string> byDog_;  // dog's name in capitals -> date
};

// True when the show has the table of this layout (reading one that is missing makes
// nothing: it reads as empty).
bool Show_TableExists(Tdmod& m, const TableLayout& layout, const std::string& clubId, int showNum);

// Adds the date of a new entry to the show's table (made when missing).
void Record_EntryDate(Tdmod& m, const std::string& clubId, int showNum, const EntryDate& date);
// Adds many to the table on path (the copy an import writes), made when missing.
void Append_EntryDates(const std::string& path, const std::vector<EntryDate>& dates);
// The show's table, as a write that replaces it whole stages it.
std::string EntryDates_Path(Tdmod& m, const std::string& clubId, int showNum);

} // namespace bw
