/*
 * Prints the exhibitor index, either as a booklet (two half-pages to a landscape sheet) or on full
 * portrait pages, using the options from its panel. The constructor sets the entries table to hide
 * deleted records, use the NAME order and stand on the first record; keep_ captures the state the
 * caller had before that and puts it back. printIndex builds the options and heading, asks for a
 * printer, collects the exhibitors, prints them and reports the outcome.
 */
#include "reports/ui/TExhibitorIndexForm.h"

#include <QHBoxLayout>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/Tdmod.h"
#include "data/CommandGuard.h"
#include "print/qt/PrintDialogs.h"
#include "print/Paper.h"
#include "print/qt/PrinterCanvas.h"

namespace bw {

// keep_ is initialised before the body changes the hiding and order, so it holds the caller's
// state.
TExhibitorIndexForm::TExhibitorIndexForm(Tdmod& module, bool booklet, QWidget* parent)
    : QDialog(parent), m_(module), keep_(module.TzDbf1)
{
    setWindowTitle("Print an Exhibitor Index");
    auto* layout = new QVBoxLayout(this);
    options_ = new IndexOptionsPanel(booklet ? IndexOptionsPanel::Mode::Booklet : IndexOptionsPanel::Mode::FullPage);
    layout->addWidget(options_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* print = new QPushButton("Print");
    auto* close = new QPushButton("Close");
    buttons->addWidget(print);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(print, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { printIndex(); }));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    choosePrinter = [this](QPrinter& p) { return print::askPrinter(this, p); };

    // These settings are the table state that printIndex later reads through Collect_Exhibitors.
    m_.TzDbf1.setHideDeleted(true);
    m_.TzDbf1.setOrder("NAME");
    m_.TzDbf1.first();
}

TExhibitorIndexForm::~TExhibitorIndexForm() = default;

void TExhibitorIndexForm::printIndex()
{
    IndexOptions o = options_->options();
    o.paper = print::paperNamed(m_.prefs.paper);
    const IndexHeading heading{m_.Get_ClubName(), Show_DateLine(m_)};
    // A booklet prints on landscape sheets; the full-page index prints in portrait.
    QPrinter& printer = print::jobPrinter(
        "Exhibitors Index", o.booklet ? print::Orientation::Landscape : print::Orientation::Portrait, o.paper);
    if (!choosePrinter(printer)) return;
    // The exhibitors are collected only after a printer has been chosen, so a cancelled dialog
    // does no table walk.
    const std::vector<IndexExhibitor> exhibitors = Collect_Exhibitors(m_.TzDbf1, m_.prefs.defaultCountry);
    print::PrinterCanvas canvas(printer);
    const IndexPrintResult r = Print_ExhibitorIndex(canvas, exhibitors, o, heading);
    // A run that was aborted, or that produced no pages, is reported as not finished.
    m_.prompter().Message_Box(BoxKind::Information, "", r.aborted || r.pages == 0 ? kIndexNotFinished : kIndexDone);
}

} // namespace bw
