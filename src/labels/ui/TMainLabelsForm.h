#pragma once

#include "labels/Labels.h"
#include "widgets/AddressLabelWindow.h"

namespace bw::labels {

// "Address Mailing Labels": one address label per household of the open show, in name
// order, for envelopes without a window.
class TMainLabelsForm : public AddressLabelWindow {
    Q_OBJECT
public:
    TMainLabelsForm(Tdmod& module, QWidget* parent = nullptr);

protected:
    CountTexts countTexts() override;
    print::LabelRunResult run(print::Canvas& canvas, const RunControl& control) override;
};

} // namespace bw::labels
