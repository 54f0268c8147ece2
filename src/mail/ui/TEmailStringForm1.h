#pragma once

#include "print/qt/ListingWindow.h"

namespace xbase {
class Table;
}

namespace bw {
class Tdmod;
}

namespace bw::mail {

// "String of Emails": every e-mail address of the source (the open show's entries or the
// mailing list) on one line, separated by commas, to paste into a mail program. Its
// speed buttons are shown without an action.
class TEmailStringForm1 : public print::ListingWindow {
    Q_OBJECT
public:
    TEmailStringForm1(Tdmod& module, xbase::Table& source, QWidget* parent = nullptr);

    static print::ListingConfig listingConfig(Tdmod& module, xbase::Table& source);
};

} // namespace bw::mail
