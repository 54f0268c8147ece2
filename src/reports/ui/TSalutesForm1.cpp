/*
 * Maintains the salutations table through a RecordMaintenance helper. The constructor places its
 * navigator, edit actions and deleted-record label in a toolbar, adds a one-column grid tied to
 * the table, a Close button and a status bar with the record label. Each time the window is shown,
 * it has the helper follow the table and moves to the first record.
 */
#include "reports/ui/TSalutesForm1.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "data/CommandGuard.h"
#include "data/Tdmod.h"
#include "data/ui/DataSource.h"
#include "data/ui/TableModel.h"
#include "widgets/RecordMaintenance.h"
#include "widgets/RecordShell.h"

namespace bw {

TSalutesForm1::TSalutesForm1(Tdmod& module, DataSource& salutations, QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Salutations Database");
    RecordMaintenance::Config c;
    c.orders = {{"Record Order", "", "", "Salutation", {}}};
    // Before a pack, the module is told a bulk write named "Pack" is coming.
    c.beforePack = [m = &module] { m->beforeBulkWrite("Pack"); };
    rm_ = new RecordMaintenance(&salutations, module.prompter(), c, this);
    // The helper is asked to check before the window closes.
    rm_->askBeforeClosing(this);

    auto* layout = new QVBoxLayout(this);
    auto* tools = new QToolBar;
    rm_->addNavigator(tools);
    tools->addSeparator();
    for (QAction* a : {rm_->editAction(), rm_->saveAction(), rm_->cancelAction(), rm_->addAction()})
        tools->addAction(a);
    // Delete is added after Edit, Save, Cancel and Add, as the last tool.
    tools->addAction(rm_->deleteAction());
    layout->addWidget(tools);
    // The deleted-record label is shown in bold red.
    QFont red = rm_->deletedLabel()->font();
    red.setBold(true);
    rm_->deletedLabel()->setFont(red);
    rm_->deletedLabel()->setStyleSheet("color: red");
    layout->addWidget(rm_->deletedLabel());

    // The grid has a single column, the salutation field, 200 wide, and it stretches to fill the
    // window.
    auto* model = new TableModel(&salutations, {{fieldName(tables::Salutations::salutation), "SALUTATION", Qt::AlignLeft | Qt::AlignVCenter, true, 200}},
                                 this);
    auto* grid = new QTableView;
    grid->setModel(model);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    gridFollowsTable(grid, model);
    layout->addWidget(grid, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = new QPushButton("C&lose");
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // Close calls close() rather than reject(), so the close goes through the widget's normal
    // close handling.
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* status = new QStatusBar;
    status->addPermanentWidget(rm_->recordLabel());
    layout->addWidget(status);
    resize(360, 420);
}

void TSalutesForm1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // follow runs under runCommand on every show, and then the First action moves to the first
    // record, so each showing starts at the top of the table.
    runCommand([this] { rm_->follow(); });
    rm_->firstAction()->trigger();
}

} // namespace bw
