#include "reports/ui/IndexOptionsPanel.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "data/Text.h"
#include "reports/ui/OptionChoice.h"

namespace bw {

IndexOptionsPanel::IndexOptionsPanel(Mode mode, QWidget* parent) : QWidget(parent), mode_(mode)
{
    auto* layout = new QVBoxLayout(this);
    const bool preview = mode == Mode::Preview;
    layout->addWidget(new QLabel(preview ? tr("Preview Options:") : tr("Print Options:")));
    const QStringList yesNo = {tr("Yes"), tr("No")}, noYes = {tr("No"), tr("Yes")};
    if (!preview) {
        auto* row = new QFormLayout;
        startPage_ = new QLineEdit("1");
        row->addRow(tr("Start with Page Number: "), startPage_);
        layout->addLayout(row);
    }
    armbands_ = new OptionChoice(preview ? tr("Include Exhibit Numbers ?   ") : tr("Include Armband Numbers ?   "),
                                 yesNo, 0);
    layout->addWidget(armbands_);
    if (!preview) layout->addWidget(bold_ = new OptionChoice(tr("Bold Owner's Names? "), yesNo, 0));
    club_ = new OptionChoice(preview ? tr("Print Club Name at Top ?   ") : tr("Print Club Name    "), noYes, 0);
    date_ = new OptionChoice(preview ? tr("Print Show Date at Top ?  ") : tr("Print Show Date    "), noYes, 0);
    layout->addWidget(club_);
    layout->addWidget(date_);
    if (!preview)
        layout->addWidget(eachPage_ = new OptionChoice(tr("Print Club Info at the top of?   "),
                                                       {tr("First Page"), tr("Each Page")}, 0));
    layout->addWidget(caps_ = new OptionChoice(preview ? tr("Owner's Names in CAPS ? ") : tr("Owner's Name in CAPS ? "),
                                               yesNo, 1));
    if (mode == Mode::Booklet)
        layout->addWidget(side_ = new OptionChoice(tr("Start Printing on  "), {tr("Left Side"), tr("Right Side")}, 0));
    if (mode == Mode::FullPage) layout->addWidget(phones_ = new OptionChoice(tr("Include Phone Numbers  "), noYes, 0));
    style_ = new OptionChoice(tr("Format / Style of Output   "),
                              {tr("Show Alpha Letters Separation  ( like   -- A --  before the A names)"),
                               tr("Blank Line between Alpha Letters"), tr("No separation between Alpha Letters")},
                              0, true);
    layout->addWidget(style_);
}

IndexOptions IndexOptionsPanel::options() const
{
    IndexOptions o;
    o.booklet = mode_ == Mode::Booklet;
    if (startPage_) o.startPage = Lenient_Int(startPage_->text().toStdString());
    o.armbands = armbands_->chosen() == 0;
    o.boldNames = bold_ ? bold_->chosen() == 0 : false;
    o.clubName = club_->chosen() == 1;
    o.showDate = date_->chosen() == 1;
    o.eachPage = eachPage_ && eachPage_->chosen() == 1;
    o.caps = caps_->chosen() == 0;
    o.rightSide = side_ && side_->chosen() == 1;
    o.phones = phones_ && phones_->chosen() == 1;
    o.style = static_cast<Separation>(std::max(0, style_->chosen()));
    return o;
}

} // namespace bw
