/*
 * Two File-menu commands that move entries between the open show's entry table and CSV files.
 * Import first checks that neither the entry table nor an open dog master is in the middle of an
 * edit. It then asks for a file, parses it and hands the parsed table to a modal import window.
 * Export suggests a file named after the entry table, writes it and reports how many entries were
 * written. Both return silently when the entry table is not open or the file dialog is cancelled.
 */
#include "entries/ui/SpreadsheetCommands.h"

#include <QDir>
#include <filesystem>

#include "data/Prompter.h"
#include "data/Tdmod.h"
#include "data/ui/DmodSources.h"
#include "entries/CsvExport.h"
#include "entries/ui/ImportEntriesWindow.h"
#include "widgets/CommandTable.h"

namespace bw {

void openImportEntriesWindow(const CommandContext& c)
{
    Tdmod& m = c.dmod;
    if (!m.TzDbf1.isOpen()) return;
    // Any state other than Browse, such as a pending edit, stops the import with a message, so an
    // import never starts over an unsaved entry.
    if (m.TzDbf1.state() != xbase::TableState::Browse) {
        c.prompter.Show_Message("", "!", "Save or cancel the entry you are editing before an import.");
        return;
    }
    // The dog master is checked only when it is open; a closed master does not block the import.
    if (m.Dogs.isOpen() && m.Dogs.state() != xbase::TableState::Browse) {
        c.prompter.Show_Message("", "!", "Save or cancel the dog you are editing in the dog master before an import.");
        return;
    }
    FileRequest request;
    request.title = "Import Entries from a Spreadsheet (CSV)";
    // The filter alternates labels and pattern lists. The upper-case patterns let files with
    // upper-case extensions match where matching is case sensitive.
    request.filter = "Spreadsheet files (*.csv, *.txt)|*.csv;*.txt;*.CSV;*.TXT|All files (*)|*";
    request.folder = QDir::homePath().toStdString();   // where downloads and mail attachments go
    const std::optional<std::string> path = c.prompter.Ask_Open_File(request);
    if (!path) return;
    CsvTable csv = readCsvFile(*path);
    // A missing header and a header with no rows both stop here. For example, a file holding only
    // its header line gives empty rows.
    if (csv.header.empty() || csv.rows.empty()) {
        c.prompter.Show_Message("", "!", *path + ";holds no entries: a spreadsheet file with a header row and one row "
                                                "per entry is needed.");
        return;
    }
    // csv is moved into the window and not used after this; exec runs the window modally until it
    // closes.
    ImportEntriesWindow window(m, c.sources.DataSource1, c.sources.dsDogs, c.prompter, *path, std::move(csv), c.parent);
    window.exec();
}

void exportEntriesToSpreadsheet(const CommandContext& c)
{
    Tdmod& m = c.dmod;
    if (!m.TzDbf1.isOpen()) return;
    FileRequest request;
    request.title = "Export Entries to a Spreadsheet (CSV)";
    request.filter = "Spreadsheet files (*.csv)|*.csv";
    request.defaultExt = ".csv";
    // The suggested name is the table file's stem plus ".csv", so a table file "SHOW12.DBF"
    // suggests "SHOW12.csv".
    request.fileName = std::filesystem::path(m.TzDbf1.fileName()).stem().string() + ".csv";
    request.folder = QDir::homePath().toStdString();   // not among the program's own tables
    const std::optional<std::string> path = c.prompter.Ask_Save_File(request);
    if (!path) return;
    const int n = Export_Entries(m, *path);
    // The count picks the noun: 1 gives "1 entry", 3 gives "3 entries".
    c.prompter.Show_Message("", "I",
                            std::to_string(n) + (n == 1 ? " entry" : " entries") + " written to;" + *path);
}

} // namespace bw
