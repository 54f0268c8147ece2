/*
 * Closes an open table while its file is swapped and opens it again from what the constructor
 * remembered (file name, exclusive mode, index file and tags, order, filter, hiding, record). A
 * null or closed table is left alone, so reopen() and the destructor then do nothing. reopen()
 * clears table_ first, so the table is opened once even if the destructor runs later.
 */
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
    view_ = CursorView::of(*table);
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
    view_.restoreView(t);
    view_.restoreRecord(t);
}

} // namespace bw
