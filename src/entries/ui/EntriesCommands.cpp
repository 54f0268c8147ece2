#include "entries/ui/EntriesCommands.h"

#include "entries/ui/EntryGridWindow.h"
#include "widgets/CommandTable.h"

namespace bw {

void addEntriesCommands(CommandTable& t)
{
    t.add("View|Grid Format", openGridFormatWindow, WalksEntries);
}

} // namespace bw
