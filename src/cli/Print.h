#pragma once

// brindlewick-cli print KIND: the printouts of the program without windows. The
// dispatcher (Print.cpp) reads the options every kind shares, opens the data module (and
// the show when the kind works on one) and a PDF printer canvas, and hands the kind its
// own options; each kind is one entry of the table in Print.cpp.

#include <ostream>
#include <string>
#include <vector>

#include "cli/ShowCommand.h"

namespace bw {
class Tdmod;
namespace print {
class Canvas;
}
} // namespace bw

namespace bwcli {

// What a kind of printout is given.
struct PrintJob {
    bw::Tdmod& m;
    bw::print::Canvas& canvas;   // draws into the --out file
    std::string outPath;
    const std::vector<std::string>& options;  // the kind's own options, in order
    bool showOpen;               // a show is open (always, for kinds that need one)
    std::ostream& out;
    std::ostream& err;
};

enum class ShowNeed {
    None,      // the kind never looks at a show
    Optional,  // the show given or opened last when there is one
    Required,
};

struct PrintKind {
    const char* name;
    const char* options;  // the kind's own options, for the usage line
    const char* summary;
    ShowNeed show;
    // Returns the exit status; a wrong option of the kind returns kExitUsage.
    int (*run)(PrintJob& job);
};

// Reads the value after option name in a kind's options; false when it is absent.
bool kindOption(const std::vector<std::string>& options, const std::string& name, std::string& value);
// Options of a kind not among the names it knows (flags and options with a value).
std::string unknownKindOption(const std::vector<std::string>& options, const std::vector<std::string>& flags,
                              const std::vector<std::string>& valued);

// The label kinds.
int printArmbands(PrintJob& job);
int printEntryLabels(PrintJob& job);
int printMailLabels(PrintJob& job);
int printJudgeLabels(PrintJob& job);

} // namespace bwcli
