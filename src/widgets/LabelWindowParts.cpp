#include "widgets/LabelWindowParts.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QPrinter>
#include <QVBoxLayout>

#include "print/qt/PrintDialogs.h"
#include "print/qt/LabelStartPanel.h"
#include "widgets/CommandGuard.h"
#include "print/qt/PrinterCanvas.h"
#include "data/Tdmod.h"

namespace bw::labels {

LabelCountPanel::LabelCountPanel(QWidget* parent) : QWidget(parent)
{
    lines_ = new QVBoxLayout(this);
    lines_->setContentsMargins(0, 0, 0, 0);
    lines_->setSpacing(2);
}

void LabelCountPanel::setTexts(const CountTexts& texts)
{
    qDeleteAll(labels_);
    labels_.clear();
    for (const std::string& line : texts.lines) {
        auto* l = new QLabel(QString::fromStdString(line), this);
        labels_.append(l);
        lines_->addWidget(l);
    }
}

QStringList LabelCountPanel::texts() const
{
    QStringList out;
    for (const QLabel* l : labels_) out << l->text();
    return out;
}

std::optional<print::LabelRunResult> printOnChosenPrinter(
    QWidget* parent, const ChoosePrinter& choose, const std::function<bool()>& cancelled,
    const std::function<print::LabelRunResult(print::Canvas&, const RunControl&)>& run, print::LabelPosition start)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setCopyCount(1);
    const bool chosen = choose ? choose(printer) : print::askPrinter(parent, printer);
    if (!chosen) return std::nullopt;
    print::PrinterCanvas canvas(printer);
    RunControl control;
    control.start = start;
    int asked = 0;
    control.cancelled = [&] {
        if (++asked % 25 == 0) QCoreApplication::processEvents();
        return cancelled && cancelled();
    };
    return run(canvas, control);
}

} // namespace bw::labels

namespace bw::labels {

AddressLabelWindow::AddressLabelWindow(Tdmod& module, const QString& caption, QWidget* parent)
    : QDialog(parent), m_(module)
{
    setWindowTitle(caption);
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    counts_ = new LabelCountPanel(this);
    left->addWidget(counts_);
    left->addStretch();
    left->addWidget(new QLabel("Insert the labels in your printer ", this));
    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton("Print ", this);
    auto* cancel = new QPushButton("Cancel ", this);
    for (QPushButton* b : {print, cancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    left->addLayout(buttons);
    layout->addLayout(left);
    start_ = new print::LabelStartPanel("Select the Label to start printing with", 14, 2, this);
    start_->setNotes("Avery Labels #  J8163", "2 - Across -- 14 labels per page");
    layout->addWidget(start_);
    connect(print, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { PrintClick(); }));
    connect(cancel, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { CancelClick(); }));
}

void AddressLabelWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    start_->press(1);
    counts_->setTexts(countTexts());
}

void AddressLabelWindow::PrintClick()
{
    const auto result = printOnChosenPrinter(
        this, choosePrinter, {}, [this](print::Canvas& canvas, const RunControl& control) { return run(canvas, control); },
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
