// brindlewick-cli sample: a made-up club to try the program on.
#include "cli/Command.h"

#include <chrono>

#include "data/DataRoot.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "entries/CsvExport.h"
#include "entries/CsvImport.h"
#include "entries/ShowLifecycle.h"
#include "sample/SampleClub.h"
#include "xbase/Error.h"

namespace bwcli {

// runSample fills SampleOptions from the command line, makes the club with makeSampleClub in the
// chosen data root, and prints the summary it returns with the time the making took. With --csv it
// then starts a second data module on that root, opens the new show as the program does and
// exports its entries. readCount guards the three count options. A DataError has each ';' in its
// message turned into a line break; DbfError messages are written as they are, and either gives
// kExitFailed.
const char* const kSampleHelp =
    "Makes a complete sample club in the data folder DIR (created when missing): the\n"
    "secretary and the club in gendefs.ini, show sections, catalogue groups, a class\n"
    "library, the breeds list, salutations, a judges register, a dog master, and one show\n"
    "with its classes, judges and entries, all written by the program's own routines.\n"
    "Start the program on it with  brindlewick --data DIR.\n"
    "\n"
    "  --dogs N      dog master records when done (default 400; at least the entries)\n"
    "  --entries N   entries of the show, a few marked deleted (default 150)\n"
    "  --classes N   classes of the show (default 40; 8 to 903, as three-digit class\n"
    "                numbers allow)\n"
    "  --csv FILE    also write the show's entries into FILE as a spreadsheet (CSV)\n"
    "                export, the kind an online-entry service sends, to try the import on\n"
    "                (import it into a new show with the same classes)\n"
    "\n"
    "The same options always give the same data. The largest show in the world:\n"
    "    brindlewick-cli sample --data DIR --dogs 100000 --entries 25000 --classes 903\n"
    "\n"
    "A folder that already holds settings or tables is refused: no club is written over.\n"
    "Exit status: 0 when the sample was made, 1 when it could not be, 2 for a wrong\n"
    "command line.\n";

namespace {

bool readCount(const std::string& text, int& out)
{
    // Digits only and at most seven of them, so stoi cannot overflow an int: "9999999" is taken,
    // "10000000", "-5", "1e3" and "" are refused. The limits the help gives (e.g. 8 to 903
    // classes) are not checked here.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 7) return false;
    out = std::stoi(text);
    return true;
}

} // namespace

int runSample(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    bw::sample::SampleOptions options;
    std::string dir, csv;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        // target points at the option's field for the three count options, else null; a count
        // option with no value left falls to the unexpected branch.
        int* target = a == "--dogs" ? &options.dogs : a == "--entries" ? &options.entries
                    : a == "--classes" ? &options.classes : nullptr;
        if (a == "--data" && hasValue) {
            dir = args[++i];
        } else if (a == "--csv" && hasValue) {
            csv = args[++i];
        } else if (a.rfind("--data=", 0) == 0) {
            dir = a.substr(7);
        } else if (target && hasValue) {
            // args[++i] moves past the value, so the message's args[i] names the rejected value,
            // e.g. "--dogs takes a whole number, not ten".
            if (!readCount(args[++i], *target)) {
                err << "brindlewick-cli sample: " << a << " takes a whole number, not " << args[i] << "\n";
                return kExitUsage;
            }
        } else {
            err << "brindlewick-cli sample: unexpected " << a << "\n"
                << "usage: brindlewick-cli sample --data DIR [--dogs N] [--entries N] [--classes N] [--csv FILE]\n";
            return kExitUsage;
        }
    }
    if (dir.empty()) {
        err << "usage: brindlewick-cli sample --data DIR [--dogs N] [--entries N] [--classes N] [--csv FILE]\n";
        return kExitUsage;
    }

    try {
        const std::string root = bw::chooseDataRoot(dir);
        // The timing covers makeSampleClub alone; the CSV export below is not counted.
        const auto start = std::chrono::steady_clock::now();
        const bw::sample::SampleSummary s = bw::sample::makeSampleClub(root, options);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Notes go to err so out holds only the summary.
        for (const std::string& note : s.notes) err << "brindlewick-cli sample: note: " << note << "\n";
        out << "Sample club " << s.clubId << " (" << s.clubName << ") made in " << root << "\n"
            << "  show " << s.showNum << ": " << s.entriesPath << "\n"
            << "  " << s.classes << " classes (" << s.breedsShown << " breeds), " << s.entries << " entries ("
            << s.deletedEntries << " marked deleted)\n"
            << "  " << s.dogs << " dogs in the master, " << s.breeds << " breeds, " << s.libraryClasses
            << " library classes, " << s.judges << " judges\n"
            << "  results of the first day in " << s.resultClasses << " classes\n";
        if (!csv.empty()) {
            // A new module reads the preferences before opening the show, in the same order
            // openShow uses.
            bw::Tdmod m;
            m.dmodCreate(root);
            m.Read_Preferences();
            // Any result other than Opened becomes a DataError, reported by the catch below.
            if (bw::Open_ExistingShow(m, s.entriesPath) != bw::OpenShowResult::Opened)
                throw bw::DataError("The sample show could not be opened to export its entries.");
            const int n = bw::Export_Entries(m, csv);
            out << "  " << n << " entries exported to " << csv << "\n";
        }
        char took[32];
        // snprintf truncates to the buffer, and a two-decimal seconds value is far shorter than 32
        // characters.
        std::snprintf(took, sizeof took, "%.2f", seconds);
        out << "  in " << took << " s\n";
    } catch (const bw::DataError& e) {
        std::string text = e.what();
        // Messages joined by ';' are written one per line, as StreamPrompter shows them.
        for (char& c : text)
            if (c == ';') c = '\n';
        err << "brindlewick-cli sample: " << text << "\n";
        return kExitFailed;
    } catch (const xbase::DbfError& e) {
        err << "brindlewick-cli sample: " << e.what() << "\n";
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace bwcli
