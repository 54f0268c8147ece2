#pragma once

namespace bw {

class CommandTable;
struct CommandContext;

// Tools > "Calculator" and "Calendar": one window each, made at the first use and shown
// again (not modally) at every later one.
void openCalculator(const CommandContext& c);
void openCalendar(const CommandContext& c);
// Help > "About...", modal.
void openAboutBox(const CommandContext& c);

// Adds the three to the main menu's commands.
void addUtilityCommands(CommandTable& table);

} // namespace bw
