#pragma once

namespace bw {

class CommandTable;

// Adds the judges' commands of the main menu.
void addJudgesCommands(CommandTable& table);

} // namespace bw
