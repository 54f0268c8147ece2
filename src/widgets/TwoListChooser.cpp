/*
 * Implements a pair of lists for moving lines between "available" and "selected", plus the widget
 * that holds them. Each ChooserList accepts drags only from itself or the partner set by
 * setPartner, and does the move itself in dropLine; dropLine emits linesChanged on the lists it
 * touched. The chooser forwards both lists' linesChanged to its own changed signal, and changed
 * calls updateButtons. The buttons call move, which picks the single-line or
 * every-highlighted-line helper according to multi_, or moveAll; each path ends in changed.
 */
#include "widgets/TwoListChooser.h"

#include <QDropEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace bw {

ChooserList::ChooserList(QWidget* parent) : QListWidget(parent)
{
    // Several lines can be highlighted at once, which moveAllHighlighted relies on in
    // multi-selection mode.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    // The lines are fixed columns of text: they only line up in a fixed-pitch font.
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

void ChooserList::dragEnterEvent(QDragEnterEvent* event)
{
    // Drags that come from neither this list nor its partner are refused at entry, so no drop
    // indicator is shown for them.
    if (event->source() == this || event->source() == partner_)
        event->acceptProposedAction();
    else
        event->ignore();
}

void ChooserList::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->source() == this || event->source() == partner_)
        event->acceptProposedAction();
    else
        event->ignore();
}

void ChooserList::dropEvent(QDropEvent* event)
{
    // qobject_cast gives null when the drag did not start in a ChooserList.
    auto* source = qobject_cast<ChooserList*>(event->source());
    if (!source || (source != this && source != partner_)) {
        event->ignore();
        return;
    }
    // The lists move the line themselves; the view's own drop handling would copy it.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    // The dragged line is the source's current row. indexAt gives row -1 below the last line, and
    // dropLine treats that as the end.
    dropLine(source, source->currentRow(), indexAt(event->position().toPoint()).row());
}

void ChooserList::dropLine(ChooserList* source, int fromRow, int targetRow)
{
    // A row outside the source is ignored, for example a current row of -1 when nothing is
    // current.
    if (fromRow < 0 || fromRow >= source->count())
        return;
    if (source == this) {
        // A one-line list has nothing to reorder, and this path emits no signal.
        if (count() < 2)
            return;
        // The target is fixed before the take. With [A,B,C,D], moving row 0 to target 2 gives
        // [B,C,A,D]; a target of -1 gives 3, which appends after the take.
        int to = targetRow < 0 || targetRow >= count() ? count() - 1 : targetRow;
        QListWidgetItem* item = takeItem(fromRow);
        insertItem(to, item);
        // Only the moved line is left highlighted and current.
        clearSelection();
        setCurrentRow(to);
    } else if (source == partner_) {
        // Onto the other list the line is appended, wherever it was dropped.
        addItem(source->takeItem(fromRow));
        // The source list has lost a line, so both lists signal a change.
        emit source->linesChanged();
    }
    emit linesChanged();
}

TwoListChooser::TwoListChooser(QWidget* parent) : QWidget(parent)
{
    availableTitle_ = new QLabel("AVAILABLE CLASSES", this);
    selectedTitle_ = new QLabel("SELECTED CLASSES", this);
    available_ = new ChooserList(this);
    selected_ = new ChooserList(this);
    // Each list must know the other, or drags between them are refused.
    available_->setPartner(selected_);
    selected_->setPartner(available_);
    available_->setObjectName("availableList");
    selected_->setObjectName("selectedList");

    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    auto addButton = [&](const QString& text, const QString& name, void (TwoListChooser::*slot)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setFixedWidth(40);
        // The member pointer becomes the click slot, so each button calls its move directly.
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
    };
    addButton(">", "moveRight", &TwoListChooser::moveRight);
    addButton("<", "moveLeft", &TwoListChooser::moveLeft);
    addButton(">>", "moveAllRight", &TwoListChooser::moveAllRight);
    addButton("<<", "moveAllLeft", &TwoListChooser::moveAllLeft);
    buttons->addStretch();

    auto* left = new QVBoxLayout;
    left->addWidget(availableTitle_);
    left->addWidget(available_);
    auto* right = new QVBoxLayout;
    right->addWidget(selectedTitle_);
    right->addWidget(selected_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(left, 1);
    row->addLayout(buttons);
    row->addLayout(right, 1);

    // Every change reaches changed, which in turn refreshes the buttons in multi-selection mode.
    connect(available_, &ChooserList::linesChanged, this, &TwoListChooser::changed);
    connect(selected_, &ChooserList::linesChanged, this, &TwoListChooser::changed);
    connect(this, &TwoListChooser::changed, this, &TwoListChooser::updateButtons);
}

void TwoListChooser::setTitles(const QString& available, const QString& selected)
{
    availableTitle_->setText(available);
    selectedTitle_->setText(selected);
}

void TwoListChooser::setAvailable(const QStringList& lines)
{
    available_->clear();
    available_->addItems(lines);
    emit changed();
}

void TwoListChooser::setSelected(const QStringList& lines)
{
    selected_->clear();
    selected_->addItems(lines);
    emit changed();
}

// These emit no changed signal, so the button states are not refreshed by them.
void TwoListChooser::appendAvailable(const QString& line) { available_->addItem(line); }
void TwoListChooser::appendSelected(const QString& line) { selected_->addItem(line); }

static QStringList linesOf(const QListWidget* list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

QStringList TwoListChooser::available() const { return linesOf(available_); }
QStringList TwoListChooser::selected() const { return linesOf(selected_); }

void TwoListChooser::clear()
{
    available_->clear();
    selected_->clear();
    emit changed();
}

void TwoListChooser::moveFirstHighlighted(ChooserList* from, ChooserList* to)
{
    int row = -1;
    // Finds the topmost highlighted line; nothing happens when none is highlighted.
    for (int i = 0; i < from->count(); ++i) {
        if (from->item(i)->isSelected()) {
            row = i;
            break;
        }
    }
    if (row < 0)
        return;
    to->addItem(from->takeItem(row));
    from->clearSelection();
    if (from->count() > 0) {
        // Keeps the highlight at the same place, or on the new last line. With three lines and row
        // 2 moved, next is min(2, 1) = 1.
        int next = std::min(row, from->count() - 1);
        from->setCurrentRow(next);
        from->item(next)->setSelected(true);
    }
}

void TwoListChooser::moveAll(ChooserList* from, ChooserList* to)
{
    while (from->count() > 0)
        to->addItem(from->takeItem(0));
    from->setFocus();
}

void TwoListChooser::moveAllHighlighted(ChooserList* from, ChooserList* to)
{
    int first = -1;
    // Walking from the bottom keeps the rows still to be visited at their indices after each take.
    // With [A,B,C,D] and rows 1 and 3 highlighted, the other list gets D then B, and first ends as
    // 1.
    for (int i = from->count() - 1; i >= 0; --i) {
        if (!from->item(i)->isSelected()) continue;
        first = i;
        to->addItem(from->takeItem(i));
    }
    from->setFocus();
    from->clearSelection();
    if (from->count() == 0) return;
    // With first = 1 and [A,C] left, row 1 (C) is highlighted. When none was highlighted, first is
    // -1 and row 0 is used.
    const int row = std::min(std::max(first, 0), from->count() - 1);
    from->setCurrentRow(row);
    from->item(row)->setSelected(true);
}

void TwoListChooser::move(ChooserList* from, ChooserList* to)
{
    if (multi_) moveAllHighlighted(from, to);
    else moveFirstHighlighted(from, to);
    emit changed();
}

void TwoListChooser::setMultiSelection(bool on)
{
    multi_ = on;
    // Applies the enable rules at once, without waiting for the next change.
    updateButtons();
}

QPushButton* TwoListChooser::button(const QString& caption) const
{
    // Matches a button by its caption. The four buttons created in the constructor are always
    // found; any other text gives nullptr.
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

void TwoListChooser::updateButtons()
{
    // In single-line mode the buttons are never disabled by this method.
    if (!multi_) return;
    button(">")->setEnabled(available_->count() > 0);
    button(">>")->setEnabled(available_->count() > 0);
    button("<")->setEnabled(selected_->count() > 0);
    button("<<")->setEnabled(selected_->count() > 0);
}

void TwoListChooser::moveRight() { move(available_, selected_); }
void TwoListChooser::moveLeft() { move(selected_, available_); }
// moveAll emits nothing itself, so these slots emit changed.
void TwoListChooser::moveAllRight() { moveAll(available_, selected_); emit changed(); }
void TwoListChooser::moveAllLeft() { moveAll(selected_, available_); emit changed(); }

} // namespace bw
