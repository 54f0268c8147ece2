/*
 * Base dialog of the address-label kinds. The left column holds the stock chooser, the options
 * that subclasses add through addOption, the count figures and Print and Cancel; the right column
 * holds the start panel that picks the first label on the sheet. Choosing a stock resizes the
 * start panel and recounts. Print hands the subclass's run and the start position to
 * printOnChosenPrinter, and shows "All Done!" and closes only when printing went ahead.
 */
#include "widgets/AddressLabelWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/CommandGuard.h"
#include "data/Tdmod.h"
#include "print/qt/LabelStartPanel.h"
#include "widgets/LabelCountPanel.h"

namespace bw::labels {

AddressLabelWindow::AddressLabelWindow(Tdmod& module, const QString& caption, QWidget* parent)
    : QDialog(parent), m_(module)
{
    setWindowTitle(caption);
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    // The chooser starts on the address stock, matched by its name.
    stocks_ = new LabelStockChooser(m_.ProgramFolder, m_.prompter(), print::LabelStock::address().name, this);
    left->addWidget(stocks_);
    options_ = new QVBoxLayout;
    left->addLayout(options_);
    counts_ = new LabelCountPanel(this);
    left->addWidget(counts_);
    left->addStretch();
    left->addWidget(new QLabel("Insert the labels in your printer ", this));
    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton("Print ", this);
    auto* cancel = new QPushButton("Cancel ", this);
    for (QPushButton* b : {print, cancel}) {
        // Without auto-default, Enter in an option box presses neither Print nor Cancel.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    left->addLayout(buttons);
    layout->addLayout(left);
    // 14 labels, 2 across: the address stock's sheet, matching the notes below.
    start_ = new print::LabelStartPanel("Select the Label to start printing with", 14, 2, this);
    start_->setNotes("Avery Labels #  J8163", "2 - Across -- 14 labels per page");
    layout->addWidget(start_);
    connect(stocks_, &LabelStockChooser::stockChosen, this,
            guarded(m_.prompter(), [this](const print::LabelStock& s) { stockChanged(s); }));
    connect(print, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { PrintClick(); }));
    connect(cancel, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { CancelClick(); }));
}

void AddressLabelWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The start is set back to label 1 each time the window is shown.
    start_->press(1);
    // countTexts is pure virtual; calling it from showEvent rather than the constructor lets the
    // subclass's version run.
    runCommand([this] { counts_->setTexts(countTexts()); });
}

const print::LabelStock& AddressLabelWindow::stock() const { return stocks_->stock(); }

void AddressLabelWindow::addOption(const QString& caption, QWidget* box)
{
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(caption, this);
    label->setBuddy(box);
    row->addWidget(label);
    row->addWidget(box);
    row->addStretch();
    options_->addLayout(row);
}

void AddressLabelWindow::stockChanged(const print::LabelStock& s)
{
    start_->setLabels(s.perSheet(), s.across());
    // The address stock keeps its product notes; any other stock shows its name and layout, so 3
    // across with 24 per sheet reads "3 - Across -- 24 labels per page".
    if (s.name == print::LabelStock::address().name)
        start_->setNotes("Avery Labels #  J8163", "2 - Across -- 14 labels per page");
    else
        start_->setNotes(QString::fromStdString(s.name),
                         QString("%1 - Across -- %2 labels per page").arg(s.across()).arg(s.perSheet()));
    // The figures are recounted for the new stock.
    counts_->setTexts(countTexts());
}

void AddressLabelWindow::PrintClick()
{
    const auto result = printOnChosenPrinter(
        this, choosePrinter, {}, [this](print::Canvas& canvas, const print::RunControl& control) { return run(canvas, control); },
        start_->start());
    if (!result) return;  // the print dialog was cancelled: the window stays
    m_.prompter().Show_Message("", "", "All Done!");
    accept();
}

void AddressLabelWindow::CancelClick()
{
    reject();
}

} // namespace bw::labels
