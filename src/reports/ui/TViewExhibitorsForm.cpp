/*
 * Lets the user preview the exhibitor index as a document rather than print it. The constructor
 * sets the entries table as the print form does (hide deleted, NAME order, first record), and
 * keep_ restores the caller's state on closing. preview builds a ListingWindow whose document is
 * made from the options at the moment Preview is pressed. That window can save the document as
 * ExhibitorIndex.rtf, print it or copy from it.
 */
#include "reports/ui/TViewExhibitorsForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/Thelpform.h"
#include "data/Tdmod.h"
#include "data/CommandGuard.h"
#include "print/qt/ListingWindow.h"
#include "print/Paper.h"

namespace bw {

TViewExhibitorsForm::TViewExhibitorsForm(Tdmod& module, QWidget* parent)
    : QDialog(parent), m_(module), keep_(module.TzDbf1)
{
    setWindowTitle("Preview Exhibitor Index");
    auto* layout = new QVBoxLayout(this);
    options_ = new IndexOptionsPanel(IndexOptionsPanel::Mode::Preview);
    layout->addWidget(options_);
    auto* note = new QLabel(
        "After the PREVIEW Button is clicked, you will have the opportunity to save the information to a file "
           "which can then be imported into MS Word for further processing.         ");
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addWidget(new QLabel("NO Page Numbers, Page Breaks or Centering will be shown in the preview."));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* previewButton = new QPushButton("Preview");
    auto* close = new QPushButton("Close");
    buttons->addWidget(previewButton);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(previewButton, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { preview(); }));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // This is the table state that the preview's Collect_Exhibitors reads.
    m_.TzDbf1.setHideDeleted(true);
    m_.TzDbf1.setOrder("NAME");
    m_.TzDbf1.first();
}

TViewExhibitorsForm::~TViewExhibitorsForm() = default;

print::ListingWindow* TViewExhibitorsForm::preview()
{
    print::ListingConfig c;
    c.print.paper = print::paperNamed(m_.prefs.paper);
    c.caption = "Preview Exhibitor Index";
    c.speedHints = {"Save As|", "Print|", "Copy|", "Paste|", "Cut|", "Undo|"};
    c.closeCaption = "C&lose";
    c.proposedFileName = "ExhibitorIndex.rtf";
    c.print.title = "Exhibitors Index";
    // The options are copied now, so later changes in the panel take effect only when Preview is
    // pressed again.
    const IndexOptions o = options_->options();
    // The build captures this and the copied options, and collects the exhibitors afresh each time
    // the listing builds its document.
    c.build = [this, o](print::RichDoc& doc) {
        Build_ExhibitorIndexDoc(doc, Collect_Exhibitors(m_.TzDbf1, m_.prefs.defaultCountry), o, {m_.Get_ClubName(), Show_DateLine(m_)});
    };
    c.help = [] { showHelp(nullptr, "brindlereadfirst.rtf"); };
    // Any earlier preview window is destroyed first, so at most one exists; on the first call
    // listing_ is null and the delete does nothing.
    delete listing_;
    // The form is the parent, so the preview window is destroyed along with the form.
    listing_ = new print::ListingWindow(c, this);
    listing_->resize(760, 600);
    listing_->show();
    return listing_;
}

} // namespace bw
