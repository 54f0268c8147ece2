/*
 * Builds the frame and the glue that record windows share around a RecordMaintenance.
 * makeRecordShell stacks a menu bar, a tool bar, the window's own body layout and a status bar
 * holding the position and order labels of the RecordMaintenance. makeRecordGrid and
 * gridFollowsTable keep a QTableView and its model's table on the same record in both directions,
 * through one GridFollower per grid. releaseTable, exitProgram, toggleGrid and installRecordKeys
 * cover closing, grid switching and keys.
 */
#include "widgets/RecordShell.h"

#include <QAction>
#include <QDialog>
#include <QHeaderView>
#include <QTableView>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/Settings.h"
#include "data/ui/DataSource.h"
#include "data/ui/TableModel.h"
#include "data/CommandGuard.h"
#include "widgets/KeyAids.h"
#include "widgets/RecordMaintenance.h"

namespace bw {

RecordShell makeRecordShell(QDialog* window, RecordMaintenance& rm)
{
    RecordShell s;
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(2);
    s.menu = new QMenuBar(window);
    outer->setMenuBar(s.menu);
    s.tools = new QToolBar(window);
    s.tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    outer->addWidget(s.tools);
    s.body = new QVBoxLayout;
    s.body->setContentsMargins(8, 4, 8, 4);
    outer->addLayout(s.body, 1);
    s.status = new QStatusBar(window);
    s.status->setSizeGripEnabled(false);
    // The permanent widgets are the labels owned by rm, so RecordMaintenance's own refreshes show
    // up here without further wiring.
    s.status->addPermanentWidget(rm.recordLabel());
    s.status->addPermanentWidget(rm.orderLabel());
    outer->addWidget(s.status);
    // Tool-bar buttons answer to their underlined letter as menu items do (Alt+A adds).
    for (QAction* a : {rm.addAction(), rm.editAction(), rm.deleteAction(), rm.saveAction(), rm.cancelAction()})
        if (a->shortcut().isEmpty()) a->setShortcut(QKeySequence::mnemonic(a->text()));
    // Closing while a record is being added or edited asks whether to save it.
    rm.askBeforeClosing(window);
    return s;
}

QTableView* makeRecordGrid(TableModel* model, QWidget* parent)
{
    auto* grid = new QTableView(parent);
    grid->setModel(model);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    for (size_t c = 0; c < model->columns().size(); ++c)
        if (const int width = model->columns()[c].width) grid->setColumnWidth(int(c), width);
    gridFollowsTable(grid, model);
    return grid;
}

namespace {

// The link of gridFollowsTable, one per grid and model; a newer one replaces it.
class GridFollower : public QObject {
public:
    // Parented to the grid, so it dies with it; the object name is how gridFollowsTable finds and
    // replaces it.
    GridFollower(QTableView* grid, TableModel* model) : QObject(grid), grid_(grid), model_(model)
    {
        setObjectName("gridFollowsTable");
        connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                guarded([this](const QModelIndex& now) { moveTable(now.row()); }));
        connect(model, &QAbstractItemModel::modelReset, this, [this] { followTable(); });
        connect(model->source(), &DataSource::afterMove, this, [this] { followTable(); });
        followTable();
    }

private:
    void moveTable(int row)
    {
        // followTable sets syncing_ around its setCurrentIndex, whose currentRowChanged would
        // otherwise move the table again.
        if (syncing_ || !model_) return;
        xbase::Table* t = model_->source()->table();
        const uint32_t rec = model_->recNoOfRow(row);
        // A record number of 0 means the row maps to no record; going to the record already
        // current is skipped.
        if (t && t->isOpen() && rec != 0 && rec <= t->recordCount() && rec != t->recNo()) t->go(rec);
    }

    void followTable()
    {
        // After the grid got another model this follower no longer applies and does nothing.
        if (!model_ || grid_->model() != model_) return;
        xbase::Table* t = model_->source()->table();
        if (!t || !t->isOpen()) return;
        const int row = t->recNo() ? model_->rowOfRecNo(t->recNo()) : -1;
        if (row < 0 || grid_->currentIndex().row() == row) return;
        syncing_ = true;
        // The current column is kept; with no current index its column is -1, so max makes it 0.
        grid_->setCurrentIndex(model_->index(row, std::max(0, grid_->currentIndex().column())));
        syncing_ = false;
    }

    QTableView* grid_;
    QPointer<TableModel> model_;
    bool syncing_ = false;
};

} // namespace

void gridFollowsTable(QTableView* grid, TableModel* model)
{
    // Removing the old follower first keeps one per grid; a null model just unlinks.
    for (QObject* old : grid->findChildren<QObject*>("gridFollowsTable", Qt::FindDirectChildrenOnly))
        delete old;
    if (model) new GridFollower(grid, model);
}

void releaseTable(RecordMaintenance* rm, xbase::Table* t, const char* order, bool hideDeleted)
{
    // Unfollowing first keeps this window's reactions from running for the cancel, hiding and
    // order change below.
    if (rm) rm->unfollow();
    if (!t || !t->isOpen()) return;
    runCommand([t, order, hideDeleted] {
        if (t->state() != xbase::TableState::Browse) t->cancel();
        t->setHideDeleted(hideDeleted);
        if (order) t->setOrder(order);
    });
}

void exitProgram(QWidget* window)
{
    // close() returns false when mayClose kept the window open, and the main window then stays
    // too.
    if (!window->close()) return;
    QWidget* top = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    // The zero-delay timer defers the main window's close until control is back in the event loop.
    if (top) QTimer::singleShot(0, top, [top] { top->close(); });
}

bool toggleGrid(QWidget* grid, QWidget* other, QAction* button, QAction* menuItem)
{
    // A hidden grid is shown and the other panel hidden; the captions then name the opposite
    // action.
    const bool show = grid->isHidden();
    grid->setVisible(show);
    other->setVisible(!show);
    button->setText(show ? "Hide &Grid" : "Show &Grid");
    menuItem->setText(show ? "Hide Grid" : "Show Grid");
    return show;
}

void installRecordKeys(QDialog* window, RecordMaintenance& rm, const Preferences& prefs)
{
    KeyAids::Hooks keys;
    // The hooks read prefs and rm by reference at each key press, so both must outlive the window.
    keys.enterAsTab = [&prefs] { return prefs.enterAsTab; };
    keys.pgdnAsSave = [&prefs] { return prefs.pgdnAsSave; };
    keys.save = [&rm] { if (rm.saveAction()->isEnabled()) rm.doSave(); };
    keys.cancel = [&rm] { rm.doCancel(); };
    keys.cancelEnabled = [&rm] { return rm.cancelAction()->isEnabled(); };
    KeyAids::install(window, keys);
}

} // namespace bw
