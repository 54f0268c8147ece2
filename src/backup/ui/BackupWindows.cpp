#include "backup/ui/BackupWindows.h"

#include "backup/ui/TBackupsForm.h"
#include "widgets/CommandTable.h"

namespace bw {

void openBackupsWindow(const CommandContext& c)
{
    TBackupsForm window(c.dmod, c.prompter, c.parent);
    window.exec();
}

} // namespace bw
