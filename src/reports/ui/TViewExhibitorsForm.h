#pragma once

#include <QDialog>

#include "data/CursorKeeper.h"
#include "reports/ui/IndexOptionsPanel.h"

namespace bw {

class Tdmod;
namespace print {
class ListingWindow;
}

// "Preview Exhibitor Index": the preview options; Preview shows the index as a document
// in the listing window, from which it is saved as RTF (ExhibitorIndex.rtf), printed or
// copied.
class TViewExhibitorsForm : public QDialog {
    Q_OBJECT
public:
    explicit TViewExhibitorsForm(Tdmod& module, QWidget* parent = nullptr);
    ~TViewExhibitorsForm() override;

    IndexOptionsPanel* optionsPanel() const { return options_; }
    // Builds the document and shows it (not modal: the options stay at hand).
    print::ListingWindow* preview();

private:
    Tdmod& m_;
    IndexOptionsPanel* options_;
    print::ListingWindow* listing_ = nullptr;
    CursorKeeper keep_;  // the entries' order, hiding and record, put back on closing
};

} // namespace bw
