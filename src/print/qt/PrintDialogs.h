#pragma once

// Small pieces every printing window shares: setting up a printer, asking for it with
// the standard print dialog, and printing a rich-text document on the printer chosen.

#include "print/RichDoc.h"
#include "print/RichTextPrinter.h"

#include <optional>
#include <string>

class QPrinter;
class QWidget;

namespace bw::print {

// The printer of the program's run: one printer kept from the first printout to the
// last, so that the printer the secretary chose (and what was set up for it in the
// print dialog) is the one every window offers next. Each job starts on it afresh: its
// title, orientation and paper (the program's paper setting; without one, the paper the
// printer started on), one copy, every page, and no output file of an earlier job
// (a PDF printed once is never overwritten by the next printout unasked).
QPrinter& jobPrinter(const std::string& docName, Orientation orientation, std::optional<PaperSize> paper);

// A printer set up before the print dialog opens: the job's title, the orientation and
// the program's paper setting, so the dialog offers that paper (the user may still
// choose another there).
void preparePrinter(QPrinter& printer, const std::string& docName, Orientation orientation,
                    std::optional<PaperSize> paper);

// The print dialog; true when the user confirmed it.
bool askPrinter(QWidget* parent, QPrinter& printer);

// Prints through the rich-text printer; returns the pages printed (0: the printer could
// not be opened).
int printRichDocOn(QPrinter& printer, const RichDoc& doc, const RichPrintSetup& setup);

} // namespace bw::print
