/*
 * Builds a check list over a QListWidget with three buttons, and keeps the number of ticked items
 * in ticked_, emitting tickedCountChanged when it changes. Each item keeps its code under a
 * private data role beside its text. Bulk changes set updating_ so the itemChanged handler does
 * not recount for each item, and then call recount once. The callbacks from setOtherPages widen
 * Select All and Clear CheckMarks to the other pages and also decide whether the Clear button is
 * enabled.
 */
#include "widgets/GroupCheckList.h"

#include "data/CommandGuard.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace bw {

namespace {
// A role past Qt::UserRole, so the code is stored apart from the display text.
constexpr int CodeRole = Qt::UserRole + 1;
}

GroupCheckList::GroupCheckList(QWidget* parent) : QWidget(parent)
{
    list_ = new QListWidget(this);
    selectAll_ = new QPushButton("Select All", this);
    selectOpposite_ = new QPushButton("Select Opposite", this);
    clear_ = new QPushButton("Clear CheckMarks", this);
    selectAll_->setObjectName("selectAll");
    selectOpposite_->setObjectName("selectOpposite");
    clear_->setObjectName("clearCheckMarks");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(selectAll_);
    buttons->addWidget(selectOpposite_);
    buttons->addWidget(clear_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(list_);

    connect(selectAll_, &QPushButton::clicked, this, guarded([this] { selectAll(); }));
    connect(selectOpposite_, &QPushButton::clicked, this, guarded([this] { selectOpposite(); }));
    connect(clear_, &QPushButton::clicked, this, guarded([this] { clearCheckMarks(); }));
    // itemChanged fires for each tick the user toggles; the updating_ check lets bulk changes
    // recount once at the end instead.
    connect(list_, &QListWidget::itemChanged, this, guarded([this] {
        if (!updating_)
            recount();
    }));
    // clear() sets the Select All caption and, through recount, disables Clear, so the widget
    // starts in a state that matches its empty list.
    clear();
}

void GroupCheckList::clear()
{
    list_->clear();
    setAllToggle(false);
    recount();
}

void GroupCheckList::addItem(const QString& text, const QString& code)
{
    auto* item = new QListWidgetItem(text);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    item->setData(CodeRole, code);
    // Inserting the item can raise itemChanged; updating_ stops a recount, which would find
    // nothing new because the item starts unchecked.
    updating_ = true;
    list_->addItem(item);
    updating_ = false;
}

int GroupCheckList::count() const { return list_->count(); }
// row must be in range: QListWidget::item returns null for any other row.
bool GroupCheckList::isTicked(int row) const { return list_->item(row)->checkState() == Qt::Checked; }
QString GroupCheckList::code(int row) const { return list_->item(row)->data(CodeRole).toString(); }
QString GroupCheckList::text(int row) const { return list_->item(row)->text(); }

void GroupCheckList::setTicked(int row, bool on)
{
    list_->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

QStringList GroupCheckList::tickedCodes() const
{
    QStringList codes;
    for (int i = 0; i < count(); ++i)
        if (isTicked(i))
            codes << code(i);
    return codes;
}

void GroupCheckList::setReorderable(bool on)
{
    list_->setDragDropMode(on ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
    list_->setDefaultDropAction(on ? Qt::MoveAction : Qt::IgnoreAction);
    list_->setToolTip(on ? "Drag a line (or press Ctrl+Up / Ctrl+Down) to change the order they print in" : "");
    // The shortcuts are built on the first enable only and later just enabled or disabled, so
    // switching reordering on again adds no second set of connections.
    if (on && !moveUp_) {
        // WidgetShortcut makes the key act only while the list itself has focus.
        moveUp_ = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up), list_, nullptr, nullptr, Qt::WidgetShortcut);
        moveDown_ = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down), list_, nullptr, nullptr, Qt::WidgetShortcut);
        connect(moveUp_, &QShortcut::activated, this, guarded([this] {
            const int row = list_->currentRow();
            if (row > 0) moveItem(row, row - 1);
        }));
        connect(moveDown_, &QShortcut::activated, this, guarded([this] {
            const int row = list_->currentRow();
            if (row >= 0 && row + 1 < count()) moveItem(row, row + 1);
        }));
    }
    if (moveUp_) moveUp_->setEnabled(on);
    if (moveDown_) moveDown_->setEnabled(on);
}

void GroupCheckList::moveItem(int from, int to)
{
    // Rows out of range, or a move onto the same row, leave the list untouched.
    if (from < 0 || from >= count() || to < 0 || to >= count() || from == to) return;
    updating_ = true;
    // The item is moved with its tick and code; making it current again lets repeated Ctrl+Up
    // carry the same item further.
    QListWidgetItem* item = list_->takeItem(from);
    list_->insertItem(to, item);
    list_->setCurrentRow(to);
    updating_ = false;
}

void GroupCheckList::recount()
{
    int n = 0;
    for (int i = 0; i < count(); ++i)
        n += isTicked(i) ? 1 : 0;
    // The signal goes out only on a real change: Select Opposite with 2 of 4 ticked leaves 2, so
    // nothing is emitted.
    bool changed = n != ticked_;
    ticked_ = n;
    // Clear stays enabled while this page has nothing ticked if the other pages report ticks.
    clear_->setEnabled(n > 0 || (tickedElsewhere_ && tickedElsewhere_() > 0));
    if (changed)
        emit tickedCountChanged(n);
}

void GroupCheckList::selectAll()
{
    updating_ = true;
    // With the toggle off every item is ticked, and with it on every item is unticked; the toggle
    // then flips, so clicks alternate.
    for (int i = 0; i < count(); ++i)
        setTicked(i, !allToggle_);
    updating_ = false;
    // The other pages get the same value before the toggle flips, since both steps read its old
    // value.
    if (tickElsewhere_) tickElsewhere_(!allToggle_);
    setAllToggle(!allToggle_);
    recount();
}

void GroupCheckList::setAllToggle(bool on)
{
    allToggle_ = on;
    selectAll_->setText(allToggle_ ? "De-Select All" : "Select All");
}

void GroupCheckList::setOtherPages(std::function<int()> tickedElsewhere, std::function<void(bool on)> tickElsewhere)
{
    tickedElsewhere_ = std::move(tickedElsewhere);
    tickElsewhere_ = std::move(tickElsewhere);
    // Recounts at once so Clear's enabled state takes the other pages' ticks into account.
    recount();
}

void GroupCheckList::selectOpposite()
{
    updating_ = true;
    for (int i = 0; i < count(); ++i)
        setTicked(i, !isTicked(i));
    updating_ = false;
    // The other pages are not touched: Select Opposite inverts only the page shown.
    recount();
}

void GroupCheckList::clearCheckMarks()
{
    updating_ = true;
    for (int i = 0; i < count(); ++i)
        setTicked(i, false);
    updating_ = false;
    if (tickElsewhere_) tickElsewhere_(false);
    recount();
}

} // namespace bw
