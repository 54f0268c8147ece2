#pragma once

namespace bw {

class CommandTable;

// Adds the labels' commands of the main menu.
void addLabelsCommands(CommandTable& table);

} // namespace bw
