#pragma once

// Address labels for judges of the register chosen in a check list. Each item of the list
// names its judge by record number in brackets after the item's 70th character, and a
// judge gets a label when the item naming it is ticked.

#include <cstdint>
#include <string>
#include <vector>

#include "labels/Labels.h"

namespace bw::labels {

struct JudgeItem {
    std::string text;
    bool ticked = false;
};

// The item of the judge at the current record, in the form of the register's order,
// chosen by the tag's first letter: N (NAME) "Last, First  " + postal code; Z (ZIP)
// postal code + "Last, First"; J (JUDGENUM) the number right-aligned in 5, five blanks,
// "Last, First". Padded with blanks to 70 characters, then "[" + record number + "]".
std::string judgeItemText(const xbase::Table& judges, char tagLetter);
// One item per judge record (marked ones too when the table shows them), sorted by text.
// The table's order and record are put back.
std::vector<JudgeItem> judgeCheckList(xbase::Table& judges);
// The record number an item names; 0 when the item's text ran past its 70 characters,
// which leaves no bracket at the 71st.
uint32_t judgeItemRecord(const std::string& text);

int tickedCount(const std::vector<JudgeItem>& items);

// The judges' labels: the register walked from its first record in its current order,
// one label for each judge whose item is ticked. The order and record are put back.
print::LabelRunResult printJudgeLabels(xbase::Table& judges, const std::vector<JudgeItem>& items,
                                       print::Canvas& canvas, const RunControl& control = {},
                                       const print::LabelStock& stock = print::LabelStock::judge());

} // namespace bw::labels
