#pragma once

// PDF bytes of rich-text documents through the Qt printer canvas: one printer and one
// canvas for every document of a run (the canvas keeps what it measured of its fonts),
// each document written to a scratch file and read back. A maker given more than one
// thread makes the documents handed to pdfLater side by side, each thread with a printer
// of its own (most of a PDF's time goes into embedding its fonts, which one core does
// for one document at a time).

#include <QTemporaryDir>

#include <memory>

#include "print/PdfMaker.h"

class QPrinter;

namespace bw::print {

class PrinterCanvas;

class QtPdfMaker : public PdfMaker {
public:
    // threads: how many documents pdfLater makes at the same time; 0 for one per core.
    explicit QtPdfMaker(int threads = 1);
    ~QtPdfMaker() override;
    QtPdfMaker(const QtPdfMaker&) = delete;
    QtPdfMaker& operator=(const QtPdfMaker&) = delete;

    std::string pdf(const RichDoc& doc, const RichPrintSetup& setup) override;
    std::future<std::string> pdfLater(RichDoc doc, RichPrintSetup setup) override;
    int parallel() const override { return threads_; }

private:
    struct Workers;
    int threads_;
    QTemporaryDir scratch_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<PrinterCanvas> canvas_;
    std::unique_ptr<Workers> workers_;
};

} // namespace bw::print
