#pragma once

namespace bw {

class CommandTable;

// Adds the reports' commands of the main menu.
void addReportsCommands(CommandTable& table);

} // namespace bw
