#pragma once

namespace bw {

class CommandTable;
struct CommandContext;

// Adds the results' commands of the main menu: Tasks > "Enter Results", and under
// Reports > Results the results list and the entry analysis.
void addResultsCommands(CommandTable& table);

// Tasks > "Enter Results": "You need some entries first!" for a show without entries;
// otherwise compiles the catalogue and opens the results window, modal.
void openResultsWindow(const CommandContext& c);

} // namespace bw
