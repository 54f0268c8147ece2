#pragma once

// Turns a rich-text document into the bytes of a PDF file, for printouts that are not
// written to a file of their own (the confirmation attached to a message). The program's
// maker draws through the Qt printer canvas (print/qt/QtPdfMaker.h).

#include <future>
#include <string>

#include "print/RichTextPrinter.h"

namespace bw::print {

class PdfMaker {
public:
    virtual ~PdfMaker() = default;
    // Empty when the PDF could not be made.
    virtual std::string pdf(const RichDoc& doc, const RichPrintSetup& setup) = 0;
    // Starts making a PDF. A maker that works on threads of its own returns at once and
    // makes several side by side; this one makes it before it returns.
    virtual std::future<std::string> pdfLater(RichDoc doc, RichPrintSetup setup)
    {
        std::promise<std::string> made;
        made.set_value(pdf(doc, setup));
        return made.get_future();
    }
    // How many documents the maker makes at the same time.
    virtual int parallel() const { return 1; }
};

} // namespace bw::print
