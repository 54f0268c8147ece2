/*
 * Sets up and lends one program-wide QPrinter: jobPrinter resets it for each job, askPrinter shows
 * the print dialog on it, and printRichDocOn draws a RichDoc on it through a PrinterCanvas that
 * lives only for that call.
 */
#include "print/qt/PrintDialogs.h"

#include "print/qt/PrinterCanvas.h"

#include <QPrintDialog>
#include <QPageRanges>
#include <QPrinter>

namespace bw::print {

void preparePrinter(QPrinter& printer, const std::string& docName, Orientation orientation,
                    std::optional<PaperSize> paper)
{
    printer.setDocName(QString::fromStdString(docName));
    if (paper) printer.setPageSize(toQPageSize(*paper));
    printer.setPageOrientation(orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

QPrinter& jobPrinter(const std::string& docName, Orientation orientation, std::optional<PaperSize> paper)
{
    static QPrinter* const printer = new QPrinter(QPrinter::HighResolution);  // lives as long as the program
    // Taken once, on the first call, before any job has changed the paper; later jobs with no
    // paper setting fall back to it.
    static const QPageSize startingPaper = printer->pageLayout().pageSize();
    printer->setOutputFileName(QString());
    printer->setCopyCount(1);
    printer->setPrintRange(QPrinter::AllPages);
    printer->setPageRanges(QPageRanges());
    printer->setFullPage(false);
    printer->setPageSize(paper ? toQPageSize(*paper) : startingPaper);
    // No paper is passed here because it was already set above.
    preparePrinter(*printer, docName, orientation, std::nullopt);
    return *printer;
}

bool askPrinter(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dlg(&printer, parent);
    return dlg.exec() == QDialog::Accepted;
}

int printRichDocOn(QPrinter& printer, const RichDoc& doc, const RichPrintSetup& setup)
{
    PrinterCanvas canvas(printer);
    return printRichDoc(canvas, doc, setup);
}

} // namespace bw::print
