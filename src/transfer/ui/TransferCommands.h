#pragma once

namespace bw {

class CommandTable;

// Adds the show transfer's commands of the main menu.
void addTransferCommands(CommandTable& table);

} // namespace bw
