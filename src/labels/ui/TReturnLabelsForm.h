#pragma once

#include "labels/Labels.h"
#include "widgets/AddressLabelWindow.h"

class QSpinBox;

namespace bw::labels {

// "Return Address Labels": the club's name with the secretary's name and address, as many
// labels as asked for (a sheet at first), for the back of the club's envelopes.
class TReturnLabelsForm : public AddressLabelWindow {
    Q_OBJECT
public:
    TReturnLabelsForm(Tdmod& module, QWidget* parent = nullptr);

    QSpinBox* countBox() const { return count_; }

protected:
    CountTexts countTexts() override;
    print::LabelRunResult run(print::Canvas& canvas, const RunControl& control) override;

private:
    QSpinBox* count_;
};

} // namespace bw::labels
