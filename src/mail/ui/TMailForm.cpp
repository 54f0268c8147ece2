/*
 * Runs the mailing list window. A RecordMaintenance drives navigation, editing, find, delete and
 * pack over the shared DataSource, and an edit panel of bound boxes and a coloured grid show the
 * Mail table. The window follows the list only after one is open: FormActivate opens it on first
 * show, or the user chooses a different list. Before it opens a list or processes a show into it,
 * the window unfollows, then follows again afterwards. The stored field of each record sets the
 * grid colours, the counters and the two View filters, which setStoredFilter keeps in step. The
 * reports and labels run as modal windows over the same table.
 */
#include "mail/ui/TMailForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "data/Tables.h"
#include "widgets/Thelpform.h"
#include "data/DataRoot.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "data/ui/DataSource.h"
#include "data/ui/FieldLink.h"
#include "data/ui/TableModel.h"
#include "entries/ShowLifecycle.h"
#include "mail/ui/TMailLabForm.h"
#include "mail/MailList.h"
#include "mail/ui/TEmailListForm.h"
#include "mail/ui/TEmailStringForm1.h"
#include "mail/ui/TMailListForm2.h"
#include "mail/ui/TStoredListForm.h"
#include "mail/ui/TUpdMailForm1.h"
#include "widgets/RecordShell.h"
#include "widgets/RightAligned.h"
#include "widgets/RecordMaintenance.h"
#include "data/CommandGuard.h"
#include "widgets/ProgressWindow.h"

namespace bw::mail {

namespace {

using ML = tables::Mail;

// Find's remembered text, kept for the program's run apart from other windows'.
QString lastFindText;

// MailGridModel::cell uses the first and third colours as row backgrounds, and MailGridDelegate
// uses the second and fourth as selection highlights. A deleted row takes the deleted colours even
// when it is also stored.
const QColor kStoredRow(198, 225, 225);
const QColor kStoredSelected(255, 248, 179);
const QColor kDeletedStoredRow(128, 0, 0);
const QColor kDeletedSelected(0, 128, 0);

// The grid's rows in the colours of their record: deleted rows red (dark red when also
// stored) with white text, stored rows pale blue-green.
class MailGridModel : public TableModel {
public:
    using TableModel::TableModel;
    // The Mail table the colours are read from; buildGrid sets it after construction. While it is
    // null, every row reads as neither deleted nor stored.
    xbase::Table* table = nullptr;

    // A row is deleted when the raw text of field 0 of its record is "*". A record number of 0 (no
    // record behind the row) counts as not deleted.
    bool deletedRow(int row) const
    {
        const uint32_t r = liveRecNo(row);
        return r && table && table->peek(0, r) == "*";
    }
    // Reads the raw text of the stored field as an xBase logical: a leading T, t, Y or y is true.
    // An empty value, a missing field (fieldNumber not above 0), a null table or record number 0
    // all read false.
    bool storedRow(int row) const
    {
        const uint32_t r = liveRecNo(row);
        const int field = r && table ? table->fieldNumber(ML::stored) : 0;
        if (field <= 0) return false;
        const std::string v = table->peek(field, r);
        return !v.empty() && (v[0] == 'T' || v[0] == 't' || v[0] == 'Y' || v[0] == 'y');
    }

protected:
    // Deleted is checked before stored. A deleted, stored row gets dark red with white text, a
    // deleted row plain red with white, and a stored row pale blue-green with black. Every other
    // role, and every colour of an ordinary row, comes from TableModel.
    QVariant cell(const QModelIndex& index, int role) const override
    {
        if (role == Qt::BackgroundRole) {
            if (deletedRow(index.row())) return QColor(storedRow(index.row()) ? kDeletedStoredRow : QColor(Qt::red));
            if (storedRow(index.row())) return kStoredRow;
        }
        if (role == Qt::ForegroundRole) {
            if (deletedRow(index.row())) return QColor(Qt::white);
            if (storedRow(index.row())) return QColor(Qt::black);
        }
        return TableModel::cell(index, role);
    }
};

// The selected cell of a deleted row green with white text, of a stored row pale yellow
// with black text.
class MailGridDelegate : public QStyledItemDelegate {
public:
    MailGridDelegate(MailGridModel* model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}
    // Only selected cells change. The highlight colours are set after the base style, with deleted
    // again winning over stored. Unselected cells keep the colours the model's roles gave them.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!(option->state & QStyle::State_Selected)) return;
        if (model_->deletedRow(index.row())) {
            option->palette.setColor(QPalette::Highlight, kDeletedSelected);
            option->palette.setColor(QPalette::HighlightedText, Qt::white);
        } else if (model_->storedRow(index.row())) {
            option->palette.setColor(QPalette::Highlight, kStoredSelected);
            option->palette.setColor(QPalette::HighlightedText, Qt::black);
        }
    }

private:
    MailGridModel* model_;
};

} // namespace

// Whether the mail folder already held list files is noted right after the folder is made sure of,
// before anything else is built. FormActivate passes that flag on when it opens a list on first
// show.
TMailForm::TMailForm(Tdmod& module, DataSource& mail, ReplaceChoices& choices, QWidget* parent)
    : QDialog(parent), m_(module), source_(mail), choices_(choices)
{
    setWindowTitle("Mailing List Database for Club Code");
    ensureFolder(m_.MailDataPath);
    folderHadLists_ = hasListFiles(m_.MailDataPath);

    // rm_ must exist first, because the shell, toolbar, menus, edit panel and grid all take its
    // actions or labels.
    buildRecordMaintenance();
    RecordShell shell = makeRecordShell(this, *rm_);
    buildToolBar(shell.tools);
    buildMenus(shell.menu);
    shell.body->addWidget(new QLabel(
        "This database is totally separate from the Owner's database - changes made here will NOT be transferred.",
        this));
    shell.body->addWidget(buildEditPanel());
    shell.body->addWidget(buildGrid(), 1);

    installRecordKeys(this, *rm_, m_.prefs);
    rm_->orderLabel()->setText("Index = Last Name ");
    resize(1000, 640);
}

// ---- building ------------------------------------------------------------------------------

void TMailForm::buildRecordMaintenance()
{
    // Three orders, by the NAME, ZIP and emailsrt tags. The hooks keep the Stored check box in
    // step after moves, and the counters after delete toggles and packs.
    RecordMaintenance::Config c;
    c.orders = {{"Last Name", "NAME", "Current Index = Last Name", "Last Name", {}},
                {"Postal Code", "ZIP", "Current Index = Postal Code", "Zip Code", {}},
                {"Email Address", "emailsrt", "Current Index = Email Address", "Email Address", {}}};
    c.findIcon = "?";
    c.notFoundIcon = "i";
    // Find keeps its text in the file-wide lastFindText, so the text outlasts this window.
    c.lastFindText = &lastFindText;
    c.deleteCaption = "&Delete";
    c.undeleteCaption = "Un&Delete ";
    c.deletedText = "Deleted";
    c.afterMove = [this] { refreshRecord(); };
    c.afterDeleteToggle = [this] { refreshCounters(); };
    c.afterPack = [this] { refreshCounters(); };
    c.packQuestion = "Packing the database will permanently remove;    all the records marked as \"Deleted\".;;   "
                     "Are you sure that is what you want?";
    // beforeBulkWrite is told "Pack" before the pack writes, as EmptyListClick tells it before
    // zap.
    c.beforePack = [this] { m_.beforeBulkWrite("Pack"); };
    rm_ = new RecordMaintenance(&source_, m_.prompter(), c, this);
    rm_->addAction()->setText("&Add");
    rm_->addAction()->setToolTip("Add a new record");
    rm_->editAction()->setToolTip("Edit the current record");
    rm_->deleteAction()->setToolTip("Toggle Delete/UnDelete current record");
    rm_->saveAction()->setToolTip("Save the current data");
    rm_->cancelAction()->setToolTip("Cancel the current edits");
    rm_->findAction()->setToolTip("Find by Current Index");
}

void TMailForm::buildToolBar(QToolBar* tools)
{
    rm_->addNavigator(tools);
    for (QAction* a : {rm_->addAction(), rm_->editAction(), rm_->deleteAction(), rm_->saveAction(),
                       rm_->cancelAction(), rm_->findAction()})
        tools->addAction(a);
    // Process A Show sits both here and in the Tasks menu; both run ProcessShowClick.
    toggleStored_ = tools->addAction("&Toggle Stored", this, guarded(m_.prompter(), [this] { ToggleStoredClick(); }));
    toggleStored_->setToolTip("Mark Record as Stored - Not Printed on Reports");
    process_ = tools->addAction("Process A Show", this, guarded(m_.prompter(), [this] { ProcessShowClick(); }));
    QAction* close = tools->addAction("C&lose", this, &QWidget::close);
    close->setToolTip("Back to Main Form");
}

void TMailForm::buildMenus(QMenuBar* menu)
{
    QMenu* file = menu->addMenu("&File");
    file->addAction("Open a Different Mailing List", this, guarded(m_.prompter(), [this] { OpenDifferentListClick(); }));
    // The Mail table is closed only when the window really closed. If the close is refused, the
    // list stays open.
    file->addAction("Close", this, guarded(m_.prompter(), [this] {
        if (this->close()) m_.Mail.close();
    }));
    file->addAction("Exit Program", this, [this] { exitProgram(this); });
    QMenu* index = menu->addMenu("&Index");
    rm_->fillIndexMenu(index);
    QMenu* view = menu->addMenu("&View");
    view->addAction(rm_->hideDeletesAction());
    rm_->hideDeletesAction()->setText("Hide Deleted Records");
    // Toggling Hide Deleted Records also moves to the first record when the list is open.
    connect(rm_->hideDeletesAction(), &QAction::triggered, this, guarded(m_.prompter(), [this] {
                if (m_.Mail.isOpen()) m_.Mail.first();
            }));
    hideStored_ = view->addAction("Hide Stored Records", this, guarded(m_.prompter(), [this] { HideStoredClick(); }));
    storedOnly_ = view->addAction("Show Stored Records ONLY", this, guarded(m_.prompter(), [this] { StoredOnlyClick(); }));
    // Both items are checkable, but setStoredFilter sets their checks and captions from the filter
    // text, so at most one is checked at a time.
    for (QAction* a : {hideStored_, storedOnly_}) a->setCheckable(true);
    QMenu* reports = menu->addMenu("&Reports");
    reports->addAction("Full Listing (Single Line)", this, guarded(m_.prompter(), [this] { FullListingClick(); }));
    reports->addAction("Names and Email Address Only Listing", this, guarded(m_.prompter(), [this] { EmailListingClick(); }));
    QMenu* labels = reports->addMenu("Address Labels");
    labels->addAction("All Records", this, guarded(m_.prompter(), [this] { LabelsClick(false); }));
    labels->addAction("Snail Mail Only (no email)", this, guarded(m_.prompter(), [this] { LabelsClick(true); }));
    reports->addAction("List of Email Addresses (separated by commas)", this, guarded(m_.prompter(), [this] { EmailStringClick(); }));
    reports->addAction("List of Stored Records Only", this, guarded(m_.prompter(), [this] { StoredListingClick(); }));
    QMenu* tasks = menu->addMenu("&Tasks");
    tasks->addAction("Process A Show", this, guarded(m_.prompter(), [this] { ProcessShowClick(); }));
    tasks->addAction(rm_->packAction());
    rm_->packAction()->setText("Remove Deletes (Pack)");
    tasks->addAction("Remove All Records from Database", this, guarded(m_.prompter(), [this] { EmptyListClick(); }));
    QMenu* help = menu->addMenu("&Help");
    help->addAction("What are Stored Records?", this, [this] { showHelp(this, "StoredRecs.rtf"); });
}

QWidget* TMailForm::buildEditPanel()
{
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    // The record boxes are built before the counters, and the panel is handed to RecordMaintenance
    // before its context menu is built from rm_'s actions.
    QLineEdit* first = buildRecordBoxes(grid);
    buildCounterBoxes(grid);
    rm_->setEditPanel(panel);
    buildPanelMenu(panel);
    // A click on Stored writes the record at once through StoredCheckClick, without going through
    // Edit and Save.
    connect(stored_, &QCheckBox::clicked, this, guarded(m_.prompter(), [this] { StoredCheckClick(); }));
    // Add gives the focus to the first-name box. The connection uses that box as its context, so
    // it ends with the box.
    connect(rm_->addAction(), &QAction::triggered, first, [first] { first->setFocus(); });
    return panel;
}

QLineEdit* TMailForm::buildRecordBoxes(QGridLayout* grid)
{
    QWidget* panel = grid->parentWidget();
    // Makes one box at row, with its label in col and the box in col+1, bound to field. It
    // registers the box under its field name for box(). With copyPaste, the box is added to the
    // panel's Copy/Paste boxes. With capitals, it gets the capitals key filter and is remembered
    // so pasted text is uppercased too.
    auto edit = [&](const char* caption, const xbase::FieldRef& field, int row, int col, bool capitals = false,
                    bool copyPaste = false) {
        auto* e = new QLineEdit(panel);
        // The panel's menu serves every box, so the boxes have none of their own.
        e->setContextMenuPolicy(Qt::NoContextMenu);
        if (copyPaste) copyPasteEdits_.append(e);
        boxes_.insert(fieldName(field), e);
        grid->addWidget(new QLabel(caption, panel), row, col);
        grid->addWidget(e, row, col + 1);
        FieldLink::Options o;
        if (capitals) {
            o.keyFilter = FieldLink::capitals;
            capitalsEdits_.insert(e);
        }
        FieldLink::bind(&source_, e, field, o);
        return e;
    };
    salutation_ = new QComboBox(panel);
    salutation_->setEditable(true);
    salutation_->setMaxVisibleItems(10);
    try {
        QStringList names;
        // The salutation names are sorted before they fill the list.
        for (const std::string& s : Salutation_Names(m_)) names << QString::fromStdString(s);
        names.sort();
        salutation_->addItems(names);
    } catch (const std::exception&) {
        // without a salutations table the box takes typed text only
    }
    grid->addWidget(new QLabel("Salutation", panel), 0, 0);
    grid->addWidget(salutation_, 0, 1);
    FieldLink::bind(&source_, salutation_, ML::salutation);
    // Copy/Paste serves first name, last name, last show, Address1-3, e-mail and postal code.
    // Capitals apply to Address3 and postal code only.
    QLineEdit* first = edit("First Name", ML::first, 1, 0, false, true);
    // The Deleted label and the Stored check box sit in column 2, between the two columns of
    // boxes.
    grid->addWidget(rm_->deletedLabel(), 1, 2);
    edit("Last Name", ML::last, 2, 0, false, true);
    edit("Last Show Entered", ML::lastshow, 3, 0, false, true);
    edit("Owners2", ML::owner2, 4, 0);
    edit("Phone Number", ML::phone, 5, 0);
    stored_ = new QCheckBox("Stored", panel);
    grid->addWidget(stored_, 5, 2);
    edit("Address1", ML::address1, 0, 3, false, true);
    edit("Address2", ML::address2, 1, 3, false, true);
    edit("Address3", ML::address3, 2, 3, true, true);
    edit("Address4", ML::address4, 3, 3);
    edit("Email Address", ML::email, 4, 3, false, true);
    edit("Postal Code", ML::zip, 5, 3, true, true);
    edit("Country", ML::country, 6, 3);
    return first;
}

void TMailForm::buildCounterBoxes(QGridLayout* grid)
{
    QWidget* panel = grid->parentWidget();
    // Each counter takes columns 5 and 6 of row, with its label before it.
    auto box = [&](const char* caption, const char* hint, int row) {
        auto* e = new QLineEdit(panel);
        e->setReadOnly(true);
        // Shown, not typed into: Tab and the arrow keys pass them by.
        e->setFocusPolicy(Qt::ClickFocus);
        e->setMaximumWidth(80);
        e->setAlignment(Qt::AlignRight);
        e->setToolTip(hint);
        grid->addWidget(new QLabel(caption, panel), row, 5);
        grid->addWidget(e, row, 6);
        return e;
    };
    // Their text comes from followList, refreshCounters and ProcessShowClick. storedCount_ has an
    // empty tooltip.
    lastShow_ = box("Last Show Processed", "Last Show Updated", 0);
    deletedCount_ = box("Deleted Records  ", "Number of Marked records to be deleted", 1);
    storedCount_ = box("Stored Records", "", 2);
    // The label stays hidden until setStoredFilter shows it for the stored-only filter.
    storedOnlyLabel_ = new QLabel("Stored Only Records are Displayed", panel);
    storedOnlyLabel_->setStyleSheet("color: red; font-weight: bold");
    storedOnlyLabel_->hide();
    grid->addWidget(storedOnlyLabel_, 4, 5, 1, 2);
}

QTableView* TMailForm::buildGrid()
{
    // Eight columns; only ADDRESS1 gives a width (190), which the loop below applies. The last
    // column stretches to fill the view.
    auto* model = new MailGridModel(&source_,
                                    {{fieldName(ML::salutation), "salutation", Qt::AlignLeft | Qt::AlignVCenter, true},
                                     {fieldName(ML::first), "First", Qt::AlignLeft | Qt::AlignVCenter, true},
                                     {fieldName(ML::last), "Last", Qt::AlignLeft | Qt::AlignVCenter, true},
                                     {fieldName(ML::lastshow), "Last Show", Qt::AlignLeft | Qt::AlignVCenter, true},
                                     {fieldName(ML::phone), "Phone", Qt::AlignLeft | Qt::AlignVCenter, true},
                                     {fieldName(ML::address1), "ADDRESS1", Qt::AlignLeft | Qt::AlignVCenter, true, 190},
                                     {fieldName(ML::zip), "Postal Code", Qt::AlignLeft | Qt::AlignVCenter, true},
                                     {fieldName(ML::email), "Email", Qt::AlignLeft | Qt::AlignVCenter, true}},
                                    this);
    // The table must be set before rows are painted, or deletedRow and storedRow read false and no
    // row is coloured.
    model->table = &m_.Mail;
    model_ = model;
    grid_ = new QTableView(this);
    grid_->setModel(model_);
    for (int c = 0; c < model_->columnCount(); ++c)
        if (const int width = model_->columns()[size_t(c)].width) grid_->setColumnWidth(c, width);
    grid_->setItemDelegate(new MailGridDelegate(model, grid_));
    grid_->setToolTip("Use Right-Click for quick Deletes  - ESC to cancel edit");
    // The row height is the font height plus 6 pixels; for example, a 16-pixel font gives 22-pixel
    // rows.
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* quickDelete = new QAction("Delete/UnDelete", grid_);
    // The quick delete goes straight to RecordMaintenance, the same toggle the Delete button runs.
    connect(quickDelete, &QAction::triggered, rm_, &RecordMaintenance::doDeleteToggle);
    grid_->addAction(quickDelete);
    auto* gridCopy = new QAction("Copy", grid_);
    gridCopy->setShortcut(QKeySequence("Ctrl+C"));
    // WidgetShortcut makes Ctrl+C and Ctrl+V fire only while the grid itself has the focus. The
    // panel's own Ctrl+C and Ctrl+V use WidgetWithChildrenShortcut on the panel, so the two pairs
    // never compete.
    gridCopy->setShortcutContext(Qt::WidgetShortcut);
    connect(gridCopy, &QAction::triggered, this, guarded(m_.prompter(), [this] { GridCopyClick(); }));
    grid_->addAction(gridCopy);
    auto* gridPaste = new QAction("Paste", grid_);
    gridPaste->setShortcut(QKeySequence("Ctrl+V"));
    gridPaste->setShortcutContext(Qt::WidgetShortcut);
    connect(gridPaste, &QAction::triggered, this, guarded(m_.prompter(), [this] { GridPasteClick(); }));
    grid_->addAction(gridPaste);
    gridFollowsTable(grid_, model_);
    return grid_;
}

TMailForm::~TMailForm()
{
    releaseTable(*rm_, source_.table(), "NAME");
}

void TMailForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The list is opened only on the first show; later shows after a hide do nothing here.
    if (!activated_) {
        activated_ = true;
        runCommand(m_.prompter(), [this] { FormActivate(); });
    }
}

void TMailForm::FormActivate()
{
    // The window stops following while Open_ListOnActivation opens a list. When that returns
    // false, the window stays unfollowed.
    rm_->unfollow();
    if (!Open_ListOnActivation(m_, folderHadLists_)) return;
    followList();
}

void TMailForm::followList()
{
    // The stored filter is cleared and the table moved to its first record before follow, so the
    // window starts on the first record with both View items unchecked.
    source_.setTable(&m_.Mail);
    setStoredFilter("");
    m_.Mail.first();
    rm_->follow();
    setWindowTitle(QString::fromStdString(listCaption(m_.Mail.fileName())));
    lastShow_->setText(QString::fromStdString(lastShowShown(m_)));
    refreshCounters();
    refreshRecord();
}

void TMailForm::refreshRecord()
{
    xbase::Table& t = m_.Mail;
    // With no open table or no current record (recNo 0), the box is unchecked.
    const bool has = t.isOpen() && t.recNo() != 0;
    stored_->setChecked(has && t.fieldBool(ML::stored));
}

void TMailForm::refreshCounters()
{
    // With the list closed, the counters keep their last text. Otherwise countList's totals are
    // shown right-aligned to 5 characters, and the grid repaints to pick up changed row colours.
    if (!m_.Mail.isOpen()) return;
    const ListCounts c = countList(m_.Mail);
    deletedCount_->setText(rightAligned(c.deleted, 5));
    storedCount_->setText(rightAligned(c.stored, 5));
    grid_->viewport()->update();
}

void TMailForm::ToggleStoredClick()
{
    // Nothing happens without an open list and a current record. toggleStored writes the record,
    // then the counters and the check box are refreshed to match.
    if (!m_.Mail.isOpen() || m_.Mail.recNo() == 0) return;
    toggleStored(m_.Mail);
    refreshCounters();
    refreshRecord();
}

void TMailForm::StoredCheckClick()
{
    if (!m_.Mail.isOpen() || m_.Mail.recNo() == 0) return;
    // The check box already shows the new state, so after the post only the counters need
    // refreshing.
    m_.Mail.setFieldBool(ML::stored, stored_->isChecked());
    m_.Mail.post();
    refreshCounters();
}

// Sets the table filter and makes the two View items and the red label agree with it. "Stored=.F."
// hides stored records, "Stored=.T." shows only them, and any other text, empty included, leaves
// both unchecked. For example, with "Stored=.T.", Hide is unchecked and reads Hide Stored, while
// the other item is checked, reads Cancel Stored Recs Only, and the label shows.
void TMailForm::setStoredFilter(const char* filter)
{
    m_.Mail.setFilter(std::string(filter));
    const bool hide = std::string(filter) == "Stored=.F.";
    const bool only = std::string(filter) == "Stored=.T.";
    hideStored_->setChecked(hide);
    hideStored_->setText(hide ? "Show Stored" : "Hide Stored");
    storedOnly_->setChecked(only);
    storedOnly_->setText(only ? "Cancel Stored Recs Only" : "Show Stored Recs Only");
    storedOnlyLabel_->setVisible(only);
}

void TMailForm::HideStoredClick()
{
    if (!m_.Mail.isOpen()) return;
    // This switches between no filter and hiding stored records. From the stored-only filter it
    // goes straight to hiding them. The table then moves to its first record under the new filter.
    setStoredFilter(m_.Mail.filter() == "Stored=.F." ? "" : "Stored=.F.");
    m_.Mail.first();
}

void TMailForm::StoredOnlyClick()
{
    if (!m_.Mail.isOpen()) return;
    // This mirrors HideStoredClick: stored-only switches off to no filter, and any other filter
    // switches to stored-only.
    setStoredFilter(m_.Mail.filter() == "Stored=.T." ? "" : "Stored=.T.");
    m_.Mail.first();
}

void TMailForm::ProcessShowClick()
{
    if (!m_.Mail.isOpen()) return;
    // The window stops following so that the run's moves and writes do not drive the panel and
    // grid.
    rm_->unfollow();
    // The grid reads the list once, after the run, not after every record it writes.
    source_.holdControls();
    // again is declared before progress, so on any return or exception the progress window is
    // destroyed first and FollowAgain's destructor runs last.
    struct FollowAgain {
        TMailForm* w;
        // However the run ends, the window follows the list again and shows it.
        ~FollowAgain()
        {
            w->source_.releaseControls();
            // If the run left the list closed, the window stays unfollowed. Otherwise the last
            // show box and the counters show the list as the run left it.
            runCommand(w->m_.prompter(), [this] {
                if (!w->m_.Mail.isOpen()) return;
                w->rm_->follow();
                w->lastShow_->setText(QString::fromStdString(lastShowShown(w->m_)));
                w->refreshCounters();
            });
        }
    } again{this};
    UpdateQuestions q;
    // askSecondOwner answers the second-owner question when it is set. Otherwise TUpdMailForm1
    // asks with this window as parent, and the choices argument is not used.
    q.secondOwner = askSecondOwner ? askSecondOwner
                                   : [this](const SecondOwnerCase& c, const ReplaceChoices&) {
                                         return TUpdMailForm1::ask(this, c);
                                     };
    // The run shows how far it has come and stops at Cancel; the list is written only
    // when the run has gone through, so a cancelled run leaves it as it was. The window
    // appears once the entries are being processed, never over the questions asked
    // before, and is gone before "All Done!".
    ProgressWindow progress(this, "Process A Show", "Processing the show into the mailing list ...", 500);
    // stop gives true, asking Process_Show to stop, when progress.step returns false.
    q.stop = [&progress](size_t done, size_t total) { return !progress.step(done, total); };
    UpdateResult result;
    const ProcessOutcome outcome = Process_Show(m_, choices_, q, &result);
    progress.close();
    // Only a stopped run is reported here. With result.keptPart, the message comes from
    // stoppedPartMessage; without it, the message says the list is unchanged.
    if (outcome != ProcessOutcome::Stopped) return;
    if (result.keptPart)
        m_.prompter().Show_Message("Process A Show", "i", stoppedPartMessage(result));
    else
        m_.prompter().Show_Message("", "i", "Processing cancelled - the mailing list is unchanged.");
}

void TMailForm::OpenDifferentListClick()
{
    // After the choice, the window follows whatever list is then open; with none open, it stays
    // unfollowed.
    rm_->unfollow();
    Choose_MailList(m_);
    if (m_.Mail.isOpen()) followList();
}

void TMailForm::EmptyListClick()
{
    if (!m_.Mail.isOpen()) return;
    // Any answer but 'Y' leaves the list untouched.
    if (m_.prompter().Show_Message("", "?", "Are you sure you want to permanently remove all Records?", "No Yes") !=
        'Y')
        return;
    // beforeBulkWrite runs before zap empties the table. Then the counters and RecordMaintenance's
    // position display are refreshed for the empty list.
    m_.beforeBulkWrite("Remove All Records");
    m_.Mail.zap();
    m_.Mail.first();
    refreshCounters();
    rm_->showPosition();
}

void TMailForm::FullListingClick()
{
    // Each report window is built on the stack and run modally, so it is gone before the click
    // returns.
    TMailListForm2 w(m_, m_.Mail, this);
    w.exec();
}

void TMailForm::StoredListingClick()
{
    TStoredListForm w(m_, this);
    w.exec();
}

void TMailForm::EmailListingClick()
{
    TEmailListForm w(m_, m_.Mail, this);
    w.exec();
}

void TMailForm::EmailStringClick()
{
    TEmailStringForm1 w(m_, m_.Mail, this);
    w.exec();
}

void TMailForm::buildPanelMenu(QWidget* panel)
{
    panel->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Each panel item mirrors a RecordMaintenance action. It triggers that action only while it is
    // enabled, and copies its enabled state on every change, so the panel menu greys out just as
    // the toolbar does.
    auto item = [this, panel](const char* caption, QAction* same) {
        auto* a = new QAction(caption, panel);
        connect(a, &QAction::triggered, this, [same] { if (same->isEnabled()) same->trigger(); });
        connect(same, &QAction::changed, a, [a, same] { a->setEnabled(same->isEnabled()); });
        a->setEnabled(same->isEnabled());
        panel->addAction(a);
        panelMenu_.append(a);
    };
    item("Delete/UnDelete", rm_->deleteAction());
    item("Edit", rm_->editAction());
    item("Add", rm_->addAction());
    item("Save", rm_->saveAction());
    item("Cancel", rm_->cancelAction());
    auto* copy = new QAction("Copy", panel);
    copy->setShortcut(QKeySequence("Ctrl+C"));
    // WidgetWithChildrenShortcut lets Ctrl+C and Ctrl+V fire while the focus is anywhere in the
    // panel, including its boxes.
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QAction::triggered, this, guarded(m_.prompter(), [this] { PanelCopyClick(); }));
    auto* paste = new QAction("Paste", panel);
    paste->setShortcut(QKeySequence("Ctrl+V"));
    paste->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(paste, &QAction::triggered, this, guarded(m_.prompter(), [this] { PanelPasteClick(); }));
    for (QAction* a : {copy, paste}) {
        panel->addAction(a);
        panelMenu_.append(a);
    }
}

QLineEdit* TMailForm::copyPasteEdit() const
{
    // Only the boxes marked for copy and paste qualify. With the focus on the salutation, Owners2,
    // Phone, Address4 or Country, this returns nullptr and Copy and Paste do nothing.
    for (QLineEdit* e : copyPasteEdits_)
        if (e->hasFocus()) return e;
    return nullptr;
}

void TMailForm::PanelCopyClick()
{
    QLineEdit* e = copyPasteEdit();
    if (!e) return;
    // The selected text, or the whole box when nothing is selected.
    QApplication::clipboard()->setText(e->hasSelectedText() ? e->selectedText() : e->text());
}

void TMailForm::PanelPasteClick()
{
    QLineEdit* e = copyPasteEdit();
    if (!e || e->isReadOnly()) return;
    // As typed: the record goes into editing, and a box typed in capitals takes the
    // pasted text in capitals.
    if (!capitalsEdits_.contains(e)) {
        e->paste();
        return;
    }
    // insert replaces any selection with the uppercased clipboard text; for example, "ab1 2cd"
    // goes in as "AB1 2CD". The textEdited emitted by hand gives the binding the same signal that
    // typing would.
    e->insert(QApplication::clipboard()->text().toUpper());
    emit e->textEdited(e->text());
}

void TMailForm::GridCopyClick()
{
    const QModelIndex at = grid_->currentIndex();
    if (!at.isValid()) return;
    // The cell's text is kept in gridCopied_ as well as put on the clipboard. GridPasteClick
    // writes the kept text, not the clipboard's, so text copied elsewhere never reaches the grid.
    gridCopied_ = model_->data(at, Qt::DisplayRole).toString();
    QApplication::clipboard()->setText(gridCopied_);
}

void TMailForm::GridPasteClick()
{
    const QModelIndex at = grid_->currentIndex();
    // Only a valid, editable cell takes the paste. Before any grid Copy, gridCopied_ is empty, and
    // Paste writes an empty value through setData.
    if (!at.isValid() || !(model_->flags(at) & Qt::ItemIsEditable)) return;
    model_->setData(at, gridCopied_, Qt::EditRole);
}

void TMailForm::LabelsClick(bool postalOnly)
{
    // With postalOnly true, the labels leave out records that have an e-mail address.
    TMailLabForm w(m_, postalOnly, this);
    w.exec();
}

} // namespace bw::mail
