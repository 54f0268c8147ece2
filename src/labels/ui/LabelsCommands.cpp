/*
 * Registers the three label commands in the command table. Each gets a menu path split at '|', the
 * function that opens its window, and a flag: the two entry-based windows are marked as walking
 * entries, and the return-address one as needing the club and secretary.
 */
#include "labels/ui/LabelsCommands.h"

#include "labels/ui/LabelWindows.h"
#include "widgets/CommandTable.h"

namespace bw {

void addLabelsCommands(CommandTable& t)
{
    t.add("entryAddressLabels", "Reports|Labels or Card Stock|Entry Address Labels (for non-window envelopes)",
          openEntryAddressLabelsWindow, WalksEntries);
    t.add("exhibitNumberLabels", "Reports|Labels or Card Stock|Exhibitor #'s (choice of 2 sizes)",
          openExhibitNumberLabelsWindow, WalksEntries);
    t.add("returnAddressLabels", "Reports|Labels or Card Stock|Return Address Labels (with Secretary Info)",
          openReturnAddressLabels, NeedsClubAndSecretary);
}

} // namespace bw
