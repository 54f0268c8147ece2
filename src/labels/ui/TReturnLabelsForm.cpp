/*
 * Adds a label-count spin box to the address-label window. The count texts and the print run both
 * read it, and the run prints the return address built from the data module on the window's
 * current stock.
 */
#include "labels/ui/TReturnLabelsForm.h"

#include <QSpinBox>

#include "data/CommandGuard.h"
#include "data/Tdmod.h"
#include "widgets/LabelCountPanel.h"

namespace bw::labels {

TReturnLabelsForm::TReturnLabelsForm(Tdmod& module, QWidget* parent)
    : AddressLabelWindow(module, "Return Address Labels", parent), count_(new QSpinBox(this))
{
    // At least one label, starting at one full sheet of the stock; every change recomputes the
    // count texts.
    count_->setRange(1, 9999);
    count_->setValue(stock().perSheet());
    addOption("&Number of Labels", count_);
    connect(count_, &QSpinBox::valueChanged, this, guarded(m_.prompter(), [this] { counts()->setTexts(countTexts()); }));
}

CountTexts TReturnLabelsForm::countTexts()
{
    return returnLabelCountTexts(count_->value(), stock().perSheet());
}

print::LabelRunResult TReturnLabelsForm::run(print::Canvas& canvas, const RunControl& control)
{
    return printReturnAddressLabels(returnAddressOf(m_), count_->value(), canvas, control, stock());
}

} // namespace bw::labels
