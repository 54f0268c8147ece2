#pragma once

namespace bw {

class CommandTable;

// Adds the backups' command of the main menu (File > "Backups...").
void addBackupCommands(CommandTable& table);

} // namespace bw
