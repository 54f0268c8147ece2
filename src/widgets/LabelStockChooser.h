#pragma once

// The label stock of a label window: a list of the stocks the program ships and those
// the user added, what the chosen one is ("3 x 7 labels of 63.5 x 38.1 mm on A4"), and
// "New Stock..." to describe another (its sheet, labels across and down, label size,
// pitch and margins), kept in the data root for every label window.

#include <QWidget>
#include <vector>

#include "print/LabelPrinter.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace bw {
class Prompter;
}

namespace bw::labels {

class LabelStockChooser : public QWidget {
    Q_OBJECT
public:
    LabelStockChooser(const std::string& dataRoot, Prompter& prompter, const std::string& chosen,
                      QWidget* parent = nullptr);

    const print::LabelStock& stock() const;
    void choose(const std::string& name);
    QComboBox* list() const { return list_; }
    QPushButton* newButton() const { return new_; }

    // Keeps a stock the user described and chooses it; shows what is wrong with it
    // instead (false) when it cannot be printed.
    bool addStock(const print::LabelStock& stock);

signals:
    void stockChosen(const print::LabelStock& stock);

private:
    void reload(const std::string& chosen);
    void askNewStock();

    std::string root_;
    Prompter& prompter_;
    std::vector<print::LabelStock> stocks_;
    QComboBox* list_;
    QLabel* description_;
    QPushButton* new_;
};

} // namespace bw::labels
