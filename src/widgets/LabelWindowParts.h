#pragma once

// The print run the label windows share: on the printer chosen in the print dialog, with
// Cancel answered while the labels are drawn. The windows' figures are a LabelCountPanel;
// the address label windows derive from AddressLabelWindow.

#include <functional>
#include <optional>

#include "print/LabelPrinter.h"

class QPrinter;
class QWidget;

namespace bw::labels {

// The print dialog (or, in tests, a chooser given instead); false when it was cancelled.
using ChoosePrinter = std::function<bool(QPrinter&)>;

// Asks for a printer with the copies reset, then runs the labels on it. cancelled is
// asked between labels, with the window's events handled meanwhile so that its Cancel
// button can be pressed. Nothing when the dialog was cancelled.
std::optional<print::LabelRunResult> printOnChosenPrinter(
    QWidget* parent, const ChoosePrinter& choose, const std::function<bool()>& cancelled,
    const std::function<print::LabelRunResult(print::Canvas&, const print::RunControl&)>& run, print::LabelPosition start);

} // namespace bw::labels
