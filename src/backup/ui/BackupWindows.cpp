/*
 * Opens the modal backups window for the command context's module, prompter and parent.
 */
#include "backup/ui/BackupWindows.h"

#include "backup/ui/BackupsWindow.h"
#include "widgets/CommandTable.h"

namespace bw {

void openBackupsWindow(const CommandContext& c)
{
    BackupsWindow window(c.dmod, c.prompter, c.parent);
    window.exec();
}

} // namespace bw
