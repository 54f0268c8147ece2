/*
 * Lets the user choose the label on a sheet at which printing starts. It shows a grid of numbered,
 * mutually exclusive push buttons placed by labelPosition, with a heading above and two notes
 * below that are shown only when they hold text. setLabels rebuilds the grid at any time and
 * presses button 1 when it exists, and position reads the choice.
 */
#include "data/CommandGuard.h"
#include "print/qt/LabelStartPanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace bw::print {

LabelStartPanel::LabelStartPanel(const QString& heading, int labels, int across, QWidget* parent)
    : QWidget(parent)
{
    heading_ = new QLabel(heading, this);
    stockNote_ = new QLabel(this);
    layoutNote_ = new QLabel(this);
    stockNote_->hide();
    layoutNote_->hide();
    grid_ = new QGridLayout;
    grid_->setSpacing(2);
    buttons_ = new QButtonGroup(this);
    buttons_->setExclusive(true);
    connect(buttons_, &QButtonGroup::idClicked, this, guarded([this](int k) { positionChosen(k); }));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addLayout(grid_);
    layout->addWidget(stockNote_);
    layout->addWidget(layoutNote_);
    layout->addStretch(1);
    setLabels(labels, across);
}

void LabelStartPanel::setLabels(int labels, int across)
{
    // Old buttons are deleted, not only taken from the group; deleting a widget also takes it out
    // of grid_.
    for (QAbstractButton* b : buttons_->buttons()) {
        buttons_->removeButton(b);
        delete b;
    }
    // An across below 1 is taken as 1 before it reaches labelPosition.
    across_ = std::max(1, across);
    for (int k = 1; k <= labels; ++k) {
        auto* b = new QPushButton(QString::number(k), this);
        b->setCheckable(true);
        b->setFixedWidth(40);
        buttons_->addButton(b, k);
        LabelPosition p = labelPosition(k, across_);
        // labelPosition counts rows and columns from 1, while the grid counts them from 0.
        grid_->addWidget(b, p.row - 1, p.column - 1);
    }
    press(1);
}

void LabelStartPanel::setNotes(const QString& stock, const QString& layout)
{
    stockNote_->setText(stock);
    layoutNote_->setText(layout);
    stockNote_->setVisible(!stock.isEmpty());
    layoutNote_->setVisible(!layout.isEmpty());
}

int LabelStartPanel::position() const
{
    int id = buttons_->checkedId();
    // With no button checked, as when there are no labels, checkedId is -1 and the first position
    // is returned.
    return id > 0 ? id : 1;
}

void LabelStartPanel::press(int k)
{
    if (QAbstractButton* b = buttons_->button(k)) b->setChecked(true);
}

QPushButton* LabelStartPanel::button(int k) const
{
    return qobject_cast<QPushButton*>(buttons_->button(k));
}

} // namespace bw::print
