// Latin texts put together from the shapes of their characters and pairs must come out as
// Qt's own layout shapes them, glyph for glyph and to the 1/64 pixel, in every font the
// printouts use; texts it cannot do are left to the layout.

#include "print/qt/LatinShaper.h"
#include "print/qt/PrinterCanvas.h"

#include <QFontMetricsF>
#include <QPrinter>

#include <gtest/gtest.h>

using namespace bw::print;

namespace {

const Font kFonts[] = {
    {"Arial", 8}, {"Arial", 8, true}, {"Arial", 10, true, true}, {"Arial", 12, true},
    {"Times New Roman", 11}, {"Courier New", 9},
};

} // namespace

TEST(LatinShaper, ShapesLatinTextsAsTheLayoutDoes)
{
    // Kerned pairs (AV, To, Yo, LT, "A " and " A"), glyphs that overhang their advance at
    // the end of a text (a bold k), accented names of Latin-1 and Latin Extended-A and B,
    // runs of spaces, a no-break space, digits and punctuation.
    const std::vector<std::string> texts = {
        "AVA Wolf, Tyrrell & Yorke", "To LT. Ye Olde", "Silver Lark", "Lark",
        "Velvet Señorita", "Margaret Ågren & Zoë Núñez-Ørsted", "Łukasz Dvořák, Őrs Şahin", "Ștefan Țară ƒ",
        "      Mrs J. Smith", "trailing   ", " ", "No\u00a0break", "(123) [Br:] 12.03.24 - 1st ___ VHC",
        "ffi fl W. r. P. y,", "x",
    };
    QPrinter printer(QPrinter::HighResolution);
    for (const Font& f : kFonts) {
        const QFont font = toQFont(f);
        LatinShaper shaper(font, &printer);
        const QFontMetricsF metrics(font, &printer);
        for (const std::string& text : texts) {
            SCOPED_TRACE(f.name + " " + std::to_string(f.points) + (f.bold ? " bold" : "") + ": [" + text + "]");
            const QString q = QString::fromStdString(text);
            const QList<QGlyphRun> runs = lineGlyphRuns(q, font, &printer);
            ASSERT_EQ(runs.size(), 1);
            const QGlyphRun& expected = runs.front();
            QGlyphRun run;
            int64_t width64 = -1;
            ASSERT_TRUE(shaper.glyphRun(text, run));
            ASSERT_TRUE(shaper.width(text, width64));
            EXPECT_EQ(run.glyphIndexes(), expected.glyphIndexes());
            const QList<QPointF> want = expected.positions(), got = run.positions();
            ASSERT_EQ(got.size(), want.size());
            for (qsizetype i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], want[i]) << "glyph " << i;
            EXPECT_EQ(width64, qRound(metrics.horizontalAdvance(q) * 64));
            EXPECT_EQ(run.rawFont().familyName(), expected.rawFont().familyName());
        }
    }
}

TEST(LatinShaper, LeavesOtherTextsToTheLayout)
{
    const std::vector<std::string> texts = {
        "",
        "Also: \t12  Lark",         // tab stops
        "Brindle\u00adwick",        // soft hyphen
        "bell\x07",                 // control character
        "Price \u20ac12",           // beyond Latin Extended-B
        "Ελένη", "犬", "Fido \U0001F415",
        "bad \xC3",                 // a cut-off UTF-8 sequence
        "bad \xC0\xAF",             // an overlong form
        "e\u0301",                  // a combining accent
    };
    QPrinter printer(QPrinter::HighResolution);
    LatinShaper shaper(toQFont(Font{"Arial", 8}), &printer);
    for (const std::string& text : texts) {
        QGlyphRun run;
        int64_t width64 = 0;
        EXPECT_FALSE(shaper.glyphRun(text, run)) << text;
        EXPECT_FALSE(shaper.width(text, width64)) << text;
    }
    // A refused text leaves the shaper as it was for the next one.
    int64_t width64 = 0;
    EXPECT_TRUE(shaper.width("Lark", width64));
}
