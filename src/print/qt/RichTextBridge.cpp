/*
 * Converts rich text between the program's RichDoc paragraphs and a Qt QTextDocument, in both
 * directions. fillTextDocument writes each paragraph as a Qt block with its indents, alignment and
 * tabs, and each run as text in its own character format. richDocFromTextDocument reads blocks and
 * fragments back, starts a new paragraph at every line separator and merges neighbouring fragments
 * of equal format into one run. Indents and tab stops are held in points on our side and in pixels
 * on Qt's side.
 */
#include "print/qt/RichTextBridge.h"

#include "print/qt/PrinterCanvas.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <cmath>

namespace bw::print {

namespace {

// Qt lays text out in pixels at 96 per inch against 72 points per inch, so 1 pt is 1.333 px.
constexpr double kPxPerPt = 96.0 / 72.0;
// Our tab stops count from the page's left margin (as RTF's do); Qt counts them from the
// paragraph's left indent. The stops as we hold them ride along in these properties.
constexpr int kTabStopsProperty = QTextFormat::UserProperty + 1;
constexpr int kRightTabStopsProperty = QTextFormat::UserProperty + 2;

// Rounds to hundredths of a point so a round trip through pixels gives back the value as held: 10
// pt becomes 13.333 px and comes back as exactly 10.00 pt.
double toPt(double px) { return std::round(px / kPxPerPt * 100.0) / 100.0; }

QTextCharFormat charFormat(const CharFormat& f)
{
    QTextCharFormat c;
    c.setFontFamilies({QString::fromStdString(f.name)});
    c.setFontPointSize(f.points);
    c.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    c.setFontItalic(f.italic);
    c.setFontUnderline(f.underline);
    return c;
}

// Every stop goes into the properties, but only stops right of the left indent become Qt tabs,
// counted from the indent: with a 36 pt indent, a stop at 72 pt becomes a Qt tab at 36 pt, which
// is 48 px, while a stop at 18 pt is kept only in the property.
QTextBlockFormat blockFormat(const Paragraph& p)
{
    QTextBlockFormat b;
    b.setLeftMargin(p.leftIndentPt * kPxPerPt);
    b.setTextIndent(p.firstIndentPt * kPxPerPt);
    b.setAlignment(p.align == Align::Center ? Qt::AlignHCenter
                   : p.align == Align::Right ? Qt::AlignRight : Qt::AlignLeft);
    QList<QTextOption::Tab> tabs;
    QVariantList stops, rightStops;
    for (double t : p.tabStopsPt) {
        stops.append(t);
        if (p.rightTab(t)) rightStops.append(t);
        if (t > p.leftIndentPt)
            tabs.append(QTextOption::Tab((t - p.leftIndentPt) * kPxPerPt,
                                         p.rightTab(t) ? QTextOption::RightTab : QTextOption::LeftTab));
    }
    b.setTabPositions(tabs);
    b.setProperty(kTabStopsProperty, stops);
    b.setProperty(kRightTabStopsProperty, rightStops);
    return b;
}

// The fallback font fills in a missing family or size. Any weight from DemiBold up reads back as
// bold, so a Qt semibold run becomes bold.
CharFormat fromQt(const QTextCharFormat& c, const QFont& fallback)
{
    CharFormat f;
    QStringList families = c.fontFamilies().toStringList();
    f.name = layoutFontName(families.isEmpty() ? fallback.family() : families.front());
    f.points = c.fontPointSize() > 0 ? c.fontPointSize() : fallback.pointSizeF();
    f.bold = c.fontWeight() >= QFont::DemiBold;
    f.italic = c.fontItalic();
    f.underline = c.fontUnderline();
    return f;
}

} // namespace

void fillTextDocument(QTextDocument& target, const RichDoc& doc)
{
    installFontSubstitutes();
    // After clear the document still holds one empty block. For that reason the first paragraph
    // formats that block, and each later paragraph inserts a new one.
    target.clear();
    QTextCursor cursor(&target);
    // Grouping the inserts into one edit block makes the whole fill a single undo step in Qt.
    cursor.beginEditBlock();
    bool first = true;
    for (const auto& p : doc.paragraphs()) {
        QTextCharFormat blockChars = charFormat(p.firstFormat());
        if (first) {
            cursor.setBlockFormat(blockFormat(p));
            cursor.setBlockCharFormat(blockChars);
            first = false;
        } else {
            cursor.insertBlock(blockFormat(p), blockChars);
        }
        // Empty runs are skipped. An empty paragraph still keeps its font through the block
        // character format set above.
        for (const auto& run : p.runs)
            if (!run.text.empty()) cursor.insertText(QString::fromStdString(run.text), charFormat(run.format));
    }
    cursor.endEditBlock();
    target.setModified(false);
}

RichDoc richDocFromTextDocument(const QTextDocument& source)
{
    RichDoc doc;
    // An empty document gives a RichDoc with no paragraphs, not one empty paragraph.
    if (source.isEmpty()) return doc;
    const QFont fallback = source.defaultFont();
    for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat b = block.blockFormat();
        Paragraph proto;
        proto.leftIndentPt = toPt(b.leftMargin());
        proto.firstIndentPt = toPt(b.textIndent());
        Qt::Alignment a = b.alignment() & Qt::AlignHorizontal_Mask;
        proto.align = a & Qt::AlignHCenter ? Align::Center : a & Qt::AlignRight ? Align::Right : Align::Left;
        // Blocks written by fillTextDocument carry the stops as held. Other blocks fall back to
        // Qt's tab positions, shifted back to count from the left indent.
        if (b.hasProperty(kTabStopsProperty)) {
            for (const QVariant& v : b.property(kTabStopsProperty).toList()) proto.tabStopsPt.push_back(v.toDouble());
            for (const QVariant& v : b.property(kRightTabStopsProperty).toList())
                proto.rightTabStopsPt.push_back(v.toDouble());
        } else {
            for (const auto& t : b.tabPositions()) {
                proto.tabStopsPt.push_back(toPt(t.position) + proto.leftIndentPt);
                if (t.type == QTextOption::RightTab) proto.rightTabStopsPt.push_back(proto.tabStopsPt.back());
            }
        }

        // proto carries the block's layout only. Each line of the block starts a fresh paragraph
        // from a copy of it.
        Paragraph p = proto;
        // A paragraph with no text still gets one empty run in the given format, so its font
        // survives.
        auto finish = [&](const QTextCharFormat& emptyFormat) {
            if (p.runs.empty()) p.runs.push_back({"", fromQt(emptyFormat, fallback)});
            doc.addParagraph(std::move(p));
            p = proto;
        };
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            QTextFragment frag = it.fragment();
            if (!frag.isValid()) continue;
            CharFormat f = fromQt(frag.charFormat(), fallback);
            QString text = frag.text();
            text.remove(QChar::ObjectReplacementCharacter);
            // a line break typed inside a paragraph (Shift+Enter) starts a new line
            const QStringList parts = text.split(QChar::LineSeparator);
            for (int i = 0; i < parts.size(); ++i) {
                // Each separator closes the paragraph so far: "a" LineSeparator "b" gives two
                // paragraphs, "a" and "b", both with the block's indents and tabs.
                if (i > 0) finish(frag.charFormat());
                if (parts[i].isEmpty()) continue;
                std::string s = parts[i].toStdString();
                // Joining a fragment to a run of equal format keeps one run per format change.
                if (!p.runs.empty() && p.runs.back().format == f) p.runs.back().text += s;
                else p.runs.push_back({s, f});
            }
        }
        // The last line of the block is closed with the block's own character format.
        finish(block.charFormat());
    }
    return doc;
}

} // namespace bw::print
