/*
 * Shows, beside the entry form, what the owner of the current entry owes, has paid and still owes,
 * and opens that owner's payments. Signals from the entries' data source drive refresh; a rows
 * change first tells the ExhibitorAccounts cache that entries changed. After the payments window
 * closes, and whenever the top-level window becomes active, the cache reads fees and payments
 * again before refresh. refresh itself installs the event filter on that window, the first time an
 * entry is browsed.
 */
#include "fees/ui/OwedBox.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "data/CommandGuard.h"
#include "data/Money.h"
#include "data/Tdmod.h"
#include "data/ui/DataSource.h"
#include "entries/OwnerKey.h"
#include "fees/Fees.h"
#include "fees/ui/TPaymentsForm.h"

namespace bw {

OwedBox::OwedBox(Tdmod& module, DataSource* entries, QWidget* parent)
    : QWidget(parent), m_(module), entries_(entries), accounts_(module)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    label_ = new QLabel(this);
    button_ = new QPushButton("Pa&yments...", this);
    button_->setAutoDefault(false);
    button_->setFocusPolicy(Qt::NoFocus);  // not in the typing order of the entry
    row->addWidget(label_, 1);
    row->addWidget(button_);
    connect(button_, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { openPayments(); }));
    // Every move, and the record shown again after a save (once its date is kept).
    connect(entries_, &DataSource::dataChanged, this, guarded(m_.prompter(), [this] { refresh(); }));
    connect(entries_, &DataSource::stateChanged, this, guarded(m_.prompter(), [this] { refresh(); }));
    connect(entries_, &DataSource::rowsChanged, this, guarded(m_.prompter(), [this] {
                accounts_.entriesChanged();
                refresh();
            }));
    // Fills the line for whatever record the source holds when the box is made.
    refresh();
}

void OwedBox::refresh()
{
    const xbase::Table* t = entries_->table();
    // recNo 0 means no record is current.
    const bool shown = t && t->isOpen() && t->recNo() != 0;
    // A new entry owes nothing yet; while an entry is edited its owner may still change:
    // the sums of the saved one stay.
    if (!shown || t->state() == xbase::TableState::Insert) key_.clear();
    // While editing, inserting or past the end, the line keeps what it had. That is the saved
    // entry's sums while editing, and nothing for a new entry, whose key_ was just cleared.
    if (!shown || t->state() != xbase::TableState::Browse || t->eof()) {
        button_->setEnabled(!key_.empty());
        if (key_.empty()) label_->clear();
        return;
    }
    // window() may not yet be the final top-level at construction, so the filter moves here
    // whenever the top-level differs.
    if (QWidget* top = window(); top != watchedWindow_) {
        if (watchedWindow_) watchedWindow_->removeEventFilter(this);
        top->installEventFilter(this);
        watchedWindow_ = top;
    }
    key_ = Owner_Key(*t);
    const ExhibitorAccount& a = accounts_.account(key_);
    // Empty when the show has no schedule and this owner has paid nothing, so a show without fees
    // shows no line.
    label_->setText(accounts_.schedule().empty() && a.paid == 0
                        ? QString()
                        : QString::fromStdString("Owed " + formatMoney(a.owed()) + "   Paid " + formatMoney(a.paid) +
                                                 "   Balance " + formatMoney(a.balance())));
    // The key ", " is treated as no owner, so the button stays disabled.
    button_->setEnabled(key_ != ", ");
}

void OwedBox::openPayments()
{
    if (key_.empty() || key_ == ", ") return;
    TPaymentsForm w(m_, key_, window());
    w.exec();
    // feesChanged reads the schedule and payments again, so the payment just taken shows.
    accounts_.feesChanged();
    refresh();
}

bool OwedBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == watchedWindow_ && event->type() == QEvent::WindowActivate) {
        runCommand(m_.prompter(), [this] {
            accounts_.feesChanged();
            refresh();
        });
    }
    // The event is passed on, never consumed.
    return QWidget::eventFilter(watched, event);
}

} // namespace bw
