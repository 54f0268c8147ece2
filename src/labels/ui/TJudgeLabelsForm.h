#pragma once

#include <QDialog>

#include "widgets/LabelWindowParts.h"

class QAction;
class QLabel;
class QPushButton;

namespace bw {
class GroupCheckList;
class Tdmod;
}
namespace bw::print {
class LabelStartPanel;
}

namespace bw::labels {

// "Judge Labels": the judges of the register in a check list, in the form of the order
// chosen in the Index menu; the ticked judges get address labels on the sheet of 21
// labels, 3 across, from the position chosen. The start panel offers the positions of
// that sheet, so that every button is a label the sheet has.
class LabelStockChooser;

class TJudgeLabelsForm : public QDialog {
    Q_OBJECT
public:
    TJudgeLabelsForm(Tdmod& module, QWidget* parent = nullptr);

    // The commands, as the buttons and menus run them.
    void PrintClick();
    void CloseClick();  // closes, or while printing asks the run to stop
    void setOrder(const QString& tag);

    GroupCheckList* checkList() const { return list_; }
    QLabel* selectedLabel() const { return selected_; }
    print::LabelStartPanel* startPanel() const { return start_; }
    LabelStockChooser* stockChooser() const { return stocks_; }
    QPushButton* closeButton() const { return close_; }
    ChoosePrinter choosePrinter;  // replaces the print dialog (tests)

protected:
    void showEvent(QShowEvent* e) override;

private:
    void rebuildList();

    Tdmod& m_;
    GroupCheckList* list_;
    QLabel* selected_;
    print::LabelStartPanel* start_;
    LabelStockChooser* stocks_;
    QPushButton* close_;
    QList<QAction*> orderActions_;
    bool printing_ = false;
    bool aborted_ = false;
};

} // namespace bw::labels
