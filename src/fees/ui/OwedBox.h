#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "fees/Fees.h"

class QLabel;
class QPushButton;

namespace bw {

class DataSource;
class Tdmod;

// Beside the owner in the entry window: what the owner of the entry shown owes for all
// their entries of the show, has paid and still owes, and "Payments..." to take a
// payment. The show's fees are worked out once and kept while the window only moves;
// they are worked out again when the entries change (a save, a delete, an import), after
// a payment, and when the window becomes active again (another window may have changed
// the schedule or the payments).
class OwedBox : public QWidget {
    Q_OBJECT
public:
    OwedBox(Tdmod& module, DataSource* entries, QWidget* parent = nullptr);

    void refresh();
    void openPayments();
    QLabel* label() const { return label_; }
    QPushButton* button() const { return button_; }

private:
    Tdmod& m_;
    DataSource* entries_;
    QLabel* label_;
    QPushButton* button_;
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::string key_;
    std::optional<FeesLedger> ledger_;
    QObject* watchedWindow_ = nullptr;
};

} // namespace bw
