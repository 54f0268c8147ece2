#pragma once

namespace bw {

struct CommandContext;

// File > "Import Entries from a Spreadsheet (CSV)...": asks for the file, reads it and
// opens the import window (ImportEntriesWindow) on the open show. Refused while an
// entry is being edited.
void openImportEntriesWindow(const CommandContext& c);

// File > "Export Entries to a Spreadsheet (CSV)...": asks for the file to write and
// writes the open show's entries into it, then tells how many.
void exportEntriesToSpreadsheet(const CommandContext& c);

} // namespace bw
