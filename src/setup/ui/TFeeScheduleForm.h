#pragma once

#include <QDialog>
#include <string>

class QCheckBox;
class QDateEdit;
class QLineEdit;

namespace bw {

class Tdmod;

// "Fee Schedule": what an entry of one show costs: the first entry of each dog, each
// further class, a junior handler, an NFC entry, a pre-paid catalogue, and an entry
// made after the closing date. Amounts are typed as 12.50; a wrong one is refused
// naming the fee, and nothing is saved.
class TFeeScheduleForm : public QDialog {
    Q_OBJECT
public:
    TFeeScheduleForm(Tdmod& m, std::string clubId, int showNum, QWidget* parent = nullptr);

    // Save: true when the schedule was stored (the window then closes).
    bool save();

    enum Fee { FirstEntry, FurtherClass, Junior, Nfc, Catalogue, Late, kFees };
    QLineEdit* feeEdit(Fee fee) const { return fees_[fee]; }
    QCheckBox* closingCheck() const { return hasClosing_; }
    QDateEdit* closingEdit() const { return closing_; }

private:
    void buildFees();
    void buildButtons();

    Tdmod& m_;
    std::string clubId_;
    int showNum_;
    QLineEdit* fees_[kFees];
    QCheckBox* hasClosing_;
    QDateEdit* closing_;
};

} // namespace bw
