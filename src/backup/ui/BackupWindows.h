#pragma once

namespace bw {

struct CommandContext;

// File > "Backups...": the backups window (TBackupsForm), modal.
void openBackupsWindow(const CommandContext& c);

} // namespace bw
