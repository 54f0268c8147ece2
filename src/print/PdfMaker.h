#pragma once

// Turns a rich-text document into the bytes of a PDF file, for printouts that are not
// written to a file of their own (the confirmation attached to a message). The program's
// maker draws through the Qt printer canvas (print/qt/QtPdfMaker.h).

#include <string>

#include "print/RichTextPrinter.h"

namespace bw::print {

class PdfMaker {
public:
    virtual ~PdfMaker() = default;
    // Empty when the PDF could not be made.
    virtual std::string pdf(const RichDoc& doc, const RichPrintSetup& setup) = 0;
};

} // namespace bw::print
