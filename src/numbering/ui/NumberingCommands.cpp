/*
 * Registers the class counts and exhibit numbers commands, each with an id, a menu path, its
 * window opener and WalksEntries.
 */
#include "numbering/ui/NumberingCommands.h"

#include "numbering/ui/NumberingWindows.h"
#include "widgets/CommandTable.h"

namespace bw {

void addNumberingCommands(CommandTable& t)
{
    t.add("classCounts", "Reports|Class Counts for Show", openClassCountsWindow, WalksEntries);
    t.add("assignExhibitNumbers", "Tasks|Assign Exhibit Numbers", openExhibitNumbersWindow, WalksEntries);
}

} // namespace bw
