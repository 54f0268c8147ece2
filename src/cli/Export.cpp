// brindlewick-cli export [KIND]: what a show holds, written into a file another program
// reads (a spreadsheet, a web page, a calendar). Without KIND, the entries.
#include "cli/Command.h"
#include "cli/Export.h"
#include "cli/ShowCommand.h"

#include "data/Tdmod.h"
#include "entries/CsvExport.h"

#include <filesystem>

namespace bwcli {

// Text that "brindlewick-cli help export" prints. The kinds it names are looked up in kKinds, and
// "schedule" is passed on to runExportSchedule.
const char* const kExportHelp =
    "Writes what a show holds into a file other programs read. KIND is one of:\n"
    "\n"
    "  entries (the default)  every entry of the show that is not marked deleted, as a\n"
    "                 spreadsheet (CSV): UTF-8, commas, a header row naming the fields, one\n"
    "                 row per entry in input order; import reads it back\n"
    "  results        the show's results per class (.csv: class, placing, exhibit number,\n"
    "                 as results import reads them; .html: one page for the press and the\n"
    "                 club's web site, per breed and class)\n"
    "\n"
    "  --data DIR     the data folder (holding gendefs.ini, shows/, ...)\n"
    "  --show FILE    the show's entries file (a name alone is looked for in shows/);\n"
    "                 without it, the show opened last in the program\n"
    "  --out FILE     the file to write; for results its extension chooses the format\n"
    "\n"
    "brindlewick-cli export schedule --data DIR [--show FILE] --out FILE.csv|FILE.ics\n"
    "writes the judging plan's schedule instead: as CSV a row per class in running\n"
    "order (day, date, ring, place, estimated start and end, class, entries, judge); as\n"
    "iCalendar (.ics) an event per ring and judge on each day, which calendar programs\n"
    "import.\n"
    "\n"
    "Exit status: 0 when the file was written, 1 when the show cannot be opened or the\n"
    "file cannot be written, 2 for a wrong command line.\n";

namespace {

// Export_Entries writes the file and returns the number of entries written, which is echoed in the
// summary. This kind always reports status 0 once the call returns.
int exportEntries(bw::Tdmod& m, const std::string& outPath, std::ostream& out)
{
    const int n = bw::Export_Entries(m, outPath);
    out << "Exported " << n << (n == 1 ? " entry" : " entries") << " to " << outPath << "\n";
    return kExitOk;
}

// The kinds, each with the extensions (lower case, with the dot) its --out may have.
const ExportKind kKinds[] = {
    {"entries", {".csv"}, exportEntries},
    {"results", {".csv", ".html"}, exportResults},
    {"fees", {".csv"}, exportFees},
};

// Linear search by exact, case-sensitive name. An unknown name gives nullptr, which runExport
// treats as "not a kind".
const ExportKind* findKind(const std::string& name)
{
    for (const ExportKind& k : kKinds)
        if (name == k.name) return &k;
    return nullptr;
}

// The extension includes its dot and is lowered byte by byte. For example, "Results.HTML" gives
// ".html", and a name without an extension gives "". The unsigned char cast keeps std::tolower
// defined for bytes above 127.
std::string lowerExtension(const std::string& path)
{
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

} // namespace

// Chooses the kind (entries when none is named), parses the show options and --out, and checks the
// extension. It then runs the kind's function on the open show.
int runExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // "schedule" is recognised only as the first argument, and the remaining arguments are handed
    // on unchanged.
    if (!args.empty() && args.front() == "schedule")
        return runExportSchedule(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
    ShowOptions show;
    show.readOnly = true;  // writes its --out file and nothing of the data folder
    std::string outPath;
    // Starts as the first table entry, entries, so a command line without a kind exports entries.
    const ExportKind* kind = &kKinds[0];
    const char* usage = "usage: brindlewick-cli export [entries|results|fees] --data DIR [--show FILE] --out FILE\n";
    for (size_t i = 0; i < args.size(); ++i) {
        if (takeShowOption(args, i, show)) continue;
        if (args[i] == "--out" && i + 1 < args.size()) {
            outPath = args[++i];
        } else if (i == 0 && findKind(args[i])) {
            kind = findKind(args[i]);
        } else {
            err << "brindlewick-cli export: unexpected " << args[i] << "\n" << usage;
            return kExitUsage;
        }
    }
    // Both the data folder and the output file are required.
    if (show.dataDir.empty() || outPath.empty()) {
        err << usage;
        return kExitUsage;
    }
    // A kind of one format writes it under any name; a kind of several is told which by
    // the name's extension.
    const std::string ext = lowerExtension(outPath);
    if (kind->extensions.size() > 1 &&
        std::find(kind->extensions.begin(), kind->extensions.end(), ext) == kind->extensions.end()) {
        err << "brindlewick-cli export " << kind->name << ": --out must end in";
        // Lists the allowed extensions in prose. For results this gives " .csv or .html". Three
        // extensions would give " .a, .b or .c".
        for (size_t i = 0; i < kind->extensions.size(); ++i)
            err << (i == 0 ? " " : i + 1 == kind->extensions.size() ? " or " : ", ") << kind->extensions[i];
        err << "\n";
        return kExitUsage;
    }
    // The chosen kind's function runs on the open show, and its return value is the exit status.
    return runOnShow("export", show, err, [&](bw::Tdmod& m) { return kind->run(m, outPath, out); });
}

} // namespace bwcli
