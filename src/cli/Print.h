#pragma once

// brindlewick-cli print KIND: the printouts of the program without windows. The
// dispatcher (Print.cpp) reads the options every kind shares, opens the data module (and
// the show when the kind works on one) and a PDF printer canvas, and hands the kind its
// own options; each kind is one entry of the table in Print.cpp.

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/ShowCommand.h"

namespace bw {
class Tdmod;
namespace print {
class Canvas;
class RichDoc;
struct RichPrintSetup;
}
} // namespace bw

class QGuiApplication;

namespace bwcli {

// Qt draws text only with an application object; the commands never show a window. Made
// offscreen when none exists yet (nullptr when one does).
std::unique_ptr<QGuiApplication> makeApplication();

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

// Whole numbers separated by commas ("3,12,40"); false when a part is empty or not digits.
bool numberList(const std::string& text, std::vector<int>& numbers);

// True when the flag stands among a kind's options.
bool kindFlag(const std::vector<std::string>& options, const std::string& name);
// The rich-text printouts: a .rtf --out file is written as RTF, any other is printed on
// the canvas through the rich-text printer. Returns the exit status.
int writeDocument(PrintJob& job, const bw::print::RichDoc& doc, const bw::print::RichPrintSetup& setup);

// The label kinds.
int printArmbands(PrintJob& job);
int printEntryLabels(PrintJob& job);
int printMailLabels(PrintJob& job);
int printJudgeLabels(PrintJob& job);
int printReturnLabels(PrintJob& job);

// Checks the show has entries and compiles its catalogue, as the windows do before
// they open, then runs work (PrintCatalogue.cpp).
int onCompiledShow(PrintJob& job, const std::function<int(bw::Tdmod&)>& work);

// The catalogue: the booklet (--marked: with the results) and the preview document
// (PrintCatalogue.cpp).
int printCatalogue(PrintJob& job);
int printCatalogueText(PrintJob& job);

// The show reports (PrintReports.cpp).
int printCards(PrintJob& job);
int printSlips(PrintJob& job);
int printConfirmation(PrintJob& job);
int printIndex(PrintJob& job);
int printIndexBooklet(PrintJob& job);
int printIndexText(PrintJob& job);
int printClassList(PrintJob& job);
int printVerify(PrintJob& job);
int printNotes(PrintJob& job);
int printPrepaid(PrintJob& job);

// What the results give (PrintResults.cpp).
int printResults(PrintJob& job);
int printEntryAnalysis(PrintJob& job);
// The judging plan's printouts (PrintJudging.cpp).
int printJudgingSchedule(PrintJob& job);
int printRingPlan(PrintJob& job);
int printJudgesBooks(PrintJob& job);
int printFees(PrintJob& job);

} // namespace bwcli
