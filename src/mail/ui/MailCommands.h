#pragma once

namespace bw {

class CommandTable;

// Adds the mailing list's commands of the main menu.
void addMailCommands(CommandTable& table);

} // namespace bw
