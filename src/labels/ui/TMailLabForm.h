#pragma once

#include "labels/ui/LabelWindowParts.h"

namespace bw::labels {

// "Mailing Labels": address labels of the open mailing list, every record it shows or,
// postal only, those without an e-mail address; the grid centred across the page.
class TMailLabForm : public AddressLabelWindow {
    Q_OBJECT
public:
    TMailLabForm(Tdmod& module, bool postalOnly, QWidget* parent = nullptr);

protected:
    CountTexts countTexts() override;
    print::LabelRunResult run(print::Canvas& canvas, const RunControl& control) override;

private:
    bool postalOnly_;
};

} // namespace bw::labels
