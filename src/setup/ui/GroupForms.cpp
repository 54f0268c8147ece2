/*
 * Three maintenance dialogs over the data module's shared tables: show sections with their
 * catalogue format, catalogue groups, and breeds. Each opens its table and hands it to a
 * RecordMaintenance that supplies the add, edit, save, delete, find and navigation actions. A
 * RecordShell toolbar and menu are built around those actions, edit boxes are bound to fields with
 * FieldLink, and the rows appear in a TableModel grid. Each destructor resets the shared table
 * through releaseTable.
 */
#include "setup/ui/GroupForms.h"

#include <QAction>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "data/Tdmod.h"
#include "data/ui/DmodSources.h"
#include "data/ui/FieldLink.h"
#include "data/ui/TableModel.h"
#include "setup/ui/CodeListForms.h"
#include "widgets/RecordShell.h"
#include "widgets/CommandGuard.h"
#include "widgets/HelpForm.h"
#include "widgets/RecordMaintenance.h"

namespace bw {

// The last find text of each form is static, so it outlives the dialog and is offered again next
// time through lastFindText.
QString TCatGroupForm::lastFind;
QString TBreedForm::lastFind;

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

QLabel* boldLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QTableView* makeGrid(TableModel* model, QWidget* parent, xbase::Table* table)
{
    auto* grid = new QTableView(parent);
    grid->setModel(model);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    // Selecting a row moves the table to that row's record. A row with record 0, or the record
    // already current, leaves the table alone, so moving the grid to follow the table does not
    // move the table again.
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     guarded([model, table](const QModelIndex& idx) {
                         uint32_t rec = model->recNoOfRow(idx.row());
                         if (rec != 0 && rec != table->recNo()) table->go(rec);
                     }));
    return grid;
}

// Leaves a shared table as the rest of the program expects it after a window closes.
void releaseTable(RecordMaintenance* rm, xbase::Table* t, const char* order)
{
    // unfollow comes first, so the maintenance object stops tracking the table while the table is
    // reset. A null or closed table needs nothing more.
    rm->unfollow();
    if (!t || !t->isOpen()) return;
    // Called as the window goes: an error is shown, never thrown out of a destructor.
    runCommand([t, order] {
        // A pending add or edit is cancelled, not saved, as the window closes.
        if (t->state() != xbase::TableState::Browse) t->cancel();
        t->setHideDeleted(false);
        t->setOrder(order);
    });
}

// A sample of a catalogue format: lines of which some are bold.
QWidget* sample(const QString& title, const std::vector<std::pair<QString, bool>>& lines, const QString& judges,
                QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* l = new QVBoxLayout(box);
    l->setSpacing(0);
    for (const auto& [text, bold] : lines) l->addWidget(bold ? boldLabel(text, box) : new QLabel(text, box));
    auto* j = new QLabel(judges, box);
    QFont f = j->font();
    f.setItalic(true);
    j->setFont(f);
    l->addWidget(j);
    return box;
}

} // namespace

// ---- sections --------------------------------------------------------------------------

TSectionForm::TSectionForm(Tdmod& m, DmodSources& sources, QWidget* parent)
    : QDialog(parent), m_(m), sources_(sources)
{
    setWindowTitle("Show Sections and Catalog Print Format");
    m_.Open_Sections();
    DataSource* source = &sources_.dsSections;
    xbase::Table* table = source->table();

    RecordMaintenance::Config c;
    // The sections have one order only, on NAME.
    c.orders = {{"Section Name", "NAME", "Current Index = Section Name", "Section Name", {}}};
    c.onAdd = [table] {
        table->append();
        // A new section starts in the full format until another is chosen.
        table->setFieldBool("full", true);
        // Exactly one of the three flags is meant to be true. refreshFormat reads them in the
        // order full, brief, with_score.
        table->setFieldBool("brief", false);
        table->setFieldBool("with_score", false);
    };
    // The format buttons are not bound with FieldLink, so they are set by hand after every move
    // and every delete toggle.
    c.afterMove = [this] { refreshFormat(); };
    c.afterDeleteToggle = [this] { refreshFormat(); };
    rm_ = new RecordMaintenance(source, m_.prompter(), c, this);

    RecordShell shell = makeRecordShell(this, *rm_);
    gridButton_ = new QAction("Show &Grid", this);
    auto* closeAction = new QAction("Cl&ose", this);
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    connect(gridButton_, &QAction::triggered, this, guarded([this] { toggleGrid(); }));
    for (QAction* a : {rm_->addAction(), rm_->editAction(), rm_->cancelAction(), rm_->deleteAction(),
                       rm_->saveAction()})
        shell.tools->addAction(a);
    rm_->addNavigator(shell.tools);
    shell.tools->addAction(gridButton_);
    shell.tools->addAction(closeAction);

    shell.menu->addMenu("&File")->addAction("Exit", this, &QWidget::close);
    gridAction_ = shell.menu->addMenu("&View")->addAction("Show Grid", this, guarded([this] { toggleGrid(); }));
    shell.menu->addMenu("&Tasks")->addAction(rm_->packAction());
    shell.menu->addAction("Help", this, guarded([this] { showHelp(this, "brindleaddsection.rtf"); }));

    auto* panel = new QWidget(this);
    auto* pl = new QVBoxLayout(panel);
    pl->addWidget(rm_->deletedLabel());
    auto* form = new QFormLayout;
    name_ = new QLineEdit(panel);
    name_->setMaxLength(15);
    name_->setMaximumWidth(200);
    form->addRow("Section Name", name_);
    pl->addLayout(form);
    pl->addWidget(boldLabel("Each Show Section name must start with a UNIQUE first letter", panel));
    auto* formatBox = new QGroupBox("Catalog Format", panel);
    auto* fl = new QHBoxLayout(formatBox);
    format_ = new QButtonGroup(formatBox);
    const char* items[] = {"Full Format", "Brief with Money", "With Score Line     "};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(items[i], formatBox);
        // Button ids 0, 1 and 2 stand for full, brief and with_score in both refreshFormat and
        // formatClicked.
        format_->addButton(r, i);
        fl->addWidget(r);
    }
    pl->addWidget(formatBox);
    pl->addWidget(new QLabel("     New Section Names CANNOT start with the following letters due to internal program coding:\n"
                             "                     (  B - Breed      A - Agility     O - Obedience )",
                             panel));
    shell.body->addWidget(panel);
    rm_->setEditPanel(panel);
    FieldLink::bind(source, name_, "name");
    connect(format_, &QButtonGroup::idClicked, this, guarded([this](int id) { formatClicked(id); }));
    for (QAction* a : {rm_->addAction(), rm_->editAction()})
        connect(a, &QAction::triggered, this, guarded([this] { name_->setFocus(); }));

    samples_ = new QGroupBox("Catalog Format Samples   ", this);
    auto* sl = new QHBoxLayout(samples_);
    sl->addWidget(sample("FULL Format  (Breed)",
                         {{"Armband     Registered Name.", true},
                          {"RegNumber.   Birthdate.   Breeder:  Breeder Name.", false},
                          {"By Sire Name - Dam Name.   Owner:", false},
                          {"Owner Names.", true},
                          {"[Agent: Agent Name.]", true}},
                         "Judge Names printed only at the start of the Section", samples_));
    sl->addWidget(sample("BRIEF Format with Money Calculation  (Sweeps)",
                         {{"(Armband)     Registered Name.", true}, {"Owner:  ", false}, {"Owner Names.", true}},
                         "Judge Name printed at start of Section", samples_));
    sl->addWidget(sample("FULL Format WITH Score Line  (Obedience)",
                         {{"_____  Armband     Registered Name.", true},
                          {"RegNumber.   Birthdate.  Breeder:  Breeder Name. ", false},
                          {" By Sire Name - Dam Name.   Owner: ", false},
                          {"Owner Names.", true},
                          {"[Agent Name.]", true}},
                         "Judge Name printed at start of each Class", samples_));
    shell.body->addWidget(samples_);

    model_ = new TableModel(source,
                            {{"name", "name", kLeft, false, 0},
                             {"full", "full", kLeft, false, 0},
                             {"brief", "brief", kLeft, false, 0},
                             {"with_score", "with_score", kLeft, false, 0}},
                            this);
    grid_ = makeGrid(model_, this, table);
    // The grid is for looking only; changes go through the edit panel.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    shell.body->addWidget(grid_, 1);
    grid_->hide();
    // Pack removes marked records, so the grid rows are read again afterwards.
    connect(rm_->packAction(), &QAction::triggered, this, guarded([this] { model_->reload(); }));

    installRecordKeys(this, *rm_, m_.prefs);
    // The form starts on the first record in NAME order. Then rm follows the table, the grid
    // loads, and the format buttons are set for that record.
    rm_->setOrder(0);
    table->first();
    rm_->follow();
    model_->reload();
    refreshFormat();
}

TSectionForm::~TSectionForm()
{
    releaseTable(rm_, sources_.dsSections.table(), "NAME");
}

void TSectionForm::refreshFormat()
{
    xbase::Table* t = sources_.dsSections.table();
    int item = 2;
    // With no current record and no insert under way, the With Score button is checked. Otherwise
    // the first true flag wins: full gives 0, brief gives 1, and neither gives 2.
    if (t->recNo() != 0 || t->state() == xbase::TableState::Insert)
        item = t->fieldBool("full") ? 0 : t->fieldBool("brief") ? 1 : 2;
    format_->button(item)->setChecked(true);
}

void TSectionForm::formatClicked(int item)
{
    xbase::Table* t = sources_.dsSections.table();
    // Outside Add or Edit the record cannot change, so the buttons are set back to the record's
    // format.
    if (t->state() == xbase::TableState::Browse) {
        refreshFormat();  // browsing: the click changes nothing
        return;
    }
    // All three flags are written, so the clicked format is the only one that is true.
    t->setFieldBool("full", item == 0);
    t->setFieldBool("brief", item == 1);
    t->setFieldBool("with_score", item == 2);
}

void TSectionForm::toggleGrid()
{
    // The grid is reloaded only when bw::toggleGrid returns true, not on every switch.
    if (bw::toggleGrid(grid_, samples_, gridButton_, gridAction_)) model_->reload();
}

// ---- catalogue groups ------------------------------------------------------------------

TCatGroupForm::TCatGroupForm(Tdmod& m, DmodSources& sources, QWidget* parent)
    : QDialog(parent), m_(m), sources_(sources)
{
    setWindowTitle("Catalog Groupings");
    m_.Open_CatGroups();
    DataSource* source = &sources_.dsCatGroups;
    xbase::Table* table = source->table();

    RecordMaintenance::Config c;
    // Order 0 is by code and order 1 by section plus code. listOfCodes picks between them by these
    // positions.
    c.orders = {{"Catalog Group Code", "code", "Current Index = Cat Group Code", "Cat-Group Code", {}},
                {"Section && Code", "section", "Current Index = Section + Code", "Section", {}}};
    c.findIcon = "?";
    c.notFoundIcon = "I";
    c.deleteQuestion = "Delete record?";
    c.hideDeletesCaption = "&Hide Deletes";
    c.showDeletesCaption = "S&how Deletes";
    c.lastFindText = &lastFind;
    rm_ = new RecordMaintenance(source, m_.prompter(), c, this);
    rm_->editAction()->setToolTip("Edit current record");
    rm_->addAction()->setText("&Add ");
    rm_->addAction()->setToolTip("Add a new record");
    rm_->deleteAction()->setToolTip("Mark record for Deletion");
    rm_->saveAction()->setToolTip("Save the current changes");
    rm_->cancelAction()->setToolTip("Cancel current changes");

    RecordShell shell = makeRecordShell(this, *rm_);
    gridButton_ = new QAction("Show &Grid", this);
    auto* closeAction = new QAction("C&lose", this);
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    connect(gridButton_, &QAction::triggered, this, guarded([this] { toggleGrid(); }));
    rm_->addNavigator(shell.tools);
    for (QAction* a : {rm_->editAction(), rm_->addAction(), rm_->deleteAction(), rm_->saveAction(),
                       rm_->cancelAction(), gridButton_, rm_->hideDeletesAction(), closeAction})
        shell.tools->addAction(a);

    shell.menu->addMenu("&File")->addAction("Exit", this, &QWidget::close);
    shell.menu->addAction(rm_->findAction());
    QMenu* view = shell.menu->addMenu("&View");
    gridAction_ = view->addAction("Show Grid", this, guarded([this] { toggleGrid(); }));
    view->addAction(rm_->hideDeletesAction());
    rm_->fillIndexMenu(shell.menu->addMenu("&Index"));
    QMenu* reports = shell.menu->addMenu("&Reports");
    reports->addAction("List of Codes", this, guarded([this] { listOfCodes(false); }));
    reports->addAction("Full List", this, guarded([this] { listOfCodes(true); }));
    shell.menu->addMenu("&Tasks")->addAction(rm_->packAction());
    shell.menu->addAction("Help", this, guarded([this] { showHelp(this, "brindleaddsection.rtf"); }));

    panel_ = new QWidget(this);
    auto* form = new QFormLayout(panel_);
    code_ = new QLineEdit(panel_);
    // A group code is at most 3 characters and is forced to capitals by the key filter bound
    // below.
    code_->setMaxLength(3);
    code_->setMaximumWidth(60);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(code_);
    codeRow->addStretch();
    codeRow->addWidget(rm_->deletedLabel());
    form->addRow("Catalog Group", codeRow);
    // Each added box is bound to its field as it is made. Its width is the field's length in
    // characters.
    auto addEdit = [&](const QString& label, const char* field, int width) {
        auto* e = new QLineEdit(panel_);
        e->setMaxLength(width);
        form->addRow(label, e);
        FieldLink::bind(source, e, field);
        return e;
    };
    addEdit("Description", "descript", 30);
    addEdit("Show Section", "section", 15);
    addEdit("Header", "header", 80);
    form->addRow("", new QLabel("Data to be printed in the Catalog - BEFORE the Group in BOLD type.", panel_));
    // The boxes are bound to fields footer1 to footer7, each up to 80 characters.
    for (int k = 1; k <= 7; ++k)
        addEdit("Footer " + QString::number(k), ("footer" + std::to_string(k)).c_str(), 80);
    form->addRow("", new QLabel("Data to be printed in the Catalog - AFTER the Group in BOLD type.", panel_));
    shell.body->addWidget(panel_);
    rm_->setEditPanel(panel_);
    FieldLink::Options caps;
    caps.keyFilter = &FieldLink::capitals;
    FieldLink::bind(source, code_, "cat_group", caps);
    for (QAction* a : {rm_->addAction(), rm_->editAction()})
        connect(a, &QAction::triggered, this, guarded([this] { code_->setFocus(); }));

    model_ = new TableModel(source,
                            {{"cat_group", "Code", kLeft, true, 0},
                             {"section", "Section", kLeft, true, 0},
                             {"descript", "Description", kLeft, true, 0},
                             {"header", "Header", kLeft, true, 0}},
                            this);
    grid_ = makeGrid(model_, this, table);
    shell.body->addWidget(grid_, 1);
    grid_->hide();
    // Changing the order reloads the grid, so its rows follow the new order.
    for (QAction* a : rm_->orderActions()) connect(a, &QAction::triggered, this, guarded([this] { model_->reload(); }));
    // Hiding deleted records may hide the current one, so the table goes to its first record
    // before the grid is reread.
    connect(rm_->hideDeletesAction(), &QAction::triggered, this, guarded([this, table] {
        table->first();
        model_->reload();
    }));
    connect(rm_->packAction(), &QAction::triggered, this, guarded([this] { model_->reload(); }));

    installRecordKeys(this, *rm_, m_.prefs);
    // The form starts with deleted records visible, and the toggle's caption is set to match.
    table->setHideDeleted(false);
    rm_->hideDeletesAction()->setText("&Hide Deletes");
    rm_->setOrder(0);
    table->first();
    rm_->follow();
    model_->reload();
    resize(720, 600);
}

TCatGroupForm::~TCatGroupForm()
{
    releaseTable(rm_, sources_.dsCatGroups.table(), "CODE");
}

void TCatGroupForm::toggleGrid()
{
    if (bw::toggleGrid(grid_, panel_, gridButton_, gridAction_)) model_->reload();
}

void TCatGroupForm::listOfCodes(bool fullList)
{
    // Full List uses the code order, and List of Codes uses the section order. The order set here
    // stays after the list closes.
    rm_->setOrder(fullList ? 0 : 1);
    // rm stops following during the modal list, so table moves made by the list are not mirrored
    // into this form. It follows again once the list closes.
    rm_->unfollow();
    {
        TCatGrpListForm list(m_, this);
        list.exec();
    }
    rm_->follow();
    model_->reload();
}

// ---- breeds ----------------------------------------------------------------------------

TBreedForm::TBreedForm(Tdmod& m, DmodSources& sources, QWidget* parent)
    : QDialog(parent), m_(m), sources_(sources)
{
    setWindowTitle("Breeds & Varieties Database");
    m_.Open_Breeds();
    DataSource* source = &sources_.dsBreed;
    xbase::Table* table = source->table();

    RecordMaintenance::Config c;
    // Three orders: by breed name, by group name with breed name, and by group number with breed
    // name.
    c.orders = {{"Breed Name", "breedname", "Current Index = Brees Name", "Breed Name", {}},
                {"Group Name + Breed Name", "GroupNAME", "Current Index = Group Name", "Group Name", {}},
                {"Group # + Breed Name", "SortNum", "Current Index = Group Number", "Group Number + Breed Name", {}}};
    c.findCaption = "Find Record";
    c.notFoundIcon = "I";
    c.deleteQuestion = "Delete record?";
    c.findPresetWidth = 30;
    c.notFoundNamesOrder = false;
    c.lastFindText = &lastFind;
    rm_ = new RecordMaintenance(source, m_.prompter(), c, this);

    // A breed is changed only after Add or Edit: typing a new name into the box must not
    // overwrite the breed shown.
    source->setAutoEdit(false);
    RecordShell shell = makeRecordShell(this, *rm_);
    auto* closeAction = new QAction("C&lose", this);
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    // The deleted marker sits in the toolbar because this form has no edit panel to hold it.
    shell.tools->addWidget(rm_->deletedLabel());
    rm_->addNavigator(shell.tools);
    for (QAction* a : {rm_->editAction(), rm_->saveAction(), rm_->cancelAction(), rm_->addAction(),
                       rm_->findAction(), closeAction, rm_->deleteAction()})
        shell.tools->addAction(a);
    QMenu* file = shell.menu->addMenu("&File");
    file->addAction("Close", this, &QWidget::close);
    file->addAction("Exit Program", this, &QWidget::close);
    rm_->fillIndexMenu(shell.menu->addMenu("&Index"));

    // The record being added or edited, field by field above the grid: a new breed has
    // no row in the grid until it is saved.
    auto* strip = new QHBoxLayout;
    // Each box is stacked under its label in a row above the grid. The stretch sets its share of
    // the row's width.
    auto addEdit = [&](const QString& label, const char* field, int width, int stretch) {
        auto* box = new QVBoxLayout;
        box->addWidget(new QLabel(label, this));
        auto* e = new QLineEdit(this);
        e->setMaxLength(width);
        box->addWidget(e);
        strip->addLayout(box, stretch);
        FieldLink::bind(source, e, field);
        return e;
    };
    breed_ = addEdit("Breed Name", "breed_name", 45, 4);
    addEdit("Group Name", "group", 10, 2);
    // The group number is a single character.
    addEdit("GrpNum", "grpsort", 1, 1);
    addEdit("breed_type", "breed_type", 12, 2);
    shell.body->addLayout(strip);

    model_ = new TableModel(source,
                            {{"breed_name", "Breed Name", kLeft, true, 0},
                             {"group", "Group Name", kLeft, true, 0},
                             {"grpsort", "GrpNum", kLeft, true, 0},
                             {"breed_type", "breed_type", kLeft, true, 0}},
                            this);
    grid_ = makeGrid(model_, this, table);
    grid_->setColumnWidth(0, 300);
    shell.body->addWidget(grid_, 1);
    for (QAction* a : rm_->orderActions()) connect(a, &QAction::triggered, this, guarded([this] { model_->reload(); }));
    connect(rm_->addAction(), &QAction::triggered, this, guarded([this] { breed_->setFocus(); }));
    connect(rm_->editAction(), &QAction::triggered, this, guarded([this] { breed_->setFocus(); }));
    // After each table move, the grid's current row is set to the table's record and the current
    // column is kept; with no current cell, column 0 is used. A record with no row (-1) leaves the
    // grid unchanged. Setting the row fires makeGrid's handler, which sees the same record and
    // does not move the table again.
    auto selectCurrent = [this, table] {
        int row = model_->rowOfRecNo(table->recNo());
        if (row >= 0 && grid_->currentIndex().row() != row)
            grid_->setCurrentIndex(model_->index(row, std::max(0, grid_->currentIndex().column())));
    };
    connect(source, &DataSource::afterMove, this, selectCurrent);

    installRecordKeys(this, *rm_, m_.prefs);
    rm_->setOrder(0);
    table->first();
    rm_->follow();
    model_->reload();
    // The first record is selected once the grid has its rows, since the earlier move happened
    // before the model loaded.
    selectCurrent();
    resize(720, 520);
}

TBreedForm::~TBreedForm()
{
    // Automatic editing is turned back on for the shared breed source, which this form turned off.
    sources_.dsBreed.setAutoEdit(true);
    releaseTable(rm_, sources_.dsBreed.table(), "BREEDNAME");
}

} // namespace bw
