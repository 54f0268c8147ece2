/*
 * Runs a label print job on a printer picked through a dialog or a test chooser, and passes the
 * run a cancel check that also keeps the window's events flowing.
 */
#include "widgets/LabelWindowParts.h"

#include <QCoreApplication>
#include <QPrinter>

#include "print/qt/PrintDialogs.h"
#include "print/qt/PrinterCanvas.h"

namespace bw::labels {

std::optional<print::LabelRunResult> printOnChosenPrinter(
    QWidget* parent, const ChoosePrinter& choose, const std::function<bool()>& cancelled,
    const std::function<print::LabelRunResult(print::Canvas&, const print::RunControl&)>& run, print::LabelPosition start)
{
    // The shared job printer is set up for a portrait "Labels" job before the user picks a
    // printer.
    QPrinter& printer = print::jobPrinter("Labels", print::Orientation::Portrait, std::nullopt);
    // A chooser given by a test takes the place of the print dialog.
    const bool chosen = choose ? choose(printer) : print::askPrinter(parent, printer);
    if (!chosen) return std::nullopt;
    print::PrinterCanvas canvas(printer);
    print::RunControl control;
    control.start = start;
    int asked = 0;
    // Every 25th check handles pending events (checks 25, 50, 75 and so on), so Cancel can be
    // pressed without paying for event handling at every label; with no cancelled function the run
    // never stops early.
    control.cancelled = [&] {
        if (++asked % 25 == 0) QCoreApplication::processEvents();
        return cancelled && cancelled();
    };
    return run(canvas, control);
}

} // namespace bw::labels
