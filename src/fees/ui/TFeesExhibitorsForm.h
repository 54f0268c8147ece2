#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "fees/Fees.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace bw {

class Tdmod;

// "Exhibitors, Fees and Payments": every exhibitor of the open show with entries, owed,
// paid and balance (or only those who still owe), the show's totals, and from there the
// payments of the exhibitor chosen, the fees report and its spreadsheet.
class TFeesExhibitorsForm : public QDialog {
    Q_OBJECT
public:
    TFeesExhibitorsForm(Tdmod& module, QWidget* parent = nullptr);

    void refresh();
    // Opens the payments of the highlighted exhibitor (openPayments: the window; tests
    // replace it), then reads the fees again.
    void paymentsOfSelected();
    void exportCsv();
    std::function<void(const std::string& ownerKey)> openPayments;

    QTableWidget* exhibitorTable() const { return table_; }
    QCheckBox* owingOnly() const { return owingOnly_; }
    QLabel* totalsLabel() const { return totals_; }

private:
    void buildTable();
    void buildButtons();

    Tdmod& m_;
    FeesLedger ledger_;
    std::vector<const ExhibitorAccount*> shown_;
    QTableWidget* table_;
    QCheckBox* owingOnly_;
    QLabel* totals_;
};

} // namespace bw
