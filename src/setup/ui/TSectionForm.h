/*
 * Declares the sections dialog, which maintains each section's name and catalogue format (full,
 * brief with money, or with score line). A grid of the table can be toggled in place of the format
 * samples. The accessors expose the record maintenance, name edit, format group and grid.
 */
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

class QAction;
class QButtonGroup;
class QLineEdit;
class QTableView;
class QWidget;

namespace bw {

struct RecordShell;
class DmodSources;
class RecordMaintenance;
class Tdmod;
class TableModel;

// The show sections window ("Show Sections and Catalog Print Format").
class TSectionForm : public QDialog {
    Q_OBJECT
public:
    TSectionForm(Tdmod& m, DmodSources& sources, QWidget* parent = nullptr);
    ~TSectionForm() override;

    RecordMaintenance* maintenance() const { return rm_; }
    QLineEdit* nameEdit() const { return name_; }
    QButtonGroup* formatGroup() const { return format_; }
    QTableView* grid() const { return grid_; }
    void toggleGrid();
    // A click on an item of "Catalog Format" (0 full, 1 brief, 2 with score).
    void formatClicked(int item);

private:
    Tdmod& m_;
    DmodSources& sources_;
    void buildRecordPattern();
    void buildToolsAndMenus(const RecordShell& shell);
    void buildEditPanel(const RecordShell& shell);
    void buildSamples(const RecordShell& shell);
    void buildGrid(const RecordShell& shell);
    void refreshFormat();

    RecordMaintenance* rm_;
    TableModel* model_;
    QLineEdit* name_;
    QButtonGroup* format_;
    QWidget* samples_;
    QTableView* grid_;
    // gridAction_ is the View menu item and gridButton_ the toolbar button; both run toggleGrid.
    QAction *gridAction_, *gridButton_;
};

} // namespace bw
