#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "fees/ExhibitorAccounts.h"

class QLabel;
class QPushButton;

namespace bw {

class DataSource;
class Tdmod;

// Beside the owner in the entry window: what the owner of the entry shown owes for all
// their entries of the show, has paid and still owes, and "Payments..." to take a
// payment. Each owner's account is worked out when first shown and kept
// (ExhibitorAccounts): a saved entry works out again only its owner's account (and that of
// the owner it had); the schedule and the payments are read again after a payment and
// when the window becomes active again (another window may have changed them). While a
// new entry is typed the line is empty; while an entry is edited it shows the saved one's.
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
    ExhibitorAccounts accounts_;
    QObject* watchedWindow_ = nullptr;
};

} // namespace bw
