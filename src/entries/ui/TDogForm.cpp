/*
 * Builds the dog master window around a RecordMaintenance object that supplies navigation, find,
 * edit, save, cancel, delete and pack over the dsDogs source. The constructor's build steps run in
 * order because menus, toolbar, status bar and panel all take actions and labels from records_.
 * The centre stacks an edit panel of bound boxes and a grid whose model exists only while the grid
 * is shown. Breed and sex each stack a read-only box over a pick list; Edit swaps the lists in
 * front, and Save or Cancel swaps them back. Window activation refills the lists and starts
 * following the table, and deactivation stops it. Saves and deletion toggles emit masterChanged,
 * and packs emit masterPacked.
 */
#include "entries/ui/TDogForm.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include "data/CommandGuard.h"
#include "data/Settings.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/ui/DmodSources.h"
#include "data/ui/FieldLink.h"
#include "data/ui/TableModel.h"
#include "entries/ShowLifecycle.h"
#include "widgets/KeyAids.h"
#include "widgets/Pictures.h"
#include "widgets/RecordMaintenance.h"
#include "widgets/RecordShell.h"

namespace bw {

namespace {

using D = tables::Dogs;

// Looks the field up by name in the Dogs layout and returns its length. It returns 0 when the
// field is not found, which masterBox takes as "set no length limit".
int masterWidth(const xbase::FieldRef& field)
{
    for (const xbase::FieldDef& f : layouts::Dogs().fields)
        if (f.name == field.name()) return f.length;
    return 0;
}

// A box bound to a field of the master, named after it and as long as the field allows.
QLineEdit* masterBox(DataSource* ds, const xbase::FieldRef& field, FieldLink::Options o = {})
{
    auto* e = new QLineEdit;
    e->setObjectName(fieldName(field));
    if (int n = masterWidth(field)) e->setMaxLength(n);
    FieldLink::bind(ds, e, field, std::move(o));
    return e;
}

// Each order gives the menu text, index tag, order-label text, Find label and an empty key
// function. Input Order has no tag.
std::vector<RecordMaintenance::Order> masterOrders()
{
    return {{"Dog's Name", "DOGNAME", "Current Index = Dog's Name", "Dog's Name", {}},
            {"Owner's Last name", "OWNERNAME", "Current Index = Last Name", "Owner's Last Name", {}},
            {"ATC Num", "REGNUM", "Current Index = ATC Num", "ATC Num", {}},
            {"Input Order", "", "Current Index = Input Order", "Record #", {}}};
}

// Indexed 0 to 3 by the Address1 to Address4 loop in buildPanel.
constexpr xbase::FieldRef kAddress[] = {D::address1, D::address2, D::address3, D::address4};

// The grid columns in display order; ShowGridClick uses each field's name as both field and title.
constexpr xbase::FieldRef kGridFields[] = {D::titles,   D::dog,      D::breed,    D::sex,      D::first,
                                           D::last,     D::owner2,   D::address1, D::address2, D::address3,
                                           D::address4, D::zip,      D::phone,    D::country,  D::breeder,
                                           D::sire,     D::dam,      D::bdate,    D::email,    D::height,
                                           D::modified};

} // namespace

TDogForm::TDogForm(Tdmod& module, DmodSources& sources, QWidget* parent)
    : QMainWindow(parent, Qt::Window), m_(module), sources_(sources)
{
    setWindowTitle("Dog Master Database");
    setObjectName("DogForm");

    buildRecordMaintenance();
    buildMenus();
    buildToolBar();
    buildStatusBar();
    buildCentre();
    installKeys();
    resize(900, 640);
}

// Runs before Qt deletes the child records_, so records_ is still valid here.
TDogForm::~TDogForm() { records_->unfollow(); }

// ---- building ------------------------------------------------------------------------------

void TDogForm::buildRecordMaintenance()
{
    RecordMaintenance::Config c;
    c.orders = masterOrders();
    c.findCaption = "Find Record";
    c.deleteQuestion = "Delete Record ?";
    c.packQuestion = "Packing the database will permanently remove;all the records marked as \"Deleted\".;"
                     "Are you sure that is what you want?";
    c.deletedColor = QColor(255, 0, 0);
    c.lastFindText = &lastFind_;
    c.onEdit = [this] {
        // With record number 0, Edit does nothing: neither the pick lists nor the edit state
        // change.
        if (m_.Dogs.recNo() == 0) return;
        // The pick lists are filled and brought in front before the record enters edit.
        setPickLists(true);
        m_.Dogs.edit();
    };
    c.onSave = [this] {
        setPickLists(false);
        // Only a source that is really editing is posted and reported, so Save with nothing
        // pending emits no masterChanged.
        if (sources_.dsDogs.editing()) {
            m_.Dogs.post();
            emit masterChanged();
        }
        // Focus returns to the Find button. findChild takes the first toolbar, and buildToolBar
        // adds just one.
        if (QWidget* w = findChild<QToolBar*>()->widgetForAction(records_->findAction())) w->setFocus();
    };
    c.onCancel = [this] {
        setPickLists(false);
        m_.Dogs.cancel();
        if (QWidget* w = findChild<QToolBar*>()->widgetForAction(records_->findAction())) w->setFocus();
    };
    c.afterPack = [this] { emit masterPacked(); };
    c.afterDeleteToggle = [this] { emit masterChanged(); };
    // beforeBulkWrite runs before the pack rewrites the master.
    c.beforePack = [this] { m_.beforeBulkWrite("Pack"); };
    records_ = new RecordMaintenance(&sources_.dsDogs, m_.prompter(), c, this);
    records_->askBeforeClosing(this);
    records_->packAction()->setText("Pack/Remove Deletes");
    records_->editAction()->setToolTip("Edit the current Entry");
}

void TDogForm::buildMenus()
{
    QMenu* file = menuBar()->addMenu("File");
    file->addAction("Exit", this, &QWidget::close);
    QMenu* index = menuBar()->addMenu("Index");
    records_->fillIndexMenu(index);
    QMenu* view = menuBar()->addMenu("View");
    // The menu item and the toolbar action share ShowGridClick, which renames both.
    showGridMenu_ = view->addAction("Show Grid", this, guarded(m_.prompter(), [this] { ShowGridClick(); }));
    view->addAction(records_->hideDeletesAction());
    QMenu* tasks = menuBar()->addMenu("Tasks");
    tasks->addAction(records_->packAction());
}

void TDogForm::buildToolBar()
{
    QToolBar* bar = addToolBar("Tools");
    bar->setMovable(false);
    records_->addNavigator(bar);
    bar->addSeparator();
    showGrid_ = new QAction("Show &Grid", this);
    showGrid_->setToolTip("View the records in a Grid");
    showGrid_->setStatusTip("View the records in a Grid");
    connect(showGrid_, &QAction::triggered, this, guarded(m_.prompter(), [this] { ShowGridClick(); }));
    auto* closeAction = new QAction("C&lose", this);
    closeAction->setToolTip("Back to Main Form");
    closeAction->setStatusTip("Back to Main Form");
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    // The buttons appear in this order: Edit, Cancel, Delete, Find, Save, Show Grid, Close.
    for (QAction* a : {records_->editAction(), records_->cancelAction(), records_->deleteAction(),
                       records_->findAction(), records_->saveAction(), showGrid_, closeAction})
        addCommandButton(bar, a);
}

void TDogForm::buildStatusBar()
{
    statusBar()->addPermanentWidget(records_->recordLabel());
    statusBar()->addPermanentWidget(records_->orderLabel());
    records_->orderLabel()->setText("Current Index = ");
    records_->recordLabel()->setMinimumWidth(150);
    records_->orderLabel()->setMinimumWidth(220);
}

// The edit panel and the grid, one in front of the other.
void TDogForm::buildCentre()
{
    buildPanel();
    // The grid gets no model here; ShowGridClick creates one each time the grid is shown.
    grid_ = new QTableView;
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->setDefaultSectionSize(22);
    centre_ = new QStackedWidget;
    // Page 0 is the panel and page 1 the grid; gridShown compares the current page with grid_.
    centre_->addWidget(panel_);
    centre_->addWidget(grid_);
    setCentralWidget(centre_);
}

// Enter as Tab and PageDown as Save as the preferences say, with Save and Cancel of the
// record pattern.
void TDogForm::installKeys()
{
    KeyAids::Hooks keys;
    // These lambdas read prefs on each key press, so changed preferences apply without
    // reinstalling the hooks.
    keys.enterAsTab = [this] { return m_.prefs.enterAsTab; };
    keys.pgdnAsSave = [this] { return m_.prefs.pgdnAsSave; };
    keys.save = [this] {
        // PageDown saves only while the source is editing; otherwise it does nothing.
        if (sources_.dsDogs.editing()) records_->doSave();
    };
    keys.cancel = [this] { records_->doCancel(); };
    keys.cancelEnabled = [this] { return records_->cancelAction()->isEnabled(); };
    keys_ = KeyAids::install(this, keys);
}

// The breed and sex boxes, read-only until Edit puts their pick lists in front, and the
// salutation list.
void TDogForm::buildPickLists()
{
    DataSource* ds = &sources_.dsDogs;
    breedPick_ = new QComboBox;
    breedPick_->setEditable(true);
    breedPick_->setInsertPolicy(QComboBox::NoInsert);
    FieldLink::bind(ds, breedPick_, D::breed);
    sexPick_ = new QComboBox;
    FieldLink::bind(ds, sexPick_, D::sex);
    breedStack_ = new QStackedWidget;
    // Page 0 of each stack is a read-only box and page 1 the pick list, both bound to the same
    // field. pickListsShown and setPickLists rely on this order.
    breedStack_->addWidget(masterBox(ds, D::breed));
    breedStack_->addWidget(breedPick_);
    breedStack_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    sexStack_ = new QStackedWidget;
    sexStack_->addWidget(masterBox(ds, D::sex));
    sexStack_->addWidget(sexPick_);
    sexStack_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (QStackedWidget* s : {breedStack_, sexStack_})
        static_cast<QLineEdit*>(s->widget(0))->setReadOnly(true);
    salutation_ = new QComboBox;
    salutation_->setEditable(true);
    salutation_->setInsertPolicy(QComboBox::NoInsert);
    // Unlike breed and sex, the salutation is always a combo box; fillLists fills it.
    FieldLink::bind(ds, salutation_, D::salutation);
}

void TDogForm::buildPanel()
{
    buildPickLists();
    panel_ = new QWidget;
    auto* g = new QGridLayout(panel_);
    DataSource* ds = &sources_.dsDogs;
    // Captions go in even grid columns and editors in the odd column to their right, so col 1 uses
    // grid columns 2 and 3. With span 3, an editor at col 0 covers grid columns 1 to 3.
    auto add = [&](const QString& caption, QWidget* w, int row, int col, int span = 1) {
        auto* l = new QLabel(caption);
        l->setBuddy(w);
        g->addWidget(l, row, col * 2);
        g->addWidget(w, row, col * 2 + 1, 1, span);
    };
    auto edit = [ds](const xbase::FieldRef& field, FieldLink::Options o = {}) { return masterBox(ds, field, std::move(o)); };
    FieldLink::Options date;
    date.dateMask = true;
    FieldLink::Options caps;
    // Only the postal code box gets the capitals key filter.
    caps.keyFilter = FieldLink::capitals;

    int row = 0;
    add("Dog's Registered Name", edit(D::dog), row++, 0, 3);
    add("Ch Titles", edit(D::titles), row, 0);
    add("ATC No.", edit(D::atc_num), row++, 1);
    add("Breed", breedStack_, row, 0);
    add("Sex", sexStack_, row++, 1);
    add("Birthdate", edit(D::bdate, date), row, 0);
    add("Height", edit(D::height), row++, 1);
    add("Breeder", edit(D::breeder), row++, 0, 3);
    add("Sire", edit(D::sire), row++, 0, 3);
    add("Dam", edit(D::dam), row++, 0, 3);
    add("Salutation", salutation_, row, 0);
    add("Modified", edit(D::modified, date), row++, 1);
    add("First Name", edit(D::first), row, 0);
    add("Last Name", edit(D::last), row++, 1);
    add("Owners2", edit(D::owner2), row++, 0, 3);
    // i from 1 to 4 gives the captions Address1 to Address4 and the fields kAddress[0] to
    // kAddress[3].
    for (int i = 1; i <= 4; ++i) add(QString("Address%1").arg(i), edit(kAddress[i - 1]), row++, 0, 3);
    add("Postal Code", edit(D::zip, caps), row, 0);
    add("Country", edit(D::country), row++, 1);
    add("Phone Number", edit(D::phone), row, 0);
    add("Email Address", edit(D::email), row++, 1);
    // The deleted marker sits under the last editor row. The empty row after it stretches, which
    // keeps the fields packed at the top.
    g->addWidget(records_->deletedLabel(), row++, 1);
    g->setRowStretch(row, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    // box searches panel_'s children by the object name masterBox set, so this must run after the
    // panel is filled.
    box(fieldName(D::modified))->setReadOnly(true);
    records_->setEditPanel(panel_);
}

// The search is recursive, so boxes inside the breed and sex stacks are found too. It returns the
// first match, or nullptr if there is none.
QLineEdit* TDogForm::box(const QString& field) const
{
    for (QLineEdit* e : panel_->findChildren<QLineEdit*>())
        if (e->objectName() == field) return e;
    return nullptr;
}

// Breed and sex stacks are always switched together, so checking one tells for both.
bool TDogForm::pickListsShown() const { return breedStack_->currentIndex() == 1; }

void TDogForm::setPickLists(bool on)
{
    // The lists are filled only when they come in front; hiding them leaves their contents.
    if (on) fillLists();
    breedStack_->setCurrentIndex(on ? 1 : 0);
    sexStack_->setCurrentIndex(on ? 1 : 0);
    sources_.dsDogs.refresh();
}

void TDogForm::fillLists()
{
    // The shown text is kept across the refill and put back as edit text, so a value not in the
    // list is not lost.
    const QString breed = breedPick_->currentText();
    breedPick_->clear();
    {
        // The walk object lives only for the block that reads the breed names.
        TableWalk walk(sources_.dsBreed);
        for (const std::string& b : Breed_Names(m_)) breedPick_->addItem(QString::fromStdString(b));
    }
    breedPick_->setEditText(breed);

    // The sex list is always exactly two words, taken from prefs.sexFormat on each refill.
    const SexWords words = sexWords(m_.prefs.sexFormat);
    sexPick_->clear();
    sexPick_->addItems({QString::fromStdString(words.first), QString::fromStdString(words.second)});

    const QString salutation = salutation_->currentText();
    salutation_->clear();
    for (const std::string& s : Salutation_Names(m_)) salutation_->addItem(QString::fromStdString(s));
    salutation_->setEditText(salutation);
}

bool TDogForm::gridShown() const { return centre_->currentWidget() == grid_; }

void TDogForm::ShowGridClick()
{
    const bool show = !gridShown();
    if (show) {
        // The grid's model is made only while the grid is shown: it reads every record
        // of the master, which is not wanted after every save of an entry.
        std::vector<TableModel::Column> columns;
        for (const xbase::FieldRef& f : kGridFields) columns.push_back({fieldName(f), fieldName(f)});
        model_ = new TableModel(&sources_.dsDogs, columns, grid_);
        grid_->setModel(model_);
        // The link is cleared with nullptr below before the model is deleted, so no follower keeps
        // a deleted model.
        gridFollowsTable(grid_, model_);
    } else {
        // The model is unhooked from the follower and the view before it is deleted, so neither
        // keeps a dangling pointer.
        gridFollowsTable(grid_, nullptr);
        grid_->setModel(nullptr);
        delete model_;
        model_ = nullptr;
    }
    // The cast gives both branches of the conditional one type.
    centre_->setCurrentWidget(show ? static_cast<QWidget*>(grid_) : panel_);
    showGrid_->setText(show ? "Hide &Grid" : "Show &Grid");
    showGridMenu_->setText(show ? "Hide Grid" : "Show Grid");
}

void TDogForm::FormActivate()
{
    if (!m_.Dogs.isOpen()) return;
    // Each activation returns to the panel, and closing an open grid drops its model.
    if (gridShown()) ShowGridClick();
    // An edit in progress keeps its pick lists in front, but fillLists refreshes their contents
    // either way.
    if (!sources_.dsDogs.editing()) setPickLists(false);
    fillLists();
    records_->hideDeletesAction()->setText(m_.Dogs.hideDeleted() ? "Show Deletes" : "Hide Deletes");
    // Each activation resets the order to index 0, Dog's Name.
    records_->setOrder(0);
    records_->follow();
    if (QWidget* w = findChild<QToolBar*>()->widgetForAction(records_->findAction())) w->setFocus();
}

void TDogForm::FormDeactivate() { records_->unfollow(); }

bool TDogForm::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) runCommand(m_.prompter(), [this] { FormActivate(); });
    else if (e->type() == QEvent::WindowDeactivate) runCommand(m_.prompter(), [this] { FormDeactivate(); });
    // The event is always passed on, whichever command ran.
    return QMainWindow::event(e);
}

} // namespace bw
