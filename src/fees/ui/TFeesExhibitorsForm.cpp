/*
 * A modal dialog that lists the open show's exhibitors from a freshly built FeesLedger. It can
 * show only those still owing and leads to payments, the report and the CSV export. Table rows
 * match shown_ one to one, and shown_ points into ledger_. Every refresh rebuilds both, so a row
 * index means something only against the latest refresh. Payments go through the replaceable
 * openPayments function, and the ledger is built again after it returns.
 */
#include "fees/ui/TFeesExhibitorsForm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/CommandGuard.h"
#include "data/Money.h"
#include "data/Prompter.h"
#include "data/Tdmod.h"
#include "fees/FeesReport.h"
#include "fees/ui/TFeesReportForm.h"
#include "fees/ui/TPaymentsForm.h"

namespace bw {

namespace {

QTableWidgetItem* cell(const std::string& text, bool number = false)
{
    // Cells are selectable but not editable, with amounts and counts right-aligned.
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

TFeesExhibitorsForm::TFeesExhibitorsForm(Tdmod& module, QWidget* parent) : QDialog(parent), m_(module)
{
    setWindowTitle("Exhibitors, Fees and Payments");
    // The default opener runs the payments window modally for the given key.
    openPayments = [this](const std::string& key) {
        TPaymentsForm w(m_, key, this);
        w.exec();
    };
    // Installed on the dialog so layout() in buildTable and buildButtons returns it. Both must run
    // before refresh, which uses the table, the check box and the totals label.
    new QVBoxLayout(this);
    buildTable();
    buildButtons();
    refresh();
    resize(760, 560);
}

void TFeesExhibitorsForm::buildTable()
{
    owingOnly_ = new QCheckBox("Only exhibitors who still &owe", this);
    layout()->addWidget(owingOnly_);
    // Toggling rebuilds the whole ledger, not just the filter.
    connect(owingOnly_, &QCheckBox::toggled, this, guarded(m_.prompter(), [this] { refresh(); }));
    table_ = new QTableWidget(0, 5, this);
    table_->setHorizontalHeaderLabels({"Exhibitor", "Entries", "Owed", "Paid", "Balance"});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    layout()->addWidget(table_);
    connect(table_, &QTableWidget::cellDoubleClicked, this, guarded(m_.prompter(), [this] { paymentsOfSelected(); }));
    totals_ = new QLabel(this);
    layout()->addWidget(totals_);
}

void TFeesExhibitorsForm::buildButtons()
{
    auto* row = new QHBoxLayout;
    auto* payments = new QPushButton("&Payments...", this);
    auto* report = new QPushButton("Fees &Report...", this);
    auto* csv = new QPushButton("&Export to a Spreadsheet (CSV)...", this);
    auto* close = new QPushButton("&Close", this);
    for (QPushButton* b : {payments, report, csv}) row->addWidget(b);
    row->addStretch();
    row->addWidget(close);
    // The cast holds because the constructor installed a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    connect(payments, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { paymentsOfSelected(); }));
    connect(report, &QPushButton::clicked, this, guarded(m_.prompter(), [this] {
                TFeesReportForm w(m_, this);
                w.exec();
            }));
    connect(csv, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { exportCsv(); }));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void TFeesExhibitorsForm::refresh()
{
    const int keepRow = table_->currentRow();
    // The key is read before ledger_ is replaced, because shown_ points into the old ledger's
    // exhibitors and dangles once it is rebuilt.
    const std::string keep = keepRow >= 0 && keepRow < int(shown_.size()) ? shown_[size_t(keepRow)]->key : "";
    ledger_ = Build_FeesLedger(m_);
    shown_.clear();
    for (const ExhibitorAccount& a : ledger_.exhibitors)
        if (!owingOnly_->isChecked() || a.balance() > 0) shown_.push_back(&a);
    table_->setRowCount(int(shown_.size()));
    // The remembered key wins over the first row. For example, if row 2 held key K and K now sits
    // in row 5, row 5 is selected; if K is filtered out, row 0 is.
    int select = shown_.empty() ? -1 : 0;
    for (int r = 0; r < int(shown_.size()); ++r) {
        const ExhibitorAccount& a = *shown_[size_t(r)];
        table_->setItem(r, 0, cell(a.name));
        table_->setItem(r, 1, cell(std::to_string(a.entries.size()), true));
        table_->setItem(r, 2, cell(formatMoney(a.owed()), true));
        table_->setItem(r, 3, cell(formatMoney(a.paid), true));
        table_->setItem(r, 4, cell(formatMoney(a.balance()), true));
        if (a.key == keep) select = r;
    }
    if (select >= 0) table_->selectRow(select);
    // The count and sums cover every exhibitor in the ledger, even when the check box hides some
    // rows.
    totals_->setText(QString::fromStdString(
        std::to_string(ledger_.exhibitors.size()) + " exhibitors.   Owed: " + formatMoney(ledger_.owed()) +
        "   Paid: " + formatMoney(ledger_.paid) + "   Still owed: " + formatMoney(ledger_.owed() - ledger_.paid) +
        (ledger_.schedule.empty() ? "   (This show has no fee schedule: Databases, Show Dates and Selected "
                                    "Classes, Tasks, Fee Schedule.)"
                                  : "")));
}

void TFeesExhibitorsForm::paymentsOfSelected()
{
    const int row = table_->currentRow();
    // No current row (-1), or one beyond shown_.
    if (row < 0 || row >= int(shown_.size())) {
        m_.prompter().Show_Message("Payments", "I", "Choose an exhibitor first.");
        return;
    }
    const std::string key = shown_[size_t(row)]->key;
    // An empty openPayments skips the window, but the ledger is still rebuilt.
    if (openPayments) openPayments(key);
    refresh();
}

void TFeesExhibitorsForm::exportCsv()
{
    FileRequest request;
    request.title = "Export Fees to a Spreadsheet (CSV)";
    request.filter = "Spreadsheet files (*.csv)|*.csv";
    request.defaultExt = ".csv";
    request.fileName = "Fees.csv";
    const std::optional<std::string> path = m_.prompter().Ask_Save_File(request);
    // No path means the user cancelled the dialog.
    if (!path) return;
    // Builds its own ledger from the show, not ledger_, and throws DataError when no show is open
    // or the path is refused.
    const int n = Export_Fees(m_, *path);
    m_.prompter().Show_Message("Export", "I",
                               "The fees of " + std::to_string(n) + " exhibitors were written to " + *path + ".");
}

} // namespace bw
