#include "labels/ui/LabelsCommands.h"

#include "labels/ui/LabelWindows.h"
#include "widgets/CommandTable.h"

namespace bw {

void addLabelsCommands(CommandTable& t)
{
    // The label windows still take only their parent: each line hands it over.
    t.add("Reports|Labels or Card Stock|Entry Address Labels (for non-window envelopes)",
          [](const CommandContext& c) { openEntryAddressLabelsWindow(c.parent); }, WalksEntries);
    t.add("Reports|Labels or Card Stock|Exhibitor #'s (choice of 2 sizes)",
          [](const CommandContext& c) { openExhibitNumberLabelsWindow(c.parent); }, WalksEntries);
    t.add("Reports|Labels or Card Stock|Return Address Labels (with Secretary Info)",
          [](const CommandContext& c) { openReturnAddressLabels(c.parent); }, WalksEntries);
}

} // namespace bw
