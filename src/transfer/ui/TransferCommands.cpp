/*
 * Registers the two transfer windows as main-menu commands under Tools, both marked WalksEntries;
 * only the to-disk command carries a description.
 */
#include "transfer/ui/TransferCommands.h"

#include "transfer/ui/TransferWindows.h"
#include "widgets/CommandTable.h"

namespace bw {

void addTransferCommands(CommandTable& t)
{
    t.add("transferToDisk", "Tools|Transfer A Show Between PC's|To A Disk", openTransferToDiskWindow, WalksEntries,
          "One Show and ALL the Master Databases");
    t.add("transferFromDisk", "Tools|Transfer A Show Between PC's|From A Disk", openTransferFromDiskWindow, WalksEntries);
}

} // namespace bw
