#pragma once

#include "labels/Labels.h"
#include "widgets/AddressLabelWindow.h"

namespace bw::mail {

// "Mailing Labels": address labels of the open mailing list, every record it shows or,
// postal only, those without an e-mail address; the grid centred across the page.
class TMailLabForm : public labels::AddressLabelWindow {
    Q_OBJECT
public:
    TMailLabForm(Tdmod& module, bool postalOnly, QWidget* parent = nullptr);

protected:
    labels::CountTexts countTexts() override;
    print::LabelRunResult run(print::Canvas& canvas, const labels::RunControl& control) override;

private:
    bool postalOnly_;
};

} // namespace bw::mail
