/*
 * Edits the sections table one record at a time. Each record holds a section name and a catalogue
 * format stored as three flags: full, brief and with score. RecordMaintenance drives adding,
 * editing, moving, deleting and packing. Its hooks call refreshFormat so the three radio buttons
 * always match the current record. Three sample panels show each format and can be swapped for a
 * read-only grid of the table. The constructor must build rm_ before the shell and the builders,
 * and must build the edit panel before calling refreshFormat.
 */
#include "setup/ui/TSectionForm.h"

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

using SE = tables::Sections;

// This left, vertically centred alignment is used for every column of the grid.
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

// Bolds a copy of the label's own font, so its size and family stay as inherited.
QLabel* boldLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// A sample of a catalogue format: lines of which some are bold.
QWidget* sample(const QString& title, const std::vector<std::pair<QString, bool>>& lines, const QString& judges,
                QWidget* parent)
{
    // The lines are stacked with no spacing so they read as one catalogue entry, and the judges
    // line is added last in italics.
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

TSectionForm::TSectionForm(Tdmod& m, DmodSources& sources, QWidget* parent)
    : QDialog(parent), m_(m), sources_(sources)
{
    setWindowTitle("Show Sections and Catalog Print Format");
    // The sections table is opened before the builders below take its pointer from the data
    // source.
    m_.Open_Sections();
    DataSource* source = &sources_.dsSections;
    xbase::Table* table = source->table();

    // rm_ is created first because makeRecordShell and every builder read it.
    buildRecordPattern();
    RecordShell shell = makeRecordShell(this, *rm_);
    buildToolsAndMenus(shell);
    buildEditPanel(shell);
    buildSamples(shell);
    buildGrid(shell);

    // Order 0 is the single order listed in buildRecordPattern, Section Name. The table moves to
    // its first record before the model reloads, and the radio buttons are set last because
    // refreshFormat needs format_.
    installRecordKeys(this, *rm_, m_.prefs);
    rm_->setOrder(0);
    table->first();
    rm_->follow();
    model_->reload();
    refreshFormat();
}

void TSectionForm::buildRecordPattern()
{
    DataSource* source = &sources_.dsSections;
    xbase::Table* table = source->table();
    RecordMaintenance::Config c;
    c.orders = {{"Section Name", "NAME", "Current Index = Section Name", "Section Name", {}}};
    c.onAdd = [table] {
        table->append();
        // A new section starts in the full format until another is chosen.
        table->setFieldBool(SE::full, true);
        // refreshFormat checks full first, then brief, and reads anything else as with score, so
        // only one flag is left true here.
        table->setFieldBool(SE::brief, false);
        table->setFieldBool(SE::with_score, false);
    };
    // A move or a delete toggle changes the record shown, so the format buttons are read again
    // from it.
    c.afterMove = [this] { refreshFormat(); };
    c.afterDeleteToggle = [this] { refreshFormat(); };
    c.beforePack = [this] { m_.beforeBulkWrite("Pack"); };
    rm_ = new RecordMaintenance(source, m_.prompter(), c, this);
}

void TSectionForm::buildToolsAndMenus(const RecordShell& shell)
{
    gridButton_ = new QAction("Show &Grid", this);
    auto* closeAction = new QAction("Cl&ose", this);
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    // The toolbar button and the View menu item both run toggleGrid, which takes both actions so
    // their labels can be kept in step.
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
}

void TSectionForm::buildEditPanel(const RecordShell& shell)
{
    DataSource* source = &sources_.dsSections;
    auto* panel = new QWidget(this);
    auto* pl = new QVBoxLayout(panel);
    pl->addWidget(rm_->deletedLabel());
    auto* form = new QFormLayout;
    name_ = new QLineEdit(panel);
    // The edit accepts at most 15 characters.
    name_->setMaxLength(15);
    name_->setMaximumWidth(200);
    form->addRow("Section Name", name_);
    pl->addLayout(form);
    pl->addWidget(boldLabel("Each Show Section name must start with a UNIQUE first letter", panel));
    auto* formatBox = new QGroupBox("Catalog Format", panel);
    auto* fl = new QHBoxLayout(formatBox);
    format_ = new QButtonGroup(formatBox);
    // The button ids 0, 1 and 2 are the item numbers used by formatClicked and refreshFormat.
    const char* items[] = {"Full Format", "Brief with Money", "With Score Line     "};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(items[i], formatBox);
        format_->addButton(r, i);
        fl->addWidget(r);
    }
    pl->addWidget(formatBox);
    pl->addWidget(new QLabel("     These first letters are kept for the sections named beside them (internal program coding);\n"
                             "     other new Section Names CANNOT start with them:\n"
                             "                     (  B - Breed      A - Agility     O - Obedience )",
                             panel));
    shell.body->addWidget(panel);
    rm_->setEditPanel(panel);
    FieldLink::bind(source, name_, SE::name);
    // idClicked passes the id given in addButton, so a click on "Brief with Money" arrives as
    // formatClicked(1).
    connect(format_, &QButtonGroup::idClicked, this, guarded([this](int id) { formatClicked(id); }));
    // Both Add and Edit put the cursor in the name edit so typing can start at once.
    for (QAction* a : {rm_->addAction(), rm_->editAction()})
        connect(a, &QAction::triggered, this, guarded([this] { name_->setFocus(); }));
}

void TSectionForm::buildSamples(const RecordShell& shell)
{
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
}

void TSectionForm::buildGrid(const RecordShell& shell)
{
    DataSource* source = &sources_.dsSections;
    // The grid shows the name and the three format flags, and editing in it is turned off below,
    // so all changes go through the edit panel.
    model_ = new TableModel(source,
                            {{fieldName(SE::name), "name", kLeft, false, 0},
                             {fieldName(SE::full), "full", kLeft, false, 0},
                             {fieldName(SE::brief), "brief", kLeft, false, 0},
                             {fieldName(SE::with_score), "with_score", kLeft, false, 0}},
                            this);
    grid_ = makeRecordGrid(model_, this);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    shell.body->addWidget(grid_, 1);
    // The grid starts hidden and the samples show in its place until "Show Grid" is used.
    grid_->hide();
}

TSectionForm::~TSectionForm()
{
    releaseTable(*rm_, sources_.dsSections.table(), "NAME");
}

void TSectionForm::refreshFormat()
{
    xbase::Table* t = sources_.dsSections.table();
    int item = 2;
    // With no current record (record number 0) and no insert in progress, item 2 is checked.
    // Otherwise, full true gives 0, brief true gives 1, and neither gives 2.
    if (t->recNo() != 0 || t->state() == xbase::TableState::Insert)
        item = t->fieldBool(SE::full) ? 0 : t->fieldBool(SE::brief) ? 1 : 2;
    format_->button(item)->setChecked(true);
}

void TSectionForm::formatClicked(int item)
{
    xbase::Table* t = sources_.dsSections.table();
    if (t->state() == xbase::TableState::Browse) {
        refreshFormat();  // browsing: the click changes nothing
        return;
    }
    // Exactly one flag is set true. For example, item 1 writes full false, brief true and
    // with_score false.
    t->setFieldBool(SE::full, item == 0);
    t->setFieldBool(SE::brief, item == 1);
    t->setFieldBool(SE::with_score, item == 2);
}

void TSectionForm::toggleGrid()
{
    // The model is reloaded only when the shared toggle helper returns true.
    if (bw::toggleGrid(grid_, samples_, gridButton_, gridAction_)) model_->reload();
}

} // namespace bw
