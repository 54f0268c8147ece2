#pragma once

#include "print/qt/ListingWindow.h"

namespace xbase {
class Table;
}

namespace bw {
class Tdmod;
}

namespace bw::mail {

// The full listing of the mailing list ("Mailing List "): name, address with postal
// code, phone and e-mail of every record the list shows, printed in landscape.
class TMailListForm2 : public print::ListingWindow {
    Q_OBJECT
public:
    TMailListForm2(Tdmod& module, xbase::Table& mail, QWidget* parent = nullptr);

    static print::ListingConfig listingConfig(Tdmod& module, xbase::Table& mail);
};

} // namespace bw::mail
