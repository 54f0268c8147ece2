#pragma once

#include <QDialog>

#include <atomic>
#include <functional>

#include "data/CursorKeeper.h"
#include "reports/ExhibitorSlips.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPrinter;
class QPushButton;
class QTableView;
class QWidget;

namespace bw {

class DataSource;
class OptionChoice;
class TableModel;
class Tdmod;

// "Print Exhibitor Slips": the slips of all entries, of one owner or of one dog, three to
// an A4 page. For one owner or dog the highlighted record of the grid names them. While
// slips print the Close button reads "Abort Printing" and ends the run.
class TExhSlipsForm : public QDialog {
    Q_OBJECT
public:
    TExhSlipsForm(Tdmod& module, DataSource& entries, QWidget* parent = nullptr);
    ~TExhSlipsForm() override;

    void chooseMode(SlipMode mode);
    void find();
    void printSlips();

    OptionChoice* whichSlips() const { return which_; }
    QTableView* grid() const { return grid_; }
    QPushButton* closeButton() const { return close_; }
    QCheckBox* owedCheck() const { return owed_; }

    // The print dialog; tests answer it with a PDF printer.
    std::function<bool(QPrinter&)> choosePrinter;

private:
    QWidget* buildRecordPicker();
    QHBoxLayout* buildNavigator();
    QHBoxLayout* buildButtonRow();
    void closeOrAbort();

    Tdmod& m_;
    DataSource& source_;
    CursorKeeper keep_;  // the entries' order, hiding and record, put back on closing
    bool printing_ = false;
    std::atomic<bool> stop_{false};
    std::string lastFind_;
    OptionChoice* which_;
    QWidget* lower_;
    QLabel* lowerCaption_;
    QTableView* grid_;
    TableModel* model_;
    QPushButton* print_;
    QPushButton* close_;
    QCheckBox* owed_;
};

} // namespace bw
