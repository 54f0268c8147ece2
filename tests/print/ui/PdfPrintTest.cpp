// Printing through the Qt canvas into PDF files, read back with pdftotext. The sample
// pages are also left in <build>/print-samples/ for a person to look at.

#include "print/BandReport.h"
#include "print/LabelPrinter.h"
#include "print/RichTextPrinter.h"
#include "print/qt/BandReportPreview.h"
#include "print/qt/ListingWindow.h"
#include "print/qt/PrintDialogs.h"
#include "print/qt/PrinterCanvas.h"

#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

using namespace bw::print;

namespace {

std::string pdfText(const QString& path)
{
    // Runs pdftotext in layout mode and returns its whole output, in which every page ends with a
    // form feed.
    return bwtest::runCommand("pdftotext -layout '" + path.toStdString() + "' -");
}

// Splits the text at form feeds into one string per page; anything after the last form feed is
// dropped, and a file pdftotext cannot read gives no pages.
std::vector<std::string> pdfPages(const QString& path)
{
    std::string all = pdfText(path);
    std::vector<std::string> pages;
    size_t start = 0, ff;
    while ((ff = all.find('\f', start)) != std::string::npos) {
        pages.push_back(all.substr(start, ff - start));
        start = ff + 1;
    }
    return pages;
}

// The words of a PDF with their boxes, as pdftotext finds them, in reading order.
std::vector<std::string> wordBoxes(const QString& path)
{
    std::vector<std::string> words;
    std::istringstream in(bwtest::runCommand("pdftotext -bbox '" + path.toStdString() + "' -"));
    for (std::string line; std::getline(in, line);)
        if (line.find("<word ") != std::string::npos) words.push_back(line);
    return words;
}

// zlib's compression level class (0 fastest, 1 fast, 2 default, 3 best) of every
// compressed stream of a PDF file.
std::vector<int> streamLevels(const QString& path)
{
    QFile file(path);
    // A file that can't be opened gives no levels, which the callers' size checks then fail on.
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray pdf = file.readAll();
    std::vector<int> levels;
    // The search for "stream\n" also matches inside "endstream\n"; the next line skips those hits
    // by looking at the three bytes before.
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at + 1)) {
        if (at >= 3 && pdf.mid(at - 3, 3) == "end") continue;
        // Stream data starts after the 7 bytes of "stream\n", with a zlib header first. A low
        // nibble of 8 in its first byte marks deflate, and the top two bits of the second byte are
        // the level class. For example, a second byte of 0x5E gives (0x5E >> 6) & 3 = 1, and 0x9C
        // gives 2. Streams without such a header are left out.
        const qsizetype data = at + 7;
        if (data + 1 < pdf.size() && (pdf[data] & 0x0F) == 8) levels.push_back((uchar(pdf[data + 1]) >> 6) & 3);
    }
    return levels;
}

QString samplePath(const QString& name)
{
    // Creates print-samples under the build directory if needed; files written there stay after
    // the test for inspection.
    QString dir = QString::fromStdString(bwtest::binaryDir()) + "/print-samples";
    QDir().mkpath(dir);
    return dir + "/" + name;
}

struct Person {
    // The fields of one address label; an empty field is a line that address lacks.
    std::string name, a1, a2, a3, a4, zip, country;
};

// Five addresses, some with empty lines and accented names, read by the label run at index modulo
// the count.
const std::vector<Person> kPeople = {
    {"Mrs Margaret Ashdown", "Hollybank Cottage", "12 Mill Lane", "LITTLE BRINDLE", "Kent", "TN12 6QX", "England"},
    {"Mr Tomás Ó Briain", "The Old Forge", "", "KILKENNY", "", "R95 X2Y4", "Ireland"},
    {"Dr Jean & Pat Carruthers", "4 Station Road", "Upper Wickham", "YORK", "", "YO30 4AB", ""},
    {"Miss Élodie Fairweather", "Flat 2, 77 Harbour Street", "", "WHITBY", "North Yorkshire", "YO21 3PU", "England"},
    {"Mr & Mrs D. Hartley-Smythe", "Brackenridge Farm", "Moor Road", "HAWORTH", "West Yorkshire", "BD22 8RT", ""},
};

} // namespace

TEST(PdfPrint, ThreePageRichTextHasTitleAndPageNumberOnEveryPage)
{
    BW_REQUIRE_PROGRAM("pdftotext");
    RichDoc doc;
    // Tab stops at 50 and 200 set the number, description and count in columns.
    doc.setTabStops({50, 200});
    for (int i = 1; i <= 150; ++i) {
        // Every tenth line is bold 12 point instead of 10, so lines differ in height and the page
        // breaks fall where printRichDoc measures them.
        doc.setFont("Arial", i % 10 == 0 ? 12 : 10, i % 10 == 0);
        doc.addLine("  " + std::to_string(i) + "\tClass line\t" + std::to_string(i * 3));
    }
    bwtest::TempDir dir;
    QString path = QString::fromStdString(dir.file("listing.pdf"));
    // makePdfPrinter gives a printer writing to path, and the canvas draws on that printer.
    auto printer = makePdfPrinter(path);
    PrinterCanvas canvas(*printer);
    RichPrintSetup setup;
    setup.title = "Count Entries per Class";
    // The 150 lines are expected to take three pages, each carrying the setup's title and its own
    // "Page n".
    int pages = printRichDoc(canvas, doc, setup);
    ASSERT_EQ(pages, 3);
    auto texts = pdfPages(path);
    ASSERT_EQ(texts.size(), 3u);
    for (int p = 0; p < 3; ++p) {
        EXPECT_NE(texts[p].find("Count Entries per Class"), std::string::npos) << texts[p];
        EXPECT_NE(texts[p].find("Page " + std::to_string(p + 1)), std::string::npos) << texts[p];
    }
    EXPECT_NE(texts[0].find("Class line"), std::string::npos);
}

TEST(PdfPrint, SampleListingPage)
{
    BW_REQUIRE_PROGRAM("pdftotext");
    ListingConfig config;
    config.caption = "Count Entries per Class";
    config.print.title = "Count Entries per Class";
    config.build = [](RichDoc& d) {
        d.setFont("Arial", 12, true);
        d.addLine("Brindlewick & District Canine Society");
        d.setFont("Arial", 10, true);
        d.addLine("Saturday 14 March 2026");
        d.setFont("Arial", 12);
        d.addLine(" ");
        d.setFont("Arial", 12, true);
        d.addLine("Class #   Description    \tNumber of Entries");
        d.setFont("Arial", 10);
        d.setTabStops({50, 200});
        const char* names[] = {"Minor Puppy Dog", "Puppy Dog", "Junior Dog", "Post Graduate Dog",
                               "Limit Dog", "Open Dog", "Minor Puppy Bitch", "Puppy Bitch"};
        for (int i = 0; i < 8; ++i) {
            char line[120];
            // snprintf right-aligns the class number in 3 columns and pads the name to 40 before
            // the tabs. The count is (i * 7) % 11 + 1, so for example i = 2 gives 14 % 11 + 1 = 4.
            std::snprintf(line, sizeof line, "  %3d\t%-40s\t%5d", i + 1, names[i], (i * 7) % 11 + 1);
            d.addLine(line);
        }
        d.addLine(" ");
        d.addLine("Total Exhibits =     41");
        d.addLine("Total Entries =     52");
        d.setFont("Arial", 10, false, true, true);
        // An italic, underlined line with accents, an en dash and a euro sign must come back
        // through pdftotext unchanged.
        d.addLine("Italic, underlined: Café Résumé – €12");
    };
    ListingWindow w(config);
    w.show();
    QString path = samplePath("listing.pdf");
    auto printer = makePdfPrinter(path);
    // printTo prints on the printer it is given and returns the number of pages, one for this
    // short listing.
    EXPECT_EQ(w.printTo(*printer), 1);
    std::string text = pdfText(path);
    EXPECT_NE(text.find("Brindlewick & District Canine Society"), std::string::npos) << text;
    EXPECT_NE(text.find("Post Graduate Dog"), std::string::npos);
    EXPECT_NE(text.find("Café Résumé – €12"), std::string::npos) << text;
    EXPECT_NE(text.find("Page 1"), std::string::npos);
}

// Print in a listing window starts the printer on the paper setting: with the print
// dialog left as it opens, the pages come out on that paper, portrait or landscape.
TEST(PdfPrint, ListingWindowPrintsOnThePaperSetting)
{
    BW_REQUIRE_PROGRAM("pdfinfo");
    struct Case {
        PaperSize paper;
        Orientation orientation;
        const char* pageSize;  // as pdfinfo gives it, in points
    } cases[] = {{PaperSize::letter(), Orientation::Portrait, "612 x 792"},
                 {PaperSize::a4(), Orientation::Portrait, "595 x 842"},
                 {PaperSize::letter(), Orientation::Landscape, "792 x 612"}};
    // Every case prints to the same file, overwriting the one before, so pdfinfo reads only that
    // case's output.
    for (const Case& c : cases) {
        ListingConfig config;
        config.print.title = "Paper";
        config.print.paper = c.paper;
        config.print.orientation = c.orientation;
        config.build = [](RichDoc& d) { d.addLine("One line"); };
        ListingWindow w(config);
        w.show();
        const QString path = samplePath("listing-paper.pdf");
        w.choosePrinter = [&](QPrinter& printer) {  // the dialog, confirmed as it opens
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            return true;
        };
        // print() sets up the printer from config.print before choosePrinter runs, so the page
        // size reported comes from the paper and orientation alone; landscape letter swaps 612 x
        // 792 to 792 x 612.
        w.print();
        const std::string info = bwtest::runCommand("pdfinfo '" + path.toStdString() + "'");
        EXPECT_NE(info.find(std::string("Page size:       ") + c.pageSize), std::string::npos) << c.pageSize << "\n" << info;
    }
}

// The printer is kept from one printout to the next, but what the dialog set for one job
// (a PDF file to print to, copies, a page range) never carries into the next one.
TEST(PdfPrint, EachJobStartsAfreshOnTheOnePrinterOfTheRun)
{
    // jobPrinter hands back the printer kept for the run; this first job then changes settings a
    // print dialog could set.
    QPrinter& first = jobPrinter("First", Orientation::Landscape, PaperSize::a4());
    first.setOutputFormat(QPrinter::PdfFormat);
    first.setOutputFileName(samplePath("first-job.pdf"));
    first.setCopyCount(3);
    first.setPrintRange(QPrinter::PageRange);
    first.setFromTo(2, 4);

    // The next job must get the same object, with the output file, copies and range reset and its
    // own name, orientation and paper applied.
    QPrinter& next = jobPrinter("Next", Orientation::Portrait, PaperSize::letter());
    EXPECT_EQ(&next, &first);
    EXPECT_TRUE(next.outputFileName().isEmpty()) << "the next printout would overwrite the first one's file";
    EXPECT_EQ(next.copyCount(), 1);
    EXPECT_EQ(next.printRange(), QPrinter::AllPages);
    EXPECT_EQ(next.docName(), "Next");
    EXPECT_EQ(next.pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(next.pageLayout().pageSize().id(), QPageSize::Letter);
}

TEST(PdfPrint, SampleSheetOfAddressLabels)
{
    BW_REQUIRE_PROGRAM("pdftotext");
    size_t at = 0;
    // Builds a getter for one member of the person at the shared index; it captures at by
    // reference, so every label reads the person the run has moved to.
    auto field = [&](std::string Person::*member) {
        return [&at, member] { return kPeople[at % kPeople.size()].*member; };
    };
    LabelStack stack;
    stack.left = 9;
    stack.top = 8;
    stack.width = 352;
    stack.height = 128;
    // Adds one text line to the label stack, all at the same character height, its value read
    // through a field getter.
    auto line = [&](std::string Person::*member, int left, int width, int height) {
        LabelText t;
        t.left = left;
        t.width = width;
        t.height = height;
        t.charHeight = 13;
        t.value = field(member);
        stack.lines.push_back(t);
    };
    line(&Person::name, 22, 325, 18);
    line(&Person::a1, 22, 325, 17);
    line(&Person::a2, 22, 325, 17);
    line(&Person::a3, 22, 325, 17);
    line(&Person::a4, 22, 325, 17);
    line(&Person::zip, 22, 325, 17);
    line(&Person::country, 21, 65, 17);
    LabelPrinter printer(LabelStock::address(), {{}, {stack}});

    LabelRun run;
    run.title = "Address Mailing Labels";
    run.startRow = 2;  // position 3: the first row was used before
    // The run stops after 12 labels; with five people, at % 5 makes labels 6 to 12 repeat the list
    // from its start.
    run.atEnd = [&] { return at >= 12; };
    // next only advances the index; the getters read it afresh for each label.
    run.next = [&] { ++at; };
    QString path = samplePath("labels.pdf");
    auto qprinter = makePdfPrinter(path);
    PrinterCanvas canvas(*qprinter);
    auto result = printer.print(canvas, run);
    // The test expects 12 labels, started at row 2, to fit on one sheet.
    EXPECT_EQ(result.labels, 12);
    EXPECT_EQ(result.sheets, 1);
    std::string text = pdfText(path);
    EXPECT_NE(text.find("Mr Tomás Ó Briain"), std::string::npos) << text;
    EXPECT_NE(text.find("Dr Jean & Pat Carruthers"), std::string::npos);
    EXPECT_EQ(text.find('\f'), text.size() - 1);  // one page
}

TEST(PdfPrint, SampleBandReportPage)
{
    BW_REQUIRE_PROGRAM("pdftotext");
    struct Cls {
        std::string num, name, section, group, allkey, count;
    };
    std::vector<Cls> rows;
    const char* names[] = {"Minor Puppy Dog", "Puppy Dog", "Junior Dog", "Yearling Dog", "Novice Dog",
                           "Graduate Dog", "Post Graduate Dog", "Limit Dog", "Open Dog", "Veteran Dog"};
    // Thirty classes: the first 20 are Breed/B1 and the rest Obedience/OB. Every fourth count is
    // blank: i = 4 gives "" and i = 5 gives 5 % 9 = "5".
    for (int i = 0; i < 30; ++i)
        rows.push_back({std::to_string(i + 1), names[i % 10], i < 20 ? "Breed" : "Obedience",
                        i < 20 ? "B1" : "OB", "A" + std::to_string(100 + i), i % 4 ? std::to_string(i % 9) : ""});
    size_t at = 0;
    // Each column getter reads the row at the shared cursor, which the record walker advances.
    auto col = [&](std::string Cls::*m) { return [&at, &rows, m] { return rows[at].*m; }; };
    Font bold{"Arial", 12, true}, cap{"Arial", 10, true}, reg{"Arial", 10};

    BandReportDef d;
    d.title = "Selected Show Classes for this Show";
    d.titleBand.heightMm = 13.229;
    d.titleBand.items.push_back(ReportItem::label(1.058, 0, 203.2, 5, bold, "Selected Show Classes for this Show", Align::Center));
    d.titleBand.items.push_back(ReportItem::label(7.408, 0, 203.2, 5, bold,
        "Brindlewick & District CS - Show # 12  Saturday 14 March 2026", Align::Center));
    d.pageHeader.heightMm = 6.35;
    d.pageHeader.items = {ReportItem::label(1.058, 13.494, 25, 4, cap, "Class Number"),
                          ReportItem::label(1.058, 45.773, 70, 4, cap, "Class Description"),
                          ReportItem::label(1.058, 121.709, 18, 4, cap, "Section"),
                          ReportItem::label(1.058, 140.494, 18, 4, cap, "Cat Group"),
                          ReportItem::label(1.058, 159.809, 12, 4, cap, "AllKey"),
                          ReportItem::label(1.058, 172.773, 28, 4, cap, "Exhibit Counts")};
    d.detail.heightMm = 6.35;
    d.detail.items = {ReportItem::field(1, 15.61, 20, 4, reg, col(&Cls::num), Align::Center),
                      ReportItem::field(1, 45.508, 70, 4, reg, col(&Cls::name)),
                      ReportItem::field(1, 121.709, 18, 4, reg, col(&Cls::section)),
                      ReportItem::field(1, 142.346, 15, 4, reg, col(&Cls::group)),
                      ReportItem::field(1, 159.809, 12, 4, reg, col(&Cls::allkey)),
                      ReportItem::field(1, 176.742, 20, 4, reg, col(&Cls::count), Align::Center),
                      ReportItem::hline(0, 0, 203.2, 0.1, LineStyle::Dotted)};
    d.pageFooter.heightMm = 13.229;
    ReportItem date;
    date.topMm = 1.058;
    date.leftMm = 24.606;
    date.font = reg;
    // Footer values come from the page info rather than a record: this one prints the print date,
    // and pageOfPages gives the "Page 1 of 1" checked below.
    date.pageValue = [](const ReportPageInfo& i) { return i.printDate; };
    ReportItem pages = date;
    pages.leftMm = 171.186;
    pages.pageValue = pageOfPages;
    d.pageFooter.items = {ReportItem::label(1.058, 5.292, 20, 4, reg, "Printed On:"), date, pages};

    QString path = samplePath("band-report.pdf");
    auto printer = makePdfPrinter(path);
    // The record source is called for each walk and rewinds the cursor first, so every pass starts
    // at row 0.
    int n = printBandReportOn(*printer, d, [&] {
        at = 0;
        return ReportRecords{[&] { return at >= rows.size(); }, [&] { ++at; }};
    }, "11/12/2026");
    // Thirty 6.35 mm rows make 190.5 mm. With the 13.229 mm title, 6.35 mm header and 13.229 mm
    // footer they come to about 223 mm, which the test expects on one page.
    EXPECT_EQ(n, 1);
    std::string text = pdfText(path);
    EXPECT_NE(text.find("Selected Show Classes for this Show"), std::string::npos) << text;
    EXPECT_NE(text.find("Post Graduate Dog"), std::string::npos);
    EXPECT_NE(text.find("Page 1 of 1"), std::string::npos);
    EXPECT_NE(text.find("11/12/2026"), std::string::npos);
}

TEST(PdfPrint, SampleAwardCardsTwoToASheet)
{
    BW_REQUIRE_PROGRAM("pdftotext");
    struct Card {
        std::string placement, cls, judge;
    };
    std::vector<Card> cards = {{"FIRST", "Minor Puppy Dog", "Mrs Eleanor Whitcombe-Ravensworth"},
                               {"FIRST", "Post Graduate Bitch", "Mrs Eleanor Whitcombe-Ravensworth"},
                               {"FIRST", "Open Dog", "Mr P. Lee"}};
    size_t at = 0;
    // All card texts are bold Arial; only the point size differs.
    auto bold = [](double pt) { return Font{"Arial", pt, true}; };
    BandReportDef d;
    d.title = "Award Cards";
    d.paper = PaperSize::a4();
    // Each card is a 139.7 mm detail band, so two make 279.4 mm on the 297 mm A4 page and a third
    // goes onto a second page.
    d.detail.heightMm = 139.7;
    auto fixed = [&](double top, double left, double width, double height, double pt, std::string text,
                     Align a = Align::Left) { return ReportItem::label(top, left, width, height, bold(pt), text, a); };
    auto field = [&](double top, double left, double width, double height, double pt,
                     std::string Card::*m, Align a = Align::Left) {
        // The field captures the cursor and the cards by reference, so it reads whichever card the
        // walker is at.
        return ReportItem::field(top, left, width, height, bold(pt), [&at, &cards, m] { return cards[at].*m; }, a);
    };
    d.detail.items = {
        fixed(16.404, 12.965, 170.127, 5.821, 14, "BRINDLEWICK & DISTRICT CANINE SOCIETY", Align::Center),
        fixed(28.046, 13.494, 169.334, 4.995, 12, "CHAMPIONSHIP SHOW", Align::Center),
        fixed(37.306, 13.229, 169.863, 4.233, 10, "Saturday 14 March 2026", Align::Center),
        field(53.975, 12.700, 170.127, 6.646, 16, &Card::placement, Align::Center),
        fixed(78.317, 47.784, 17.198, 4.995, 12, "JUDGE:   "),
        field(78.317, 67.469, 0, 4.995, 12, &Card::judge),
        fixed(88.371, 48.154, 18.034, 4.995, 12, "CLASS:  "),
        field(88.371, 67.733, 0, 4.995, 12, &Card::cls),
        fixed(102.659, 33.602, 28.871, 4.657, 11, "AWARDED TO: "),
        ReportItem::hline(102.923, 65.617, 86.784, 3.969),
        fixed(115.094, 35.190, 26.458, 4.657, 11, "EXHIBIT NO.:"),
        ReportItem::hline(115.094, 65.088, 26.194, 3.969),
    };
    QString path = samplePath("award-cards.pdf");
    auto printer = makePdfPrinter(path);
    int n = printBandReportOn(*printer, d, [&] {
        at = 0;
        return ReportRecords{[&] { return at >= cards.size(); }, [&] { ++at; }};
    }, "");
    EXPECT_EQ(n, 2);  // two cards to a sheet
    auto pages = pdfPages(path);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].find("Mrs Eleanor Whitcombe-Ravensworth"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("Post Graduate Bitch"), std::string::npos);
    EXPECT_NE(pages[1].find("Open Dog"), std::string::npos);
}

// The canvas keeps the glyphs of a text it has drawn before: a text drawn again lands where
// the painter put it the first time, word for word, and measures as the font metrics do;
// whether a text fits a width is answered as its measured width answers it.
TEST(PdfPrint, TextsDrawnAgainLookAsTheFirstTime)
{
    BW_REQUIRE_PROGRAM("pdftotext");
    const std::vector<std::string> texts = {"Classes Entered:", "Class 14.  Labrador Retriever Veteran Bitch",
                                            "Mr Tomás Ó Briain & Zoë Núñez", "Margaret Ågren  01439 770123  ",
                                            "AVA Wolf, Tyrrell & Fürstenberg"};
    bwtest::TempDir dir;
    const QString path = QString::fromStdString(dir.file("again.pdf"));
    auto printer = makePdfPrinter(path);
    PrinterCanvas canvas(*printer);
    ASSERT_TRUE(canvas.beginDoc("again"));
    canvas.setFont(Font{"Arial", 10, true});
    // Coordinates are printer device units, so dpi / 4 is a quarter inch. Each text sits a quarter
    // inch below the one before, and each of the three copies of five texts starts 5 quarter
    // inches lower.
    const int dpi = canvas.dpiY();
    for (int copy = 0; copy < 3; ++copy)
        for (size_t i = 0; i < texts.size(); ++i) {
            canvas.textOut(dpi / 2, dpi + int(i + copy * texts.size()) * dpi / 4, texts[i]);
            // The reference width comes from Qt's metrics for the canvas's current font on the
            // printer device; the canvas must report exactly that.
            const QFontMetrics metrics(toQFont(canvas.font()), printer.get());
            const int width = metrics.horizontalAdvance(QString::fromStdString(texts[i]));
            EXPECT_EQ(canvas.textWidth(texts[i]), width);
            // Rooms just below, at and above the width check that textFits agrees with textWidth
            // at the boundary: width - 1 must not fit, width must.
            for (int room : {width / 2, width - 1, width, width + 1, width * 2})
                EXPECT_EQ(canvas.textFits(texts[i], room), room >= width) << texts[i] << " in " << room;
        }
    canvas.endDoc();

    // Each word's box as pdftotext finds it: the copies differ only in their tops, each
    // copy 5 quarter inches (90 points) below the one before.
    const std::string boxes = bwtest::runCommand("pdftotext -bbox '" + path.toStdString() + "' -");
    // lefts gathers the distinct xMin values of each word; tops holds the yMin of each occurrence
    // in reading order.
    std::map<std::string, std::set<std::string>> lefts;
    std::map<std::string, std::vector<double>> tops;
    std::istringstream in(boxes);
    for (std::string line; std::getline(in, line);) {
        const size_t open = line.find("<word xMin=\"");
        if (open == std::string::npos) continue;
        // 12 is the length of <word xMin=", and the word's text lies between the tag's closing '>'
        // and </word>.
        const size_t start = open + 12, end = line.find('"', start);
        const std::string word = line.substr(line.find('>', end) + 1, line.find("</word>") - line.find('>', end) - 1);
        lefts[word].insert(line.substr(start, end - start));
        tops[word].push_back(std::stod(line.substr(line.find("yMin=\"") + 6)));
    }
    // Each checked word, accented ones and ones from lines with double or trailing spaces among
    // them, must appear in all three copies at one left, with tops 90 points (1.25 inches) apart.
    for (const char* word : {"Entered:", "Veteran", "Ó", "Núñez", "Ågren", "770123", "Fürstenberg"}) {
        ASSERT_EQ(tops[word].size(), 3u) << word;
        EXPECT_EQ(lefts[word].size(), 1u) << word << " lands at " << lefts[word].size() << " places";
        EXPECT_NEAR(tops[word][1] - tops[word][0], 90.0, 0.01) << word;
        EXPECT_NEAR(tops[word][2] - tops[word][1], 90.0, 0.01) << word;
    }
}

// Texts the canvas puts together from the glyphs of their characters land word for word
// where the painter's own text drawing puts them, and measure as the font metrics do.
TEST(PdfPrint, LatinTextsLandWhereThePainterPutsThem)
{
    BW_REQUIRE_PROGRAM("pdftotext");
    const std::vector<std::pair<Font, std::string>> texts = {
        {Font{"Arial", 8}, "AVA Wolf, Tyrrell & Yorke.  Br:  Mrs Ågren.   By:  To Yonder x LT. Lark"},
        {Font{"Arial", 8, true}, "Silver Lark  Velvet Señorita  Łukasz Dvořák"},
        {Font{"Arial", 10, true, true}, "Judge: Mr Tomás Ó Briain (Ireland)"},
        {Font{"Times New Roman", 12}, "Class 14.   Labrador Retriever Veteran Bitch"},
        {Font{"Courier New", 9}, "  12  Wolf & Yorke"},
    };
    bwtest::TempDir dir;
    const QString ours = QString::fromStdString(dir.file("ours.pdf"));
    const QString painters = QString::fromStdString(dir.file("painter.pdf"));
    {
        auto printer = makePdfPrinter(ours);
        PrinterCanvas canvas(*printer);
        ASSERT_TRUE(canvas.beginDoc("latin"));
        const int dpi = canvas.dpiY();
        for (size_t i = 0; i < texts.size(); ++i) {
            canvas.setFont(texts[i].first);
            // The canvas is given the top of each line, a third of an inch apart; the painter copy
            // below adds the ascent to reach the baseline drawText takes.
            canvas.textOut(dpi / 3, dpi + int(i) * dpi / 3, texts[i].second);
            const QFontMetrics metrics(toQFont(texts[i].first), printer.get());
            EXPECT_EQ(canvas.textWidth(texts[i].second), metrics.horizontalAdvance(QString::fromStdString(texts[i].second)))
                << texts[i].second;
        }
        canvas.endDoc();
    }
    {
        auto printer = makePdfPrinter(painters);
        // Full-page mode puts the painter's origin at the paper corner, so both files draw from
        // the same origin.
        printer->setFullPage(true);
        QPainter painter(printer.get());
        const int dpi = printer->resolution();
        for (size_t i = 0; i < texts.size(); ++i) {
            painter.setFont(toQFont(texts[i].first));
            painter.drawText(QPoint(dpi / 3, dpi + int(i) * dpi / 3 + QFontMetrics(painter.font(), printer.get()).ascent()),
                             QString::fromStdString(texts[i].second));
        }
    }
    const std::vector<std::string> expected = wordBoxes(painters);
    // More than 30 words keeps an empty or unreadable painter file from making the comparison
    // below pass with two empty lists.
    EXPECT_GT(expected.size(), 30u);
    EXPECT_EQ(wordBoxes(ours), expected);
}

// The pages the canvas hands to the PDF writer are compressed at a fast level, and the file
// reads as any other; zlib compresses everything else (Qt's own PDF files, qCompress) at
// the level asked for.
TEST(PdfPrint, PagesAreCompressedFastAndReadAsBefore)
{
    BW_REQUIRE_PROGRAM("pdftotext");
    bwtest::TempDir dir;
    const QString path = QString::fromStdString(dir.file("fast.pdf"));
    {
        auto printer = makePdfPrinter(path);
        PrinterCanvas canvas(*printer);
        ASSERT_TRUE(canvas.beginDoc("fast"));
        canvas.setFont(Font{"Arial", 10});
        for (int page = 1; page <= 3; ++page) {
            // Pages after the first are started with newPage, so the file has exactly three pages.
            if (page > 1) canvas.newPage();
            for (int i = 0; i < 40; ++i)
                canvas.textOut(300, 300 + i * 150, "Page " + std::to_string(page) + " line " + std::to_string(i) +
                                                       " Sweet Meadow of Brindlewick");
        }
        canvas.endDoc();
    }
    const std::vector<int> levels = streamLevels(path);
    // Three pages of 40 lines give at least three page streams, plus one for the font.
    ASSERT_GE(levels.size(), 4u);  // three pages and a font
    // Every deflated stream the canvas writes, pages and font alike, must carry level class 1.
    for (int level : levels) EXPECT_EQ(level, 1);
    const std::vector<std::string> pages = pdfPages(path);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_NE(pages[2].find("Page 3 line 39 Sweet Meadow of Brindlewick"), std::string::npos) << pages[2];

    const QString qts = QString::fromStdString(dir.file("qt.pdf"));
    {
        // A file Qt writes by itself, with no canvas in between, is checked to be compressed at
        // zlib's default class, 2.
        QPdfWriter writer(qts);
        QPainter painter(&writer);
        painter.drawText(100, 100, "Sweet Meadow of Brindlewick");
    }
    const std::vector<int> qtLevels = streamLevels(qts);
    ASSERT_FALSE(qtLevels.empty());
    for (int level : qtLevels) EXPECT_EQ(level, 2);
    // qCompress puts a 4-byte length before the zlib stream, so its flag byte is at index 5; the
    // size check makes sure that byte exists.
    const QByteArray packed = qCompress(QByteArray(1000, 'x'));
    ASSERT_GT(packed.size(), 6);
    EXPECT_EQ((uchar(packed[5]) >> 6) & 3, 2);  // after the length qCompress puts first
}
