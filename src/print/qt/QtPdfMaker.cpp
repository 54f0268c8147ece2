#include "print/qt/QtPdfMaker.h"

#include <QFile>
#include <QPrinter>

#include "print/qt/PrinterCanvas.h"

namespace bw::print {

QtPdfMaker::QtPdfMaker() = default;
QtPdfMaker::~QtPdfMaker() = default;

std::string QtPdfMaker::pdf(const RichDoc& doc, const RichPrintSetup& setup)
{
    if (!scratch_.isValid()) return {};
    const QString path = scratch_.filePath("document.pdf");
    if (!printer_) {
        printer_ = makePdfPrinter(path);
        canvas_ = std::make_unique<PrinterCanvas>(*printer_);
    }
    printer_->setOutputFileName(path);
    if (printRichDoc(*canvas_, doc, setup) <= 0) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // The file stays for the next document: writing over it is cheaper than making a
    // new one each time.
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

} // namespace bw::print
