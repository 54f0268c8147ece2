// brindlewick-cli import: entries from a spreadsheet (CSV) file into a show.
#include "cli/Command.h"
#include "cli/ShowCommand.h"

#include <filesystem>

#include "data/DataRoot.h"
#include "data/IniFile.h"
#include "data/Money.h"
#include "data/Tdmod.h"
#include "fees/Payments.h"
#include "entries/CsvImport.h"

namespace bwcli {

// Text that "brindlewick-cli help import" prints. The options and exit statuses it lists match the
// parsing loop and the returns of runImport.
const char* const kImportHelp =
    "Takes the entries of a spreadsheet file (CSV), as an online-entry service exports\n"
    "them, into a show: every row is read into the entry it would become and checked as\n"
    "a typed entry is (classes of the show, at most six classes, the date of birth, the\n"
    "club's sex words, the breeds list, dogs entered already, the club's class rules);\n"
    "the rows without a problem are then saved as typed entries are saved, with the dog\n"
    "master updated and exhibit numbers given as the numbering setting says. All rows or\n"
    "none are written.\n"
    "A row whose dog the class rules keep out of a class (its age on the day the rules\n"
    "name, its sex, its titles) is listed with the reason, and then nothing is imported\n"
    "until the row is corrected or accepted:\n"
    "\n"
    "  --data DIR     the data folder (holding gendefs.ini, shows/, ...)\n"
    "  --show FILE    the show's entries file (a name alone is looked for in shows/);\n"
    "                 without it, the show opened last in the program\n"
    "  --map FILE     an INI file whose section [Columns] changes the columns' fields:\n"
    "                 one line per column, its header (or Column3 for the third) = a\n"
    "                 field (dog, titles, breed, sex, bdate, atc_num, first, last, owner,\n"
    "                 owner2, address1..address4, town, county, zip, country, phone,\n"
    "                 email, classes, agent, jr_name, jr_age, jr_class, note, printit,\n"
    "                 prepaidcat, noprintadd, arm, height, salutation, teamcode), or\n"
    "                 nothing to leave the column out\n"
    "  --encoding NAME  the code page of a file that is not UTF-8, e.g. windows-1252,\n"
    "                 ISO-8859-1 or CP850 (a file that is valid UTF-8 is read as UTF-8)\n"
    "  --accept-ineligible  import such rows all the same, each kept in its classes with\n"
    "                 the reason \"accepted at the import of FILE.csv\" (listed by check)\n"
    "  --dry-run      only print what the import would do\n"
    "\n"
    "The columns are matched to fields by their header names, or as the last import of a\n"
    "file with the same header matched them; a successful import remembers the matching\n"
    "in gendefs.ini. The matching used, and every row that is skipped with its reasons,\n"
    "are printed.\n"
    "Comma, semicolon or tab separated files are read. The encoding is decided from the\n"
    "whole file: UTF-8 (with or without a byte-order mark) or UTF-16 with its mark; a file\n"
    "that is not is refused, naming its rows that are not UTF-8, unless --encoding names\n"
    "its code page. A file with a quote that is never closed is refused too, naming the\n"
    "line it opens on. Texts the show's tables cannot hold as written (a letter their code\n"
    "page lacks) are listed with what is stored instead.\n"
    "Exit status: 0 when every row was imported, 1 when a row was skipped or the import\n"
    "could not be done (then nothing is written), 2 for a wrong command line.\n";

namespace {

// Prints one line per CSV column, showing the field it feeds or "(not imported)". A column with a
// blank header is named by its 1-based position, so the third becomes "Column3".
void printMapping(std::ostream& out, const bw::CsvTable& csv, const bw::CsvMapping& mapping, bool remembered)
{
    out << "Columns (" << (remembered ? "as remembered from the last import of this header" : "matched by their names")
        << "):\n";
    for (int c = 0; c < csv.columnCount(); ++c) {
        const bw::CsvField f = mapping.columns[size_t(c)];
        const std::string name = csv.header[size_t(c)].empty() ? "Column" + std::to_string(c + 1) : csv.header[size_t(c)];
        out << "  " << name << " -> " << (f == bw::CsvField::None ? "(not imported)" : bw::csvFieldInfo(f).label)
            << "\n";
    }
}

} // namespace

// Parses the options and checks the map file. It then reads the CSV, settles the column mapping
// and previews every row. Only when no row is blocked does it import, stage payments and remember
// the mapping.
int runImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    ShowOptions show;
    std::string csvPath, mapPath;
    bool dryRun = false;
    bool acceptIneligible = false;
    std::string encoding;
    const char* usage = "usage: brindlewick-cli import --data DIR [--show FILE] FILE.csv [--map FILE.ini] "
                        "[--encoding NAME] [--accept-ineligible] [--dry-run]\n";
    // The first argument that does not start with "--" becomes the CSV path. A second such
    // argument, or an unknown "--" option, is reported as unexpected.
    for (size_t i = 0; i < args.size(); ++i) {
        if (takeShowOption(args, i, show)) continue;
        if (args[i] == "--map" && i + 1 < args.size()) {
            mapPath = args[++i];
        } else if (args[i] == "--encoding" && i + 1 < args.size()) {
            encoding = args[++i];
        } else if (args[i] == "--dry-run") {
            dryRun = true;
        } else if (args[i] == "--accept-ineligible") {
            acceptIneligible = true;
        } else if (csvPath.empty() && args[i].rfind("--", 0) != 0) {
            csvPath = args[i];
        } else {
            err << "brindlewick-cli import: unexpected " << args[i] << "\n" << usage;
            return kExitUsage;
        }
    }
    if (show.dataDir.empty() || csvPath.empty()) {
        err << usage;
        return kExitUsage;
    }
    // A missing map file is reported before the show is opened, so nothing of the data folder is
    // touched.
    if (!mapPath.empty() && !std::filesystem::exists(mapPath)) {
        err << "brindlewick-cli import: no such map file: " << mapPath << "\n";
        return kExitFailed;
    }

    return runOnShow("import", show, err, [&](bw::Tdmod& m) {
        // An empty encoding leaves the choice to readCsvFile. Otherwise the named code page is
        // used.
        const bw::CsvTable csv = bw::readCsvFile(csvPath, encoding);
        if (csv.header.empty()) {
            err << "brindlewick-cli import: " << csvPath << " holds no header row.\n";
            return kExitFailed;
        }
        // A file that cannot be read as a whole stops everything. The --encoding hint is added
        // only when the problem is rows that are not UTF-8.
        if (const std::string problem = bw::csvReadProblem(csv, csvPath); !problem.empty()) {
            err << "brindlewick-cli import: " << problem << "\n";
            if (!csv.notUtf8Rows.empty())
                err << "brindlewick-cli import: name the file's code page with --encoding NAME, e.g. "
                       "--encoding windows-1252.\n";
            err << "brindlewick-cli import: nothing was imported.\n";
            return kExitFailed;
        }
        // The settings file supplies a remembered mapping for this header and later stores the new
        // one.
        bw::IniFile settings(m.SettingsPath());
        bool remembered = false;
        bw::CsvMapping mapping = bw::mappingFor(settings, csv.header, &remembered);
        if (!mapPath.empty()) {
            std::vector<std::string> problems;
            // The map file is applied on top of the mapping found so far. Any problem it reports
            // ends the import before a preview. Once the map has changed the columns, the mapping
            // is no longer "as remembered", so the flag is cleared.
            mapping = bw::applyMapFile(bw::IniFile(mapPath), csv.header, mapping, problems);
            for (const std::string& p : problems) err << "brindlewick-cli import: " << mapPath << ": " << p << "\n";
            if (!problems.empty()) return kExitFailed;
            remembered = false;
        }
        printMapping(out, csv, mapping, remembered);

        // The preview judges every row without writing anything. Both the dry run and the real
        // import work from it.
        const bw::ImportPreview preview = bw::Preview_Import(m, csv, mapping);
        if (!preview.mappingProblem.empty()) {
            err << "brindlewick-cli import: " << preview.mappingProblem << "\n";
            return kExitFailed;
        }
        // Marked rows are those to be imported, and the rest count as skipped. For example, 10
        // rows with 7 marked gives 3 skipped.
        const int toImport = preview.marked();
        const int skipped = int(preview.rows.size()) - toImport;
        // Only rows with problems are printed, each with its number and its dog when one is named.
        for (const bw::ImportRow& r : preview.rows)
            if (!r.problems.empty())
                out << "row " << r.rowNumber << (r.entry.dog.empty() ? "" : " (" + r.entry.dog + ")") << ": "
                    << r.problemText() << "\n";
        const size_t ineligible = preview.ineligible().size();
        // Rows blocked by the class rules are announced here. The same test below stops the import
        // unless --accept-ineligible was given.
        if (ineligible > 0 && !acceptIneligible)
            out << ineligible << (ineligible == 1 ? " row names a class" : " rows name classes")
                << " the class rules do not allow; nothing is imported until "
                << (ineligible == 1 ? "it is" : "each is") << " corrected or accepted (--accept-ineligible).\n";
        // A dry run stops before writing. It still returns 1 when any row would be skipped or
        // blocked rows were not accepted, so it predicts the real run's status.
        if (dryRun) {
            out << toImport << (toImport == 1 ? " row" : " rows") << " would be imported, " << skipped
                << (skipped == 1 ? " row" : " rows") << " skipped; nothing was written (--dry-run).\n";
            return skipped || (ineligible > 0 && !acceptIneligible) ? kExitFailed : kExitOk;
        }
        // Without acceptance, a single row that breaks the class rules blocks every row.
        if (ineligible > 0 && !acceptIneligible) return kExitFailed;

        bw::ImportOptions options;
        // Payments are staged from the same CSV file and recorded by Import_Entries through the
        // options.
        options.stagePayments = bw::Import_Payments(m, csvPath);
        options.acceptIneligible = acceptIneligible;
        // The reason names only the file, not its folder. For example, "/tmp/in/entries.csv" gives
        // "accepted at the import of entries.csv".
        options.acceptReason = "accepted at the import of " + std::filesystem::path(csvPath).filename().string();
        const bw::ImportSummary summary = bw::Import_Entries(m, preview, options);
        for (const std::string& msg : summary.messages) out << msg << "\n";
        for (const std::string& msg : summary.notHeld) out << msg << "\n";
        // The mapping is remembered and the settings saved only when at least one entry was added.
        // An import that added nothing leaves the settings file as it was.
        if (summary.added > 0) {
            bw::rememberMapping(settings, csv.header, mapping);
            settings.save();
        }
        out << summary.added << (summary.added == 1 ? " entry" : " entries") << " added, " << summary.skipped.size()
            << (summary.skipped.size() == 1 ? " row" : " rows") << " skipped.\n";
        if (summary.kept > 0)
            out << summary.kept << (summary.kept == 1 ? " entry" : " entries")
                << " kept in a class the class rules do not allow (accepted).\n";
        if (summary.payments > 0)
            out << summary.payments << (summary.payments == 1 ? " payment" : " payments") << " recorded, "
                << bw::formatMoney(summary.paidTotal) << " in all.\n";
        // Any skipped row makes the status 1, even when other rows were added.
        return summary.skipped.empty() ? kExitOk : kExitFailed;
    });
}

} // namespace bwcli
