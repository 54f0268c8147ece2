// brindlewick-cli results import, and export results: a show's results from and into a
// spreadsheet (CSV), and as a web page.
#include "cli/Command.h"
#include "cli/Export.h"
#include "cli/ShowCommand.h"

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueSource.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "print/OutputFile.h"
#include "results/ResultsCsv.h"
#include "results/ResultsReports.h"
#include "results/ResultsTable.h"

#include <fstream>
#include <sstream>

namespace bwcli {

// runResults parses "results import" arguments and reads the whole CSV file into memory before any
// show is opened. Inside runOnShow it compiles the catalogue, then has importResults check the
// rows against the show's entries, its current results and the award plan, and writes the merged
// results only when no problem was found. exportResults goes the other way: by the output file's
// extension it writes either an HTML results page built through the catalogue or the results table
// itself as CSV, and reports a failed write by throwing.
const char* const kResultsHelp =
    "results import FILE.csv: takes the results of a show from a spreadsheet (CSV) file\n"
    "whose first row names the columns Class, Placing and Exhibit, in any order (letter\n"
    "case and blanks ignored), and Section where needed: a placing is 1st, 2nd, 3rd,\n"
    "Reserve or VHC (or 1 to 5), \"Absent\" marks an exhibit absent from the class, a breed\n"
    "in place of the class gives a breed award (\"Labrador Retriever,Best of Breed,123,Breed\";\n"
    "the section may be left empty when the breed has the award in one section only), and a\n"
    "catalogue group in place of the class one of the awards its footer lines name\n"
    "(\"SWP,Best in Sweepstakes,140\"). A file whose first row does not name those columns\n"
    "is refused. Every class the file names gets exactly the file's results; other classes\n"
    "keep theirs. Each row is checked as the results window checks what is typed: the\n"
    "exhibit is entered in the class, is not marked absent, is not placed twice, and no\n"
    "placing is left empty above a filled one. When anything is wrong, nothing is taken\n"
    "and every problem is listed. `export results` writes the same columns.\n"
    "\n"
    "  --data DIR     the data folder (holding gendefs.ini, shows/, ...)\n"
    "  --show FILE    the show's entries file (a name alone is looked for in shows/);\n"
    "                 without it, the show opened last in the program\n"
    "\n"
    "Exit status: 0 when the results were taken, 1 when something in the file is wrong or\n"
    "the show cannot be opened, 2 for a wrong command line.\n";

int runResults(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const char* usage = "usage: brindlewick-cli results import --data DIR [--show FILE] FILE.csv\n";
    ShowOptions show;
    std::string file;
    // The subcommand must be exactly "import" as the first argument; the loop below starts after
    // it.
    if (args.empty() || args[0] != "import") {
        err << usage;
        return kExitUsage;
    }
    for (size_t i = 1; i < args.size(); ++i) {
        if (takeShowOption(args, i, show)) continue;
        // The first argument not starting with "--" becomes the file; a second one, or an option
        // takeShowOption does not know, is a usage error, e.g. "import --data D a.csv b.csv" stops
        // at b.csv.
        if (file.empty() && args[i].rfind("--", 0) != 0) {
            file = args[i];
        } else {
            err << "brindlewick-cli results: unexpected " << args[i] << "\n" << usage;
            return kExitUsage;
        }
    }
    if (show.dataDir.empty() || file.empty()) {
        err << usage;
        return kExitUsage;
    }
    // Binary mode keeps the file's bytes as they are; an unreadable file fails here, before
    // runOnShow opens the show.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        err << "brindlewick-cli results: cannot read " << file << "\n";
        return kExitFailed;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return runOnShow("results", show, err, [&](bw::Tdmod& m) {
        // The catalogue is compiled for the show's club and number before the entries, the table
        // and the award plan are read from the module.
        bw::Build_Catalog(m, m.show.clubId, m.show.showNum);
        const bw::results::ShowEntries entries(m);
        bw::results::ResultsTable table(m);
        const bw::results::ResultsImport r =
            bw::results::importResults(text.str(), entries, table.results(), bw::results::AwardPlan(m, entries));
        // Any problem ends the command with kExitFailed before replaceAll, so the stored results
        // stay as they were and every problem is listed.
        if (!r.problems.empty()) {
            err << "Nothing was taken from " << file << ":\n";
            for (const std::string& p : r.problems) err << "  " << p << "\n";
            return kExitFailed;
        }
        // r.merged is the whole result set, the file's classes together with the ones it left
        // alone, so one call writes them all.
        table.replaceAll(r.merged);
        // Singular only for exactly one, e.g. 1 gives "1 class", 3 gives "3 classes"; breed awards
        // are mentioned only when there are any.
        out << "Took the results of " << r.classes.size() << (r.classes.size() == 1 ? " class" : " classes");
        if (r.awards) out << " and " << r.awards << (r.awards == 1 ? " breed award" : " breed awards");
        out << " from " << file << "\n";
        return kExitOk;
    });
}

int exportResults(bw::Tdmod& m, const std::string& outPath, std::ostream& out)
{
    // HTML only when the last five characters are ".html" in any case, e.g. "out.HTML"; "out.htm"
    // or any other name gets CSV.
    const bool html = outPath.size() >= 5 && bw::upperAscii(outPath.substr(outPath.size() - 5)) == ".HTML";
    std::string bytes;
    if (html) {
        // Only the HTML page needs the compiled catalogue, for the club name, show date and the
        // catalogue order collectResults uses.
        bw::Build_Catalog(m, m.show.clubId, m.show.showNum);
        const bw::results::ResultsTable table(m);
        bw::CatalogueSource source(m);
        bytes = bw::results::resultsHtml(bw::results::collectResults(source, table.results()),
                                         {source.clubName(), source.showDate()});
    } else {
        const bw::results::ResultsTable table(m);
        bytes = bw::results::resultsCsv(table.results());
    }
    std::string error;
    // A failed write is thrown as runtime_error for the caller to report; the success line is
    // written only after the file is.
    if (!bw::print::writeOutputFile(outPath, bytes, &error)) throw std::runtime_error(error);
    out << "Results written to " << outPath << "\n";
    return kExitOk;
}

} // namespace bwcli
