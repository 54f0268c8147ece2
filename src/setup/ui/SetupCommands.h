#pragma once

namespace bw {

class CommandTable;

// Adds the show setup's commands of the main menu.
void addSetupCommands(CommandTable& table);

} // namespace bw
