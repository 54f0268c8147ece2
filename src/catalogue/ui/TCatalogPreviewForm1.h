#pragma once

// The catalogue preview window ("Preview Info && Send To File"): the section tabs and
// their groups to tick and the preview options; Preview builds the catalogue document
// and shows it in the shared rich-text window, where it can be edited, saved as RTF
// (proposed name: the section + ".rtf"), printed (margins 30/25/25/15 mm, the job's
// title as header, "Page n" footer) and copied; "Close Preview" comes back here.

#include <QDialog>

#include <memory>

#include "catalogue/CataloguePreview.h"
#include "catalogue/CatalogueSource.h"

class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace bw {

class Tdmod;
class CatalogueSelection;
class YesNo;

namespace print {
class ListingWindow;
}

class TCatalogPreviewForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TCatalogPreviewForm1(Tdmod& module, QWidget* parent = nullptr);

    PreviewOptions options() const;
    CatalogueSelection* selection() const { return selection_; }
    QPushButton* previewButton() const { return preview_; }

    // Builds the document of the ticked groups; nothing (after the message) when none is.
    bool buildDocument(print::RichDoc& doc);
    void preview();

    // Shows the preview window; tests replace it to look at the window before it closes.
    std::function<void(print::ListingWindow&)> showPreview;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QVBoxLayout* buildOptionsColumn();

    // The compiled catalogue (built when the window was opened), gathered at the first
    // printout or preview and kept for the next ones.
    CatalogueSource& source();

    Tdmod& m_;
    std::unique_ptr<CatalogueSource> source_;
    CatalogueSelection* selection_;
    QSpinBox *classLines_, *footerLines_, *entryLines_, *groupLines_;
    YesNo *clubName_, *showDate_, *capsNames_, *certificates_;
    QPushButton *preview_, *close_;
};

} // namespace bw
