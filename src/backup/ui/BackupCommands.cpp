#include "backup/ui/BackupCommands.h"

#include "backup/ui/BackupWindows.h"
#include "widgets/CommandTable.h"

namespace bw {

void addBackupCommands(CommandTable& t)
{
    // A restore replaces the open show's files: the show is closed while the window is
    // open and opened again after.
    t.add("backups", "&File|Backups...", openBackupsWindow, ClosesShow,
          "The backups of the data folder: make one now, or restore one");
}

} // namespace bw
