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

// "Show Grid" / "Hide Grid": brings the grid or the other panel to the front and names
// the next action on the tool-bar button and the menu item. Returns whether the grid
// is shown now.
// The grid of a record window over model: moving in it moves table to the record shown.
QTableView* makeRecordGrid(TableModel* model, QWidget* parent, xbase::Table* table);

// Leaves a shared table as the rest of the program expects it after its record window
// closes: the window no longer follows it, an unfinished edit is cancelled, deleted
// records shown again and the given order set. For destructors: an error is shown,
// never thrown.
void releaseTable(RecordMaintenance& rm, xbase::Table* t, const char* order);

bool toggleGrid(QWidget* grid, QWidget* other, QAction* button, QAction* menuItem);

// The window's keys (EnterAsTab, PgdnAsSave) as prefs says when the key is pressed (the
// data module's preferences, read at every activation of the main window), with Save
// and Cancel of the record pattern.
void installRecordKeys(QDialog* window, RecordMaintenance& rm, const Preferences& prefs);

} // namespace bw
