#pragma once

#include "print/qt/ListingWindow.h"

class QPrinter;

namespace bw {

class Tdmod;

// The list of catalogue grouping codes, in the groups table's current order, with a
// printout of its own.
class TCatGrpListForm : public print::ListingWindow {
    Q_OBJECT
public:
    explicit TCatGrpListForm(Tdmod& m, QWidget* parent = nullptr);
    // Prints on a printer set up by the caller; returns false when nothing was printed.
    bool printOn(QPrinter& printer);
    void printList();
};

} // namespace bw
