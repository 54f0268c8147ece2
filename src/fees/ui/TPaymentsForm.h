#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "fees/Fees.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace bw {

class Tdmod;

// "Payments": what one exhibitor of the open show owes (fees by kind), has paid and
// still owes, the payments, and a payment taken in (date, amount, method, reference,
// note) or one taken back (marked deleted). Opened from the entry window for the owner
// of the entry shown, and from the list of exhibitors.
class TPaymentsForm : public QDialog {
    Q_OBJECT
public:
    TPaymentsForm(Tdmod& module, std::string ownerKey, QWidget* parent = nullptr);

    // The buttons' work, for the window's own buttons and for tests.
    bool addPayment();            // false (with a message) when the payment is wrong
    void deleteSelected();
    void refresh();

    QLineEdit* amountEdit() const { return amount_; }
    QComboBox* methodBox() const { return method_; }
    QDateEdit* dateEdit() const { return date_; }
    QLineEdit* referenceEdit() const { return reference_; }
    QLineEdit* noteEdit() const { return note_; }
    QTableWidget* paymentTable() const { return table_; }
    QLabel* summaryLabel() const { return summary_; }

private:
    void buildSummary();
    void buildPaymentTable();
    void buildEntryRow();
    void buildButtons();

    Tdmod& m_;
    std::string key_;
    std::vector<Payment> payments_;
    QLabel* summary_;
    QTableWidget* table_;
    QDateEdit* date_;
    QLineEdit* amount_;
    QComboBox* method_;
    QLineEdit* reference_;
    QLineEdit* note_;
    QPushButton *add_, *delete_, *close_;
};

} // namespace bw
