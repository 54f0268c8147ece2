/*
 * Builds the exhibitor-index options as a column of OptionChoice rows and reads them back into
 * IndexOptions. The Mode given at construction decides which rows exist. Start page, bold names
 * and club-info placement appear only when printing, the start side only for the booklet, and
 * phone numbers only for the full page. Rows that are left out stay null, and options() gives
 * their fields fixed values.
 */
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
    layout->addWidget(new QLabel(preview ? "Preview Options:" : "Print Options:"));
    // yesNo has Yes at index 0 and noYes has No at index 0, so options() must match each row's
    // list. Armbands, bold and caps are on at index 0; club, date, eachPage and phones are on at
    // index 1.
    const QStringList yesNo = {"Yes", "No"}, noYes = {"No", "Yes"};
    if (!preview) {
        auto* row = new QFormLayout;
        startPage_ = new QLineEdit("1");
        row->addRow("Start with Page Number: ", startPage_);
        layout->addLayout(row);
    }
    armbands_ = new OptionChoice(preview ? "Include Exhibit Numbers ?   " : "Include Armband Numbers ?   ",
                                 yesNo, 0);
    layout->addWidget(armbands_);
    if (!preview) layout->addWidget(bold_ = new OptionChoice("Bold Owner's Names? ", yesNo, 0));
    club_ = new OptionChoice(preview ? "Print Club Name at Top ?   " : "Print Club Name    ", noYes, 0);
    date_ = new OptionChoice(preview ? "Print Show Date at Top ?  " : "Print Show Date    ", noYes, 0);
    layout->addWidget(club_);
    layout->addWidget(date_);
    if (!preview)
        layout->addWidget(eachPage_ = new OptionChoice("Print Club Info at the top of?   ",
                                                       {"First Page", "Each Page"}, 0));
    layout->addWidget(caps_ = new OptionChoice(preview ? "Owner's Names in CAPS ? " : "Owner's Name in CAPS ? ",
                                               yesNo, 1));
    if (mode == Mode::Booklet)
        layout->addWidget(side_ = new OptionChoice("Start Printing on  ", {"Left Side", "Right Side"}, 0));
    if (mode == Mode::FullPage) layout->addWidget(phones_ = new OptionChoice("Include Phone Numbers  ", noYes, 0));
    style_ = new OptionChoice("Format / Style of Output   ",
                              {"Show Alpha Letters Separation  ( like   -- A --  before the A names)",
                               "Blank Line between Alpha Letters", "No separation between Alpha Letters"},
                              0, true);
    layout->addWidget(style_);
}

IndexOptions IndexOptionsPanel::options() const
{
    IndexOptions o;
    o.booklet = mode_ == Mode::Booklet;
    // The start page is read only when its row exists; otherwise IndexOptions keeps its own
    // default.
    if (startPage_) o.startPage = Lenient_Int(startPage_->text().toStdString());
    o.armbands = armbands_->chosen() == 0;
    o.boldNames = bold_ ? bold_->chosen() == 0 : false;
    o.clubName = club_->chosen() == 1;
    o.showDate = date_->chosen() == 1;
    o.eachPage = eachPage_ && eachPage_->chosen() == 1;
    o.caps = caps_->chosen() == 0;
    o.rightSide = side_ && side_->chosen() == 1;
    o.phones = phones_ && phones_->chosen() == 1;
    // chosen() returns -1 when no button is checked, and max turns that into 0, the first
    // separation style.
    o.style = static_cast<Separation>(std::max(0, style_->chosen()));
    return o;
}

} // namespace bw
