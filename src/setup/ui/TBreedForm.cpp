/*
 * Builds the breeds window around a RecordMaintenance over the breeds data source, which drives
 * navigation, add, edit, delete, find and pack. A strip of bound line edits shows the current
 * record, and a grid below lists the breeds. The constructor opens the table and builds the
 * maintenance first, because the shell, the toolbar and the strip all use rm_. It then selects the
 * first order and moves to the first record. The destructor turns auto-edit back on and releases
 * the table.
 */
#include "setup/ui/TBreedForm.h"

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

#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/ui/DmodSources.h"
#include "data/ui/FieldLink.h"
#include "data/ui/TableModel.h"
#include "widgets/RecordShell.h"
#include "data/CommandGuard.h"
#include "widgets/Thelpform.h"
#include "widgets/RecordMaintenance.h"

namespace bw {

namespace {
using BR = tables::Breeds;
} // namespace

// This is a static shared by every breeds window, so the Find box can offer the last search text
// again in a later window.
QString TBreedForm::lastFind;

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

} // namespace

TBreedForm::TBreedForm(Tdmod& m, DmodSources& sources, QWidget* parent)
    : QDialog(parent), m_(m), sources_(sources)
{
    setWindowTitle("Breeds & Varieties Database");
    m_.Open_Breeds();
    DataSource* source = &sources_.dsBreed;
    xbase::Table* table = source->table();

    buildRecordPattern();
    // makeRecordShell dereferences rm_, so buildRecordPattern must run before it.
    RecordShell shell = makeRecordShell(this, *rm_);
    buildToolsAndMenus(shell);
    buildEditStrip(shell);

    // The grid shows the same four fields the strip edits, with the breed name column widened to
    // 300 pixels.
    model_ = new TableModel(source,
                            {{fieldName(BR::breed_name), "Breed Name", kLeft, true, 0},
                             {fieldName(BR::group), "Group Name", kLeft, true, 0},
                             {fieldName(BR::grpsort), "GrpNum", kLeft, true, 0},
                             {fieldName(BR::breed_type), "breed_type", kLeft, true, 0}},
                            this);
    grid_ = makeRecordGrid(model_, this);
    grid_->setColumnWidth(0, 300);
    shell.body->addWidget(grid_, 1);
    // Add and Edit both move the focus to the breed name box, so typing starts in the first field.
    connect(rm_->addAction(), &QAction::triggered, this, guarded([this] { breed_->setFocus(); }));
    connect(rm_->editAction(), &QAction::triggered, this, guarded([this] { breed_->setFocus(); }));

    installRecordKeys(this, *rm_, m_.prefs);
    // Orders are numbered by their position in c.orders, so 0 is the breed name index.
    rm_->setOrder(0);
    table->first();
    rm_->follow();
    resize(720, 520);
}

void TBreedForm::buildRecordPattern()
{
    DataSource* source = &sources_.dsBreed;
    RecordMaintenance::Config c;
    // Three orders: breed name, group name plus breed name, and group number plus breed name.
    c.orders = {{"Breed Name", "breedname", "Current Index = Brees Name", "Breed Name", {}},
                {"Group Name + Breed Name", "GroupNAME", "Current Index = Group Name", "Group Name", {}},
                {"Group # + Breed Name", "SortNum", "Current Index = Group Number", "Group Number + Breed Name", {}}};
    c.findCaption = "Find Record";
    c.notFoundIcon = "I";
    c.deleteQuestion = "Delete record?";
    c.findPresetWidth = 30;
    c.notFoundNamesOrder = false;
    c.lastFindText = &lastFind;
    // Before a pack, the module's bulk-write preparation runs.
    c.beforePack = [this] { m_.beforeBulkWrite("Pack"); };
    rm_ = new RecordMaintenance(source, m_.prompter(), c, this);

    // A breed is changed only after Add or Edit: typing a new name into the box must not
    // overwrite the breed shown.
    source->setAutoEdit(false);
}

void TBreedForm::buildToolsAndMenus(const RecordShell& shell)
{
    auto* closeAction = new QAction("C&lose", this);
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    shell.tools->addWidget(rm_->deletedLabel());
    rm_->addNavigator(shell.tools);
    // The toolbar holds the deleted-record label, then the navigator, then these actions in this
    // order.
    for (QAction* a : {rm_->editAction(), rm_->saveAction(), rm_->cancelAction(), rm_->addAction(),
                       rm_->findAction(), closeAction, rm_->deleteAction()})
        shell.tools->addAction(a);
    QMenu* file = shell.menu->addMenu("&File");
    file->addAction("Close", this, &QWidget::close);
    file->addAction("Exit Program", this, [this] { exitProgram(this); });
    rm_->fillIndexMenu(shell.menu->addMenu("&Index"));
}

// The record being added or edited, field by field above the grid: a new breed has
void TBreedForm::buildEditStrip(const RecordShell& shell)
{
    DataSource* source = &sources_.dsBreed;
    // no row in the grid until it is saved.
    auto* strip = new QHBoxLayout;
    // Each field gets a label above a line edit that is capped at the field width and bound to the
    // field. Stretch sets each box's share of the row: the name box takes 4 parts against 2, 1 and
    // 2 for the others, so it gets 4/9 of the spare width.
    auto addEdit = [&](const QString& label, const xbase::FieldRef& field, int width, int stretch) {
        auto* box = new QVBoxLayout;
        box->addWidget(new QLabel(label, this));
        auto* e = new QLineEdit(this);
        e->setMaxLength(width);
        box->addWidget(e);
        strip->addLayout(box, stretch);
        FieldLink::bind(source, e, field);
        return e;
    };
    breed_ = addEdit("Breed Name", BR::breed_name, 45, 4);
    addEdit("Group Name", BR::group, 10, 2);
    addEdit("GrpNum", BR::grpsort, 1, 1);
    addEdit("breed_type", BR::breed_type, 12, 2);
    shell.body->addLayout(strip);
}

TBreedForm::~TBreedForm()
{
    // This undoes the setAutoEdit(false) from buildRecordPattern, so the shared dsBreed source is
    // not left without auto-edit after this window closes.
    sources_.dsBreed.setAutoEdit(true);
    // The tag given is "BREEDNAME", the breed-name index of the orders list written in capitals.
    releaseTable(*rm_, sources_.dsBreed.table(), "BREEDNAME");
}

} // namespace bw
