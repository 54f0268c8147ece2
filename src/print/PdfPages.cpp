#include "print/PdfPages.h"

// qpdf's own smart pointers are std::shared_ptr throughout.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <memory>
#include <numeric>

namespace bw::print {

// The PDF is read and the parts written with qpdf: each part is a new document that the
// pages are copied into, and qpdf copies with them every object they use (contents,
// resources, fonts) and nothing else.
std::vector<std::string> splitPdfPages(const std::string& pdf, const std::vector<int>& pagesPerPart)
{
    if (pdf.empty() || pagesPerPart.empty()) return {};
    for (int n : pagesPerPart)
        if (n < 1) return {};
    try {
        QPDF whole;
        whole.setSuppressWarnings(true);
        whole.processMemoryFile("pdf", pdf.data(), pdf.size());
        const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(whole).getAllPages();
        if (size_t(std::accumulate(pagesPerPart.begin(), pagesPerPart.end(), 0L)) != pages.size()) return {};
        QPDFObjectHandle info = whole.getTrailer().getKey("/Info");

        std::vector<std::string> parts;
        size_t next = 0;
        for (int count : pagesPerPart) {
            QPDF part;
            part.emptyPDF();
            QPDFPageDocumentHelper into(part);
            for (int i = 0; i < count; ++i) into.addPage(pages[next++], false);
            if (info.isDictionary()) part.getTrailer().replaceKey("/Info", part.copyForeignObject(info));
            QPDFWriter writer(part);
            writer.setOutputMemory();
            writer.setStaticID(true);  // the same pages give the same file
            writer.write();
            const std::shared_ptr<Buffer> bytes = writer.getBufferSharedPointer();
            parts.emplace_back(reinterpret_cast<const char*>(bytes->getBuffer()), bytes->getSize());
        }
        return parts;
    } catch (const std::exception&) {
        return {};  // a file qpdf cannot read: the caller makes each document alone
    }
}

} // namespace bw::print
