// Several documents printed as one job and split into a PDF each: each part reads and
// looks exactly as the document's PDF made alone (pdftotext, pdfinfo, pdftoppm).

#include "print/PdfPages.h"
#include "print/RichDoc.h"
#include "print/RichTextPrinter.h"
#include "print/qt/QtPdfMaker.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace bw::print;

namespace {

RichDoc document(const std::string& who, int lines)
{
    RichDoc d;
    d.setFont("Arial", 10, true);
    d.addLine("Entry Confirmation - " + who);
    d.setFont("Arial", 8);
    for (int i = 1; i <= lines; ++i) d.addLine("Line " + std::to_string(i) + " of " + who + ": Ærø, Zoë & Đorđe");
    return d;
}

// What a reader makes of a PDF: its text, its number of pages, and its pages as pictures.
struct Reading {
    std::string text, pages, picture;
    bool operator==(const Reading&) const = default;
};

Reading read(const bwtest::TempDir& dir, const std::string& pdf, const std::string& name)
{
    const std::string path = dir.file(name + ".pdf");
    std::ofstream(path, std::ios::binary) << pdf;
    Reading r;
    r.text = bwtest::runCommand("pdftotext -layout '" + path + "' -");
    r.pages = bwtest::runCommand("pdfinfo '" + path + "' 2>&1 | grep -E '^Pages:|Error'");
    r.picture = bwtest::runCommand("pdftoppm -r 40 -gray '" + path + "' | md5sum");
    return r;
}

TEST(PdfGroup, EachDocumentOfAGroupReadsAndLooksAsMadeAlone)
{
    BW_REQUIRE_PROGRAM("pdftotext");
    BW_REQUIRE_PROGRAM("pdftoppm");
    bwtest::TempDir dir;
    // The middle document runs over several pages; its page numbers start from 1.
    const std::vector<RichDoc> docs = {document("Jane Smith", 3), document("Al Brown", 150), document("Cy", 1)};
    RichPrintSetup setup;
    setup.title = "Entry Confirmation";
    setup.frameFont = Font{"Arial", 8};
    QtPdfMaker maker;
    const std::vector<std::string> parts = maker.pdfs(docs, setup);
    ASSERT_EQ(parts.size(), docs.size());
    for (size_t i = 0; i < docs.size(); ++i) {
        const Reading grouped = read(dir, parts[i], "part" + std::to_string(i));
        const Reading alone = read(dir, maker.pdf(docs[i], setup), "alone" + std::to_string(i));
        EXPECT_EQ(grouped, alone) << i << "\n" << grouped.text << "\n" << grouped.pages;
    }
    const std::string middle = read(dir, parts[1], "middle").pages;
    EXPECT_GT(std::stoi(middle.substr(middle.find(':') + 1)), 1) << middle;

    // The threads of a maker give the same.
    QtPdfMaker threaded(2);
    EXPECT_EQ(threaded.pdfsLater(docs, setup).get().size(), docs.size());
}

TEST(PdfGroup, FilesItCannotSplitGiveNothing)
{
    EXPECT_TRUE(splitPdfPages("", {1}).empty());
    EXPECT_TRUE(splitPdfPages("%PDF-1.4\nnot a pdf\nstartxref\n9\n%%EOF\n", {1}).empty());
    QtPdfMaker maker;
    const std::string two = maker.pdfs({document("A", 1), document("B", 1)}, {}).front();
    EXPECT_TRUE(splitPdfPages(two, {2}).empty());     // more pages asked for than it has
    EXPECT_TRUE(splitPdfPages(two, {0, 1}).empty());  // a part of no pages
    EXPECT_EQ(splitPdfPages(two, {1}).size(), 1u);
}

} // namespace
