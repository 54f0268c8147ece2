/*
 * A modal dialog for one owner key of the open show: it shows what that exhibitor owes and has
 * paid, lists the exhibitor's payments and takes a new one in. The constructor builds the widgets
 * top to bottom and then calls refresh. Refresh rebuilds the summary from Exhibitor_Account and
 * the fee schedule, and refills the table from the show's payments filtered by the key. The add
 * and delete buttons write through Add_Payment or Delete_Payment and then call refresh again. The
 * vector payments_ holds the same rows in the same order as the table, so a selected row index
 * finds its record.
 */
#include "fees/ui/TPaymentsForm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/CommandGuard.h"
#include "data/Dates.h"
#include "data/Money.h"
#include "data/Prompter.h"
#include "data/Tdmod.h"

namespace bw {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Cells can be selected but not edited; changes go through the entry row and the buttons. Amounts
// are right-aligned.
QTableWidgetItem* cell(const std::string& text, bool number = false)
{
    auto* item = new QTableWidgetItem(qs(text));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

// The builders add to the dialog's single vertical layout, so their call order is the order on
// screen. Refresh must come after all of them because it writes into summary_, table_ and delete_.
TPaymentsForm::TPaymentsForm(Tdmod& module, std::string ownerKey, QWidget* parent)
    : QDialog(parent), m_(module), key_(std::move(ownerKey))
{
    setWindowTitle(qs("Payments - " + key_));
    new QVBoxLayout(this);
    buildSummary();
    buildPaymentTable();
    buildEntryRow();
    buildButtons();
    refresh();
    resize(720, 480);
}

void TPaymentsForm::buildSummary()
{
    summary_ = new QLabel(this);
    summary_->setTextFormat(Qt::PlainText);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout()->addWidget(summary_);
}

void TPaymentsForm::buildPaymentTable()
{
    table_ = new QTableWidget(0, 5, this);
    table_->setHorizontalHeaderLabels({"Date", "Amount", "Method", "Reference", "Note"});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    layout()->addWidget(table_);
}

void TPaymentsForm::buildEntryRow()
{
    auto* form = new QFormLayout;
    date_ = new QDateEdit(QDate::currentDate(), this);
    date_->setCalendarPopup(true);
    // The date editor uses the day/month order of the British or the other date preference; the
    // stored date in addPayment is always yyyyMMdd, whatever is shown.
    date_->setDisplayFormat(m_.prefs.dateFormat == DateFormat::British ? "dd/MM/yyyy" : "MM/dd/yyyy");
    amount_ = new QLineEdit(this);
    amount_->setMaximumWidth(120);
    amount_->setAlignment(Qt::AlignRight);
    method_ = new QComboBox(this);
    // The combo rows follow kPaymentMethods in order, so addPayment can turn the current index
    // straight back into a method.
    for (PaymentMethod pm : kPaymentMethods) method_->addItem(methodName(pm));
    reference_ = new QLineEdit(this);
    reference_->setMaxLength(30);
    note_ = new QLineEdit(this);
    note_->setMaxLength(60);
    form->addRow("&Date Paid", date_);
    form->addRow("&Amount", amount_);
    form->addRow("&Method", method_);
    form->addRow("&Reference", reference_);
    form->addRow("N&ote", note_);
    static_cast<QVBoxLayout*>(layout())->addLayout(form);
}

void TPaymentsForm::buildButtons()
{
    auto* row = new QHBoxLayout;
    add_ = new QPushButton("Add &Payment", this);
    delete_ = new QPushButton("&Delete Payment", this);
    close_ = new QPushButton("&Close", this);
    row->addWidget(add_);
    row->addWidget(delete_);
    row->addStretch();
    row->addWidget(close_);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    add_->setDefault(true);
    // Both buttons that change data run through guarded with the module's prompter; Close only
    // accepts the dialog.
    connect(add_, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { addPayment(); }));
    connect(delete_, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { deleteSelected(); }));
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

void TPaymentsForm::refresh()
{
    // If the account has no name, the owner key is shown in its place. The entry count picks
    // "entry" for exactly one and "entries" otherwise.
    const ExhibitorAccount a = Exhibitor_Account(m_, key_);
    const FeeSchedule schedule = Read_FeeSchedule(m_, m_.show.clubId, m_.show.showNum);
    std::string text = (a.name.empty() ? key_ : a.name) + "   (" + std::to_string(a.entries.size()) +
                       (a.entries.size() == 1 ? " entry)\n" : " entries)\n");
    // Only kinds with a count above zero get a line, which also keeps the division from seeing
    // zero. The unit price is the integer quotient of total cents by count: a count of 3 with 4500
    // cents shows 1500 cents each and 4500 in total.
    for (int k = 0; k < kFeeKinds; ++k)
        if (a.fees.count[size_t(k)] > 0)
            text += std::string(feeKindName(FeeKind(k))) + ": " + std::to_string(a.fees.count[size_t(k)]) + " x  " +
                    formatMoney(a.fees.cents[size_t(k)] / a.fees.count[size_t(k)]) + " = " +
                    formatMoney(a.fees.cents[size_t(k)]) + "\n";
    // The note about a missing schedule sits above the totals; the per-kind lines above it still
    // come from the account.
    if (schedule.empty()) text += "This show has no fee schedule.\n";
    text += "Owed: " + formatMoney(a.owed()) + "     Paid: " + formatMoney(a.paid) + "     Balance: " +
            formatMoney(a.balance());
    summary_->setText(qs(text));

    // Payments of every owner are read, and only those whose ownerKey equals key_ are kept. They
    // keep the order in which Read_Payments returns them, and row r of the table is payments_[r].
    payments_.clear();
    for (Payment& p : Read_Payments(m_, m_.show.clubId, m_.show.showNum))
        if (p.ownerKey == key_) payments_.push_back(std::move(p));
    table_->setRowCount(int(payments_.size()));
    for (int r = 0; r < int(payments_.size()); ++r) {
        const Payment& p = payments_[size_t(r)];
        table_->setItem(r, 0, cell(shownDate(p.date, m_.prefs.dateFormat)));
        table_->setItem(r, 1, cell(formatMoney(p.cents), true));
        table_->setItem(r, 2, cell(methodName(p.method)));
        table_->setItem(r, 3, cell(p.reference));
        table_->setItem(r, 4, cell(p.note));
    }
    table_->resizeColumnsToContents();
    // Delete is enabled only when there is at least one row to select.
    delete_->setEnabled(!payments_.empty());
}

bool TPaymentsForm::addPayment()
{
    // A refund is typed as a negative amount.
    const MoneyReading amount = parseMoney(amount_->text().toStdString(), true);
    // An empty cents value means the text could not be read as money, and problem holds the
    // reason. Passing true to parseMoney lets a negative amount through as a refund.
    if (!amount.cents) {
        m_.prompter().Show_Message("Payments", "!", amount.problem);
        amount_->setFocus();
        return false;
    }
    Payment p;
    p.ownerKey = key_;
    // Whatever date format is shown, the payment stores its date as yyyyMMdd.
    p.date = date_->date().toString("yyyyMMdd").toStdString();
    p.cents = *amount.cents;
    // The index is clamped at 0 so that a combo with nothing selected (index -1) cannot index
    // before the array.
    p.method = kPaymentMethods[std::max(0, method_->currentIndex())];
    p.reference = reference_->text().trimmed().toStdString();
    p.note = note_->text().trimmed().toStdString();
    // Payment_Problem checks the whole record once it is built; a non-empty text stops the add,
    // and nothing is written.
    if (const std::string problem = Payment_Problem(p); !problem.empty()) {
        m_.prompter().Show_Message("Payments", "!", problem);
        amount_->setFocus();
        return false;
    }
    Add_Payment(m_, m_.show.clubId, m_.show.showNum, p);
    // Amount, reference and note are cleared after a successful add. Date and method are kept, so
    // several payments of the same day and kind can be typed in a row.
    amount_->clear();
    reference_->clear();
    note_->clear();
    refresh();
    return true;
}

void TPaymentsForm::deleteSelected()
{
    const int row = table_->currentRow();
    // The row must fall inside payments_, because table and vector are rebuilt together; no
    // selection (-1) returns without asking.
    if (row < 0 || row >= int(payments_.size())) return;
    const Payment& p = payments_[size_t(row)];
    const char answer = m_.prompter().Show_Message(
        "Payments", "?", "Delete the payment of " + formatMoney(p.cents) + " of " + shownDate(p.date, m_.prefs.dateFormat) + "?",
        "Yes No");
    // Only a 'Y' answer deletes. The record is found by its recno, not by its row, and refresh
    // then rebuilds the table without it.
    if (answer != 'Y') return;
    Delete_Payment(m_, m_.show.clubId, m_.show.showNum, p.recno);
    refresh();
}

} // namespace bw
