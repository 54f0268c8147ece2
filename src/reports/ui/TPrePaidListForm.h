#pragma once

#include "print/qt/ListingWindow.h"

namespace bw {

class Tdmod;

// "Pre-Paid Catalogs Listing": the entries that ordered a catalogue, with their total.
class TPrePaidListForm : public print::ListingWindow {
    Q_OBJECT
public:
    explicit TPrePaidListForm(Tdmod& module, QWidget* parent = nullptr);
    static print::ListingConfig listingConfig(Tdmod& module);
};

} // namespace bw
