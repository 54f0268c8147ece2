#pragma once

// The judges register ("Judges Data Base"): the record pattern over the Judges table with
// the edit panel or the grid in front, orders by last name, judge number and postal code,
// new judges numbered one above the highest number ever given, the judge list and the
// judges' address labels.

#include <QDialog>
#include <QString>

#include "judges/ui/JudgeWindows.h"

class QAction;
class QComboBox;
class QLineEdit;
class QMenuBar;
class QTableView;
class QToolBar;
class QWidget;

namespace bw {

class Tdmod;
class DataSource;
class RecordMaintenance;
class TableModel;

class Tjudgeform : public QDialog {
    Q_OBJECT
public:
    // Reports > "Address Labels" calls labels over this window, disabled when it is empty.
    Tjudgeform(Tdmod& module, DataSource& judges, QWidget* parent = nullptr, JudgeLabelsOpener labels = {});
    ~Tjudgeform() override;

    RecordMaintenance* maintenance() const { return rm_; }
    QLineEdit* judgeNumberEdit() const { return number_; }
    QComboBox* salutationBox() const { return salutation_; }
    QAction* addressLabelsAction() const { return labels_; }
    int highestNumber() const { return highest_; }

    // Tasks > "Modify Judge ID#": the number may be typed, the record is edited.
    void modifyJudgeNumber();
    void showList();

    // The remembered find text, kept for the whole run.
    static QString lastFind;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormActivate();
    void buildRecordMaintenance();
    void buildToolBar(QToolBar* tools);
    void buildMenus(QMenuBar* menu, const JudgeLabelsOpener& labels);
    QWidget* buildEditPanel();
    QTableView* buildGrid();
    void add();
    void save();
    void cancel();

    Tdmod& m_;
    DataSource& source_;
    RecordMaintenance* rm_;
    QLineEdit* number_;
    QLineEdit* first_;
    QComboBox* salutation_ = nullptr;
    QWidget* panel_;
    QTableView* grid_;
    TableModel* model_;
    QAction *gridButton_, *gridItem_, *labels_;
    int highest_ = 0;
    bool adding_ = false;
};

} // namespace bw
