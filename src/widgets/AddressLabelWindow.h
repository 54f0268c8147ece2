#pragma once

#include <QDialog>

#include "print/LabelPrinter.h"
#include "widgets/LabelCountPanel.h"
#include "widgets/LabelStockChooser.h"
#include "widgets/LabelWindowParts.h"

class QVBoxLayout;

namespace bw {
class Tdmod;
namespace print {
class LabelStartPanel;
}
} // namespace bw

namespace bw::labels {

// The window of the address labels (entry and mailing labels), on the 14-label sheet or
// another stock chosen: the stock, the figures, "Insert the labels in your printer ", the
// start panel, "Print " and "Cancel ".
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
    LabelStockChooser* stockChooser() const { return stocks_; }
    print::LabelStartPanel* startPanel() const { return start_; }
    ChoosePrinter choosePrinter;  // replaces the print dialog (tests)

protected:
    // Counts and shows the figures; run when the window is shown.
    virtual print::CountTexts countTexts() = 0;
    virtual print::LabelRunResult run(print::Canvas& canvas, const print::RunControl& control) = 0;
    void showEvent(QShowEvent* e) override;
    // The stock chosen (the 14-label address stock at first).
    const print::LabelStock& stock() const;
    // A kind's own option, under the stock: its caption (with its shortcut) and its box.
    void addOption(const QString& caption, QWidget* box);

    Tdmod& m_;

private:
    void stockChanged(const print::LabelStock& stock);

    QVBoxLayout* options_;
    LabelCountPanel* counts_;
    LabelStockChooser* stocks_;
    print::LabelStartPanel* start_;
};

} // namespace bw::labels
