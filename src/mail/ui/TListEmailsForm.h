#pragma once

#include "print/qt/ListingWindow.h"

namespace xbase {
class Table;
}

namespace bw {
class Tdmod;
}

namespace bw::mail {

// "Email Addresses Only Listing for Show Entries": the exhibitors of the open show
// with their e-mail addresses.
class TListEmailsForm : public print::ListingWindow {
    Q_OBJECT
public:
    explicit TListEmailsForm(Tdmod& module, QWidget* parent = nullptr);

    static print::ListingConfig listingConfig(Tdmod& module);
};

} // namespace bw::mail
