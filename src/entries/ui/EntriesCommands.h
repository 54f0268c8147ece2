#pragma once

namespace bw {

class CommandTable;

// Adds the entries' commands of the main menu.
void addEntriesCommands(CommandTable& table);

} // namespace bw
