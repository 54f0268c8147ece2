/*
 * A dialog that edits the open show's ShwJudges table through a shared DataSource, with
 * RecordMaintenance doing navigation, ordering, delete and pack. Adding works in two steps:
 * addJudge fills a picker from the judges register, and saveName appends the chosen judge with the
 * next sort key. The new record is left open so that the description and the juniors mark can be
 * typed before Save. Each time the window is shown, FormActivate recomputes highest_ from the
 * table. The destructor hands the table back through releaseTable, set to the SRTKEY order.
 */
#include "judges/ui/TAssignJudgeForm1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "data/Tdmod.h"
#include "widgets/Thelpform.h"
#include "data/ui/DataSource.h"
#include "data/ui/FieldLink.h"
#include "data/ui/TableModel.h"
#include "judges/Judges.h"
#include "widgets/RecordShell.h"
#include "widgets/RecordMaintenance.h"
#include "data/CommandGuard.h"

namespace bw {

namespace {
using SJ = tables::ShwJudges;
} // namespace

TAssignJudgeForm1::TAssignJudgeForm1(Tdmod& module, DataSource& assignments, QWidget* parent)
    : QDialog(parent), m_(module), source_(assignments)
{
    setWindowTitle("Judge Assignments for Current Show # " + QString::number(m_.show.showNum));

    // rm_ must exist before makeRecordShell, the toolbar, the menus and installRecordKeys, because
    // all of them take its actions.
    buildRecordMaintenance();
    RecordShell shell = makeRecordShell(this, *rm_);
    buildToolBar(shell.tools);
    buildMenus(shell.menu);
    shell.body->addWidget(buildEditPanel());
    shell.body->addWidget(buildGrid(), 1);
    installRecordKeys(this, *rm_, m_.prefs);
    resize(760, 640);
}

// ---- building ------------------------------------------------------------------------------

void TAssignJudgeForm1::buildRecordMaintenance()
{
    RecordMaintenance::Config c;
    // Order 0 is catalogue order on the SRTKEY tag; order 1 has no tag and shows input order.
    // FormActivate always starts on order 0.
    c.orders = {{"Catalog Order (by SrtKey)", "SRTKEY", "Current Index = Catalog Order", "Sort Key", {}},
                {"Input Order", "", "Current Index = Input Order", "Input Order", {}}};
    c.onAdd = [this] { addJudge(); };
    // The name comes from the register; only the description is typed here.
    c.onEdit = [this] { description_->setFocus(); };
    // Save and Cancel both hide the hint that saveName showed, and then post or cancel the open
    // record of the source's table.
    c.onSave = [this] {
        saveHint_->hide();
        source_.table()->post();
    };
    c.onCancel = [this] {
        saveHint_->hide();
        source_.table()->cancel();
    };
    c.packQuestion = "Packing the database will permanently remove;all the records marked as \"Deleted\".;"
                     "Are you sure that is what you want?";
    // beforeBulkWrite is called with "Pack" before the table is packed.
    c.beforePack = [this] { m_.beforeBulkWrite("Pack"); };
    rm_ = new RecordMaintenance(&source_, m_.prompter(), c, this);
    // Each of the five actions gets the same text as its tooltip and its status-bar tip.
    const std::pair<QAction*, const char*> hints[] = {{rm_->addAction(), "Add a new record"},
                                                      {rm_->editAction(), "Edit current record"},
                                                      {rm_->deleteAction(), "Mark record for Deletion"},
                                                      {rm_->saveAction(), "Save the current changes"},
                                                      {rm_->cancelAction(), "Cancel current changes"}};
    for (const auto& [action, hint] : hints) {
        action->setToolTip(hint);
        action->setStatusTip(hint);
    }
    rm_->addAction()->setText("&Add Judge");
    rm_->editAction()->setText("&Edit Desc");
    rm_->packAction()->setText("Pack/Remove Deletes");
    // addJudge_ keeps the same action that was renamed "&Add Judge" above.
    addJudge_ = rm_->addAction();
}

void TAssignJudgeForm1::buildToolBar(QToolBar* tools)
{
    rm_->addNavigator(tools);
    auto* closeAction = new QAction("C&lose", this);
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    for (QAction* a : {rm_->addAction(), rm_->editAction(), rm_->deleteAction(), rm_->saveAction(),
                       rm_->cancelAction(), closeAction})
        tools->addAction(a);
}

void TAssignJudgeForm1::buildMenus(QMenuBar* menu)
{
    menu->addMenu("&File")->addAction("Exit", this, &QWidget::close);
    rm_->fillIndexMenu(menu->addMenu("&Index"));
    menu->addMenu("&View")->addAction(rm_->hideDeletesAction());
    menu->addMenu("&Tasks")->addAction(rm_->packAction());
    menu->addAction("Help", this, guarded(m_.prompter(), [this] { showHelp(this, "brindlehowto.rtf"); }));
}

QWidget* TAssignJudgeForm1::buildEditPanel()
{
    auto* panel = new QWidget(this);
    auto* form = new QFormLayout(panel);
    form->addRow(rm_->deletedLabel());
    auto* fullname = new QLineEdit(panel);
    fullname->setMaxLength(50);
    // Names are edited in the judges register only.
    fullname->setReadOnly(true);
    fullname->setFocusPolicy(Qt::NoFocus);
    form->addRow("Judge's Full Name to be printed in Catalog", fullname);
    // The name and the judge number are bound read-only, so the only fields typed in this panel
    // are the sort key, the description and the juniors mark.
    FieldLink::bind(&source_, fullname, SJ::fullname);
    auto* number = new QLineEdit(panel);
    number->setReadOnly(true);
    number->setMaximumWidth(80);
    form->addRow("Judge ID #", number);
    FieldLink::bind(&source_, number, SJ::judge_num);
    auto* sortKey = new QLineEdit(panel);
    // Three characters match the three-digit keys that Add_JudgeAssignment writes.
    sortKey->setMaxLength(3);
    sortKey->setMaximumWidth(60);
    form->addRow("Sort Key", sortKey);
    FieldLink::bind(&source_, sortKey, SJ::srtkey);
    form->addRow(new QLabel("Change the Sort Key to arrange the names in Catalog Order", panel));
    description_ = new QLineEdit(panel);
    description_->setMaxLength(50);
    form->addRow("Data to be printed in the Catalog - AFTER the Judge's Name", description_);
    FieldLink::bind(&source_, description_, SJ::cat_desc);
    auto* juniors = new QCheckBox("Junior Handlers Judge", panel);
    form->addRow(juniors);
    FieldLink::bind(&source_, juniors, SJ::juniors);
    form->addRow(new QLabel("If the same judge will be doing both breed and Juniors, you MUST list the name twice",
                            panel));
    editNote_ = new QLabel("Editing of Judges Names should be done in the \nJudges Database Only.\n\n"
                           "Only the Sort Key and the Catalog Description can \nbe edited here.",
                           panel);
    form->addRow(editNote_);

    form->addRow(buildJudgePicker(panel));
    saveHint_ = new QLabel("Click the SAVE Button to save the record even if you leave the Description field blank.",
                           panel);
    form->addRow(saveHint_);
    // The panel is handed to RecordMaintenance with the judge picker inside it.
    rm_->setEditPanel(panel);
    return panel;
}

// The list of the register's judges with Save Name and Cancel, shown while a judge is added.
QWidget* TAssignJudgeForm1::buildJudgePicker(QWidget* panel)
{
    pickerBox_ = new QWidget(panel);
    auto* pl = new QVBoxLayout(pickerBox_);
    pl->addWidget(new QLabel("Select the New Judge", pickerBox_));
    picker_ = new QComboBox(pickerBox_);
    picker_->setMaxVisibleItems(10);
    pl->addWidget(picker_);
    auto* buttons = new QHBoxLayout;
    auto* saveName = new QPushButton("Save Name", pickerBox_);
    auto* cancel = new QPushButton("Cancel ", pickerBox_);
    buttons->addWidget(saveName);
    buttons->addWidget(cancel);
    buttons->addStretch();
    pl->addLayout(buttons);
    auto* warning = new QLabel("If your Judge is not in the drop-down list, then CANCEL and Close this window and "
                               "enter their info in the Judges Database first.",
                               pickerBox_);
    warning->setWordWrap(true);
    pl->addWidget(warning);
    // Save Name and Cancel run through guarded with the module's prompter, like the other
    // commands.
    connect(saveName, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { this->saveName(); }));
    connect(cancel, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { cancelPick(); }));
    return pickerBox_;
}

QTableView* TAssignJudgeForm1::buildGrid()
{
    // Each column gives a field, a heading, an alignment, an editable flag and, for some, a width.
    // Only the description and the sort key are marked editable in the grid.
    model_ = new TableModel(&source_,
                            {{fieldName(SJ::fullname), "Judge's Full Name", Qt::AlignLeft | Qt::AlignVCenter, false, 220},
                             {fieldName(SJ::juniors), "Junior's Jdg", Qt::AlignLeft | Qt::AlignVCenter, false, 80},
                             {fieldName(SJ::cat_desc), "Catalog Description", Qt::AlignLeft | Qt::AlignVCenter, true, 300},
                             {fieldName(SJ::srtkey), "SortKey", Qt::AlignLeft | Qt::AlignVCenter, true}},
                            this);
    return makeRecordGrid(model_, this);
}

TAssignJudgeForm1::~TAssignJudgeForm1()
{
    // On close the table is handed back with the SRTKEY order.
    releaseTable(*rm_, source_.table(), "SRTKEY");
}

void TAssignJudgeForm1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // FormActivate runs on every showing, so the picker, the hint, highest_ and the order are
    // reset each time the window opens.
    runCommand(m_.prompter(), [this] { FormActivate(); });
}

void TAssignJudgeForm1::FormActivate()
{
    showPicker(false);
    saveHint_->hide();
    // The highest key is read over every record, marked ones included, so a new judge never gets a
    // key below one that is only marked deleted.
    highest_ = Highest_SortKey(*source_.table());
    rm_->setOrder(0);
    source_.table()->first();
    rm_->follow();
}

void TAssignJudgeForm1::showPicker(bool on)
{
    pickerBox_->setVisible(on);
    editNote_->setVisible(!on);
}

void TAssignJudgeForm1::addJudge()
{
    editNote_->hide();
    m_.Open_Judges();
    picker_->clear();
    // Opening the register each time lets judges added in the register since the last add show up.
    // Each item keeps its judge number as item data for saveName.
    for (const JudgeChoice& j : Judge_Choices(m_.Judges)) picker_->addItem(QString::fromStdString(j.text), j.judgeNum);
    // Nothing is chosen until the user picks a judge.
    picker_->setCurrentIndex(-1);
    showPicker(true);
    picker_->setFocus();
}

void TAssignJudgeForm1::saveName()
{
    showPicker(false);
    // With no judge chosen, the picker closes and nothing is appended.
    if (picker_->currentIndex() < 0) return;
    // highest_ is passed by reference and raised inside Add_JudgeAssignment, so the next add
    // continues from it even if this record is cancelled.
    Add_JudgeAssignment(m_, picker_->currentData().toInt(), highest_);
    // The panel shows the new record, so that what is typed next goes into its own
    // description, not after the one shown before.
    source_.refresh();
    // The buttons and the position display are brought up to date with the appended record still
    // open.
    rm_->updateInterface();
    rm_->showPosition();
    editNote_->show();
    description_->setFocus();
    saveHint_->show();
}

void TAssignJudgeForm1::cancelPick()
{
    showPicker(false);
    // The picker closes and the note about editing names comes back; no record was appended, so
    // there is nothing to cancel.
    editNote_->show();
}

} // namespace bw
