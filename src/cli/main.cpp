// brindlewick-cli: the program's files without windows. Each subcommand is one entry of
// the table below and one function in a file of its own.
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Command.h"
#include "data/Version.h"

namespace {

// One entry per subcommand: name, argument synopsis, one-line summary, help text and run function.
// The table's order is the order of the overview listing and of find's search. The "print" entry
// exists only when BW_CLI_PRINT is defined.
const bwcli::Command kCommands[] = {
    {"dump", "[--header] FILE.dbf", "print a dBase table, one line per record", bwcli::kDumpHelp, bwcli::runDump},
    {"sample", "--data DIR [--dogs N] [--entries N] [--classes N] [--csv FILE]", "make a sample club to try the program on",
     bwcli::kSampleHelp, bwcli::runSample},
    {"check", "--data DIR", "count the tables of an installation and report what is wrong", bwcli::kCheckHelp,
     bwcli::runCheck},
    {"number", "--data DIR [--show FILE] [--start N] [--order NAME]", "give a show's entries their exhibit numbers",
     bwcli::kNumberHelp, bwcli::runNumber},
    {"counts", "--data DIR [--show FILE] [--rtf FILE]", "compile a show's catalogue and print its class counts",
     bwcli::kCountsHelp, bwcli::runCounts},
    {"mail", "process|emails|confirmations --data DIR [--show FILE] [--list FILE] [--only-unsent] [--dry-run --out DIR]",
     "process a show into its club's mailing list, print the e-mail addresses, or e-mail the entry confirmations",
     bwcli::kMailHelp,
     bwcli::runMail},
#ifdef BW_CLI_PRINT
    {"print", "KIND --data DIR [--show FILE] --out FILE.pdf [OPTIONS]",
     "print labels, cards, slips, the index and lists into a PDF file", bwcli::kPrintHelp, bwcli::runPrint},
#endif
    {"rules", "--data DIR [--use SET|FILE.csv] [--export FILE.csv]",
     "print, choose or export the club's class rules (which dog may enter which class)", bwcli::kRulesHelp,
     bwcli::runRules},
    {"import", "--data DIR [--show FILE] FILE.csv [--map FILE.ini] [--encoding NAME] [--accept-ineligible] [--dry-run]",
     "take entries from a spreadsheet (CSV) file into a show", bwcli::kImportHelp, bwcli::runImport},
    {"export", "[entries|results] --data DIR [--show FILE] --out FILE", "write a show's entries (or results) into a file other programs read",
     bwcli::kExportHelp, bwcli::runExport},
    {"results", "import --data DIR [--show FILE] FILE.csv", "take a show's results (class, placing, exhibit) from a spreadsheet",
     bwcli::kResultsHelp, bwcli::runResults},
    {"transfer", "to|from --data DIR [--show FILE] --disk DIR [--yes]",
     "copy a show and the shared tables to a removable disk, or read them back", bwcli::kTransferHelp,
     bwcli::runTransfer},
    {"backup", "--data DIR [--to DIR]", "make a backup of the data folder's tables now", bwcli::kBackupHelp,
     bwcli::runBackup},
    {"backups", "--data DIR", "list the backups of the data folder, naming damaged ones", bwcli::kBackupsHelp,
     bwcli::runBackups},
    {"restore", "--data DIR ARCHIVE [--show FILE]", "put a backup (or one show of it) back into the data folder",
     bwcli::kRestoreHelp, bwcli::runRestore},
    {"repair", "FILE.dbf", "mend a table whose record count disagrees with its length", bwcli::kRepairHelp,
     bwcli::runRepair},
};

// Lists each command's name and arguments on one line and its summary, indented, on the next,
// followed by the help and version options.
void overview(std::ostream& out)
{
    out << "brindlewick-cli " << bw::programVersion() << "\n\n"
        << "usage: brindlewick-cli COMMAND [ARGUMENTS]\n\ncommands:\n";
    for (const bwcli::Command& c : kCommands) out << "  " << c.name << " " << c.arguments << "\n      " << c.summary << "\n";
    out << "\n  help COMMAND   describe a command\n  --version      print the version\n";
}

// Searches the commands in table order with an exact, case-sensitive comparison; for example,
// "Transfer" is not found. Returns nullptr when no command matches.
const bwcli::Command* find(const std::string& name)
{
    for (const bwcli::Command& c : kCommands)
        if (name == c.name) return &c;
    return nullptr;
}

} // namespace

int main(int argc, char* argv[])
{
    // Drops the program's own name, so args[0] is the command.
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        // No arguments is a usage error: the overview goes to standard error with kExitUsage,
        // while "help" alone prints it to standard output with kExitOk.
        overview(std::cerr);
        return bwcli::kExitUsage;
    }
    const std::string& name = args[0];
    // "--version" is recognised only as the first argument; after a command name it is passed on
    // to that command.
    if (name == "--version") {
        std::cout << "brindlewick-cli " << bw::programVersion() << "\n";
        return bwcli::kExitOk;
    }
    if (name == "help" || name == "--help" || name == "-h") {
        // "help COMMAND" prints that command's usage line and help text. Arguments after COMMAND
        // are ignored.
        if (args.size() > 1) {
            const bwcli::Command* c = find(args[1]);
            if (!c) {
                std::cerr << "brindlewick-cli: no command named " << args[1] << "\n";
                return bwcli::kExitUsage;
            }
            std::cout << "usage: brindlewick-cli " << c->name << " " << c->arguments << "\n\n" << c->help;
            return bwcli::kExitOk;
        }
        // "help", "--help" or "-h" with nothing after it gives the overview.
        overview(std::cout);
        return bwcli::kExitOk;
    }
    const bwcli::Command* c = find(name);
    if (!c) {
        std::cerr << "brindlewick-cli: no command named " << name << " (see brindlewick-cli help)\n";
        return bwcli::kExitUsage;
    }
    // No command ends the program with an uncaught error: whatever it did not catch
    // itself is told here, after the command's name, and the command has failed.
    try {
        // The command gets its arguments without its own name. For example, "transfer to --data D
        // --disk S" calls runTransfer with {"to", "--data", "D", "--disk", "S"}.
        return c->run(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
    } catch (const std::exception& e) {
        // Standard output is flushed first, so what the command had already printed comes out
        // ahead of the error line.
        std::cout.flush();
        std::cerr << "brindlewick-cli " << c->name << ": " << e.what() << "\n";
    } catch (...) {
        std::cout.flush();
        std::cerr << "brindlewick-cli " << c->name << ": an unexpected error ended the command\n";
    }
    // Reached only after one of the handlers above, so any exception that escapes a command gives
    // kExitFailed.
    return bwcli::kExitFailed;
}
