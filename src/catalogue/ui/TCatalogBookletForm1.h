#pragma once

// The booklet catalogue window ("Print Booklet Format"): the section tabs and their
// groups to tick, the print options, and Print (the system's print dialog, with its
// printers and printing to a PDF file), Preview (the pages about to be printed, in a
// print preview window) and Close. A print run shows its progress with a Cancel button;
// Cancel or Esc abort the job ("Printing aborted").

#include <QDialog>

#include <memory>

#include "catalogue/Booklet.h"
#include "catalogue/CatalogueSource.h"

class QCheckBox;
class QLineEdit;
class QPrinter;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace bw {

class Tdmod;
class CatalogueSelection;
class ChoicePair;
class YesNo;

class TCatalogBookletForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TCatalogBookletForm1(Tdmod& module, QWidget* parent = nullptr);

    // The options as the controls stand.
    BookletOptions options() const;
    CatalogueSelection* selection() const { return selection_; }

    void print();
    void preview();
    // Prints the ticked groups on a printer set up by the caller (tests, the preview);
    // the progress window shows when the run takes a while.
    PrintOutcome printOn(QPrinter& printer, bool showProgress);

    // The print dialog; tests replace it.
    std::function<bool(QPrinter&)> choosePrinter;

    QPushButton* printButton() const { return print_; }
    QPushButton* previewButton() const { return preview_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QVBoxLayout* buildOptionsColumn();
    bool groupsTicked();

    // The compiled catalogue (built when the window was opened), gathered at the first
    // printout or preview and kept for the next ones.
    CatalogueSource& source();

    Tdmod& m_;
    std::unique_ptr<CatalogueSource> source_;
    CatalogueSelection* selection_;
    QLineEdit* startPage_;
    QCheckBox* noPageNumbers_;
    QCheckBox* marked_;
    ChoicePair* startSide_;
    QCheckBox* breakAfterGroup_;
    QSpinBox *groupLines_, *classLines_, *footerLines_, *entryLines_;
    YesNo *clubName_, *showDate_, *boldNames_, *capsNames_, *certificates_;
    ChoicePair* clubInfo_;
    QPushButton *print_, *preview_, *close_;
};

} // namespace bw
