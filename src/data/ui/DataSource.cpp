/*
 * Relays a table's move, state and rows notifications as Qt signals, or, while holdCount_ is above
 * zero, records them as flags that the last releaseControls emits once each. Subscriptions follow
 * setTable and are dropped in the destructor, since their callbacks capture this; TableWalk ties
 * one hold and one CursorKeeper to a scope.
 */
#include "data/ui/DataSource.h"

namespace bw {

DataSource::DataSource(xbase::Table* table, QObject* parent) : QObject(parent)
{
    setTable(table);
}

DataSource::~DataSource()
{
    unsubscribe();
}

void DataSource::setTable(xbase::Table* table)
{
    // Setting the same table again keeps the subscriptions and emits nothing.
    if (table == table_)
        return;
    unsubscribe();
    table_ = table;
    subscribe();
    emit rowsChanged();
    emit dataChanged();
}

void DataSource::subscribe()
{
    if (!table_)
        return;
    moveId_ = table_->subscribeAfterMove([this] {
        if (holdCount_ > 0) {
            movedWhileHeld_ = true;
            return;
        }
        emit dataChanged();
        emit afterMove();
    });
    stateId_ = table_->subscribeStateChange([this] {
        if (holdCount_ > 0) {
            stateChangedWhileHeld_ = true;
            return;
        }
        emit stateChanged();
    });
    rowsId_ = table_->subscribeRowsChanged([this] {
        if (holdCount_ > 0) {
            rowsChangedWhileHeld_ = true;
            return;
        }
        emit rowsChanged();
    });
}

void DataSource::unsubscribe()
{
    if (!table_)
        return;
    if (moveId_) table_->unsubscribe(moveId_);
    if (stateId_) table_->unsubscribe(stateId_);
    if (rowsId_) table_->unsubscribe(rowsId_);
    // Zeroed ids make a later call, as from setTable and then the destructor, skip the table.
    moveId_ = stateId_ = rowsId_ = 0;
}

void DataSource::holdControls()
{
    ++holdCount_;
}

void DataSource::releaseControls()
{
    // A release without a hold is ignored; with two holds the first release only drops the count
    // to 1.
    if (holdCount_ == 0 || --holdCount_ > 0)
        return;
    bool moved = movedWhileHeld_, state = stateChangedWhileHeld_, rows = rowsChangedWhileHeld_;
    movedWhileHeld_ = stateChangedWhileHeld_ = rowsChangedWhileHeld_ = false;
    if (rows)
        emit rowsChanged();
    if (moved) {
        emit dataChanged();
        emit afterMove();
    }
    if (state)
        emit stateChanged();
}

bool DataSource::editing() const
{
    if (!table_ || !table_->isOpen())
        return false;
    auto s = table_->state();
    return s == xbase::TableState::Edit || s == xbase::TableState::Insert;
}

bool DataSource::startEditFromControl()
{
    if (!table_ || !table_->isOpen())
        return false;
    if (editing())
        return true;
    if (!autoEdit_)
        return false;
    // Record number 0 means no current record, so a new one is appended instead of edited.
    if (table_->recNo() == 0)
        table_->append();
    else
        table_->edit();
    return editing();
}

void DataSource::refresh()
{
    if (holdCount_ > 0) {
        // Recorded as a move, so the release also emits afterMove.
        movedWhileHeld_ = true;
        return;
    }
    emit dataChanged();
}

TableWalk::TableWalk(DataSource& source) : source_(source)
{
    if (xbase::Table* t = source_.table(); t && t->isOpen()) keep_.emplace(*t, CursorKeeper::Record::Left);
    source_.holdControls();
}

TableWalk::~TableWalk()
{
    // The keeper restores the table while the controls are still held, so the release redraws
    // once.
    keep_.reset();
    source_.releaseControls();
}

} // namespace bw
