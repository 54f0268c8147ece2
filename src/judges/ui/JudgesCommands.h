#pragma once

#include "judges/ui/JudgeWindows.h"

namespace bw {

class CommandTable;

// Adds the judges' commands of the main menu; the register's "Address Labels" opens labels.
void addJudgesCommands(CommandTable& table, const JudgeLabelsOpener& labels = {});

} // namespace bw
