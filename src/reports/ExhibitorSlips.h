#pragma once

// Exhibitor slips: one slip per dog entry, three to a page, telling the exhibitor
// what was entered, for all entries of the show, the entries of one owner or one dog.
// The slip design is a label layout printed by the label printer over the entries table.

#include <array>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "print/LabelPrinter.h"
#include "reports/ReportTexts.h"

namespace xbase {
class Table;
}

namespace bw {

class Tdmod;

// What one slip shows (every text with trailing blanks removed; empty texts print
// nothing).
struct SlipTexts {
    std::string dogLine, parentsLine, breederLine, handlerLine, catalogueLine, note;
    std::string owner;
    std::array<std::string, 5> address;  // address1..4, country
    std::string zip, arm;
    std::array<std::string, 6> classLines;
    std::string juniorName, juniorClass;  // empty when the entry has no junior handler
    std::string owed;   // the exhibitor's fees, paid and amount owed (OwedLines); "" for none
};

// The show-wide parts of the slips.
struct SlipHeading {
    std::string clubName, showDate, errorLine, secretaryLine, secretaryEmail;
};

// True when an entry not marked deleted has prepaidcat set: only then do the slips carry
// the "Pre-Paid Catalog:" line. Reads every record by number.
bool Show_Has_Prepaid(const xbase::Table& entries);

// The texts of the slip of the entry the table stands on.
SlipTexts Slip_Texts(const xbase::Table& entry, ClassNames& classes, const ReportSettings& settings,
                     bool prepaidShown);

// The slip stock: one 198.2 x 93.1 mm slip across, three down an A4 sheet; on a
// shorter sheet the three slips are as high as it leaves room for.
print::LabelStock SlipStock(print::PaperSize paper = print::PaperSize::a4());
// The slip design, its texts read from current and heading when each slip is drawn.
print::LabelLayout SlipLayout(const SlipTexts& current, const SlipHeading& heading, double slipHeightMm = 93.1);

enum class SlipMode { All, Owner, Dog };

struct SlipRequest {
    SlipMode mode = SlipMode::All;
    // Owner mode: last name + " " + first name; dog mode: the dog's name (each part with
    // trailing blanks removed), as remembered from the highlighted record.
    std::string selection;
    // Set (from another thread, or from the event loop between slips) to end the run.
    const std::atomic<bool>* stop = nullptr;
    // Called after each slip printed, with the number printed so far; for progress.
    std::function<void(int)> progress;
};

struct SlipResult {
    int slips = 0;
    bool stopped = false;
    bool deviceFailed = false;
};

// Puts the entries table in the order of the mode (NAME for all entries and one owner,
// DOGNAME for one dog) with marked records hidden, on its first record. The caller
// remembers and restores the hide-deleted setting.
void Slip_Order(xbase::Table& entries, SlipMode mode);

// What owner and dog mode remember of the highlighted record.
std::string Owner_Selection(const xbase::Table& entry);
std::string Dog_Selection(const xbase::Table& entry);

// Prints the slips over the open show's entries from the first slip position, in the
// table's current order from its first record: marked records skipped; in owner and dog
// mode the records of the selection only; a record with the same last name, first name
// and dog name as the record before it skipped (one slip for a dog typed twice).
SlipResult Print_Slips(Tdmod& m, print::Canvas& canvas, const SlipRequest& request);

inline constexpr const char* kSlipsDone = "All Done!";
inline constexpr const char* kPrintingAborted = "Printing aborted";

} // namespace bw
