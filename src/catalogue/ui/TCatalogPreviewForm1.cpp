/*
 * Builds the catalogue preview dialog: the shared CatalogueSelection, the blank-line counts and
 * yes/no options, and Preview and Close. Preview asks buildDocument to turn the ticked sections
 * and the options into a rich-text document from the compiled catalogue, which source() gathers
 * once. It then configures a ListingWindow for that document, with RTF saving and a file name
 * taken from the sections, and passes it to showPreview. The selection is read again each time the
 * window is shown.
 */
#include "catalogue/ui/TCatalogPreviewForm1.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "catalogue/Booklet.h"
#include "catalogue/ui/CatalogueOptionWidgets.h"
#include "catalogue/ui/CatalogueSelection.h"
#include "data/Tdmod.h"
#include "print/qt/ListingWindow.h"
#include "widgets/GroupCheckList.h"
#include "data/CommandGuard.h"
#include "widgets/WindowPlacement.h"
#include "print/Paper.h"

namespace bw {

namespace {

const char* const kNote =
    "Each Catalog Group that has entries is shown with a checkbox.  The CatGroups are listed in catalog "
    "order by Section.  This is the order they will be shown if SELECT ALL is chosen.  Each SECTION will "
    "start a new screen and can be saved to a file. Multiple CatGroup selections will be separated using the "
    "Preview Options detailed below. Single selections will be shown individually on the screen.";

} // namespace

TCatalogPreviewForm1::TCatalogPreviewForm1(Tdmod& module, QWidget* parent) : QDialog(parent), m_(module)
{
    setWindowTitle("Exhibitor Catalog - PreView ");
    // showPreview is public so tests can inspect the window instead of running it; the default
    // shows it maximised and modal.
    showPreview = [](print::ListingWindow& w) {
        w.setWindowState(Qt::WindowMaximized);
        w.exec();
    };

    selection_ = new CatalogueSelection(module, this);
    preview_ = new QPushButton("Preview", this);
    close_ = new QPushButton("Close", this);
    // This window has no Print button of its own; printing is reached from the listing window,
    // which is given the print settings in preview().
    QHBoxLayout* buttons = selection_->buttonRow({preview_, close_});
    auto* body = new QHBoxLayout;
    body->addLayout(selection_->column("Select the SECTION and then the Catalog Groups to PreView", kNote), 3);
    body->addLayout(buildOptionsColumn(), 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(body, 1);
    resize(960, 600);

    connect(preview_, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { preview(); }));
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
}

QVBoxLayout* TCatalogPreviewForm1::buildOptionsColumn()
{
    auto* options = new QFormLayout;
    options->addRow(new QLabel("Number of Blank Lines Between  ", this));
    classLines_ = blankLinesSpin(1, this);
    footerLines_ = blankLinesSpin(1, this);
    entryLines_ = blankLinesSpin(1, this);
    // The four counts are added with Catalog Groups last, where the booklet window has the group
    // count first.
    groupLines_ = blankLinesSpin(1, this);
    options->addRow("Individual Classes", classLines_);
    options->addRow("Footer Lines", footerLines_);
    options->addRow("Each Entry", entryLines_);
    options->addRow("Catalog Groups", groupLines_);
    options->addRow(new QLabel("(Regular Classes, NFC, etc)", this));
    // The club name, show date and caps rows pass the opposite flags to the booklet window's.
    clubName_ = new YesNo("Print Club Name    ", false, this);
    showDate_ = new YesNo("Print Show Date    ", false, this);
    capsNames_ = new YesNo("Dog's Name in CAPS ?  ", true, this);
    certificates_ = new YesNo("Challenge Certificates Offered  ", true, this);
    for (QWidget* w : std::initializer_list<QWidget*>{clubName_, showDate_, capsNames_, certificates_})
        options->addRow(w);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel("Preview Options:", this));
    right->addLayout(options);
    auto* hint = new QLabel("After the PREVIEW Button is clicked, you will have the opportunity to save the "
                            "information to a file which can then be imported into MS Word for further "
                            "processing.         ",
                            this);
    hint->setWordWrap(true);
    right->addWidget(hint);
    right->addWidget(new QLabel("NO Page Numbers, Page Breaks or Centering will be shown in the preview.", this));
    right->addStretch();

    return right;
}

void TCatalogPreviewForm1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Same order as the booklet window: the cursor is restored first, and a failed refresh leaves
    // the window uncentred.
    const bool refreshed = runCommand([this] { selection_->refresh(); });
    QApplication::restoreOverrideCursor();
    if (!refreshed) return;
    centreOnScreen(*this);
}

PreviewOptions TCatalogPreviewForm1::options() const
{
    // No page, side, break or bold settings are carried, as the label under the options says the
    // preview shows no page numbers or page breaks.
    PreviewOptions o;
    o.classLines = classLines_->value();
    o.footerLines = footerLines_->value();
    o.entryLines = entryLines_->value();
    o.groupLines = groupLines_->value();
    o.clubName = clubName_->yes();
    o.showDate = showDate_->yes();
    o.capsNames = capsNames_->yes();
    o.certificates = certificates_->yes();
    return o;
}

CatalogueSource& TCatalogPreviewForm1::source()
{
    // Built on the first preview and reused for the later ones while the window stays open.
    if (!source_) source_ = std::make_unique<CatalogueSource>(m_);
    return *source_;
}

bool TCatalogPreviewForm1::buildDocument(print::RichDoc& doc)
{
    const std::vector<BookletSection> chosen = selection_->chosen();
    // Nothing is ticked in any section: the message is given here, so callers only stop.
    if (chosen.empty()) {
        m_.prompter().Show_Message("", "", kNoGroupsMessage);
        return false;
    }
    std::vector<PreviewSection> sections;
    // Each BookletSection becomes a PreviewSection with the same section name and the same ticked
    // groups, in list order.
    for (const BookletSection& s : chosen) sections.push_back({s.section, s.groups});
    // doc is filled in place, and the caller may use it only when this returns true.
    Build_CataloguePreview(source(), options(), sections, doc);
    return true;
}

void TCatalogPreviewForm1::preview()
{
    print::RichDoc doc;
    if (!buildDocument(doc)) return;
    // Read again for the file name and job title; nothing runs between buildDocument and this
    // line, so it matches the sections in the document.
    const std::vector<BookletSection> chosen = selection_->chosen();
    print::ListingConfig c;
    c.print.paper = print::paperNamed(m_.prefs.paper);
    c.caption = windowTitle();
    c.closeCaption = "Close Preview";
    c.speedHints = {"Save As|", "Print|", "Exit|", "Copy|", "Paste|", "Cut|", "Undo|"};
    c.saveTitle = "Save As";
    c.saveFilter = "Text files (*.rtf)|*.rtf";
    c.defaultExtension = ".rtf";
    // One section saves under its name; several under the catalogue's.
    c.proposedFileName = QString::fromStdString(chosen.size() == 1 ? Preview_FileName(chosen.front().section)
                                                                   : Preview_FileName("Catalogue"));
    // The job title is built from every chosen section, the same way the booklet window builds it.
    c.print.title = Booklet_JobTitle(chosen);
    print::ListingWindow window(c, this);
    window.setDocument(doc);
    // The window and the document live on this stack frame, so a replacement showPreview must
    // finish with them before it returns.
    showPreview(window);
}

} // namespace bw
