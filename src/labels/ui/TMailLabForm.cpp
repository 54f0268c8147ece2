/*
 * Supplies the mailing-label window's two hooks, the count texts and the print run. Both work on
 * the open mailing list with the same postalOnly_ filter, so the figures match what is printed.
 */
#include "labels/ui/TMailLabForm.h"

#include "data/Tdmod.h"

namespace bw::labels {

TMailLabForm::TMailLabForm(Tdmod& module, bool postalOnly, QWidget* parent)
    : AddressLabelWindow(module, "Mailing Labels", parent), postalOnly_(postalOnly)
{
}

CountTexts TMailLabForm::countTexts()
{
    return mailLabelCountTexts(countMailLabels(m_.Mail, postalOnly_));
}

print::LabelRunResult TMailLabForm::run(print::Canvas& canvas, const RunControl& control)
{
    return printMailLabels(m_.Mail, postalOnly_, canvas, control);
}

} // namespace bw::labels
