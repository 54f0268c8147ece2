#pragma once

// Glyphs and widths of texts in Latin characters, as Qt's text layout gives them for one
// font on one device, without running Qt's full shaper for every text. Each character is
// shaped once on its own and each pair of neighbours once together; a text's glyphs,
// positions and width are then added up from those. For the Latin characters of the fonts
// the printouts use, shaping only maps characters to glyphs and moves pairs closer or
// apart (kerning), so the sum is exactly what the layout answers. A text with any other
// character, or with a pair the layout does not draw as two separate glyphs, is left to
// the caller's full layout (the functions answer false).
//
// A booklet catalogue draws a few hundred thousand different texts: shaping each of them
// in full was a large part of the time of writing its PDF.

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRawFont>

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

class QPaintDevice;

namespace bw::print {

// The glyph runs of a text laid out as one line, as the painter lays out a text it draws:
// left to right, unwrapped, placed from the start of its baseline (x 0, y 0).
QList<QGlyphRun> lineGlyphRuns(const QString& text, const QFont& font, QPaintDevice* device);

class LatinShaper {
public:
    LatinShaper(const QFont& font, QPaintDevice* device);

    // The width of a text in 1/64 pixels.
    bool width(std::string_view utf8, int64_t& width64);
    // The text's glyphs placed from the start of its baseline (x 0, y 0).
    bool glyphRun(std::string_view utf8, QGlyphRun& run);

private:
    struct Glyph {
        enum State : uint8_t { Unknown, Known, Refused };
        State state = Unknown;
        quint32 index = 0;
        int32_t advance = 0;  // 1/64 pixels
    };
    // Decodes the text into codes_ and looks up each character; false when one is refused.
    bool decode(std::string_view utf8);
    const Glyph& glyph(char32_t c);
    // How much closer (negative) or further apart a pair stands than the advance of its
    // first character; kRefused when the layout draws the pair otherwise.
    int32_t kerning(char32_t a, char32_t b);
    int32_t measureKerning(char32_t a, char32_t b);
    // One line laid out by Qt; false when it is not one run of glyphs of this font.
    bool layOut(const QString& text, QList<quint32>& glyphs, QList<QPointF>& positions);

    static constexpr int32_t kUnknown = INT32_MIN, kRefused = INT32_MIN + 1;

    QFont font_;
    QPaintDevice* device_;
    QFontMetricsF metrics_;
    QRawFont raw_;
    bool rawKnown_ = false;
    std::vector<Glyph> glyphs_;           // by code point below kChars
    std::vector<int32_t> pairs_;          // pairs of characters below kDensePair
    std::unordered_map<uint32_t, int32_t> otherPairs_;
    std::vector<char32_t> codes_;         // the text being shaped
};

} // namespace bw::print
