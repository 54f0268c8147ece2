#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "entries/GridLayout.h"

class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;
class QTableView;
class QVBoxLayout;

namespace bw {

class DataSource;
class RecordMaintenance;
class TableModel;
class Tdmod;

// View > "Grid Format": the open show's entries as a table, one row per entry and one
// column per chosen field. Read-only until "Allow Editing" (after a warning that changes
// here bypass the entry rules). The columns are chosen in the field list dialog or by
// dragging their headers and kept in gendefs.ini from one opening to the next.
class TShowGridForm1 : public QDialog {
    Q_OBJECT
public:
    TShowGridForm1(Tdmod& m, DataSource& source, QWidget* parent = nullptr);
    ~TShowGridForm1() override;

    QTableView* grid() const { return grid_; }
    TableModel* model() const { return model_; }
    RecordMaintenance* records() const { return records_; }
    QLabel* topLabel() const { return top_; }
    QPushButton* button(const QString& caption) const;
    QAction* menuAction(const QString& caption) const;
    const std::vector<GridColumn>& columns() const { return columns_; }

    void AllowEditingClick();
    void SelectFieldsClick();
    void ResetGridClick();

    // The field list dialog; tests replace it. Gets the shown and hidden lists, gives
    // the new shown list.
    std::function<QStringList(const QStringList& shown, const QStringList& hidden)> chooseFields;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void buildRecordMaintenance();
    void buildGrid();
    QMenuBar* buildMenus();
    void buildTopPanel(QVBoxLayout* layout);
    QStatusBar* buildStatusBar();
    void FormActivate();
    void FormDeactivate();
    void applyColumns();
    void columnMoved(int logical, int from, int to);
    void followTable();
    void showEditing(bool on);
    std::vector<FieldInfo> fieldInfo() const;

    Tdmod& m_;
    DataSource& source_;
    RecordMaintenance* records_;
    TableModel* model_;
    QTableView* grid_;
    QLabel* top_;
    QLabel* showPanel_;
    QPushButton *close_, *find_, *edit_, *save_, *cancel_, *delete_;
    QAction *allowEditing_, *selectFields_, *resetGrid_, *exit_;
    std::vector<GridColumn> columns_;
    QString lastFind_;
    bool editing_ = false;
    bool active_ = false;
    bool autoEditBefore_ = true;  // the data source's, given back when the window closes
    QMetaObject::Connection moveConn_;
};

} // namespace bw
