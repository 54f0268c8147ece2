#pragma once

// "Breed Awards": the awards given after the last class of each breed, set per show
// section (Best of Breed, Best Opposite Sex, Best Puppy unless the club says otherwise;
// none at all for a section that gives none). One award per line, in the order the
// results window asks for them.

#include <QDialog>

#include <string>

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace bw {
class Prompter;
class Tdmod;

class BreedAwardsWindow : public QDialog {
    Q_OBJECT
public:
    BreedAwardsWindow(Tdmod& m, Prompter& prompter, QWidget* parent = nullptr);

    QListWidget* sections() const { return sections_; }
    QPlainTextEdit* awards() const { return awards_; }
    // Keeps the awards typed for the chosen section; false (with the reason shown) when
    // they cannot be kept.
    bool save();
    // The chosen section back on the default awards.
    void useDefault();
    QString message() const;

private:
    void showSection(int row);
    // Saves the list shown when it was edited; false when it cannot be kept.
    bool keepEdits();
    std::string section() const;

    Tdmod& m_;
    Prompter& prompter_;
    QListWidget* sections_ = nullptr;
    QPlainTextEdit* awards_ = nullptr;
    QLabel* message_ = nullptr;
    int shown_ = -1;
};

} // namespace bw
