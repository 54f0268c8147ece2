#pragma once

#include <QHash>
#include <QMainWindow>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ProgramCommands.h"
#include "entries/EntrySession.h"

class QAction;
class QLabel;
class QMenu;
class QStackedWidget;
class QToolBar;

namespace bw {

class EntryPanel;
class KeyAids;
class NoShowPicture;
class Prompter;
class RecordMaintenance;
class TDogForm;
class Tdmod;
struct DmodSources;

// The main window, which is at the same time the entry window: the menus, the tool bar
// of picture buttons and entry commands, the entry panel bound to the open show's
// entries, and the four-panel status bar. It opens, creates and closes shows, and while
// it is the active window it follows the entries table (shows the record position, the
// deleted display, the junior button, and remembers the shown dog's name).
class TBrindlewickMainForm : public QMainWindow {
    Q_OBJECT
public:
    // The menus hold the commands of the table given (the program's, or a test's).
    TBrindlewickMainForm(Tdmod& module, DmodSources& sources, CommandTable commands = programCommands(),
                         QWidget* parent = nullptr);
    ~TBrindlewickMainForm() override;

    // ---- show lifecycle --------------------------------------------------------------
    void NewShowClick();
    void OpenShowClick();
    void CloseShowClick();
    // Opens the entries file at path as the open show (Open Existing Show after its file
    // dialog). False, with the show closed again, when it could not be opened.
    bool openShow(const std::string& path);
    // Opens the show opened last and says in the caption that this is the sample club
    // (Explore a Sample Club at the first start). False when there is no such show.
    bool openSampleShow();
    // Takes the show the new-show window left open as the open show.
    void takeNewShow();
    bool showOpen() const;

    // ---- following the entries table ---------------------------------------------------
    void FormActivate();
    void FormDeactivate();
    void followEntries();
    void stopFollowing();
    bool following() const;
    // Runs a window that walks the open show's entries: the main window stops following
    // the table meanwhile, then follows it again and shows the current record.
    void runWithoutFollowing(const std::function<void()>& fn);

    // ---- entry commands ------------------------------------------------------------------
    void AddClick();
    void EditClick();
    void SaveClick();
    void CancelClick();
    void FillInClick();
    void DeleteClick();
    void FindClick();
    void PackClick();
    void DogMasterClick();
    // Leaving the dog-name pick list during Add.
    void DogNameExit();
    // Tells in the status bar the classes typed that the class rules do not allow.
    void tellClassRules();

    // ---- for the other windows and for tests ------------------------------------------------
    EntryPanel* entryPanel() const { return panel_; }
    RecordMaintenance* records() const { return records_; }
    TDogForm* dogForm() const { return dogForm_; }
    QLabel* statusPanel(int index) const;     // 1..3
    QLabel* backupPanel() const { return backupPanel_; }
    // Says in the status bar when the last backup of the data folder was made.
    void showLastBackup();
    QAction* fillInAction() const { return fillIn_; }
    QAction* menuItem(const QString& path) const;   // "Tasks|Assign Exhibit Numbers"
    // The menu item of a command of the table, by its id ("assignExhibitNumbers").
    QAction* commandItem(const QString& id) const;
    QMenu* menu(const QString& title) const;
    bool pictureShown() const;
    const std::string& capturedDogName() const { return session_.capturedDogName(); }
    const std::vector<JuniorClass>& juniorClasses() const { return session_.juniorClasses(); }
    EntrySession& entrySession() { return session_; }
    // Rebuilds the dog-name pick list from the master.
    void fillDogList();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildRecordMaintenance();
    void buildCentre();
    void buildActions();
    void buildToolBar();
    void buildMenus();
    void buildStatusBar();
    void installKeys();
    void setShowCommandsEnabled(bool on);
    void showEntryPanel(bool on);
    void readClubSettings();
    void showOpenedSetup();
    void displayRecord();
    // The window's part of Cancel, after the session dropped the entry.
    void afterCancel();
    void applyPreferences();
    void showError(const std::string& text);
    void focusAction(QAction* action);
    void syncHideDeletesCaption();
    // The main menu: the layout's items, the command table's and the window's own.
    QMenu* menuFor(const QStringList& menus);
    void placeItem(const QString& path);
    void runCommandItem(const Command& command);
    bool gatePasses(bool clubNameOnly);

    Tdmod& m_;
    DmodSources& sources_;
    Prompter& prompter_;
    RecordMaintenance* records_;
    KeyAids* keys_ = nullptr;
    EntryPanel* panel_;
    NoShowPicture* picture_;
    QStackedWidget* centre_;
    TDogForm* dogForm_;
    QToolBar* toolBar_;
    QLabel* showPanel_;
    QLabel* backupPanel_;

    QAction *newShow_, *openShow_, *closeShow_, *exit_, *fillIn_, *close_;
    QMenu *indexMenu_, *viewMenu_, *reportsMenu_, *tasksMenu_;
    CommandTable commands_;
    QHash<QString, QAction*> ownItems_;      // the window's own items by menu path
    QHash<QString, QMenu*> menus_;           // "Reports|Catalog |" -> that menu
    QHash<QString, QAction*> commandItems_;  // the table's commands placed, by id
    std::vector<QAction*> showOnlyItems_;   // enabled only while a show is open and their window exists

    QString lastFind_;
    EntrySession session_;   // the entry being added or edited, apart from the window
};

} // namespace bw
