#pragma once

#include <QDialog>
#include <QHash>
#include <QList>
#include <QSet>

#include "mail/MailUpdate.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenuBar;
class QTableView;
class QToolBar;

namespace bw {
class DataSource;
class RecordMaintenance;
class TableModel;
class Tdmod;
} // namespace bw

namespace bw::mail {

// The mailing list window ("Mailing List Database for " + club): one club's list kept
// record by record in an edit panel and a grid, stored records with their filters, the
// listings, labels and e-mail lists of the list, pack and emptying, and the processing
// of a show into the list.
class TMailForm : public QDialog {
    Q_OBJECT
public:
    // choices: the second-owner choices, kept by the caller for the program's run.
    TMailForm(Tdmod& module, DataSource& mail, ReplaceChoices& choices, QWidget* parent = nullptr);
    ~TMailForm() override;

    // The commands, as the buttons and menus run them.
    void ToggleStoredClick();
    void StoredCheckClick();
    void ProcessShowClick();
    void OpenDifferentListClick();
    void HideStoredClick();
    void StoredOnlyClick();
    void EmptyListClick();
    void FullListingClick();
    void StoredListingClick();
    void EmailListingClick();
    void EmailStringClick();
    void LabelsClick(bool postalOnly);
    // Copy and Paste of the edit panel's menu, on the name, last show, address, postal
    // code or e-mail box that has the focus.
    void PanelCopyClick();
    void PanelPasteClick();
    // Copy and Paste of the grid's menu: Copy keeps the current cell's text (and puts it
    // on the clipboard); Paste writes the kept text into the current cell.
    void GridCopyClick();
    void GridPasteClick();

    RecordMaintenance* maintenance() const { return rm_; }
    TableModel* model() const { return model_; }
    QTableView* grid() const { return grid_; }
    QLineEdit* lastShowBox() const { return lastShow_; }
    QLineEdit* deletedBox() const { return deletedCount_; }
    QLineEdit* storedBox() const { return storedCount_; }
    QCheckBox* storedCheck() const { return stored_; }
    QLabel* storedOnlyLabel() const { return storedOnlyLabel_; }
    QAction* hideStoredAction() const { return hideStored_; }
    QAction* storedOnlyAction() const { return storedOnly_; }
    QAction* toggleStoredAction() const { return toggleStored_; }
    // The edit panel's box of a field of the list (fieldName(tables::Mail::zip)).
    QLineEdit* box(const QString& field) const { return boxes_.value(field); }
    // The edit panel's context menu, top to bottom.
    const QList<QAction*>& panelMenu() const { return panelMenu_; }

    // The second-owner dialog of an update; tests answer it themselves.
    std::function<SecondOwnerAnswer(const SecondOwnerCase&, const ReplaceChoices&)> askSecondOwner;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void buildRecordMaintenance();
    void buildToolBar(QToolBar* tools);
    void buildMenus(QMenuBar* menu);
    QWidget* buildEditPanel();
    // The boxes of the record, then the counters, in the edit panel's grid; the first
    // returns the first-name box, which Add focuses.
    QLineEdit* buildRecordBoxes(QGridLayout* grid);
    void buildCounterBoxes(QGridLayout* grid);
    QTableView* buildGrid();
    void FormActivate();
    void followList();
    void refreshRecord();
    void refreshCounters();
    void setStoredFilter(const char* filter);
    void buildPanelMenu(QWidget* panel);
    QLineEdit* copyPasteEdit() const;

    Tdmod& m_;
    DataSource& source_;
    ReplaceChoices& choices_;
    bool folderHadLists_ = false;
    bool activated_ = false;
    int deleted_ = 0, storedCount = 0;
    RecordMaintenance* rm_ = nullptr;
    TableModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QComboBox* salutation_ = nullptr;
    QCheckBox* stored_ = nullptr;
    QLineEdit *lastShow_, *deletedCount_, *storedCount_;
    QLabel* storedOnlyLabel_ = nullptr;
    QAction *hideStored_, *storedOnly_, *toggleStored_, *process_;
    QList<QLineEdit*> copyPasteEdits_;
    QHash<QString, QLineEdit*> boxes_;
    QSet<QLineEdit*> capitalsEdits_;
    QList<QAction*> panelMenu_;
    QString gridCopied_;
};

} // namespace bw::mail
