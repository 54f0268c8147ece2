/*
 * Builds the catalogue windows' radio-button pair frame and the blank-lines spin box used by their
 * options.
 */
#include "catalogue/ui/CatalogueOptionWidgets.h"

#include <QHBoxLayout>

namespace bw {

ChoicePair::ChoicePair(const QString& title, const QString& first, const QString& second, bool secondChosen,
                       QWidget* parent)
    : QGroupBox(title, parent), first_(new QRadioButton(first, this)), second_(new QRadioButton(second, this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 6, 2);
    row->addWidget(first_);
    row->addWidget(second_);
    row->addStretch();
    // Both buttons share this box as parent, so Qt's auto-exclusive radio buttons leave only the
    // chosen one checked.
    choose(secondChosen);
}

QSpinBox* blankLinesSpin(int value, QWidget* parent)
{
    auto* spin = new QSpinBox(parent);
    // Blank lines between zero and twenty.
    spin->setRange(0, 20);
    spin->setValue(value);
    return spin;
}

} // namespace bw
