#include "print/qt/LatinShaper.h"

#include <QTextLayout>

namespace bw::print {

namespace {

// Characters shaped from the tables: Latin, Latin-1 and Latin Extended-A and B.
constexpr char32_t kChars = 0x250;
// Pairs of these characters have their kerning in a flat table, others in a map.
constexpr char32_t kDensePair = 0x100;

// Control characters and the soft hyphen are drawn (or hidden) by the layout as their
// neighbours decide, so a text holding one is always laid out in full.
bool layoutDecides(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD;
}

// Qt may make the font anew between two layouts; a glyph of the same face and size is
// drawn alike.
bool sameFace(const QRawFont& a, const QRawFont& b)
{
    return a.familyName() == b.familyName() && a.styleName() == b.styleName() && a.pixelSize() == b.pixelSize() &&
           a.weight() == b.weight() && a.style() == b.style();
}

int32_t to64(qreal v)
{
    return int32_t(qRound(v * 64));
}

} // namespace

LatinShaper::LatinShaper(const QFont& font, QPaintDevice* device)
    : font_(font), device_(device), metrics_(font, device), glyphs_(kChars)
{
    // The font of a space is the font of the text: every glyph shaped later must be of it
    // (a character the font lacks is drawn with another font by the full layout).
    QList<quint32> g;
    QList<QPointF> p;
    rawKnown_ = layOut(QStringLiteral(" "), g, p) && g.size() == 1;
}

QList<QGlyphRun> lineGlyphRuns(const QString& text, const QFont& font, QPaintDevice* device)
{
    QTextLayout layout(text, font, device);
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) line.setLineWidth(1e6);
    layout.endLayout();
    if (!line.isValid()) return {};
    QList<QGlyphRun> runs = layout.glyphRuns();
    const qreal baseline = line.ascent();
    for (QGlyphRun& run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions) p.ry() -= baseline;
        run.setPositions(positions);
    }
    return runs;
}

bool LatinShaper::layOut(const QString& text, QList<quint32>& glyphs, QList<QPointF>& positions)
{
    const QList<QGlyphRun> runs = lineGlyphRuns(text, font_, device_);
    if (runs.size() != 1) return false;
    const QGlyphRun& run = runs.front();
    if (run.flags() != QGlyphRun::GlyphRunFlags()) return false;
    if (!raw_.isValid()) raw_ = run.rawFont();
    else if (!sameFace(run.rawFont(), raw_)) return false;
    glyphs = run.glyphIndexes();
    positions = run.positions();
    for (const QPointF& p : positions)
        if (p.y() != 0) return false;
    return glyphs.size() == positions.size();
}

const LatinShaper::Glyph& LatinShaper::glyph(char32_t c)
{
    Glyph& g = glyphs_[c];
    if (g.state != Glyph::Unknown) return g;
    g.state = Glyph::Refused;
    QList<quint32> indexes;
    QList<QPointF> positions;
    const QString text{QChar(char16_t(c))};
    if (rawKnown_ && !layoutDecides(c) && layOut(text, indexes, positions) && indexes.size() == 1 &&
        positions.front().x() == 0) {
        g.state = Glyph::Known;
        g.index = indexes.front();
        // The advance as the metrics add it up (a line's own width also takes in the
        // overhang of its last glyph).
        g.advance = to64(metrics_.horizontalAdvance(text));
    }
    return g;
}

int32_t LatinShaper::measureKerning(char32_t a, char32_t b)
{
    const QChar pair[2] = {QChar(char16_t(a)), QChar(char16_t(b))};
    const QString text(pair, 2);
    QList<quint32> indexes;
    QList<QPointF> positions;
    if (!layOut(text, indexes, positions) || indexes.size() != 2) return kRefused;
    const Glyph& ga = glyphs_[a];
    const Glyph& gb = glyphs_[b];
    if (indexes[0] != ga.index || indexes[1] != gb.index || positions[0].x() != 0) return kRefused;
    const int32_t second = to64(positions[1].x());
    // The pair is as wide as its second glyph's place plus that glyph's own advance.
    if (to64(metrics_.horizontalAdvance(text)) != second + gb.advance) return kRefused;
    return second - ga.advance;
}

int32_t LatinShaper::kerning(char32_t a, char32_t b)
{
    if (a < kDensePair && b < kDensePair) {
        if (pairs_.empty()) pairs_.assign(size_t(kDensePair) * kDensePair, kUnknown);
        int32_t& k = pairs_[size_t(a) * kDensePair + b];
        if (k == kUnknown) k = measureKerning(a, b);
        return k;
    }
    const uint32_t key = (uint32_t(a) << 16) | uint32_t(b);
    const auto it = otherPairs_.find(key);
    if (it != otherPairs_.end()) return it->second;
    return otherPairs_.emplace(key, measureKerning(a, b)).first->second;
}

bool LatinShaper::decode(std::string_view s)
{
    codes_.clear();
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        if (c < 0x80) {
            cp = c;
            ++i;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < s.size() && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80) {
            cp = (char32_t(c & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
            if (cp < 0x80) return false;  // an overlong form
            i += 2;
        } else {
            return false;  // beyond these scripts, or malformed
        }
        if (cp >= kChars || glyph(cp).state != Glyph::Known) return false;
        codes_.push_back(cp);
    }
    return !codes_.empty();
}

bool LatinShaper::width(std::string_view utf8, int64_t& width64)
{
    if (!decode(utf8)) return false;
    int64_t x = 0;
    for (size_t i = 0; i + 1 < codes_.size(); ++i) {
        const int32_t k = kerning(codes_[i], codes_[i + 1]);
        if (k == kRefused) return false;
        x += glyphs_[codes_[i]].advance + k;
    }
    width64 = x + glyphs_[codes_.back()].advance;
    return true;
}

bool LatinShaper::glyphRun(std::string_view utf8, QGlyphRun& run)
{
    if (!decode(utf8)) return false;
    const qsizetype n = qsizetype(codes_.size());
    QList<quint32> indexes(n);
    QList<QPointF> positions(n);
    int64_t x = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const Glyph& g = glyphs_[codes_[size_t(i)]];
        indexes[i] = g.index;
        positions[i] = QPointF(qreal(x) / 64, 0);
        if (i + 1 == n) break;
        const int32_t k = kerning(codes_[size_t(i)], codes_[size_t(i) + 1]);
        if (k == kRefused) return false;
        x += g.advance + k;
    }
    run.setRawFont(raw_);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    return true;
}

} // namespace bw::print
