/*
 * Declares the breeds window. Its accessors expose the record maintenance, the grid and the breed
 * name box, and the static lastFind keeps the last search text from one window to the next.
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

// The breeds window ("Breeds & Varieties Database"): a grid over the breeds table.
class TBreedForm : public QDialog {
    Q_OBJECT
public:
    TBreedForm(Tdmod& m, DmodSources& sources, QWidget* parent = nullptr);
    ~TBreedForm() override;

    RecordMaintenance* maintenance() const { return rm_; }
    QTableView* grid() const { return grid_; }
    QLineEdit* breedEdit() const { return breed_; }

    static QString lastFind;

private:
    void buildRecordPattern();
    void buildToolsAndMenus(const RecordShell& shell);
    void buildEditStrip(const RecordShell& shell);
    Tdmod& m_;
    DmodSources& sources_;
    // Created in buildRecordPattern with the dialog as its parent. The shell, the toolbar and the
    // edit strip all use it, so it must exist first.
    RecordMaintenance* rm_;
    TableModel* model_;
    QTableView* grid_;
    QLineEdit* breed_;
};

} // namespace bw
