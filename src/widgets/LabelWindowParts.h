#pragma once

// What the label windows share: the panel of figures (records, sheets needed, what the
// last sheet uses), and a print run on the printer chosen in the print dialog, with
// Cancel answered while the labels are drawn.

#include <QStringList>
#include <QDialog>
#include <QWidget>

#include <functional>
#include <optional>

#include "labels/Labels.h"

class QLabel;
class QPrinter;
class QVBoxLayout;

namespace bw::labels {

class LabelCountPanel : public QWidget {
    Q_OBJECT
public:
    explicit LabelCountPanel(QWidget* parent = nullptr);
    void setTexts(const CountTexts& texts);
    QStringList texts() const;  // the lines shown, top to bottom

private:
    QVBoxLayout* lines_;
    QList<QLabel*> labels_;
};

// The print dialog (or, in tests, a chooser given instead); false when it was cancelled.
using ChoosePrinter = std::function<bool(QPrinter&)>;

// Asks for a printer with the copies reset, then runs the labels on it. cancelled is
// asked between labels, with the window's events handled meanwhile so that its Cancel
// button can be pressed. Nothing when the dialog was cancelled.
std::optional<print::LabelRunResult> printOnChosenPrinter(
    QWidget* parent, const ChoosePrinter& choose, const std::function<bool()>& cancelled,
    const std::function<print::LabelRunResult(print::Canvas&, const RunControl&)>& run, print::LabelPosition start);

} // namespace bw::labels

namespace bw {
class Tdmod;
namespace print {
class LabelStartPanel;
}
} // namespace bw

namespace bw::labels {

// The window of the address labels on the 14-label sheet (entry and mailing labels): the
// figures, "Insert the labels in your printer ", the start panel, "Print " and "Cancel ".
// Each kind gives its count and its run; after a run the kind's message is shown and
// the window closes.
class AddressLabelWindow : public QDialog {
    Q_OBJECT
public:
    AddressLabelWindow(Tdmod& module, const QString& caption, QWidget* parent);

    // The commands, as the buttons run them.
    void PrintClick();
    void CancelClick();

    LabelCountPanel* counts() const { return counts_; }
    print::LabelStartPanel* startPanel() const { return start_; }
    ChoosePrinter choosePrinter;  // replaces the print dialog (tests)

protected:
    // Counts and shows the figures; run when the window is shown.
    virtual CountTexts countTexts() = 0;
    virtual print::LabelRunResult run(print::Canvas& canvas, const RunControl& control) = 0;
    void showEvent(QShowEvent* e) override;

    Tdmod& m_;

private:
    LabelCountPanel* counts_;
    print::LabelStartPanel* start_;
};

} // namespace bw::labels
