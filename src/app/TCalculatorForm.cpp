/*
 * Each keypad button and each keyboard key goes through press, which hands typing to digit and
 * arithmetic to operate. The four members hold the whole state: accumulator_ is the left operand,
 * pending_ is the operator still waiting for its right operand, startNew_ says the next digit
 * replaces the display, and failed_ ignores every key but C after a division by zero. The
 * display's text is the number being typed and is read as a double only when an operator is
 * pressed.
 */
#include "app/TCalculatorForm.h"

#include "data/CommandGuard.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bw {

namespace {

// The keypad, row by row.
const char* const kKeys[5][4] = {{"C", "CE", "<-", "/"},
                                 {"7", "8", "9", "*"},
                                 {"4", "5", "6", "-"},
                                 {"1", "2", "3", "+"},
                                 {"+/-", "0", ".", "="}};

} // namespace

TCalculatorForm::TCalculatorForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Calculator");
    display_ = new QLineEdit("0", this);
    display_->setReadOnly(true);
    display_->setAlignment(Qt::AlignRight);
    // With no focus on the display or any button, key presses reach keyPressEvent.
    display_->setFocusPolicy(Qt::NoFocus);
    QFont f = display_->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    display_->setFont(f);
    auto* grid = new QGridLayout;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) {
            const QString caption = kKeys[r][c];
            auto* b = new QPushButton(caption, this);
            // The "key " prefix lets key() find a button by its caption alone, e.g. "key 7".
            b->setObjectName("key " + caption);
            b->setFocusPolicy(Qt::NoFocus);
            b->setMinimumSize(48, 36);
            connect(b, &QPushButton::clicked, this, guarded([this, caption] { press(caption); }));
            grid->addWidget(b, r, c);
        }
    done_ = new QPushButton("Done", this);
    // This keeps Done from becoming the dialog's default button.
    done_->setAutoDefault(false);
    connect(done_, &QPushButton::clicked, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(display_);
    layout->addLayout(grid);
    layout->addWidget(done_, 0, Qt::AlignRight);
    setFixedSize(sizeHint());
}

QString TCalculatorForm::display() const { return display_->text(); }

QPushButton* TCalculatorForm::key(const QString& caption) const
{
    return findChild<QPushButton*>("key " + caption);
}

void TCalculatorForm::press(const QString& key)
{
    if (key == "C") {
        accumulator_ = 0;
        pending_ = QChar();
        startNew_ = true;
        failed_ = false;
        display_->setText("0");
    } else if (failed_) {
        return;  // only C goes on after an error
    } else if (key == "CE") {
        display_->setText("0");
        startNew_ = true;
    } else if (key == "<-") {
        // After an operator or a result, the display holds a value rather than typed digits, so
        // backspace leaves it alone.
        if (startNew_) return;
        QString t = display_->text();
        t.chop(1);
        // Chopping "-5" leaves "-", which is shown as "0".
        display_->setText(t.isEmpty() || t == "-" ? "0" : t);
    } else if (key == "+/-") {
        QString t = display_->text();
        // "0" is not negated, and "12" becomes "-12", then "12" again.
        if (t != "0") display_->setText(t.startsWith('-') ? t.mid(1) : "-" + t);
    } else if (key.size() == 1 && (key[0].isDigit() || key == ".")) {
        digit(key);
    } else if (key.size() == 1) {
        operate(key[0]);
    }
}

void TCalculatorForm::digit(const QString& d)
{
    // After an operator, typing starts from "0", so "." gives "0.".
    QString t = startNew_ ? "0" : display_->text();
    startNew_ = false;
    if (d == ".") {
        if (!t.contains('.')) t += ".";
    } else {
        // A lone zero is replaced: "0" then "7" gives "7", and "-0" then "7" gives "-7".
        t = (t == "0") ? d : (t == "-0" ? "-" + d : t + d);
    }
    display_->setText(t);
}

void TCalculatorForm::operate(QChar op)
{
    const double value = display_->text().toDouble();
    // Trace of "2 + 3 *": at "+" nothing is pending, so 2 goes into accumulator_. At "*", 3 is
    // typed and '+' is pending, so 5 is shown and kept, and '*' waits.
    if (!pending_.isNull() && !startNew_) {
        double result = accumulator_;
        switch (pending_.unicode()) {
        case '+': result += value; break;
        case '-': result -= value; break;
        case '*': result *= value; break;
        case '/':
            // The return skips the updates of pending_ and startNew_.
            if (value == 0) {
                failed_ = true;
                display_->setText("Cannot divide by zero");
                return;
            }
            result /= value;
            break;
        }
        showValue(result);
        accumulator_ = result;
    } else if (startNew_ && !pending_.isNull() && op != '=') {
        // Another operator in place of the one just pressed.
    } else {
        // This covers the first operator, and "=" right after an operator, which drops that
        // operator.
        accumulator_ = value;
    }
    // "=" leaves nothing pending, so the next operator starts from the shown result.
    pending_ = op == '=' ? QChar() : op;
    startNew_ = true;
}

void TCalculatorForm::showValue(double value)
{
    // Fifteen significant digits show 0.1 + 0.2 as "0.3".
    display_->setText(QString::number(value, 'g', 15));
}

void TCalculatorForm::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    // Esc clears instead of closing the dialog, and "," types the decimal point. Any other key
    // goes to QDialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) press("=");
    else if (event->key() == Qt::Key_Escape) press("C");
    else if (event->key() == Qt::Key_Backspace) press("<-");
    else if (text.size() == 1 && QString("0123456789.+-*/=").contains(text)) press(text);
    else if (text == ",") press(".");
    else QDialog::keyPressEvent(event);
}

} // namespace bw
