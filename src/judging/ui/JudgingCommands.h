#pragma once

namespace bw {

class CommandTable;

// The judging plan's menu items.
void addJudgingCommands(CommandTable& table);

} // namespace bw
