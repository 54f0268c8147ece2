#pragma once

#include <QString>

class QDialog;
class QMenuBar;
class QStatusBar;
class QToolBar;
class QVBoxLayout;
class QAction;
class QTableView;
class QWidget;

namespace xbase {
class Table;
}

namespace bw {

class RecordMaintenance;
class TableModel;
struct Preferences;

// The frame every record window shares: menu bar, tool bar, the
// window's own body, and a status bar showing the hint of the control under the mouse,
// the record position and the current order.
struct RecordShell {
    QMenuBar* menu;
    QToolBar* tools;
    QVBoxLayout* body;
    QStatusBar* status;
};
RecordShell makeRecordShell(QDialog* window, RecordMaintenance& rm);

// The grid of a record window over model, following the model's table (gridFollowsTable).
QTableView* makeRecordGrid(TableModel* model, QWidget* parent);

// Keeps a grid and the table of its model together both ways: choosing a row moves the
// table to that row's record; a move of the table, and every reset of the rows (pack,
// zap, hiding, a filter, an order), put the grid's current row on the table's current
// record. Call again after giving the grid another model.
void gridFollowsTable(QTableView* grid, TableModel* model);

// Leaves a shared table as the rest of the program expects it after its window closes:
// the window no longer follows it (rm, when given), an unfinished edit is cancelled,
// deleted records shown again (or hidden, as hideDeleted says) and the given order set
// (nullptr leaves the order). The one release of every window's destructor: an error
// is shown, never thrown.
void releaseTable(RecordMaintenance* rm, xbase::Table* t, const char* order, bool hideDeleted = false);
inline void releaseTable(RecordMaintenance& rm, xbase::Table* t, const char* order) { releaseTable(&rm, t, order); }

// File > "Exit Program" of a window opened over the main window: closes the window
// (which may ask about an unsaved record and stay open), then, once the window's command
// has ended, the main window, which ends the program as its own Exit does.
void exitProgram(QWidget* window);

// "Show Grid" / "Hide Grid": brings the grid or the other panel to the front and names
// the next action on the tool-bar button and the menu item. Returns whether the grid
// is shown now.
bool toggleGrid(QWidget* grid, QWidget* other, QAction* button, QAction* menuItem);

// The window's keys (EnterAsTab, PgdnAsSave) as prefs says when the key is pressed (the
// data module's preferences, read at every activation of the main window), with Save
// and Cancel of the record pattern.
void installRecordKeys(QDialog* window, RecordMaintenance& rm, const Preferences& prefs);

} // namespace bw
