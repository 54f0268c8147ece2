/*
 * Builds the class library window around a RecordMaintenance over the all-classes source, which
 * drives navigation and editing. Above the edit panel sits a read-only catalogue preview line. The
 * panel's Section box swaps between a free edit and a pick list of section names, and a grid takes
 * turns with the panel. Maintenance callbacks switch the pick list on for Add and Edit and off on
 * Save and Cancel, store codes in capitals on save, and refresh the preview after each move or
 * delete toggle. The sections table is opened as the source of the pick list.
 */
#include "setup/ui/TClassForm.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "data/ui/DmodSources.h"
#include "data/ui/FieldLink.h"
#include "data/ui/TableModel.h"
#include "widgets/RecordShell.h"
#include "setup/ui/SetupWindows.h"
#include "data/CommandGuard.h"
#include "widgets/Thelpform.h"
#include "widgets/RecordMaintenance.h"

namespace bw {

namespace {
using AC = tables::AllClasses;
} // namespace

QString TClassForm::lastFind;

namespace {

// Builds the smaller wrapped help text under a form row: the font is 0.9 of the label's size, so
// 10 pt becomes 9 pt.
QLabel* note(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setPointSizeF(f.pointSizeF() * 0.9);
    l->setFont(f);
    return l;
}

// The grid of the library: codes typed into it are stored in capitals too.
class LibraryModel : public TableModel {
public:
    using TableModel::TableModel;
    // Only the sex, allkey and cat_group columns are uppercased, so typing "m" under Sex stores
    // "M". An invalid index gives an empty field name, which matches none of them, so the value
    // passes through unchanged.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        const QString field = index.isValid() ? columns()[size_t(index.column())].field : QString();
        const bool code = field == fieldName(AC::sex) || field == fieldName(AC::allkey) || field == fieldName(AC::cat_group);
        return TableModel::setData(index, code ? QVariant(value.toString().toUpper()) : value, role);
    }
};

} // namespace

TClassForm::TClassForm(Tdmod& m, DmodSources& sources, QWidget* parent)
    : QDialog(parent), m_(m), sources_(sources)
{
    setWindowTitle("Show Sections and Class Descriptions");
    m_.Open_AllClasses();
    m_.Open_Sections();
    DataSource* source = &sources_.dsAllClass;
    xbase::Table* table = source->table();

    // The maintenance must exist first because the shell and every builder use rm_. The preview is
    // built before the panel so it sits above it and takes the deleted-record label. buildGrid
    // creates model_, which is used below.
    buildRecordPattern();
    RecordShell shell = makeRecordShell(this, *rm_);
    buildToolsAndMenus(shell);
    buildPreview(shell);
    buildEditPanel(shell);
    buildGrid(shell);

    // After Add or Edit the typing starts in the first box.
    for (QAction* a : {rm_->addAction(), rm_->editAction()})
        connect(a, &QAction::triggered, this, guarded([this] { sectionPick_->setFocus(); }));
    installRecordKeys(this, *rm_, m_.prefs);

    // Activation: panels in front, deleted records hidden, allkey order, first record.
    showSectionPick(false);
    // Deleted classes start hidden, so the toggle is labelled to show them.
    table->setHideDeleted(true);
    rm_->hideDeletesAction()->setText("S&how Deletes");
    // Order 0 is the allkey sort order, the first entry of c.orders.
    rm_->setOrder(0);
    table->first();
    rm_->follow();
    model_->reload();
    refreshPreview();
    resize(720, 560);
}

void TClassForm::buildRecordPattern()
{
    DataSource* source = &sources_.dsAllClass;
    xbase::Table* table = source->table();
    RecordMaintenance::Config c;
    // The fourth order has an empty index tag and lists records by record number.
    c.orders = {{"AllKey Sort Order", "SrtKey", "Current Index = Sort Key Order", "Sort Key", {}},
                {"Class Name + Section", "Name", "Current Index = Class Name + Section", "Class Name", {}},
                {"Section && Class Name", "Combo", "Current Index = Section & Class Name", "Section Name", {}},
                {"Input Order", "", "Current Index = Input Order", "Record Number", {}}};
    c.findIcon = "?";
    c.notFoundIcon = "I";
    c.hideDeletesCaption = "Hide Deletes";
    c.showDeletesCaption = "S&how Deletes";
    c.lastFindText = &lastFind;
    // Add fills and shows the section pick list before appending, so the new record's section can
    // be chosen from the sections table.
    c.onAdd = [this, table] {
        showSectionPick(true);
        table->append();
    };
    c.onEdit = [this, table] {
        showSectionPick(true);
        // Editing starts only when the table is on a record; recNo 0, as in an empty table, means
        // there is none.
        if (table->recNo() != 0) table->edit();
    };
    c.onSave = [this] { saveRecord(); };
    // Cancel puts the plain section edit back before discarding the changes.
    c.onCancel = [this, table] {
        showSectionPick(false);
        table->cancel();
    };
    // After a move or a delete toggle the preview is refreshed, so its text and grey background
    // follow the current record.
    c.afterMove = [this] { refreshPreview(); };
    c.afterDeleteToggle = [this] { refreshPreview(); };
    c.beforePack = [this] { m_.beforeBulkWrite("Pack"); };
    rm_ = new RecordMaintenance(source, m_.prompter(), c, this);
    rm_->addAction()->setToolTip("Add a new Entry");
    rm_->editAction()->setToolTip("Edit the current Entry");
    rm_->deleteAction()->setToolTip("Toggle Delete/UnDelete");
    rm_->cancelAction()->setToolTip("Cancel the current edits");
    rm_->saveAction()->setToolTip("Save the current data");
}

void TClassForm::buildToolsAndMenus(const RecordShell& shell)
{
    gridButton_ = new QAction("Show &Grid", this);
    auto* closeAction = new QAction("Cl&ose", this);
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    connect(gridButton_, &QAction::triggered, this, guarded([this] { toggleGrid(); }));
    rm_->addNavigator(shell.tools);
    for (QAction* a : {gridButton_, rm_->hideDeletesAction(), rm_->addAction(), rm_->editAction(),
                       rm_->deleteAction(), rm_->cancelAction(), rm_->saveAction(), closeAction})
        shell.tools->addAction(a);

    QMenu* file = shell.menu->addMenu("&File");
    file->addAction("E&xit", this, &QWidget::close);
    shell.menu->addAction(rm_->findAction());
    QMenu* view = shell.menu->addMenu("&View");
    gridAction_ = view->addAction("Show &Grid", this, guarded([this] { toggleGrid(); }));
    view->addAction(rm_->hideDeletesAction());
    rm_->fillIndexMenu(shell.menu->addMenu("&Index"));
    QMenu* reports = shell.menu->addMenu("&Reports");
    // After the list closes, the deletes caption, the data source, the grid and the preview are
    // brought in line with the table's current state.
    reports->addAction("List of Codes", this, guarded([this] {
        openClassCodeList(this, m_, sources_, false);
        // The list may have shown or hidden the deleted classes: follow it.
        const bool hidden = m_.AllClasses.hideDeleted();
        rm_->hideDeletesAction()->setText(hidden ? "S&how Deletes" : "Hide Deletes");
        sources_.dsAllClass.refresh();
        model_->reload();
        refreshPreview();
    }));
    QMenu* tasks = shell.menu->addMenu("&Tasks");
    tasks->addAction(rm_->packAction());
    QMenu* help = shell.menu->addMenu("&Help");
    help->addAction("Help", this, guarded([this] { showHelp(this, "brindleclassinfo.rtf"); }));
}

// Catalogue preview.
void TClassForm::buildPreview(const RecordShell& shell)
{
    auto* previewBox = new QGroupBox("Catalog Preview", this);
    auto* pl = new QVBoxLayout(previewBox);
    pl->addWidget(new QLabel("Displays the Class Description which will be printed in the Catalog", previewBox));
    auto* previewRow = new QHBoxLayout;
    preview_ = new QLineEdit(previewBox);
    preview_->setReadOnly(true);
    previewRow->addWidget(preview_, 1);
    previewRow->addWidget(rm_->deletedLabel());
    pl->addLayout(previewRow);
    shell.body->addWidget(previewBox);
}

// Edit panel.
void TClassForm::buildEditPanel(const RecordShell& shell)
{
    DataSource* source = &sources_.dsAllClass;
    panel_ = new QWidget(this);
    auto* form = new QFormLayout(panel_);
    sectionStack_ = new QStackedWidget(panel_);
    sectionEdit_ = new QLineEdit(sectionStack_);
    sectionEdit_->setMaxLength(15);
    sectionPick_ = new QComboBox(sectionStack_);
    sectionStack_->addWidget(sectionEdit_);
    sectionStack_->addWidget(sectionPick_);
    // The stack is capped at a line edit's height plus 4 pixels, so the taller of its two pages
    // cannot make the Section row grow.
    sectionStack_->setMaximumHeight(sectionEdit_->sizeHint().height() + 4);
    className_ = new QLineEdit(panel_);
    className_->setMaxLength(40);
    sex_ = new QLineEdit(panel_);
    sex_->setMaxLength(1);
    sex_->setMaximumWidth(40);
    group_ = new QLineEdit(panel_);
    group_->setMaxLength(3);
    group_->setMaximumWidth(60);
    allKey_ = new QLineEdit(panel_);
    allKey_->setMaxLength(4);
    allKey_->setMaximumWidth(70);
    form->addRow("Section", sectionStack_);
    form->addRow("Class Name", className_);
    form->addRow("Sex Code", sex_);
    form->addRow("", note("The Sex Code must match the first letter of the Sex Format chosen under General "
                          "Preferences. Leave it blank when the class is not divided by sex: the entry's own "
                          "sex is then printed in the catalog for breed section entries.", panel_));
    form->addRow("Catalog Group Code", group_);
    form->addRow("", note("The Catalog Group Code decides the special printing before or after the group "
                          "within a section, such as the regular breed classes and the Not For Competition "
                          "class.", panel_));
    form->addRow("AllClass Key", allKey_);
    form->addRow("", note("A unique 4-digit code giving the order of the classes in this database; it is never "
                          "printed in the catalog. Its first letter usually corresponds to the Catalog Group "
                          "Code.", panel_));
    form->addRow("", note("Each Section will automatically start with a new page when the catalog is printed "
                          "unless chosen differently under Catalog Preferences", panel_));
    shell.body->addWidget(panel_);
    rm_->setEditPanel(panel_);

    // The capitals key filter applies only to the sex, group and allkey codes; the section and
    // class name keep their case.
    FieldLink::Options caps;
    caps.keyFilter = &FieldLink::capitals;
    // Both section widgets are bound to the same field, so whichever page is in front shows and
    // edits the section.
    FieldLink::bind(source, sectionEdit_, AC::section);
    FieldLink::bind(source, sectionPick_, AC::section);
    FieldLink::bind(source, className_, AC::classname);
    FieldLink::bind(source, sex_, AC::sex, caps);
    FieldLink::bind(source, group_, AC::cat_group, caps);
    FieldLink::bind(source, allKey_, AC::allkey, caps);
}

// Grid.
void TClassForm::buildGrid(const RecordShell& shell)
{
    DataSource* source = &sources_.dsAllClass;
    model_ = new LibraryModel(source,
                            {{fieldName(AC::section), "Section", Qt::AlignLeft | Qt::AlignVCenter, true, 0},
                             {fieldName(AC::classname), "Class Name", Qt::AlignLeft | Qt::AlignVCenter, true, 0},
                             {fieldName(AC::sex), "Sex", Qt::AlignLeft | Qt::AlignVCenter, true, 0},
                             {fieldName(AC::allkey), "AllClass Key", Qt::AlignLeft | Qt::AlignVCenter, true, 0},
                             {fieldName(AC::cat_group), "Cat_Group", Qt::AlignLeft | Qt::AlignVCenter, true, 0}},
                            this);
    grid_ = new QTableView(this);
    grid_->setModel(model_);
    grid_->horizontalHeader()->setStretchLastSection(true);
    // With ActionsContextMenu, a right-click on the grid offers the maintenance actions added
    // below.
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QAction* a : {rm_->deleteAction(), rm_->editAction(), rm_->addAction(), rm_->saveAction(),
                       rm_->cancelAction()})
        grid_->addAction(a);
    gridFollowsTable(grid_, model_);
    shell.body->addWidget(grid_, 1);
    grid_->hide();
    // Changing the order or the deleted-row setting reloads the grid and the preview; a pack
    // reloads only the grid.
    for (QAction* a : rm_->orderActions())
        connect(a, &QAction::triggered, this, guarded([this] { model_->reload(); refreshPreview(); }));
    connect(rm_->hideDeletesAction(), &QAction::triggered, this, guarded([this] { model_->reload(); refreshPreview(); }));
    connect(rm_->packAction(), &QAction::triggered, this, guarded([this] { model_->reload(); }));
}

TClassForm::~TClassForm()
{
    // The tag given is "SRTKEY", matching the allkey sort index of the orders list.
    releaseTable(*rm_, sources_.dsAllClass.table(), "SRTKEY");
}

void TClassForm::showSectionPick(bool pick)
{
    if (pick) {
        // The names of the sections table, sorted.
        QStringList names;
        xbase::Table& s = m_.Sections;
        // Records are numbered from 1, and a "*" in field 0 marks a deleted row, which is skipped.
        // Names are trimmed on the right; blank names and exact repeats are dropped, and the rest
        // are sorted ignoring case. For example, "Toy", "Gundog", "Toy" gives Gundog, Toy.
        for (uint32_t r = 1; r <= s.recordCount(); ++r) {
            if (s.peek(0, r) == "*") continue;
            QString n = QString::fromStdString(trimRight(s.peek(s.fieldNumber(tables::Sections::name), r)));
            if (!n.isEmpty() && !names.contains(n)) names << n;
        }
        names.sort(Qt::CaseInsensitive);
        // The section currently in the edit selects the matching entry; indexOf gives -1 when it
        // is not listed, which leaves the combo with no selection.
        const QString current = sectionEdit_->text();
        // Signals are blocked while the list is cleared, refilled and set, so none of these steps
        // emits a change signal.
        sectionPick_->blockSignals(true);
        sectionPick_->clear();
        sectionPick_->addItems(names);
        sectionPick_->setCurrentIndex(names.indexOf(current));
        sectionPick_->blockSignals(false);
    }
    // Page 1 is the pick list and page 0 the plain edit.
    sectionStack_->setCurrentIndex(pick ? 1 : 0);
}

void TClassForm::saveRecord()
{
    xbase::Table* t = sources_.dsAllClass.table();
    // The pick list is put away even when there is nothing to save.
    showSectionPick(false);
    // In Browse state there is no pending change to post.
    if (t->state() == xbase::TableState::Browse) return;
    // Codes are stored in capitals, however they were typed.
    for (const xbase::FieldRef& f : {AC::sex, AC::allkey, AC::cat_group}) {
        const std::string v = t->fieldText(f);
        if (!trim(v).empty()) t->setField(f, upperAscii(trimRight(v)));
    }
    t->post();
    // The grid is reloaded only while it is visible.
    if (grid_->isVisible()) model_->reload();
}

void TClassForm::refreshPreview()
{
    xbase::Table* t = sources_.dsAllClass.table();
    // With no table, a closed table or recNo 0, the preview is left empty.
    if (!t || !t->isOpen() || t->recNo() == 0) {
        preview_->clear();
        return;
    }
    // The preview is the section in capitals, five spaces and the class name, so section "Hound"
    // with class "Open Dog" gives "HOUND     Open Dog".
    preview_->setText(QString::fromStdString(upperAscii(t->text(AC::section)) + "     " + t->text(AC::classname)));
    // A fresh default palette is used each time, so a record that is not deleted loses the grey
    // base of the previous one; a deleted record gets a base of (128, 128, 128).
    QPalette p;
    if (t->deleted()) p.setColor(QPalette::Base, QColor(128, 128, 128));
    preview_->setPalette(p);
}

void TClassForm::toggleGrid()
{
    // The model is reloaded only when bw::toggleGrid returns true.
    if (bw::toggleGrid(grid_, panel_, gridButton_, gridAction_)) model_->reload();
}

} // namespace bw
