/*
 * A dialog that edits the judges register through a shared DataSource, with RecordMaintenance
 * doing navigation, find, ordering, delete and pack. Judge numbers come from highest_, recomputed
 * in FormActivate each time the window is shown. add puts highest_ + 1 on the new record, save
 * raises highest_ only for a record being added, and cancel leaves it as it was. modifyJudgeNumber
 * enables the number field so an existing number can be retyped; save then stores it through
 * Normalize_JudgeNum. The salutation list is refilled on each showing, and the destructor hands
 * the table back set to the NAME order.
 */
#include "judges/ui/Tjudgeform.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "widgets/Thelpform.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "data/ui/DataSource.h"
#include "data/ui/FieldLink.h"
#include "data/ui/TableModel.h"
#include "judges/Judges.h"
#include "judges/ui/TJlistForm.h"
#include "widgets/RecordShell.h"
#include "widgets/RecordMaintenance.h"
#include "data/CommandGuard.h"
#include "widgets/KeyAids.h"

namespace bw {

namespace {
using J = tables::Judges;
} // namespace

// lastFind is static, so the last find text is kept from one opening of the window to the next.
QString Tjudgeform::lastFind;

Tjudgeform::Tjudgeform(Tdmod& module, DataSource& judges, QWidget* parent, JudgeLabelsOpener labels)
    : QDialog(parent), m_(module), source_(judges)
{
    setWindowTitle("Judges Data Base");
    // The register is opened before the widgets are built and bound to it.
    m_.Open_Judges();

    buildRecordMaintenance();
    RecordShell shell = makeRecordShell(this, *rm_);
    buildToolBar(shell.tools);
    buildMenus(shell.menu, labels);
    shell.body->addWidget(buildEditPanel());
    shell.body->addWidget(buildGrid(), 1);
    installRecordKeys(this, *rm_, m_.prefs);
    resize(640, 620);
}

// ---- building ------------------------------------------------------------------------------

void Tjudgeform::buildRecordMaintenance()
{
    RecordMaintenance::Config c;
    // Order 0 is by last name (NAME tag), order 1 by judge ID (JUDGENUM, using numberKey(5)) and
    // order 2 by postal code (ZIP).
    c.orders = {{"Last Name", "NAME", "Current Index is Last Name", "Last Name", {}},
                {"Judge ID", "JUDGENUM", "Current Index is Judge ID #", "Judge ID", RecordMaintenance::numberKey(5)},
                {"Postal Code", "ZIP", "Current Index is Postal Code", "Zip Code", {}}};
    c.findIcon = "?";
    c.notFoundIcon = "i";
    c.lastFindText = &lastFind;
    c.onAdd = [this] { add(); };
    c.onSave = [this] { save(); };
    c.onCancel = [this] { cancel(); };
    c.packQuestion = "Packing the database will permanently remove;    all the records marked as \"Deleted\".;;    "
                     "Are you sure that is what you want?";
    c.beforePack = [this] { m_.beforeBulkWrite("Pack"); };
    rm_ = new RecordMaintenance(&source_, m_.prompter(), c, this);
    rm_->packAction()->setText("Pack / Remove Deletes");
}

void Tjudgeform::buildToolBar(QToolBar* tools)
{
    rm_->addNavigator(tools);
    auto* closeAction = new QAction("C&lose", this);
    closeAction->setToolTip("Back to Main Form");
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    rm_->findAction()->setText("&Find ");
    rm_->addAction()->setText("&Add ");
    for (QAction* a : {rm_->findAction(), rm_->editAction(), rm_->addAction(), rm_->deleteAction(), rm_->saveAction(),
                       rm_->cancelAction(), closeAction})
        tools->addAction(a);
}

void Tjudgeform::buildMenus(QMenuBar* menu, const JudgeLabelsOpener& labels)
{
    QMenu* file = menu->addMenu("&File");
    file->addAction("Close", this, &QWidget::close);
    file->addAction("Exit Program", this, [this] { exitProgram(this); });
    rm_->fillIndexMenu(menu->addMenu("&Index"));
    QMenu* view = menu->addMenu("&View");
    gridItem_ = view->addAction("Show Grid");
    view->addAction(rm_->hideDeletesAction());
    QMenu* reports = menu->addMenu("&Reports");
    reports->addAction("List by Current Index", this, guarded(m_.prompter(), [this] { showList(); }));
    labels_ = reports->addAction("Address Labels");
    // Without an opener, Address Labels stays in the menu but is disabled and connected to
    // nothing.
    labels_->setEnabled(bool(labels));
    if (labels)
        connect(labels_, &QAction::triggered, this, guarded(m_.prompter(), [this, labels] {
                    // The labels window sets its own order on the judges: the register's
                    // boxes are held meanwhile and get their order back after.
                    TableWalk walk(source_);
                    labels(m_, this);
                }));
    QMenu* tasks = menu->addMenu("&Tasks");
    tasks->addAction("Modify Judge ID#", this, guarded(m_.prompter(), [this] { modifyJudgeNumber(); }));
    tasks->addAction(rm_->packAction());
    tasks->addAction("Remove All Records (Empty database)");  // no action, as in the register of old
    menu->addAction("Help", this, [this] { showHelp(this, "brindlereadfirst.rtf"); });
}

QWidget* Tjudgeform::buildEditPanel()
{
    panel_ = new QWidget(this);
    auto* form = new QFormLayout(panel_);
    form->addRow(rm_->deletedLabel());
    // Names, address lines 1 to 3, country, e-mail and notes take capitals as typed
    // while AutoCaps is on; address line 4 and the numbers do not.
    const FieldLink::Options autoCaps{false, KeyAids::autoCaps(m_.prefs.autoCaps), {}};
    auto edit = [&](const QString& label, const xbase::FieldRef& field, int width, FieldLink::Options options = {}) {
        auto* e = new QLineEdit(panel_);
        e->setMaxLength(width);
        form->addRow(label, e);
        FieldLink::bind(&source_, e, field, options);
        return e;
    };
    number_ = edit("ID #", J::judge_num, 5);
    // The number is disabled except while Modify Judge ID# is in progress; save and cancel disable
    // it again.
    number_->setEnabled(false);
    number_->setMaximumWidth(80);
    // Refilled at every activation from the salutations table.
    salutation_ = new QComboBox(panel_);
    salutation_->setEditable(true);
    salutation_->setMaxVisibleItems(10);
    form->addRow("Salutation", salutation_);
    FieldLink::bind(&source_, salutation_, J::salutation);
    first_ = edit("First Name", J::first, 25, autoCaps);
    edit("Last Name", J::last, 20, autoCaps);
    edit("Address1", J::address1, 40, autoCaps);
    edit("Address2", J::address2, 40, autoCaps);
    edit("Address3", J::address3, 40, autoCaps);
    edit("Address4", J::address4, 40);
    auto* zip = new QLineEdit(panel_);
    zip->setMaxLength(10);
    form->addRow("Postal Code", zip);
    // The postal code is always stored in capitals, whether AutoCaps is on or off.
    FieldLink::bind(&source_, zip, J::zip, {false, FieldLink::capitals, {}});
    auto* country = new QLineEdit(panel_);
    country->setMaxLength(20);
    form->addRow("Country", country);
    FieldLink::Options countryRule = autoCaps;
    // When the field is left, "usa" or "Usa " (trailing blanks only) becomes "USA" and is stored
    // at once. Text that is already "USA" is left alone.
    countryRule.onExit = [](FieldLink& link) {
        auto* e = static_cast<QLineEdit*>(link.widget());
        if (upperAscii(trimRight(e->text().toStdString())) == "USA" && e->text() != "USA") {
            e->setText("USA");
            link.storeValue();
        }
    };
    FieldLink::bind(&source_, country, J::country, countryRule);
    edit("Phone Number", J::phone, 14);
    edit("Work Phone ", J::workphone, 20);
    edit("Fax #", J::fax, 14);
    edit("E-Mail", J::email, 60, autoCaps);
    edit("Notes", J::notes, 60, autoCaps);
    rm_->setEditPanel(panel_);
    return panel_;
}

// The grid, hidden behind the edit panel until Show Grid.
QTableView* Tjudgeform::buildGrid()
{
    model_ = new TableModel(&source_,
                            {{fieldName(J::judge_num), "Judge #"}, {fieldName(J::salutation), "salutation"}, {fieldName(J::first), "First"},
                             {fieldName(J::last), "Last"}, {fieldName(J::address1), "Address"}, {fieldName(J::address2), "City"},
                             {fieldName(J::address3), "County"}, {fieldName(J::zip), "Postal"}, {fieldName(J::country), "Country"},
                             {fieldName(J::phone), "Phone"}, {fieldName(J::workphone), "Work Phone"}, {fieldName(J::fax), ""},
                             {fieldName(J::email), "Email"}, {fieldName(J::notes), "Notes"}},
                            this);
    grid_ = makeRecordGrid(model_, this);
    // The grid starts hidden. The menu item and the Show Grid action both flip between it and the
    // edit panel through toggleGrid.
    grid_->hide();
    gridButton_ = new QAction("Show &Grid", this);
    auto flip = [this] { toggleGrid(grid_, panel_, gridButton_, gridItem_); };
    connect(gridItem_, &QAction::triggered, this, guarded(m_.prompter(), flip));
    connect(gridButton_, &QAction::triggered, this, guarded(m_.prompter(), flip));
    return grid_;
}

Tjudgeform::~Tjudgeform()
{
    // On close the table is handed back with the NAME order.
    releaseTable(*rm_, source_.table(), "NAME");
}

void Tjudgeform::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    runCommand(m_.prompter(), [this] { FormActivate(); });
}

void Tjudgeform::FormActivate()
{
    xbase::Table* t = source_.table();
    // The highest number is read over every record, marked ones included, so a retired judge's
    // number is never given out again.
    highest_ = Highest_JudgeNum(*t);
    rm_->setOrder(0);
    t->first();
    rm_->follow();
    adding_ = false;
    number_->setEnabled(false);
    m_.Open_Salutations();
    // Refilling the pick list makes its first name the text shown: the judge's own
    // salutation is shown again after it.
    const QString shown = salutation_->currentText();
    salutation_->clear();
    QStringList names;
    for (m_.Salutations.first(); !m_.Salutations.eof(); m_.Salutations.next())
        names << QString::fromStdString(m_.Salutations.text(tables::Salutations::salutation));
    names.sort();
    salutation_->addItems(names);
    salutation_->setEditText(shown);
    rm_->showPosition();
}

void Tjudgeform::add()
{
    source_.table()->append();
    // With highest_ at 12 the new record gets "   13", written both to the box and to the field.
    // highest_ itself is only raised by save.
    number_->setText(QString::fromStdString(JudgeNum_Text(highest_ + 1)));
    source_.table()->setField(J::judge_num, JudgeNum_Text(highest_ + 1));
    adding_ = true;
    first_->setFocus();
}

void Tjudgeform::save()
{
    xbase::Table* t = source_.table();
    // Only a saved add raises the counter, so a cancelled add gives the same number to the next
    // one.
    if (adding_) ++highest_;
    adding_ = false;
    // Whatever the number box holds is written back padded, so a number retyped through Modify
    // Judge ID#, such as "7", is stored as "    7".
    t->setField(J::judge_num, Normalize_JudgeNum(number_->text().toStdString()));
    t->post();
    number_->setEnabled(false);
}

void Tjudgeform::cancel()
{
    // Cancel discards the open record and ends both adding and number editing without touching
    // highest_.
    source_.table()->cancel();
    number_->setEnabled(false);
    adding_ = false;
}

void Tjudgeform::modifyJudgeNumber()
{
    // The number box is enabled and the current record put into edit; the new number is stored
    // when Save calls save.
    number_->setEnabled(true);
    source_.table()->edit();
    number_->setFocus();
}

void Tjudgeform::showList()
{
    // The list is built over this dialog's own table, so it follows the register's current order
    // and is modal over this window.
    TJlistForm list(m_, *source_.table(), this);
    list.exec();
}

} // namespace bw
