/*
 * Fills the address-label window's hooks from the entries table: the count texts use the current
 * stock's labels per sheet, and the run prints on that same stock.
 */
#include "labels/ui/TMainLabelsForm.h"

#include "data/Tdmod.h"

namespace bw::labels {

TMainLabelsForm::TMainLabelsForm(Tdmod& module, QWidget* parent)
    : AddressLabelWindow(module, "Address Mailing Labels", parent)
{
}

CountTexts TMainLabelsForm::countTexts()
{
    return entryLabelCountTexts(countEntryLabels(m_.TzDbf1), stock().perSheet());
}

print::LabelRunResult TMainLabelsForm::run(print::Canvas& canvas, const RunControl& control)
{
    return printEntryLabels(m_.TzDbf1, canvas, control, stock());
}

} // namespace bw::labels
