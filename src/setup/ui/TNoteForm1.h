#pragma once

#include <QDialog>

class QPushButton;

// The note shown when the club has no chosen show sections ("Special Info").
class TNoteForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TNoteForm1(QWidget* parent = nullptr);
    static const char* noteText();
    QPushButton* okayButton() const { return okay_; }

private:
    QPushButton* okay_;
};
