#pragma once

#include "print/qt/ListingWindow.h"

namespace bw {

class Tdmod;

// "List Of Special Notes": every entry with a note, built when the window is shown and
// printed in landscape.
class TNotesListForm : public print::ListingWindow {
    Q_OBJECT
public:
    explicit TNotesListForm(Tdmod& module, QWidget* parent = nullptr);
    static print::ListingConfig listingConfig(Tdmod& module);
};

} // namespace bw
