#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "xbase/Table.h"

namespace bw {

// What a window sees of a table: its order, its filter, whether marked records are hidden
// and the current record. Taken before a routine changes them, put back after.
struct CursorView {
    std::string order;
    std::string filter;
    std::function<bool(const xbase::Table&)> filterPredicate;
    bool hideDeleted = false;
    uint32_t recNo = 0;

    static CursorView of(const xbase::Table& t)
    {
        return {t.currentTag(), t.filter(), t.filterPredicate(), t.hideDeleted(), t.recNo()};
    }

    // Order, filter and hiding as they were; each only when it differs, so that a table
    // left as it was tells its windows of no change.
    void restoreView(xbase::Table& t) const
    {
        if (t.hideDeleted() != hideDeleted) t.setHideDeleted(hideDeleted);
        if (filterPredicate) t.setFilter(filterPredicate);
        else if (t.filterPredicate() || t.filter() != filter) t.setFilter(filter);
        if (t.currentTag() != order) t.setOrder(order);
    }

    // The record as it was; when it is now hidden (marked or filtered out meanwhile) the
    // next one in the order; when it is gone (packed away) or there was none, the first.
    void restoreRecord(xbase::Table& t) const
    {
        if (recNo != 0 && recNo <= t.recordCount()) t.goVisible(recNo);
        else t.first();
    }
};

// Puts a table back in the order, filter, hiding and (unless told to leave it) on the
// record it had when a routine has walked it, however the routine ends (an error of the
// engine included). A table closed meanwhile is left closed.
class CursorKeeper {
public:
    enum class Record {
        Restored,   // back on the record it was on
        Left,       // stays where the routine (or the user meanwhile) left it
    };

    explicit CursorKeeper(xbase::Table& t, Record record = Record::Restored)
        : t_(t), open_(t.isOpen()), record_(record)
    {
        if (open_) view_ = CursorView::of(t);
    }
    CursorKeeper(const CursorKeeper&) = delete;
    CursorKeeper& operator=(const CursorKeeper&) = delete;
    // What the routine did stands (a seek that found its key): nothing is put back.
    void dismiss() { open_ = false; }
    ~CursorKeeper()
    {
        try {
            restore();
        } catch (...) {
            // The table lost what it had (it was closed and opened again without the tag):
            // it keeps what it has now.
        }
    }

private:
    void restore()
    {
        if (!open_ || !t_.isOpen()) return;
        view_.restoreView(t_);
        // An edit still open stays open on its record: moving would post it.
        if (record_ == Record::Restored && t_.state() == xbase::TableState::Browse) view_.restoreRecord(t_);
    }

    xbase::Table& t_;
    bool open_;
    Record record_;
    CursorView view_;
};

} // namespace bw
