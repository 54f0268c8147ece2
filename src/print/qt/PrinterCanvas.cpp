#include "print/qt/PrinterCanvas.h"

#include <dlfcn.h>

#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>


namespace bw::print {

namespace {

struct FontPair {
    const char* layout;
    const char* liberation;
};
constexpr FontPair kFonts[] = {
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"},
};

// Texts remembered per font; the store starts again when full (a long run repeats its
// texts within a few items, so what is dropped is soon known again).
constexpr size_t kTextsPerFont = 4096;

// Qt's PDF writer compresses every page it is handed at zlib's default level, which for a
// long booklet catalogue costs as much time as drawing it. While this canvas hands pages
// to the writer, on this thread only, deflateInit_ (below) asks zlib for a faster level
// instead. Every level writes the same content; the file is about a third larger.
constexpr int kPageDeflateLevel = 3;
thread_local bool handingPages = false;

// Marks the calls into the printer that write pages out.
class HandingPages {
public:
    HandingPages() : was_(handingPages) { handingPages = true; }
    ~HandingPages() { handingPages = was_; }
    HandingPages(const HandingPages&) = delete;
    HandingPages& operator=(const HandingPages&) = delete;

private:
    bool was_;
};

} // namespace

QString resolveFontFamily(const std::string& name)
{
    for (const auto& f : kFonts)
        if (name == f.layout) return QString::fromLatin1(f.liberation);
    return QString::fromStdString(name);
}

std::string layoutFontName(const QString& family)
{
    for (const auto& f : kFonts)
        if (family == QLatin1String(f.liberation)) return f.layout;
    return family.toStdString();
}

void installFontSubstitutes()
{
    for (const auto& f : kFonts)
        QFont::insertSubstitution(QString::fromLatin1(f.layout), QString::fromLatin1(f.liberation));
}

QFont toQFont(const Font& f)
{
    QFont q(resolveFontFamily(f.name));
    q.setPointSizeF(f.points > 0 ? f.points : 10);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    return q;
}

std::unique_ptr<QPrinter> makePdfPrinter(const QString& path)
{
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(path);
    p->setPageSize(QPageSize(QPageSize::A4));
    return p;
}

PrinterCanvas::PrinterCanvas(QPrinter& printer) : printer_(printer)
{
    printer_.setFullPage(true);
    qfont_ = toQFont(font_);
}

PrinterCanvas::~PrinterCanvas()
{
    if (painter_.isActive()) {
        HandingPages handing;
        painter_.end();
    }
}

QPageSize toQPageSize(PaperSize size)
{
    return QPageSize(QSizeF(size.widthMm, size.heightMm), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
}

void PrinterCanvas::setPaperSize(PaperSize size)
{
    printer_.setPageSize(toQPageSize(size));
}

void PrinterCanvas::setOrientation(Orientation o)
{
    printer_.setPageOrientation(o == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

Orientation PrinterCanvas::orientation() const
{
    return printer_.pageLayout().orientation() == QPageLayout::Landscape ? Orientation::Landscape
                                                                         : Orientation::Portrait;
}

bool PrinterCanvas::beginDoc(const std::string& title)
{
    printer_.setDocName(QString::fromStdString(title));
    printer_.setFullPage(true);
    aborted_ = false;
    if (!painter_.begin(&printer_)) return false;
    painterFontSet_ = false;
    printing_ = true;
    return true;
}

void PrinterCanvas::newPage()
{
    if (!printing_) return;
    HandingPages handing;
    printer_.newPage();
}

void PrinterCanvas::endDoc()
{
    if (!printing_) return;
    HandingPages handing;
    painter_.end();
    printing_ = false;
}

void PrinterCanvas::abort()
{
    if (!printing_) return;
    printer_.abort();
    painter_.end();
    printing_ = false;
    aborted_ = true;
}

int PrinterCanvas::pageWidth() const
{
    return printer_.pageLayout().fullRectPixels(printer_.resolution()).width();
}

int PrinterCanvas::pageHeight() const
{
    return printer_.pageLayout().fullRectPixels(printer_.resolution()).height();
}

int PrinterCanvas::dpiX() const { return printer_.resolution(); }
int PrinterCanvas::dpiY() const { return printer_.resolution(); }

void PrinterCanvas::setFont(const Font& f)
{
    if (f == font_) return;
    font_ = f;
    painterFontSet_ = false;
    current_ = -1;
    for (size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i].font == f) {
            current_ = int(i);
            qfont_ = fonts_[i].qfont;
            return;
        }
    qfont_ = toQFont(f);
}

const QFontMetrics& PrinterCanvas::metrics() const
{
    if (current_ < 0) {
        if (fonts_.size() >= 32) fonts_.clear();  // a layout of many sizes: start again
        fonts_.push_back({font_, qfont_, QFontMetrics(qfont_, &printer_)});
        current_ = int(fonts_.size() - 1);
    }
    return fonts_[size_t(current_)].metrics;
}

LatinShaper* PrinterCanvas::shaper() const
{
    if (font_.underline) return nullptr;
    metrics();
    CachedFont& f = fonts_[size_t(current_)];
    if (!f.shaper) f.shaper = std::make_unique<LatinShaper>(f.qfont, &printer_);
    return f.shaper.get();
}

PrinterCanvas::KnownText* PrinterCanvas::known(const std::string& utf8) const
{
    if (font_.underline || utf8.find('\t') != std::string::npos) return nullptr;
    metrics();
    auto& texts = fonts_[size_t(current_)].texts;
    if (const auto it = texts.find(utf8); it != texts.end()) return &it->second;
    if (texts.size() >= kTextsPerFont) texts.clear();
    return &texts.emplace(utf8, KnownText{}).first->second;
}

void PrinterCanvas::shape(const std::string& utf8, KnownText& t) const
{
    for (QGlyphRun& run : lineGlyphRuns(QString::fromStdString(utf8), fonts_[size_t(current_)].qfont, &printer_))
        t.runs.push_back(std::move(run));
    t.shaped = true;
}

int PrinterCanvas::textWidth(const std::string& utf8) const
{
    // As the font metrics answer: the sum of the advances, rounded to whole pixels.
    int64_t width64 = 0;
    if (LatinShaper* s = shaper(); s && s->width(utf8, width64)) return int(qRound(double(width64) / 64));
    KnownText* t = known(utf8);
    if (t && t->width >= 0) return t->width;
    const int width = metrics().horizontalAdvance(QString::fromStdString(utf8));
    if (t) t->width = width;
    return width;
}

int PrinterCanvas::lineHeight() const
{
    return metrics().lineSpacing();
}

int PrinterCanvas::ascent() const
{
    return metrics().ascent();
}

void PrinterCanvas::textOut(int x, int y, const std::string& utf8)
{
    if (!printing_ || utf8.empty()) return;
    painter_.setPen(Qt::black);
    if (LatinShaper* s = shaper(); s && s->glyphRun(utf8, run_)) {
        painter_.drawGlyphRun(QPointF(x, y + ascent()), run_);
        return;
    }
    if (KnownText* t = known(utf8); t && (t->shaped || ++t->draws >= 2)) {
        if (!t->shaped) shape(utf8, *t);
        const QPointF baseline(x, y + ascent());
        for (const QGlyphRun& run : t->runs) painter_.drawGlyphRun(baseline, run);
        return;
    }
    if (!painterFontSet_) {
        painter_.setFont(qfont_);
        painterFontSet_ = true;
    }
    painter_.drawText(QPoint(x, y + ascent()), QString::fromStdString(utf8));
}

void PrinterCanvas::line(int x1, int y1, int x2, int y2, LineStyle style, int widthPx, bool grey)
{
    if (!printing_) return;
    QPen pen(grey ? QColor(128, 128, 128) : QColor(Qt::black));
    // the thinnest line is one printer dot: a hairline on paper, but visible
    pen.setWidth(widthPx > 0 ? widthPx : std::max(1, dpiX() / 300));
    switch (style) {
    case LineStyle::Solid: pen.setStyle(Qt::SolidLine); break;
    case LineStyle::Dotted: pen.setStyle(Qt::DotLine); break;
    case LineStyle::DashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
    }
    painter_.setPen(pen);
    painter_.drawLine(x1, y1, x2, y2);
}

} // namespace bw::print

// zlib's own deflateInit_ (a program's definition comes first for the libraries it loads,
// Qt among them), with the default level made the page level while the canvas hands pages
// to the PDF writer. Everything else reaches zlib as it asked.
extern "C" int deflateInit_(void* stream, int level, const char* version, int streamSize)
{
    using Init = int (*)(void*, int, const char*, int);
    static const Init zlibInit = reinterpret_cast<Init>(dlsym(RTLD_NEXT, "deflateInit_"));
    constexpr int kDefaultLevel = -1, kVersionError = -6;
    if (!zlibInit) return kVersionError;
    if (bw::print::handingPages && level == kDefaultLevel) level = bw::print::kPageDeflateLevel;
    return zlibInit(stream, level, version, streamSize);
}
