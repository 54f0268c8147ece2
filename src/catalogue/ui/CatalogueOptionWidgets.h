#pragma once

// The option controls of the catalogue windows: a pair of radio buttons in a frame
// ("Print Club Name    " No / Yes) and a spin of blank lines.

#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>

namespace bw {

class ChoicePair : public QGroupBox {
    Q_OBJECT
public:
    ChoicePair(const QString& title, const QString& first, const QString& second, bool secondChosen,
               QWidget* parent = nullptr);
    bool secondChosen() const { return second_->isChecked(); }
    void choose(bool second) { (second ? second_ : first_)->setChecked(true); }
    QRadioButton* first() const { return first_; }
    QRadioButton* second() const { return second_; }

private:
    QRadioButton* first_;
    QRadioButton* second_;
};

// "No" / "Yes": yes() is true when Yes is chosen.
class YesNo : public ChoicePair {
    Q_OBJECT
public:
    YesNo(const QString& title, bool yes, QWidget* parent = nullptr) : ChoicePair(title, "No", "Yes", yes, parent) {}
    bool yes() const { return secondChosen(); }
};

QSpinBox* blankLinesSpin(int value, QWidget* parent);

} // namespace bw
