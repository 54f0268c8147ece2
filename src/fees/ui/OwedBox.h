#pragma once

#include <QWidget>
#include <functional>
#include <string>

class QLabel;
class QPushButton;

namespace bw {

class DataSource;
class Tdmod;

// Beside the owner in the entry window: what the owner of the entry shown owes for all
// their entries of the show, has paid and still owes, read again at every move and
// save, and "Payments..." to take a payment.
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
    std::string key_;
};

} // namespace bw
