/*
 * A dialog that only shows a gridded month calendar, with a Close button that closes it.
 */
#include "app/Tpopcalform.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace bw {

Tpopcalform::Tpopcalform(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle("Calendar");
    calendar_ = new QCalendarWidget(this);
    calendar_->setGridVisible(true);
    close_ = new QPushButton("Close", this);
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(calendar_);
    layout->addWidget(close_, 0, Qt::AlignRight);
    setFixedSize(sizeHint());
}

} // namespace bw
