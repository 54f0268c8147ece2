/*
 * Builds the judge check list for the label window and prints labels for the ticked judges.
 * judgeCheckList walks the register in its current order, formats each record with judgeItemText
 * in the layout picked by the current tag's first letter, and sorts the items by text. Each item
 * carries its record number in brackets at a fixed column. printJudgeLabels reads those numbers
 * back with judgeItemRecord and lets the shared label run print only the records among them.
 */
#include "labels/JudgeLabels.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "data/CursorKeeper.h"
#include "data/Tables.h"
#include "data/Text.h"
#include "print/Utf8.h"
#include "xbase/Table.h"

namespace bw::labels {

namespace {

using J = tables::Judges;

// Column of the opening bracket: judgeItemText pads to it and judgeItemRecord expects '[' exactly
// there, so both depend on this one value.
constexpr size_t kItemWidth = 70;

std::string lastFirst(const xbase::Table& t)
{
    return t.text(J::last) + ", " + t.text(J::first);
}

} // namespace

std::string judgeItemText(const xbase::Table& judges, char tagLetter)
{
    std::string text;
    switch (tagLetter) {
    case 'Z':
    case 'z':
        text = judges.fieldText(J::zip) + lastFirst(judges);
        break;
    case 'J':
    case 'j': {
        char num[16];
        // Right-aligned in five places, so judge 42 becomes "   42"; a number of more digits
        // widens the field.
        std::snprintf(num, sizeof num, "%5ld", judges.fieldInt(J::judge_num));
        text = std::string(num) + "     " + lastFirst(judges);
        break;
    }
    default:
        text = lastFirst(judges) + "  " + judges.fieldText(J::zip);
        break;
    }
    // Counted in decoded characters, not bytes, so accented names still pad to column 70; text
    // already longer than 70 gets no padding and its bracket falls past the column.
    const size_t chars = print::utf8Decode(text).size();
    if (chars < kItemWidth) text.append(kItemWidth - chars, ' ');
    return text + "[" + std::to_string(judges.recNo()) + "]";
}

std::vector<JudgeItem> judgeCheckList(xbase::Table& judges)
{
    CursorKeeper keep(judges);
    const std::string tag = judges.currentTag();
    // No active tag means the NAME layout, which the default branch also gives any letter other
    // than Z or J.
    const char letter = tag.empty() ? 'N' : tag[0];
    std::vector<JudgeItem> items;
    for (judges.first(); !judges.eof(); judges.next()) items.push_back({judgeItemText(judges, letter), false});
    std::sort(items.begin(), items.end(), [](const JudgeItem& a, const JudgeItem& b) { return a.text < b.text; });
    return items;
}

uint32_t judgeItemRecord(const std::string& text)
{
    const std::u32string u = print::utf8Decode(text);
    // Digits are read up to the first non-digit, so the closing bracket ends the number; a "["
    // with no digits after it also gives 0.
    if (u.size() <= kItemWidth || u[kItemWidth] != U'[') return 0;
    uint32_t n = 0;
    for (size_t i = kItemWidth + 1; i < u.size() && u[i] >= U'0' && u[i] <= U'9'; ++i) n = n * 10 + (u[i] - U'0');
    return n;
}

int tickedCount(const std::vector<JudgeItem>& items)
{
    return static_cast<int>(std::count_if(items.begin(), items.end(), [](const JudgeItem& i) { return i.ticked; }));
}

print::LabelRunResult printJudgeLabels(xbase::Table& judges, const std::vector<JudgeItem>& items,
                                       print::Canvas& canvas, const RunControl& control,
                                       const print::LabelStock& stock)
{
    // A judge is matched to its item by the record number the item names, not by where
    // the item stands in the sorted list, so a list sorted differently from the table's
    // order still labels exactly the judges ticked.
    std::unordered_set<uint32_t> ticked;
    // An item whose record reads as 0 is left out of the set, so it never gets a label.
    for (const JudgeItem& i : items)
        if (i.ticked)
            if (uint32_t r = judgeItemRecord(i.text)) ticked.insert(r);

    CursorKeeper keep(judges);
    print::LabelPrinter printer(stock, judgeAddressLayout(addressLinesOf(judges)));
    return printLabels(judges, printer, canvas, control, false, "Judge Labels",
                       {[&] { return ticked.count(judges.recNo()) ? print::LabelAction::Print
                                                                  : print::LabelAction::Skip; },
                        {}});
}

} // namespace bw::labels
