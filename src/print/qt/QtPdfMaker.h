#pragma once

// PDF bytes of rich-text documents through the Qt printer canvas: one printer and one
// canvas for every document of a run (the canvas keeps what it measured of its fonts),
// each document written to a scratch file and read back. Most of a PDF's time goes into
// embedding its fonts: several documents are printed as one job and split into a PDF
// each, so the fonts are embedded once for the group. A maker given more than one thread
// makes the groups handed to pdfsLater side by side, each thread with a printer of its own.

#include <QTemporaryDir>

#include <memory>

#include "print/PdfMaker.h"

class QPrinter;

namespace bw::print {

class PrinterCanvas;

class QtPdfMaker : public PdfMaker {
public:
    // threads: how many groups of documents pdfsLater makes at the same time; 0 for one
    // per core.
    explicit QtPdfMaker(int threads = 1);
    ~QtPdfMaker() override;
    QtPdfMaker(const QtPdfMaker&) = delete;
    QtPdfMaker& operator=(const QtPdfMaker&) = delete;

    std::string pdf(const RichDoc& doc, const RichPrintSetup& setup) override;
    // One job for all, split into a PDF per document.
    std::vector<std::string> pdfs(const std::vector<RichDoc>& docs, const RichPrintSetup& setup) override;
    std::future<std::vector<std::string>> pdfsLater(std::vector<RichDoc> docs, RichPrintSetup setup) override;
    int parallel() const override { return threads_; }

private:
    struct Workers;
    // The documents printed as one job to the scratch file: its bytes and each one's pages.
    std::string print(const std::vector<const RichDoc*>& docs, const RichPrintSetup& setup, std::vector<int>& pages);
    int threads_;
    QTemporaryDir scratch_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<PrinterCanvas> canvas_;
    std::unique_ptr<Workers> workers_;
};

} // namespace bw::print
