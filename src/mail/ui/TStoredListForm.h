#pragma once

#include "print/qt/ListingWindow.h"

namespace xbase {
class Table;
}

namespace bw {
class Tdmod;
}

namespace bw::mail {

// "List of Stored Records": the stored records of the mailing list. The window keeps its
// place and size in gendefs.ini (section TStoredListForm: Top, Left, Height, Width),
// written when it closes and applied when it opens; without a kept place it is centred.
class TStoredListForm : public print::ListingWindow {
    Q_OBJECT
public:
    TStoredListForm(Tdmod& module, QWidget* parent = nullptr);
    ~TStoredListForm() override;

    static print::ListingConfig listingConfig(Tdmod& module);

private:
    Tdmod& m_;
};

} // namespace bw::mail
