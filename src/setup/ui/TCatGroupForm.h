/*
 * Declares the catalogue groups window. It exposes its maintenance, code box and grid, and lets
 * listOfCodes run the list report directly. The private builders must run in the order the
 * constructor calls them, because the later ones use rm_ and the panel.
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

// The catalogue groups window ("Catalog Groupings").
class TCatGroupForm : public QDialog {
    Q_OBJECT
public:
    TCatGroupForm(Tdmod& m, DmodSources& sources, QWidget* parent = nullptr);
    ~TCatGroupForm() override;

    RecordMaintenance* maintenance() const { return rm_; }
    QLineEdit* codeEdit() const { return code_; }
    QTableView* grid() const { return grid_; }
    // Reports > "List of Codes" (section order) and "Full List" (code order).
    void listOfCodes(bool fullList);

    static QString lastFind;

private:
    Tdmod& m_;
    DmodSources& sources_;
    void buildRecordPattern();
    void buildToolsAndMenus(const RecordShell& shell);
    void buildEditPanel(const RecordShell& shell);
    void buildGrid(const RecordShell& shell);
    void toggleGrid();

    RecordMaintenance* rm_;
    TableModel* model_;
    QLineEdit* code_;
    QWidget* panel_;
    QTableView* grid_;
    // gridAction_ is the View menu item and gridButton_ the toolbar button; both call toggleGrid,
    // which hands both to bw::toggleGrid.
    QAction *gridAction_, *gridButton_;
};

} // namespace bw
