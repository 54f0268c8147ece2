/*
 * Builds the booklet catalogue dialog: the shared CatalogueSelection on the left, the print
 * options on the right, and Print, Preview and Close above. Print and Preview both check that some
 * group is ticked, set up the landscape job printer on the preferred paper, and draw through
 * printOn. printOn turns the controls into BookletOptions, adds result marks when asked, and hands
 * the ticked sections to Print_Booklet with the compiled catalogue, which source() gathers once.
 * The selection is read again in showEvent, each time the window is shown.
 */
#include "catalogue/ui/TCatalogBookletForm1.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "catalogue/CataloguePreview.h"
#include "catalogue/ui/CatalogueOptionWidgets.h"
#include "catalogue/ui/CatalogueSelection.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "print/qt/PrintDialogs.h"
#include "print/qt/BandReportPreview.h"
#include "widgets/ProgressWindow.h"
#include "print/Paper.h"
#include "results/ResultsReports.h"
#include "results/ResultsTable.h"
#include "print/qt/PrinterCanvas.h"
#include "widgets/GroupCheckList.h"
#include "data/CommandGuard.h"
#include "widgets/WindowPlacement.h"

namespace bw {

namespace {

const char* const kNote =
    "Each Catalog Group that has entries is shown with a checkbox.  The CatGroups are listed "
    "in catalog order by Section.  This is the order they will be printed if SELECT ALL is chosen.  "
    "Each SECTION will start on a new page. "
    "Multiple CatGroup selections will be separated using the Print Options detailed below. Single "
    "selections will print on  a new page.";

} // namespace

TCatalogBookletForm1::TCatalogBookletForm1(Tdmod& module, QWidget* parent) : QDialog(parent), m_(module)
{
    setWindowTitle("Print the Exhibitor Catalog - Booklet Format  (5 1/2 x 8 1/2\")");
    // choosePrinter is public so tests can replace the system dialog; a false return stops Print
    // before anything is drawn or said.
    choosePrinter = [this](QPrinter& p) { return print::askPrinter(this, p); };

    selection_ = new CatalogueSelection(m_, this);
    print_ = new QPushButton("Print", this);
    preview_ = new QPushButton("Preview", this);
    close_ = new QPushButton("Close", this);
    // The shared Select All, Select Opposite and Clear CheckMarks buttons come first, then these
    // three in the order given.
    QHBoxLayout* buttons = selection_->buttonRow({print_, preview_, close_});
    auto* body = new QHBoxLayout;
    // Stretch factors 3 and 2 give the selection column three fifths of the width and the options
    // column two fifths.
    body->addLayout(selection_->column("Select the SECTION and then the Catalog Groups to print", kNote), 3);
    body->addLayout(buildOptionsColumn(), 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(body, 1);
    resize(960, 640);

    connect(print_, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { print(); }));
    connect(preview_, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { preview(); }));
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
}

// ---- building ------------------------------------------------------------------------------

QVBoxLayout* TCatalogBookletForm1::buildOptionsColumn()
{
    auto* options = new QFormLayout;
    // A free text field, not a spin box, so any text can be typed; options() reads it with
    // Lenient_Int at print time.
    startPage_ = new QLineEdit("1", this);
    startPage_->setMaximumWidth(60);
    options->addRow("Start with Page Number: ", startPage_);
    noPageNumbers_ = new QCheckBox("Do NOT print Page Numbers", this);
    options->addRow(noPageNumbers_);
    // options() takes the second choice as the right side and the first as the left.
    startSide_ = new ChoicePair("Start Printing on  ", "Left Side", "Right Side", false, this);
    options->addRow(startSide_);
    breakAfterGroup_ = new QCheckBox("Page Break AFTER each Catalog Group", this);
    options->addRow(breakAfterGroup_);
    groupLines_ = blankLinesSpin(1, this);
    options->addRow("Number of Blank Lines Between Catalog Groups", groupLines_);
    options->addRow(new QLabel("(Regular Dog Classes, Best of Breed, etc)", this));
    classLines_ = blankLinesSpin(1, this);
    footerLines_ = blankLinesSpin(1, this);
    entryLines_ = blankLinesSpin(0, this);
    options->addRow(new QLabel("Number of Blank Lines Between", this));
    options->addRow("Individual Classes", classLines_);
    options->addRow("Footer Lines", footerLines_);
    options->addRow("Each Entry", entryLines_);
    clubName_ = new YesNo("Print Club Name    ", true, this);
    showDate_ = new YesNo("Print Show Date    ", true, this);
    clubInfo_ = new ChoicePair("Print Club Info at the top of?   ", "First Page", "Each Page", false, this);
    boldNames_ = new YesNo("Dog's Name in Bold Font ?  ", true, this);
    capsNames_ = new YesNo("Dog's Name in CAPS ?  ", false, this);
    certificates_ = new YesNo("Challenge Certificates Offered  ", true, this);
    // The six rows are added in this order, so the form shows them in this sequence under the
    // blank-line counts.
    for (QWidget* w : std::initializer_list<QWidget*>{clubName_, showDate_, clubInfo_, boldNames_, capsNames_,
                                                      certificates_})
        options->addRow(w);
    // This option is not carried in BookletOptions by options(): printOn reads it itself and
    // attaches the marks.
    marked_ = new QCheckBox("Print the Results in (Marked Catalogue)", this);
    marked_->setToolTip("Placings under each class, absent dogs marked, breed awards after the breed, "
                        "as typed in Tasks > Enter Results");
    options->addRow(marked_);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel("Print Options:", this));
    right->addLayout(options);
    right->addStretch();
    return right;
}

void TCatalogBookletForm1::showEvent(QShowEvent* e)
{
    // The base event runs first so the window is already shown while the selection is read under
    // the wait cursor.
    QDialog::showEvent(e);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The cursor is restored before the result is checked, so a failed refresh never leaves the
    // wait cursor set; the window is then left uncentred.
    const bool refreshed = runCommand([this] { selection_->refresh(); });
    QApplication::restoreOverrideCursor();
    if (!refreshed) return;
    centreOnScreen(*this);
}

BookletOptions TCatalogBookletForm1::options() const
{
    BookletOptions o;
    o.firstPage = Lenient_Int(startPage_->text().toStdString());
    // The checkbox is worded in the negative, so ticked means no page numbers and the flag is
    // inverted.
    o.pageNumbers = !noPageNumbers_->isChecked();
    o.startSide = startSide_->secondChosen() ? print::Side::Right : print::Side::Left;
    o.breakAfterGroup = breakAfterGroup_->isChecked();
    o.groupLines = groupLines_->value();
    o.classLines = classLines_->value();
    o.footerLines = footerLines_->value();
    o.entryLines = entryLines_->value();
    o.clubName = clubName_->yes();
    o.showDate = showDate_->yes();
    // The second choice is Each Page, so choosing it prints the club info on every page; First
    // Page leaves the flag false.
    o.clubInfoEachPage = clubInfo_->secondChosen();
    o.boldNames = boldNames_->yes();
    o.capsNames = capsNames_->yes();
    o.certificates = certificates_->yes();
    return o;
}

bool TCatalogBookletForm1::groupsTicked()
{
    // chosen() holds only sections with a ticked group, so an empty result means nothing is ticked
    // in any section, not only on the tab shown.
    if (!selection_->chosen().empty()) return true;
    m_.prompter().Show_Message("", "", kNoGroupsMessage);
    return false;
}

CatalogueSource& TCatalogBookletForm1::source()
{
    // Built on the first print or preview and reused; the catalogue was compiled before the window
    // opened and stays the same while it is up.
    if (!source_) source_ = std::make_unique<CatalogueSource>(m_);
    return *source_;
}

PrintOutcome TCatalogBookletForm1::printOn(QPrinter& printer, bool showProgress)
{
    print::PrinterCanvas canvas(printer);
    // The paper is set on the canvas from the preferences as well, because printOn also draws on
    // printers its callers set up.
    canvas.setPaperSize(print::paperNamed(m_.prefs.paper));  // the paper setting
    ProgressWindow progress(this, "Catalogue", "Printing the catalogue ...");
    // Without showProgress the callback always returns true, so a preview render cannot be
    // cancelled; with it, printing goes on only while progress.step returns true.
    const PrintProgress told = [&](size_t done, size_t total) { return !showProgress || progress.step(done, total); };
    BookletOptions o = options();
    // o.marks points at this local, which lives until Print_Booklet has returned at the end of
    // this function.
    CatalogueMarks marks;
    if (marked_->isChecked()) {
        // Results are read and matched against the compiled catalogue only when the marked option
        // is ticked; otherwise o.marks keeps its default.
        marks = results::catalogueMarks(source(), results::ResultsTable(m_).results());
        o.marks = &marks;
    }
    // chosen() is read again here, so what is drawn follows the ticks as they stand at this
    // moment.
    return Print_Booklet(canvas, source(), o, selection_->chosen(), told);
}

void TCatalogBookletForm1::print()
{
    if (!groupsTicked()) return;
    // The job title is made from the chosen sections, and the printer gets landscape and the
    // preferred paper before the dialog opens, so the dialog starts from them.
    QPrinter& printer = print::jobPrinter(Booklet_JobTitle(selection_->chosen()), print::Orientation::Landscape,
                                          print::paperNamed(m_.prefs.paper));
    // A cancelled print dialog ends quietly, with no message.
    if (!choosePrinter(printer)) return;
    // Aborted is reported in a message box, the other two outcomes through Show_Message.
    switch (printOn(printer, true)) {
    case PrintOutcome::Aborted: m_.prompter().Message_Box(BoxKind::Information, "", "Printing aborted"); break;
    case PrintOutcome::NoDevice: m_.prompter().Show_Message("", "", "The printer could not be opened"); break;
    case PrintOutcome::Printed: m_.prompter().Show_Message("", "", "All Done"); break;
    }
}

void TCatalogBookletForm1::preview()
{
    if (!groupsTicked()) return;
    QPrinter& printer = print::jobPrinter(Booklet_JobTitle(selection_->chosen()), print::Orientation::Landscape,
                                          print::paperNamed(m_.prefs.paper));
    // The dialog asks for its pages through paintRequested, which runs printOn on its printer
    // without the progress window, so each request redraws the whole booklet.
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setWindowTitle("Preview - " + windowTitle());
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            guarded(m_.prompter(), [this](QPrinter* p) { printOn(*p, false); }));
    print::openAtPageWidthFromTop(dialog);
    dialog.setWindowState(Qt::WindowMaximized);
    dialog.exec();
}

} // namespace bw
