/*
 * Lays out a banded report and then prints it. BandLayout first places every band on pages as
 * PlacedBand values, working out title and detail texts as they are placed and walking the records
 * through the ReportRecords callbacks. Only then is the print job begun, so the page count is
 * known to every header and footer. Page header and footer texts are worked out while each page is
 * drawn, with that page's number. A layout holds references to the canvas and the definition and
 * serves one run.
 */
#include "print/BandReport.h"

#include "print/Utf8.h"

#include <algorithm>

namespace bw::print {

std::string pageOfPages(const ReportPageInfo& info)
{
    return "Page " + std::to_string(info.page) + " of " + std::to_string(info.pageCount);
}

ReportItem ReportItem::label(double top, double left, double width, double height, Font font,
                             std::string text, Align align)
{
    ReportItem i;
    i.topMm = top;
    i.leftMm = left;
    i.widthMm = width;
    i.heightMm = height;
    i.font = std::move(font);
    i.text = std::move(text);
    i.align = align;
    return i;
}

ReportItem ReportItem::field(double top, double left, double width, double height, Font font,
                             std::function<std::string()> value, Align align)
{
    // A field starts as a label with empty fixed text, so its value callback supplies what is
    // shown.
    ReportItem i = label(top, left, width, height, std::move(font), {}, align);
    i.value = std::move(value);
    return i;
}

// A line item has no font or text; draw puts it along the bottom of its box.
ReportItem ReportItem::hline(double top, double left, double width, double height, LineStyle style,
                             double widthPt)
{
    ReportItem i;
    i.kind = Line;
    i.topMm = top;
    i.leftMm = left;
    i.widthMm = width;
    i.heightMm = height;
    i.lineStyle = style;
    i.lineWidthPt = widthPt;
    return i;
}

namespace {

// A band placed on a page, with its texts worked out when it was placed.
struct PlacedBand {
    const ReportBand* band;
    int y;  // device pixels
    std::vector<std::vector<std::string>> texts;  // per item, its lines
};

class BandLayout {
public:
    BandLayout(Canvas& c, const BandReportDef& d) : c_(c), d_(d) {}

    // Margins are turned into pixels only after paper and orientation are set, since the page size
    // depends on both. The footer's top sits its own height above the bottom margin.
    int run(const ReportRecords& records, const std::string& printDate)
    {
        c_.setPaperSize(d_.paper);
        c_.setOrientation(d_.orientation);
        top_ = c_.mmToY(d_.topMm);
        bottom_ = c_.pageHeight() - c_.mmToY(d_.bottomMm);
        left_ = c_.mmToX(d_.leftMm);
        right_ = c_.pageWidth() - c_.mmToX(d_.rightMm);
        footerTop_ = bottom_ - c_.mmToY(d_.pageFooter.heightMm);

        // Layout comes before beginDoc so that the number of pages is known for "Page n of m".
        layout(records);
        if (!c_.beginDoc(d_.title)) return 0;
        ReportPageInfo info{1, static_cast<int>(pages_.size()), printDate};
        for (size_t p = 0; p < pages_.size(); ++p) {
            if (p) c_.newPage();
            info.page = static_cast<int>(p + 1);
            for (const auto& b : pages_[p]) draw(b, &info);
            // The footer is worked out here with this page's info, so its page values show this
            // page's numbers.
            if (d_.pageFooter.heightMm > 0) {
                PlacedBand footer{&d_.pageFooter, footerTop_, evaluate(d_.pageFooter, &info)};
                draw(footer, &info);
            }
            // The abort check comes after each whole page; an aborted job returns 0 without
            // endDoc.
            if (c_.aborted()) return 0;
        }
        c_.endDoc();
        return static_cast<int>(pages_.size());
    }

private:
    void layout(const ReportRecords& records)
    {
        newPage();
        // When there is a page header, newPage has already put the title above it on page one, and
        // place skips it this time.
        if (d_.titleBand.heightMm > 0) place(d_.titleBand, nullptr);
        // With no atEnd callback the loop does not run, and the report is one page of title,
        // header and footer.
        while (records.atEnd && !records.atEnd()) {
            PlacedBand b{&d_.detail, 0, evaluate(d_.detail, nullptr)};
            int h = bandHeight(d_.detail, b.texts);
            // A band moves to a new page only if it would reach the footer and something already
            // stands below the header, so a band taller than the body is drawn once on a page of
            // its own rather than starting pages endlessly.
            if (y_ + h > footerTop_ && y_ > bodyTop_) newPage();
            b.y = y_;
            pages_.back().push_back(std::move(b));
            y_ += h;
            if (records.next) records.next();
        }
    }

    // Each page starts at the top margin; bodyTop_ marks where detail bands begin, below the
    // header and, on page one, the title.
    void newPage()
    {
        pages_.emplace_back();
        y_ = top_;
        if (d_.pageHeader.heightMm > 0) {
            // the title band stands above the page header on the first page
            if (pages_.size() == 1 && d_.titleBand.heightMm > 0) {
                place(d_.titleBand, nullptr);
                titlePlaced_ = true;
            }
            PlacedBand b{&d_.pageHeader, y_, {}};  // texts filled per page when drawn
            pages_.back().push_back(std::move(b));
            y_ += c_.mmToY(d_.pageHeader.heightMm);
        }
        bodyTop_ = y_;
    }

    void place(const ReportBand& band, const ReportPageInfo* info)
    {
        if (&band == &d_.titleBand && titlePlaced_) return;
        PlacedBand b{&band, y_, evaluate(band, info)};
        y_ += bandHeight(band, b.texts);
        pages_.back().push_back(std::move(b));
    }

    std::vector<std::vector<std::string>> evaluate(const ReportBand& band, const ReportPageInfo* info)
    {
        std::vector<std::vector<std::string>> out;
        for (const auto& item : band.items) {
            std::string t = item.text;
            // Info is null throughout layout, so there a page value is ignored and the item shows
            // its value or its fixed text.
            if (item.pageValue && info) t = item.pageValue(*info);
            else if (item.value) t = item.value();
            if (item.kind == ReportItem::Text && item.wrap) {
                c_.setFont(item.font);
                const int x = left_ + c_.mmToX(item.leftMm);
                // The wrap width is the item's width cut at the right margin, or all the room to
                // the margin when it has no width, and never below 1 pixel.
                const int w = item.widthMm > 0 ? std::min(c_.mmToX(item.widthMm), right_ - x) : right_ - x;
                out.push_back(wrapText(c_, t, std::max(1, w)));
            } else {
                out.push_back({t});
            }
        }
        return out;
    }

    // A growing band is as tall as its fixed height or as its lowest wrapped text needs: extra
    // lines add one line height each below the item's box, plus 1 mm. At 300 dpi, an item at 2 mm,
    // 5 mm high (83 px), wrapped to 3 lines of 50 px needs 83 + 100 + 12 = 195 px.
    int bandHeight(const ReportBand& band, const std::vector<std::vector<std::string>>& texts)
    {
        int h = c_.mmToY(band.heightMm);
        if (!band.grows) return h;
        for (size_t i = 0; i < band.items.size(); ++i) {
            const auto& item = band.items[i];
            // texts holds one entry per item in item order, as evaluate builds it; a text of one
            // line needs no more than the fixed height.
            if (item.kind != ReportItem::Text || texts[i].size() < 2) continue;
            c_.setFont(item.font);
            int extra = static_cast<int>(texts[i].size() - 1) * c_.lineHeight();
            h = std::max(h, c_.mmToY(item.topMm + item.heightMm) + extra + c_.mmToY(1.0));
        }
        return h;
    }

    void draw(const PlacedBand& b, const ReportPageInfo* info)
    {
        // The page header's texts were left empty at layout and are worked out now with the page
        // info; other bands use the texts fixed when placed.
        auto texts = b.band == &d_.pageHeader ? evaluate(d_.pageHeader, info) : b.texts;
        for (size_t i = 0; i < b.band->items.size(); ++i) {
            const auto& item = b.band->items[i];
            int x = left_ + c_.mmToX(item.leftMm);
            int y = b.y + c_.mmToY(item.topMm);
            // A layout drawn for a wider sheet (Letter) keeps its margins on a narrower one
            // (A4): an item reaching past the right margin ends there.
            // An item of no width reaches to the right margin.
            int w = std::max(0, item.widthMm > 0 ? std::min(c_.mmToX(item.widthMm), right_ - x) : right_ - x);
            if (item.kind == ReportItem::Line) {
                // A line is drawn along the bottom of the item's box, across its clipped width.
                int ly = y + c_.mmToY(item.heightMm);
                c_.line(x, ly, x + w, ly, item.lineStyle, c_.ptToY(item.lineWidthPt));
                continue;
            }
            if (!item.wrap) {
                // An unwrapped text with no height gets a box as tall as its font size.
                const int h = item.heightMm > 0 ? c_.mmToY(item.heightMm) : c_.ptToY(item.font.points);
                drawFitted(c_, {x, y, w, h}, texts[i].front(), item.font, item.align, item.minPoints);
                continue;
            }
            c_.setFont(item.font);
            const int lh = c_.lineHeight();
            // Each wrapped line is drawn one line height below the last and aligned within the
            // width; the canvas is given the whole box, at least as tall as all the lines.
            const TextBox box{x, y, w, std::max(c_.mmToY(item.heightMm), lh * int(texts[i].size()))};
            for (const auto& line : texts[i]) {
                int tw = c_.textWidth(line);
                int tx = x;
                if (item.align == Align::Center) tx = x + (w - tw) / 2;
                else if (item.align == Align::Right) tx = x + w - tw;
                c_.textBox(box.x, box.y, box.width, box.height);
                c_.textOut(tx, y, line);
                y += lh;
            }
        }
    }

    Canvas& c_;
    const BandReportDef& d_;
    std::vector<std::vector<PlacedBand>> pages_;
    int top_ = 0, bottom_ = 0, left_ = 0, right_ = 0, footerTop_ = 0, bodyTop_ = 0, y_ = 0;
    bool titlePlaced_ = false;
};

} // namespace

// A fresh layout is built on each call, so no page state carries from one report to the next.
int printBandReport(Canvas& canvas, const BandReportDef& def, const ReportRecords& records,
                    const std::string& printDate)
{
    return BandLayout(canvas, def).run(records, printDate);
}

} // namespace bw::print
