#pragma once

#include <cstdint>
#include <string>

#include "xbase/Table.h"

namespace bw {

// Puts a table back in the order and on the record it had when a routine has walked it,
// however the routine ends (an error of the engine included).
class CursorKeeper {
public:
    explicit CursorKeeper(xbase::Table& t) : t_(t), tag_(t.currentTag()), rec_(t.recNo()) {}
    CursorKeeper(const CursorKeeper&) = delete;
    CursorKeeper& operator=(const CursorKeeper&) = delete;
    ~CursorKeeper()
    {
        try {
            if (!t_.isOpen()) return;
            if (t_.currentTag() != tag_) t_.setOrder(tag_);
            if (rec_ != 0 && rec_ <= t_.recordCount()) t_.go(rec_);
            else t_.first();
        } catch (...) {
        }
    }

private:
    xbase::Table& t_;
    std::string tag_;
    uint32_t rec_;
};

} // namespace bw
