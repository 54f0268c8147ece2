/*
 * Lays out one radio button per choice inside a captioned box and keys each button in a
 * QButtonGroup by its position. The checked position is reported through chosen() and
 * chosenChanged.
 */
#include "reports/ui/OptionChoice.h"

#include <QBoxLayout>
#include <QRadioButton>

namespace bw {

OptionChoice::OptionChoice(const QString& caption, const QStringList& choices, int chosen, bool vertical,
                           QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)), choices_(choices)
{
    auto* layout = new QBoxLayout(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    for (int i = 0; i < choices.size(); ++i) {
        auto* b = new QRadioButton(choices[i]);
        group_->addButton(b, i);
        layout->addWidget(b);
    }
    if (!vertical) layout->addStretch();
    // The initial choice is made before the connect, so building the widget emits no
    // chosenChanged.
    choose(chosen);
    connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        // idToggled fires for both the button turned off and the button turned on, so only the one
        // turned on is forwarded, giving one signal per change.
        if (on) emit chosenChanged(id);
    });
}

void OptionChoice::choose(int index)
{
    // An index with no button leaves the current choice unchanged.
    if (auto* b = group_->button(index)) b->setChecked(true);
}

bool OptionChoice::is(const QString& caption) const
{
    // The chosen() >= 0 test means no caption matches when nothing is checked.
    return chosen() >= 0 && choices_.value(chosen()) == caption;
}

} // namespace bw
