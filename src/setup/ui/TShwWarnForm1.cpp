/*
 * Asks for confirmation before a show's classes are edited. The dialog returns Accepted for Yes
 * and Rejected for No. A large, bold, framed "WARNING" heading sits above two lines of text and
 * the button row.
 */
#include "setup/ui/TShwWarnForm1.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TShwWarnForm1::TShwWarnForm1(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Show Classes Warning");
    auto* layout = new QVBoxLayout(this);
    auto* warning = new QLabel("WARNING", this);
    QFont f = warning->font();
    f.setBold(true);
    // The heading's point size is double the label's inherited size.
    f.setPointSize(f.pointSize() * 2);
    warning->setFont(f);
    warning->setFrameStyle(QFrame::Panel | QFrame::Raised);
    warning->setLineWidth(3);
    warning->setAlignment(Qt::AlignCenter);
    layout->addWidget(warning);
    layout->addWidget(new QLabel(
        "Adding or Deleting a Class here may affect the Class Numbers for the Entries in the Current Show.", this));
    layout->addWidget(new QLabel("Do you still want to Edit the Classes?", this));
    yes_ = new QPushButton("Yes", this);
    no_ = new QPushButton("No", this);
    // No is the default, so pressing Enter declines the edit.
    no_->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(yes_);
    row->addWidget(no_);
    row->addStretch();
    layout->addLayout(row);
    connect(yes_, &QPushButton::clicked, this, &QDialog::accept);
    connect(no_, &QPushButton::clicked, this, &QDialog::reject);
    if (parent) {
        // Centred on the window that asks.
        adjustSize();
        QWidget* top = parent->window();
        move(top->geometry().center() - rect().center());
    }
}
