#pragma once

namespace bw {

struct CommandContext;

// File > "Backups...": the backups window (BackupsWindow), modal.
void openBackupsWindow(const CommandContext& c);

} // namespace bw
