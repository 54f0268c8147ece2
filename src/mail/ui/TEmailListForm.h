#pragma once

#include "print/qt/ListingWindow.h"

namespace xbase {
class Table;
}

namespace bw {
class Tdmod;
}

namespace bw::mail {

// "Email Addresses Only Listing": the names and e-mail addresses of the mailing list.
class TEmailListForm : public print::ListingWindow {
    Q_OBJECT
public:
    TEmailListForm(Tdmod& module, xbase::Table& mail, QWidget* parent = nullptr);

    static print::ListingConfig listingConfig(Tdmod& module, xbase::Table& mail);
};

} // namespace bw::mail
