#pragma once

#include <QDialog>

#include "labels/Labels.h"
#include "widgets/LabelCountPanel.h"
#include "widgets/LabelWindowParts.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace bw {
class Tdmod;
}
namespace bw::print {
class LabelStartPanel;
}

namespace bw::labels {

// "Print Exhibit Numbers": an introduction with the choice of label size, then the
// figures of the run, the start position on the first sheet, and the printing of every
// entry's exhibit number in numerical order.
class LabelStockChooser;

class TArmbandLabForm : public QDialog {
    Q_OBJECT
public:
    TArmbandLabForm(Tdmod& module, QWidget* parent = nullptr);

    // The commands, as the buttons run them.
    void BeginClick();
    void PrintClick();
    void CancelClick();

    ArmbandStock stock() const;
    // The stock printed on: parcel, shipping, or the other stock chosen.
    print::LabelStock labelStock() const;
    QRadioButton* otherButton() const { return other_; }
    LabelStockChooser* stockChooser() const { return stocks_; }
    QRadioButton* parcelButton() const { return parcel_; }
    QRadioButton* shippingButton() const { return shipping_; }
    QLabel* stockNote() const { return stockNote_; }
    LabelCountPanel* counts() const { return counts_; }
    print::LabelStartPanel* startPanel() const { return start_; }
    QWidget* introduction() const { return intro_; }

    ChoosePrinter choosePrinter;  // replaces the print dialog (tests)

private:
    Tdmod& m_;
    QWidget* intro_;
    QWidget* printPage_;
    QRadioButton* parcel_;
    QRadioButton* shipping_;
    QRadioButton* other_;
    LabelStockChooser* stocks_;
    QLabel* stockNote_;
    QPushButton *begin_, *close_, *print_, *cancel_;
    LabelCountPanel* counts_;
    print::LabelStartPanel* start_;
    bool aborted_ = false;
};

} // namespace bw::labels
