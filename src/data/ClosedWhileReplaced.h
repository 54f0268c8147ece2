#pragma once

#include <string>

#include "data/CursorKeeper.h"
#include "xbase/Table.h"

namespace bw {

// A table of the data module closed while its file is replaced (a transfer from a disk,
// a restore), and opened again after in the state it had: the same file, index tags,
// order, filter, hiding and record. A table that was closed stays closed.
class ClosedWhileReplaced {
public:
    explicit ClosedWhileReplaced(xbase::Table* table);
    ClosedWhileReplaced(const ClosedWhileReplaced&) = delete;
    ClosedWhileReplaced& operator=(const ClosedWhileReplaced&) = delete;
    // On the way out of a failed step the table is opened again all the same; an error
    // then would hide the one that ended the step.
    ~ClosedWhileReplaced();

    // Opens the table again now (once); the file may be another one by then: the record
    // number is kept when it is still there (the next one shown when it is hidden now),
    // else the first record is current.
    void reopen();

private:
    xbase::Table* table_ = nullptr;
    std::string file_, indexFile_;
    bool exclusive_ = true;
    xbase::TagList tags_;
    CursorView view_;
};

} // namespace bw
