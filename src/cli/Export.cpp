// brindlewick-cli export: a show's entries into a spreadsheet (CSV) file.
#include "cli/Command.h"
#include "cli/ShowCommand.h"

#include "data/Tdmod.h"
#include "entries/CsvExport.h"

namespace bwcli {

const char* const kExportHelp =
    "Writes every entry of a show that is not marked deleted into a spreadsheet file\n"
    "(CSV): UTF-8, commas, a header row naming the fields, one row per entry in input\n"
    "order. Spreadsheet programs open it directly; import reads it back.\n"
    "\n"
    "  --data DIR     the data folder (holding gendefs.ini, shows/, ...)\n"
    "  --show FILE    the show's entries file (a name alone is looked for in shows/);\n"
    "                 without it, the show opened last in the program\n"
    "  --out FILE     the file to write\n"
    "\n"
    "Exit status: 0 when the file was written, 1 when the show cannot be opened or the\n"
    "file cannot be written, 2 for a wrong command line.\n";

int runExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    ShowOptions show;
    show.readOnly = true;  // writes its --out file and nothing of the data folder
    std::string outPath;
    const char* usage = "usage: brindlewick-cli export --data DIR [--show FILE] --out FILE.csv\n";
    for (size_t i = 0; i < args.size(); ++i) {
        if (takeShowOption(args, i, show)) continue;
        if (args[i] == "--out" && i + 1 < args.size()) {
            outPath = args[++i];
        } else {
            err << "brindlewick-cli export: unexpected " << args[i] << "\n" << usage;
            return kExitUsage;
        }
    }
    if (show.dataDir.empty() || outPath.empty()) {
        err << usage;
        return kExitUsage;
    }
    return runOnShow("export", show, err, [&](bw::Tdmod& m) {
        const int n = bw::Export_Entries(m, outPath);
        out << "Exported " << n << (n == 1 ? " entry" : " entries") << " to " << outPath << "\n";
        return kExitOk;
    });
}

} // namespace bwcli
