/*
 * A dialog that shows the open show's entry table, TzDbf1, in a grid through source_. A
 * RecordMaintenance object supplies navigation, find, edit, save, cancel, delete and pack,
 * mirrored as push buttons. The column layout lives in columns_: FormActivate loads it from the
 * settings file, and Select Fields, Reset and header drags rewrite it. applyColumns pushes that
 * layout into the model and header. FormDeactivate cancels any pending edit, restores the source's
 * auto-edit flag and saves the layout. The grid's current row and the table's record are kept in
 * step in both directions.
 */
#include "entries/ui/TShowGridForm1.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "data/CommandGuard.h"
#include "data/IniFile.h"
#include "data/Tdmod.h"
#include "data/ui/DataSource.h"
#include "data/ui/TableModel.h"
#include "entries/ui/TDualListDlg.h"
#include "widgets/RecordMaintenance.h"

namespace bw {

namespace {

// Shown whenever editing is off; showEditing swaps it.
const char* const kReadOnlyText = "View the Current Show Records by current index - No Editing Allowed";

// The orders of the grid's Index menu, with Find's labels.
std::vector<RecordMaintenance::Order> gridOrders()
{
    // Builds an Order whose order-label text is "Current Index = " followed by the menu text.
    auto order = [](const char* menu, const char* tag, const char* label,
                    std::function<QString(const QString&)> key = {}) {
        return RecordMaintenance::Order{menu, tag, QString("Current Index = ") + menu, label, std::move(key)};
    };
    return {order("Last Name", "NAME", "Last Name"),
            order("Class Number (Catalog Order)", "CLASSNUM", "Class Number", RecordMaintenance::numberKey(3)),
            order("Dog's Name", "DOGNAME", "Dog's Name"),
            order("Exhibitor #", "ARMBAND", "Armband #", RecordMaintenance::numberKey(5)),
            order("ATC Number", "REGNUM", "Registration #"),
            order("Input Order", "", "Record #")};
}

// The Index item that names the table's order: by the first letter of its tag.
int orderOfTag(const std::string& tag)
{
    // Only the first letter counts, so tag "CLASSNUM" gives 1, Class Number. An empty or unknown
    // tag gives 5, Input Order. The cases follow the order of gridOrders, so the two must change
    // together.
    switch (tag.empty() ? ' ' : tag[0]) {
    case 'N': return 0;
    case 'C': return 1;
    case 'D': return 2;
    case 'A': return 3;
    case 'R': return 4;
    default: return 5;
    }
}

// A push button that does what an action does and follows its text and enabled state.
QPushButton* actionButton(QAction* action, QWidget* parent)
{
    auto* b = new QPushButton(action->text(), parent);
    b->setToolTip(action->toolTip());
    QObject::connect(b, &QPushButton::clicked, action, &QAction::trigger);
    // Keeps the button's text and enabled state in step with each later change of the action; the
    // state at creation is copied below.
    QObject::connect(action, &QAction::changed, b, [b, action] {
        b->setText(action->text());
        b->setEnabled(action->isEnabled());
    });
    b->setEnabled(action->isEnabled());
    return b;
}

// The grid's model: logical fields shown as check boxes, ticked in place while editing
// is allowed.
class EntryGridModel : public TableModel {
public:
    using TableModel::TableModel;

protected:
    QVariant cell(const QModelIndex& index, int role) const override
    {
        // Logical columns show only a check box. "T" or "Y", in any case, counts as checked and
        // anything else as unchecked, and the display and edit roles give no text.
        const bool logical = isLogical(index);
        if (logical && role == Qt::CheckStateRole) {
            const QString v = TableModel::cell(index, Qt::DisplayRole).toString().toUpper();
            return v == "T" || v == "Y" ? Qt::Checked : Qt::Unchecked;
        }
        if (logical && (role == Qt::DisplayRole || role == Qt::EditRole)) return {};
        return TableModel::cell(index, role);
    }

public:

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = TableModel::flags(index);
        // Editable logical cells become checkable instead, so a click toggles them with no text
        // editor. When editing is off they get neither flag.
        if (isLogical(index) && (f & Qt::ItemIsEditable)) f = (f & ~Qt::ItemIsEditable) | Qt::ItemIsUserCheckable;
        return f;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (isLogical(index) && role == Qt::CheckStateRole)
            return TableModel::setData(index, value.toInt() == Qt::Checked ? "T" : "F", Qt::EditRole);
        return TableModel::setData(index, value, role);
    }

    // Set after construction by buildGrid; while it is null, no column counts as logical.
    xbase::Table* table = nullptr;

private:
    bool isLogical(const QModelIndex& index) const
    {
        if (!index.isValid() || !table || !table->isOpen()) return false;
        // fieldNumber is taken as 1-based, with values below 1 meaning no such field, so n = 3
        // reads fields()[2].
        const int n = table->fieldNumber(columns()[size_t(index.column())].field.toStdString());
        return n > 0 && table->fields()[size_t(n - 1)].type == xbase::FieldType::Logical;
    }
};

} // namespace

TShowGridForm1::TShowGridForm1(Tdmod& m, DataSource& source, QWidget* parent)
    : QDialog(parent), m_(m), source_(source)
{
    setWindowTitle("Show Entries - Grid Format");
    buildRecordMaintenance();
    buildGrid();

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(buildMenus());
    buildTopPanel(layout);
    layout->addWidget(grid_, 1);
    layout->addWidget(buildStatusBar());
    resize(980, 620);

    // The default field chooser runs TDualListDlg modally and returns only its displayed list; the
    // hidden list is not read back.
    chooseFields = [this](const QStringList& shown, const QStringList& hidden) {
        TDualListDlg dialog(shown, hidden, this);
        dialog.exec();
        return dialog.shown();
    };
}

// ---- building ------------------------------------------------------------------------------

void TShowGridForm1::buildRecordMaintenance()
{
    RecordMaintenance::Config c;
    c.orders = gridOrders();
    // The starting order follows the table's current tag through orderOfTag; a closed table gives
    // Input Order.
    c.initialOrder = orderOfTag(m_.TzDbf1.isOpen() ? m_.TzDbf1.currentTag() : std::string());
    c.findIcon = "?";
    c.deleteQuestion = "Delete Record ?";
    c.lastFindText = &lastFind_;
    c.afterMove = [this] { followTable(); };
    c.beforePack = [this] { m_.beforeBulkWrite("Pack"); };
    records_ = new RecordMaintenance(&source_, m_.prompter(), c, this);
    records_->askBeforeClosing(this);
}

void TShowGridForm1::buildGrid()
{
    // The model starts with no columns; FormActivate sets them through applyColumns.
    auto* model = new EntryGridModel(&source_, {}, this);
    model->table = &m_.TzDbf1;
    model_ = model;
    grid_ = new QTableView(this);
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be edited until showEditing(true) sets edit triggers.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setTabKeyNavigation(true);
    // Row height is the font height plus 6, so a 16 px font gives 22 px rows.
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->horizontalHeader()->setSectionsMovable(true);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionMoved, this, &TShowGridForm1::columnMoved);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        // Widths are stored by logical index, which matches the position in columns_ because
        // applyColumns lines visual and logical order up again after each change.
        if (logical >= 0 && size_t(logical) < columns_.size()) columns_[size_t(logical)].width = size;
    });
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            guarded(m_.prompter(), [this](const QModelIndex& current) {
                xbase::Table* t = source_.table();
                const uint32_t rec = model_->recNoOfRow(current.row());
                // The table moves only when the row maps to a record other than the current one
                // and no edit is pending. This stops a loop with followTable, which moves the row
                // when the table moves.
                if (t && t->isOpen() && rec != 0 && rec != t->recNo() && !source_.editing()) {
                    t->go(rec);
                    source_.refresh();
                }
            }));
}

QMenuBar* TShowGridForm1::buildMenus()
{
    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu("File");
    exit_ = file->addAction("Exit", this, &QWidget::close);
    QMenu* index = bar->addMenu("Index");
    records_->fillIndexMenu(index);
    QMenu* tasks = bar->addMenu("Tasks");
    tasks->addAction(records_->hideDeletesAction());
    selectFields_ = tasks->addAction("Select Fields to View", this, guarded(m_.prompter(), [this] { SelectFieldsClick(); }));
    allowEditing_ = tasks->addAction("Allow Editing", this, guarded(m_.prompter(), [this] { AllowEditingClick(); }));
    resetGrid_ = tasks->addAction("Reset Grid to Defaults", this, guarded(m_.prompter(), [this] { ResetGridClick(); }));
    // The rows follow the table by themselves; the current row follows them.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { followTable(); });
    return bar;
}

// The read-only or editing note, the hint on moving columns and the row of buttons.
void TShowGridForm1::buildTopPanel(QVBoxLayout* layout)
{
    top_ = new QLabel(kReadOnlyText, this);
    QFont bold = top_->font();
    bold.setBold(true);
    top_->setFont(bold);
    auto* drag = new QLabel("Drag a Column Header left or right to re-arrange the displayed order of fields", this);
    auto* buttons = new QHBoxLayout;
    // First, Prior, Next and Last become buttons that trigger their actions.
    for (QAction* a : {records_->firstAction(), records_->priorAction(), records_->nextAction(), records_->lastAction()})
        buttons->addWidget(actionButton(a, this));
    buttons->addSpacing(16);
    close_ = new QPushButton("Cl&ose", this);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(close_);
    find_ = actionButton(records_->findAction(), this);
    edit_ = actionButton(records_->editAction(), this);
    save_ = actionButton(records_->saveAction(), this);
    cancel_ = actionButton(records_->cancelAction(), this);
    delete_ = actionButton(records_->deleteAction(), this);
    for (QPushButton* b : {find_, edit_, save_, cancel_, delete_}) buttons->addWidget(b);
    buttons->addStretch(1);

    layout->addWidget(top_);
    layout->addWidget(drag);
    layout->addLayout(buttons);
}

QStatusBar* TShowGridForm1::buildStatusBar()
{
    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    showPanel_ = new QLabel(this);
    for (QLabel* l : {showPanel_, records_->recordLabel(), records_->orderLabel()}) {
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The order label gets 330 px minimum width; the show and record labels get 150.
        l->setMinimumWidth(l == records_->orderLabel() ? 330 : 150);
        status->addPermanentWidget(l);
    }
    return status;
}

TShowGridForm1::~TShowGridForm1()
{
    // Deactivates only if an activation is still open, so the layout is not saved twice.
    if (active_) FormDeactivate();
}

QPushButton* TShowGridForm1::button(const QString& caption) const
{
    // Matches on current text, and action buttons take their action's text, so the caption to pass
    // can change with state. Returns nullptr when nothing matches.
    for (QPushButton* b : {close_, find_, edit_, save_, cancel_, delete_})
        if (b->text() == caption) return b;
    return nullptr;
}

QAction* TShowGridForm1::menuAction(const QString& caption) const
{
    // allowEditing_ changes its text between states, so the caption that finds it depends on the
    // current mode.
    for (QAction* a : {exit_, selectFields_, allowEditing_, resetGrid_, records_->hideDeletesAction()})
        if (a->text() == caption) return a;
    return nullptr;
}

std::vector<FieldInfo> TShowGridForm1::fieldInfo() const
{
    std::vector<FieldInfo> out;
    const xbase::Table& t = m_.TzDbf1;
    if (!t.isOpen()) return out;
    for (const xbase::FieldDef& f : t.fields())
        out.push_back({f.name, int(f.length), f.type == xbase::FieldType::Numeric});
    return out;
}

void TShowGridForm1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Activation runs only when not already active, so showing again while active does not reload
    // the layout.
    if (!active_) runCommand(m_.prompter(), [this] { FormActivate(); });
}

void TShowGridForm1::done(int result)
{
    // done is reached by accept, reject and close alike, so deactivation happens before the dialog
    // finishes. Clearing active_ stops a second run in the destructor.
    if (active_) FormDeactivate();
    QDialog::done(result);
}

void TShowGridForm1::FormActivate()
{
    active_ = true;
    // Remembered for FormDeactivate, because showEditing(false) next changes the source's
    // auto-edit flag.
    autoEditBefore_ = source_.autoEdit();
    showPanel_->setText("Show # " + QString::number(m_.show.showNum));
    showEditing(false);
    columns_ = Load_GridLayout(IniFile(m_.SettingsPath()), fieldInfo());
    applyColumns();
    records_->follow();
    xbase::Table& t = m_.TzDbf1;
    // The menu text offers the opposite of the table's current hide-deleted state.
    records_->hideDeletesAction()->setText(t.isOpen() && t.hideDeleted() ? "Show Deletes" : "Hide Deletes");
    followTable();
}

void TShowGridForm1::FormDeactivate()
{
    active_ = false;
    records_->unfollow();
    // A pending edit is cancelled, not posted, when the dialog leaves.
    if (source_.editing()) source_.table()->cancel();
    source_.setAutoEdit(autoEditBefore_);
    // The layout is written to the settings file at each deactivation, including any reset or
    // field choice made meanwhile.
    IniFile ini(m_.SettingsPath());
    Save_GridLayout(ini, columns_);
    ini.save();
}

void TShowGridForm1::applyColumns()
{
    std::vector<TableModel::Column> columns;
    for (const GridColumn& g : columns_) {
        TableModel::Column c;
        c.field = QString::fromStdString(g.field);
        // A column with neither field nor title gets a single space as its title.
        c.title = g.field.empty() && g.title.empty() ? QString(" ") : QString::fromStdString(g.title);
        // 'R' gives right, 'C' centre, and any other value left alignment; text is always
        // vertically centred.
        c.alignment = (g.alignment == 'R'   ? Qt::AlignRight
                       : g.alignment == 'C' ? Qt::AlignHCenter
                                            : Qt::AlignLeft) |
                      Qt::AlignVCenter;
        // A column is editable only in editing mode and only when it has a field.
        c.editable = editing_ && !g.field.empty();
        c.width = g.width;
        columns.push_back(c);
    }
    model_->setColumns(std::move(columns));
    model_->reload();
    QHeaderView* header = grid_->horizontalHeader();
    // Back to one visual place per column: the order lives in columns_.
    for (int i = 0; i < header->count(); ++i) header->moveSection(header->visualIndex(i), i);
    for (size_t i = 0; i < columns_.size(); ++i) grid_->setColumnWidth(int(i), columns_[i].width);
    // The reload can move the current row, so the grid is put back on the table's record.
    followTable();
}

void TShowGridForm1::columnMoved(int, int from, int to)
{
    // Moves to or from positions beyond columns_ are ignored.
    if (from < 0 || to < 0 || size_t(from) >= columns_.size() || size_t(to) >= columns_.size()) return;
    // The header has moved its section; the columns follow once the header is done.
    QTimer::singleShot(0, this, [this] {
        QHeaderView* header = grid_->horizontalHeader();
        std::vector<GridColumn> ordered;
        // Rebuilds columns_ in the header's visual order. Dragging the first of three columns to
        // the end gives the order 1, 2, 0.
        for (int v = 0; v < header->count(); ++v) ordered.push_back(columns_[size_t(header->logicalIndex(v))]);
        // An unchanged order leaves everything as it is.
        if (ordered == columns_) return;
        columns_ = std::move(ordered);
        // Header signals are blocked while applyColumns moves sections back, so those moves do not
        // re-enter columnMoved.
        const QSignalBlocker block(header);
        applyColumns();
    });
}

void TShowGridForm1::followTable()
{
    xbase::Table* t = source_.table();
    if (!t || !t->isOpen() || !grid_) return;
    const int row = model_->rowOfRecNo(t->recNo());
    // A negative row means the record has no row in the model, and the grid stays where it is.
    if (row < 0 || grid_->currentIndex().row() == row) return;
    // Keeps the current column; with no current index, the column -1 becomes 0.
    const int column = std::max(grid_->currentIndex().column(), 0);
    grid_->setCurrentIndex(model_->index(row, column));
    grid_->scrollTo(model_->index(row, column));
}

void TShowGridForm1::showEditing(bool on)
{
    const bool was = editing_;
    editing_ = on;
    // Edit, Save, Cancel and Delete are visible only while editing; Find and the navigation
    // buttons always are.
    for (QPushButton* b : {edit_, save_, cancel_, delete_}) b->setVisible(on);
    source_.setAutoEdit(on);
    grid_->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                    QAbstractItemView::AnyKeyPressed
                              : QAbstractItemView::NoEditTriggers);
    if (on) {
        // The note warns that auto-capitals are off when the autoCaps preference is set.
        top_->setText(m_.prefs.autoCaps ? "Editing of Records is now permitted - NO AutoCaps!"
                                        : "Editing of Records in the database is now permitted");
        allowEditing_->setText("Make Read Only");
    } else {
        top_->setText(kReadOnlyText);
        // The menu text changes only when leaving edit mode, so the first call from FormActivate
        // keeps "Allow Editing".
        if (was) allowEditing_->setText("Allow Editing in the grid");
    }
    // The actions' enabled states are updated, and the buttons follow them through actionButton.
    records_->updateInterface();
}

void TShowGridForm1::AllowEditingClick()
{
    // The warning appears only when editing is being turned on.
    if (!editing_)
        m_.prompter().Show_Message("WARNING!!!", "!",
                                   "Any changes made to the records here;will NOT be reflected in other related;"
                                   "databases and may cause errors later.",
                                   "Okay");
    showEditing(!editing_);
    // Columns are rebuilt so their editable flags match the new mode.
    applyColumns();
}

void TShowGridForm1::SelectFieldsClick()
{
    const GridFieldLists lists = Grid_FieldLists(columns_, fieldInfo());
    QStringList shown, hidden;
    for (const std::string& s : lists.shown) shown << QString::fromStdString(s);
    // The function's available list becomes the dialog's Hidden Fields side.
    for (const std::string& s : lists.available) hidden << QString::fromStdString(s);
    const QStringList chosen = chooseFields(shown, hidden);
    std::vector<std::string> names;
    for (const QString& s : chosen) names.push_back(s.toStdString());
    columns_ = Grid_ColumnsFromList(names, columns_, fieldInfo());
    applyColumns();
}

void TShowGridForm1::ResetGridClick()
{
    // The reset is shown at once but only written to settings at the next deactivation.
    columns_ = Default_GridLayout(fieldInfo());
    applyColumns();
}

} // namespace bw
