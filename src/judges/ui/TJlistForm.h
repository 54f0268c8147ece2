#pragma once

// The judge list ("List of Judges"): every judge not marked deleted, in the register's
// current order, one line each (name, phone, address, postal code, e-mail), in the
// shared listing window as plain text; saved as text, printed line by line under the
// title "Judge's Address List".

#include "print/qt/ListingWindow.h"

namespace xbase {
class Table;
}

namespace bw {

class Tdmod;

class TJlistForm : public print::ListingWindow {
    Q_OBJECT
public:
    TJlistForm(Tdmod& module, xbase::Table& judges, QWidget* parent = nullptr);

    // Prints the list on a printer set up by the caller.
    bool printOn(QPrinter& printer);
    void printList();
};

} // namespace bw
