/*
 * Builds the modal About dialog: the program icon on the left, and the product name, version and a
 * long-form date stacked beside it, with a centred default OK button that accepts. programFileDate
 * supplies the date the caller passes in, read from the running executable's modification time.
 */
#include "app/TAboutBox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/Pictures.h"
#include "data/Dates.h"
#include "data/Version.h"

namespace bw {

TAboutBox::TAboutBox(const QDate& programDate, bool british, QWidget* parent) : QDialog(parent)
{
    setWindowTitle("About");
    setModal(true);
    auto* icon = new QLabel(this);
    icon->setPixmap(programIcon().pixmap(64, 64));
    product_ = new QLabel("Brindlewick Manager", this);
    QFont big = product_->font();
    // The product name is drawn bold at one and a half times the label's normal point size.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    product_->setFont(big);
    version_ = new QLabel(QString("Version - ") + programVersion(), this);
    // Long_Date takes the stored eight-digit year-month-day text, so the QDate is turned into that
    // form first.
    const std::string stored = programDate.toString("yyyyMMdd").toStdString();
    date_ = new QLabel(QString::fromStdString(Long_Date(stored, british ? DateFormat::British : DateFormat::American)),
                       this);
    ok_ = new QPushButton("OK", this);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    for (QLabel* l : {product_, version_, date_}) texts->addWidget(l);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addWidget(ok_, 0, Qt::AlignHCenter);
}

QDate TAboutBox::programFileDate()
{
    // This is the executable file's last-modified time, so rebuilding or copying the program over
    // changes the date shown.
    return QFileInfo(QCoreApplication::applicationFilePath()).lastModified().date();
}

} // namespace bw
