/*
 * Supplies the mailing-label window's count texts and print run. Both work over the Mail table
 * with the postal-only choice given at construction; AddressLabelWindow supplies the stock and the
 * rest of the window.
 */
#include "mail/ui/TMailLabForm.h"

#include "data/Tdmod.h"
#include "labels/Labels.h"

namespace bw::mail {

TMailLabForm::TMailLabForm(Tdmod& module, bool postalOnly, QWidget* parent)
    : labels::AddressLabelWindow(module, "Mailing Labels", parent), postalOnly_(postalOnly)
{
}

labels::CountTexts TMailLabForm::countTexts()
{
    return labels::mailLabelCountTexts(labels::countMailLabels(m_.Mail, postalOnly_), stock().perSheet());
}

print::LabelRunResult TMailLabForm::run(print::Canvas& canvas, const labels::RunControl& control)
{
    return labels::printMailLabels(m_.Mail, postalOnly_, canvas, control, stock());
}

} // namespace bw::mail
