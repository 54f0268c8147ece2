#include "numbering/ExhibitNumbers.h"

#include "data/Prompter.h"
#include "data/Tables.h"
#include "data/Text.h"
#include "xbase/Table.h"

namespace bw {

namespace {
using E = tables::Entries;
} // namespace

const std::vector<ExhibitOrder>& exhibitOrders()
{
    static const std::vector<ExhibitOrder> orders = {
        {"First Class # (Catalog Order - Last Name)", "CLNUMLAST",
         "Current Index is First Class # (Last Name)", "clnumlast"},
        {"First Class # (Catalog Order - Input)", "CLASSNUM",
         "Current Index is First Class # (Input Order)", "classnum"},
        {"ATC Number", "REGNUM", "Current Index is ATC Number", "regnum"},
        {"Exhibit #", "ARMBAND", "Current Index is Exhibit Number", "armband"},
        {"Input Order", "", "Current Index is Input Order", "input"},
    };
    return orders;
}

const ExhibitOrder* findExhibitOrder(std::string_view name)
{
    for (const ExhibitOrder& o : exhibitOrders())
        if (equalsNoCase(o.name, name)) return &o;
    return nullptr;
}

std::string exhibitNumberText(long n)
{
    // The field holds five characters; a longer number is stored cut, as typed text is.
    return std::to_string(n).substr(0, 5);
}

namespace {

bool markedDeleted(const xbase::Table& entries, uint32_t recNo) { return entries.peek(0, recNo) == "*"; }

// Posts an edit the grid left open, so the walk starts from what is on disk.
void postPending(xbase::Table& entries)
{
    if (entries.state() == xbase::TableState::Edit || entries.state() == xbase::TableState::Insert)
        entries.post();
}

} // namespace

int CountReplacedNumbers(xbase::Table& entries, int start)
{
    postPending(entries);
    const int armField = entries.fieldNumber(E::arm);
    long n = long(start) - 1;
    int replaced = 0;
    for (uint32_t r : entries.visibleRecords()) {
        if (markedDeleted(entries, r)) continue;
        const std::string next = exhibitNumberText(++n);
        const std::string held = trim(entries.peek(armField, r));
        if (!held.empty() && held != next) ++replaced;
    }
    return replaced;
}

int AssignExhibitNumbers(xbase::Table& entries, int start)
{
    postPending(entries);
    const int armField = entries.fieldNumber(E::arm);
    // The walk list is taken first: with the order on the numbers being written, the
    // table's own order would shift under the walk after every record.
    std::vector<std::pair<uint32_t, std::string>> numbers;
    long n = long(start) - 1;
    for (uint32_t r : entries.visibleRecords()) {
        if (markedDeleted(entries, r)) continue;  // keeps its number
        numbers.emplace_back(r, exhibitNumberText(++n));
    }
    // All numbers in one change of the file: an interrupted run leaves the old numbers,
    // never some old and some new (which would give duplicates).
    entries.pokeAll(armField, numbers);
    entries.first();
    return int(numbers.size());
}

std::string replaceNumbersQuestion(int replaced, int start)
{
    const std::string count = replaced == 1 ? "1 entry already holds an Exhibit # that"
                                            : std::to_string(replaced) + " entries already hold an Exhibit # that";
    return "Auto Assign numbers every entry not marked deleted, starting with " + std::to_string(start) +
           ".;" + count + " will be replaced (typed by hand or given earlier).;;" +
           "This cannot be undone.  Replace the numbers now?";
}

int AutoAssign(xbase::Table& entries, int start, Prompter& prompter, const std::function<void()>& beforeWriting)
{
    const int replaced = CountReplacedNumbers(entries, start);
    if (replaced > 0 &&
        prompter.Show_Message("Auto Assign", "?", replaceNumbersQuestion(replaced, start), "Yes No") != 'Y')
        return -1;
    if (beforeWriting) beforeWriting();
    return AssignExhibitNumbers(entries, start);
}

} // namespace bw
