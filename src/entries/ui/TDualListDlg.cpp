/*
 * A modal "Field List Manager" that hands the shown and hidden field names to a TwoListChooser,
 * the shown ones as its available side and the hidden ones as its selected side. After the dialog
 * closes, the same two sides are read back; OK only accepts.
 */
#include "entries/ui/TDualListDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/TwoListChooser.h"

namespace bw {

TDualListDlg::TDualListDlg(const QStringList& shown, const QStringList& hidden, QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Field List Manager");
    lists_ = new TwoListChooser(this);
    lists_->setTitles("Displayed Fields", "Hidden Fields");
    lists_->setMultiSelection(true);
    lists_->setAvailable(shown);
    lists_->setSelected(hidden);
    ok_ = new QPushButton("OK", this);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Select the Fields and Order to Show in the Grid ", this));
    layout->addWidget(lists_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    layout->addLayout(buttons);
    resize(460, 420);
}

void TDualListDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Focus is set after the base showEvent, so OK has it each time the dialog appears and Enter
    // accepts at once.
    ok_->setFocus();
}

QStringList TDualListDlg::shown() const { return lists_->available(); }
QStringList TDualListDlg::hidden() const { return lists_->selected(); }

} // namespace bw
