/*
 * Registers the three entries commands in the command table, each with its menu path, handler and
 * flags. Importing needs an open show, walks the entries and adds dogs. Exporting only needs a
 * show. The grid view only walks the entries.
 */
#include "entries/ui/EntriesCommands.h"

#include "entries/ui/EntryGridWindow.h"
#include "entries/ui/SpreadsheetCommands.h"
#include "widgets/CommandTable.h"

namespace bw {

void addEntriesCommands(CommandTable& t)
{
    t.add("importEntries", "&File|Import Entries from a Spreadsheet (CSV)...", openImportEntriesWindow,
          NeedsShow | WalksEntries | AddsDogs, "Take entries from an online-entry service's spreadsheet into this show");
    t.add("exportEntries", "&File|Export Entries to a Spreadsheet (CSV)...", exportEntriesToSpreadsheet, NeedsShow,
          "Write this show's entries into a spreadsheet file");
    t.add("gridFormat", "View|Grid Format", openGridFormatWindow, WalksEntries);
}

} // namespace bw
