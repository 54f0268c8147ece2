#include "data/ClosedWhileReplaced.h"

#include <utility>

namespace bw {

ClosedWhileReplaced::ClosedWhileReplaced(xbase::Table* table)
{
    if (!table || !table->isOpen()) return;
    table_ = table;
    file_ = table->fileName();
    exclusive_ = table->exclusive();
    indexFile_ = table->indexFile();
    tags_ = table->tags();
    order_ = table->currentTag();
    recNo_ = table->recNo();
    table->close();
}

ClosedWhileReplaced::~ClosedWhileReplaced()
{
    try {
        reopen();
    } catch (...) {
    }
}

void ClosedWhileReplaced::reopen()
{
    if (!table_) return;
    xbase::Table& t = *std::exchange(table_, nullptr);
    t.setFileName(file_);
    t.setExclusive(exclusive_);
    t.open();
    if (!tags_.empty()) t.makeIndex(indexFile_, tags_);
    t.setOrder(order_);
    if (recNo_ > 0 && recNo_ <= t.recordCount()) t.go(recNo_);
    else t.first();
}

} // namespace bw
