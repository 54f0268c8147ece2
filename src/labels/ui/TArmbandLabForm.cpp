/*
 * A two-stage modal dialog that prints exhibit numbers. The introduction page chooses parcel,
 * shipping or another label stock. Begin hides that page and shows the print page, which holds the
 * run's counts and the start position on the first sheet. Print passes the entries table, the
 * chosen stock and that start position to the shared printing routine, which polls aborted_ to
 * learn whether to stop. The introduction is hidden once Begin runs, so the stock that Begin and
 * Print read from the radio buttons cannot change between them.
 */
#include "labels/ui/TArmbandLabForm.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/Tdmod.h"
#include "print/qt/LabelStartPanel.h"
#include "widgets/LabelStockChooser.h"
#include "data/CommandGuard.h"

namespace bw::labels {

namespace {

// The note under the size choice; the shipping radio's toggle switches between these two texts.
const char* const kParcelNote = "Avery Labels #  8169 or similiar selected";
const char* const kShippingNote = "Avery Labels #  8173 or similiar selected";

} // namespace

TArmbandLabForm::TArmbandLabForm(Tdmod& module, QWidget* parent) : QDialog(parent), m_(module)
{
    setWindowTitle("Print Exhibit Numbers");
    auto* layout = new QVBoxLayout(this);

    intro_ = new QWidget(this);
    auto* il = new QVBoxLayout(intro_);
    for (const char* line : {"This will print Exhibit #'s to labels or heavy card stock.",
                             "The numbers will be printed in numerical order.",
                             "The same information will be printed for both sizes."})
        il->addWidget(new QLabel(line, intro_));
    auto* sample = new QLabel("123", intro_);
    QFont big("Arial", 36, QFont::Bold);
    sample->setFont(big);
    sample->setAlignment(Qt::AlignCenter);
    sample->setFrameShape(QFrame::Box);
    il->addWidget(sample);
    il->addWidget(new QLabel("Select Your Label Size  ", intro_));
    parcel_ = new QRadioButton("Parcel Labels ( 4 Labels Per page - Landscape)", intro_);
    shipping_ = new QRadioButton("Shipping labels ( 10 Labels Per page - Portrait)", intro_);
    // Parcel is the default, so stock() yields Parcel until shipping is checked, and other_
    // overrides both only inside labelStock.
    parcel_->setChecked(true);
    other_ = new QRadioButton("Other label stock:", intro_);
    // The chooser starts on the last shipped stock and stays disabled until other_ is checked,
    // through the toggled connection below.
    stocks_ = new LabelStockChooser(m_.ProgramFolder, m_.prompter(), print::LabelStock::shipped().back().name, intro_);
    stocks_->setEnabled(false);
    il->addWidget(parcel_);
    il->addWidget(shipping_);
    il->addWidget(other_);
    il->addWidget(stocks_);
    connect(other_, &QRadioButton::toggled, stocks_, &QWidget::setEnabled);
    stockNote_ = new QLabel(kParcelNote, intro_);
    il->addWidget(stockNote_);
    // Unchecking shipping, whether for parcel or for other, puts the parcel note back.
    connect(shipping_, &QRadioButton::toggled, this,
            [this](bool on) { stockNote_->setText(on ? kShippingNote : kParcelNote); });
    layout->addWidget(intro_);

    printPage_ = new QWidget(this);
    auto* pl = new QHBoxLayout(printPage_);
    auto* left = new QVBoxLayout;
    counts_ = new LabelCountPanel(printPage_);
    left->addWidget(counts_);
    left->addStretch();
    left->addWidget(new QLabel("Insert the labels in your printer ", printPage_));
    pl->addLayout(left);
    // The grid starts at 4 labels, 2 across; BeginClick reshapes it to the chosen stock's perSheet
    // and across.
    start_ = new print::LabelStartPanel("Select the Label to start printing with", 4, 2, printPage_);
    pl->addWidget(start_);
    layout->addWidget(printPage_);
    printPage_->hide();

    auto* buttons = new QHBoxLayout;
    begin_ = new QPushButton("&Begin", this);
    close_ = new QPushButton("&Close", this);
    print_ = new QPushButton("Print ", this);
    cancel_ = new QPushButton("Cancel ", this);
    // Auto-default is turned off so that Enter does not press whichever of these buttons has
    // focus.
    for (QPushButton* b : {begin_, close_, print_, cancel_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // Print and Cancel belong to the second stage and appear only after BeginClick.
    print_->hide();
    cancel_->hide();
    layout->addLayout(buttons);
    connect(begin_, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { BeginClick(); }));
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    connect(print_, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { PrintClick(); }));
    connect(cancel_, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { CancelClick(); }));
}

ArmbandStock TArmbandLabForm::stock() const
{
    // Any state except shipping checked, including other_ checked, reports Parcel; labelStock
    // consults other_ before it calls this.
    return shipping_->isChecked() ? ArmbandStock::Shipping : ArmbandStock::Parcel;
}

print::LabelStock TArmbandLabForm::labelStock() const
{
    return other_->isChecked() ? stocks_->stock() : armbandStock(stock());
}

void TArmbandLabForm::BeginClick()
{
    intro_->hide();
    begin_->hide();
    close_->hide();
    print_->show();
    cancel_->show();
    // The stock is read once here, so the grid, the notes and the counts below all describe the
    // same stock.
    const print::LabelStock s = labelStock();
    start_->setLabels(s.perSheet(), s.across());
    // For another stock the notes come from its own name and geometry; a stock 3 across with 30
    // per sheet shows "3 - Across -- 30 labels per page".
    if (other_->isChecked()) {
        start_->setNotes(QString::fromStdString(s.name),
                         QString("%1 - Across -- %2 labels per page").arg(s.across()).arg(s.perSheet()));
    } else {
        const bool parcel = stock() == ArmbandStock::Parcel;
        start_->setNotes(parcel ? "Avery Labels #  8139" : "Avery Labels #  8173",
                         parcel ? "2 - Across -- 4 labels per page in Landscape orientation"
                                : "2 - Across -- 10 labels per page");
    }
    printPage_->show();
    counts_->setTexts(armbandCountTexts(countArmbandLabels(m_.TzDbf1), s));
    // Fits the dialog to the print page now that the introduction is hidden.
    adjustSize();
}

void TArmbandLabForm::PrintClick()
{
    // Cleared at the start of each run so that only a stop requested during this run ends it; the
    // lambda below polls it.
    aborted_ = false;
    const print::LabelStock s = labelStock();
    // An empty result means the printer choice was cancelled; otherwise result->aborted tells
    // whether the stop callback ended the run early. Printing begins at the label position picked
    // in the start panel.
    const auto result = printOnChosenPrinter(
        this, choosePrinter, [this] { return aborted_; },
        [&](print::Canvas& canvas, const RunControl& control) {
            return printArmbandLabels(m_.TzDbf1, s, canvas, control);
        },
        start_->start());
    if (!result) return;  // the print dialog was cancelled: the window stays
    m_.prompter().Message_Box(BoxKind::Information, "", result->aborted ? "Printing aborted" : "All Done!");
}

void TArmbandLabForm::CancelClick()
{
    // Setting the flag lets a run that polls it stop before reject closes the dialog.
    aborted_ = true;
    reject();
}

} // namespace bw::labels
