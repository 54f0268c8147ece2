#pragma once

// The judges of the open show ("Judge Assignments for Current Show # " + number): each
// assignment a judge of the register with the text printed after the name in the
// catalogue and the junior handling mark, in catalogue order by sort key. Judges are
// picked from the register; a new one gets the next sort key.

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QTableView;
class QToolBar;
class QWidget;

namespace bw {

class Tdmod;
class DataSource;
class RecordMaintenance;
class TableModel;

class TAssignJudgeForm1 : public QDialog {
    Q_OBJECT
public:
    TAssignJudgeForm1(Tdmod& module, DataSource& assignments, QWidget* parent = nullptr);
    ~TAssignJudgeForm1() override;

    RecordMaintenance* maintenance() const { return rm_; }
    QComboBox* picker() const { return picker_; }
    QLineEdit* descriptionEdit() const { return description_; }
    int highestSortKey() const { return highest_; }

    void addJudge();  // shows the picker filled from the register
    void saveName();  // appends the picked judge
    void cancelPick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormActivate();
    void buildRecordMaintenance();
    void buildToolBar(QToolBar* tools);
    void buildMenus(QMenuBar* menu);
    QWidget* buildEditPanel();
    QWidget* buildJudgePicker(QWidget* panel);
    QTableView* buildGrid();
    void showPicker(bool on);

    Tdmod& m_;
    DataSource& source_;
    RecordMaintenance* rm_;
    TableModel* model_;
    QWidget* pickerBox_;
    QComboBox* picker_;
    QLabel* editNote_;
    QLabel* saveHint_;
    QLineEdit* description_;
    QAction* addJudge_;
    int highest_ = 0;
};

} // namespace bw
