#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace bw {

// Tools > "Calculator": a keypad with its display and "Done", shown beside the main
// window (not modal). The keys work as on a pocket calculator: each operator finishes
// the one before it ("2 + 3 * 4 =" gives 20), "=" repeats nothing, "C" clears all and
// "CE" the number being typed. The keyboard's digits, operators, Enter and Esc work too.
class TCalculatorForm : public QDialog {
    Q_OBJECT
public:
    explicit TCalculatorForm(QWidget* parent = nullptr);

    QString display() const;
    // Presses one key by its caption ("7", ".", "+", "=", "C", "CE", "+/-", "<-").
    void press(const QString& key);
    QPushButton* key(const QString& caption) const;
    QPushButton* doneButton() const { return done_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void digit(const QString& d);
    void operate(QChar op);
    void showValue(double value);

    QLineEdit* display_;
    QPushButton* done_;
    double accumulator_ = 0;
    QChar pending_;
    bool startNew_ = true;
    bool failed_ = false;
};

} // namespace bw
