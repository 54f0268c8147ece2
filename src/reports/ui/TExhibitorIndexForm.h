#pragma once

#include <QDialog>

#include <functional>

#include "data/CursorKeeper.h"
#include "reports/ui/IndexOptionsPanel.h"

class QPrinter;

namespace bw {

class Tdmod;

// "Print an Exhibitor Index": the booklet version (two half-pages to a landscape sheet)
// or the full-page version, with their print options.
class TExhibitorIndexForm : public QDialog {
    Q_OBJECT
public:
    TExhibitorIndexForm(Tdmod& module, bool booklet, QWidget* parent = nullptr);
    ~TExhibitorIndexForm() override;

    IndexOptionsPanel* optionsPanel() const { return options_; }
    void printIndex();

    // The print dialog; tests answer it with a PDF printer.
    std::function<bool(QPrinter&)> choosePrinter;

private:
    Tdmod& m_;
    IndexOptionsPanel* options_;
    CursorKeeper keep_;  // the entries' order, hiding and record, put back on closing
};

} // namespace bw
