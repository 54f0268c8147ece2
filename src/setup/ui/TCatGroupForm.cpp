/*
 * Builds the catalogue groups window around a RecordMaintenance over the groups data source. It
 * has an edit panel of bound fields (code, description, section, header and seven footers) and a
 * grid that takes turns with the panel. The constructor builds the maintenance first, then the
 * shell, tools, panel and grid. It then shows deleted records, selects the code order and moves to
 * the first record. The Reports menu opens the list of codes in the order chosen; the maintenance
 * stops following the table while that list runs.
 */
#include "setup/ui/TCatGroupForm.h"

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

#include "data/CatGroupFooters.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/ui/DmodSources.h"
#include "data/ui/FieldLink.h"
#include "data/ui/TableModel.h"
#include "setup/ui/TCatGrpListForm.h"
#include "widgets/RecordShell.h"
#include "data/CommandGuard.h"
#include "widgets/Thelpform.h"
#include "widgets/RecordMaintenance.h"

namespace bw {

namespace {
using CG = tables::CatGroups;
} // namespace

QString TCatGroupForm::lastFind;

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

} // namespace

TCatGroupForm::TCatGroupForm(Tdmod& m, DmodSources& sources, QWidget* parent)
    : QDialog(parent), m_(m), sources_(sources)
{
    setWindowTitle("Catalog Groupings");
    m_.Open_CatGroups();
    DataSource* source = &sources_.dsCatGroups;
    xbase::Table* table = source->table();

    buildRecordPattern();
    RecordShell shell = makeRecordShell(this, *rm_);
    buildToolsAndMenus(shell);
    buildEditPanel(shell);
    buildGrid(shell);

    installRecordKeys(this, *rm_, m_.prefs);
    // Deleted groups start out visible, so the toggle is labelled to hide them. TClassForm starts
    // the other way round.
    table->setHideDeleted(false);
    rm_->hideDeletesAction()->setText("&Hide Deletes");
    rm_->setOrder(0);
    table->first();
    rm_->follow();
    // The model reloads only after the deleted-row setting and the position are set.
    model_->reload();
    resize(720, 600);
}

void TCatGroupForm::buildRecordPattern()
{
    DataSource* source = &sources_.dsCatGroups;
    RecordMaintenance::Config c;
    // Order 0 sorts by group code and order 1 by section then code; listOfCodes picks between
    // these two indexes.
    c.orders = {{"Catalog Group Code", "code", "Current Index = Cat Group Code", "Cat-Group Code", {}},
                {"Section && Code", "section", "Current Index = Section + Code", "Section", {}}};
    c.findIcon = "?";
    c.notFoundIcon = "I";
    c.deleteQuestion = "Delete record?";
    c.hideDeletesCaption = "&Hide Deletes";
    c.showDeletesCaption = "S&how Deletes";
    c.lastFindText = &lastFind;
    c.beforePack = [this] { m_.beforeBulkWrite("Pack"); };
    rm_ = new RecordMaintenance(source, m_.prompter(), c, this);
    rm_->editAction()->setToolTip("Edit current record");
    rm_->addAction()->setText("&Add ");
    rm_->addAction()->setToolTip("Add a new record");
    rm_->deleteAction()->setToolTip("Mark record for Deletion");
    rm_->saveAction()->setToolTip("Save the current changes");
    rm_->cancelAction()->setToolTip("Cancel current changes");
}

void TCatGroupForm::buildToolsAndMenus(const RecordShell& shell)
{
    gridButton_ = new QAction("Show &Grid", this);
    auto* closeAction = new QAction("C&lose", this);
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    // The toolbar button and the View menu item both call toggleGrid, and bw::toggleGrid receives
    // both actions.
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
}

void TCatGroupForm::buildEditPanel(const RecordShell& shell)
{
    DataSource* source = &sources_.dsCatGroups;
    panel_ = new QWidget(this);
    auto* form = new QFormLayout(panel_);
    code_ = new QLineEdit(panel_);
    code_->setMaxLength(3);
    code_->setMaximumWidth(60);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(code_);
    codeRow->addStretch();
    codeRow->addWidget(rm_->deletedLabel());
    form->addRow("Catalog Group", codeRow);
    // Each description, section, header or footer box is capped at its field width and bound to
    // that field.
    auto addEdit = [&](const QString& label, const xbase::FieldRef& field, int width) {
        auto* e = new QLineEdit(panel_);
        e->setMaxLength(width);
        form->addRow(label, e);
        FieldLink::bind(source, e, field);
        return e;
    };
    addEdit("Description", CG::descript, 30);
    addEdit("Show Section", CG::section, 15);
    addEdit("Header", CG::header, 80);
    form->addRow("", new QLabel("Data to be printed in the Catalog - BEFORE the Group in BOLD type.", panel_));
    // The footer fields are indexed from 0, so Footer 1 binds kCatGroupFooters[0] and Footer 7
    // binds kCatGroupFooters[6].
    for (int k = 1; k <= 7; ++k) addEdit("Footer " + QString::number(k), tables::kCatGroupFooters[k - 1], 80);
    form->addRow("", new QLabel("Data to be printed in the Catalog - AFTER the Group in BOLD type.", panel_));
    shell.body->addWidget(panel_);
    rm_->setEditPanel(panel_);
    FieldLink::Options caps;
    // Only the group code gets the capitals key filter; the descriptive fields keep the case they
    // are typed in.
    caps.keyFilter = &FieldLink::capitals;
    FieldLink::bind(source, code_, CG::cat_group, caps);
    for (QAction* a : {rm_->addAction(), rm_->editAction()})
        connect(a, &QAction::triggered, this, guarded([this] { code_->setFocus(); }));
}

void TCatGroupForm::buildGrid(const RecordShell& shell)
{
    DataSource* source = &sources_.dsCatGroups;
    xbase::Table* table = source->table();
    model_ = new TableModel(source,
                            {{fieldName(CG::cat_group), "Code", kLeft, true, 0},
                             {fieldName(CG::section), "Section", kLeft, true, 0},
                             {fieldName(CG::descript), "Description", kLeft, true, 0},
                             {fieldName(CG::header), "Header", kLeft, true, 0}},
                            this);
    grid_ = makeRecordGrid(model_, this);
    shell.body->addWidget(grid_, 1);
    // The grid starts hidden, so the edit panel is in front until the grid is toggled.
    grid_->hide();
    // When deleted rows are shown or hidden, the table moves to the first record, since the
    // current one may just have been hidden.
    connect(rm_->hideDeletesAction(), &QAction::triggered, this, guarded([table] { table->first(); }));
}

TCatGroupForm::~TCatGroupForm()
{
    // The tag given is "CODE", matching the group-code index of the orders list.
    releaseTable(*rm_, sources_.dsCatGroups.table(), "CODE");
}

void TCatGroupForm::toggleGrid()
{
    // The model is reloaded only when bw::toggleGrid returns true.
    if (bw::toggleGrid(grid_, panel_, gridButton_, gridAction_)) model_->reload();
}

void TCatGroupForm::listOfCodes(bool fullList)
{
    // fullList true selects order 0 (code) and false selects order 1 (section plus code). The list
    // window reads the table in whatever order is current.
    rm_->setOrder(fullList ? 0 : 1);
    // The inner scope destroys the list window before follow() runs again, so the maintenance does
    // not track the moves the list makes while reading the table.
    rm_->unfollow();
    {
        TCatGrpListForm list(m_, this);
        list.exec();
    }
    rm_->follow();
    model_->reload();
}

} // namespace bw
