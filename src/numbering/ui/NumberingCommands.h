#pragma once

namespace bw {

class CommandTable;

// Adds the exhibit numbers' and class counts' commands of the main menu.
void addNumberingCommands(CommandTable& table);

} // namespace bw
