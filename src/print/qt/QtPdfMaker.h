#pragma once

// PDF bytes of rich-text documents through the Qt printer canvas: one printer and one
// canvas for every document of a run (the canvas keeps what it measured of its fonts),
// each document written to a scratch file and read back.

#include <QTemporaryDir>

#include <memory>

#include "print/PdfMaker.h"

class QPrinter;

namespace bw::print {

class PrinterCanvas;

class QtPdfMaker : public PdfMaker {
public:
    QtPdfMaker();
    ~QtPdfMaker() override;
    std::string pdf(const RichDoc& doc, const RichPrintSetup& setup) override;

private:
    QTemporaryDir scratch_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<PrinterCanvas> canvas_;
};

} // namespace bw::print
