#pragma once

#include "print/qt/ListingWindow.h"

namespace bw {

class Tdmod;

// "Fees and Payments": the fees report of the open show as a document to read, print or
// save (RTF or text).
class TFeesReportForm : public print::ListingWindow {
    Q_OBJECT
public:
    explicit TFeesReportForm(Tdmod& module, QWidget* parent = nullptr);
    static print::ListingConfig listingConfig(Tdmod& module);
};

} // namespace bw
