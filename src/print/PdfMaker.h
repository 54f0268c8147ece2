#pragma once

// Turns a rich-text document into the bytes of a PDF file, for printouts that are not
// written to a file of their own (the confirmation attached to a message). The program's
// maker draws through the Qt printer canvas (print/qt/QtPdfMaker.h).

#include <future>
#include <string>
#include <vector>

#include "print/RichTextPrinter.h"

namespace bw::print {

class PdfMaker {
public:
    virtual ~PdfMaker() = default;
    // Empty when the PDF could not be made.
    virtual std::string pdf(const RichDoc& doc, const RichPrintSetup& setup) = 0;
    // Several documents, each its own PDF. A maker may print them as one job and split
    // it (the fonts are then embedded once for all, which is most of a PDF's time, and
    // each PDF carries what all of them use); this one makes each alone. Empty when they
    // could not be made.
    virtual std::vector<std::string> pdfs(const std::vector<RichDoc>& docs, const RichPrintSetup& setup)
    {
        std::vector<std::string> out;
        for (const RichDoc& doc : docs) {
            out.push_back(pdf(doc, setup));
            if (out.back().empty()) return {};
        }
        return out;
    }
    // Starts making them. A maker that works on threads of its own returns at once and
    // makes several such groups side by side; this one makes them before it returns.
    virtual std::future<std::vector<std::string>> pdfsLater(std::vector<RichDoc> docs, RichPrintSetup setup)
    {
        std::promise<std::vector<std::string>> made;
        made.set_value(pdfs(docs, setup));
        return made.get_future();
    }
    // How many groups of documents the maker makes at the same time.
    virtual int parallel() const { return 1; }
};

} // namespace bw::print
