#pragma once

// The canvas on a Qt printer: real printers chosen in the print dialog, the print
// preview, and PDF files. Coordinates start at the paper's top left corner (the
// printer is put in full-page mode). Arial, Courier New and Times New Roman are drawn
// with the metric-compatible Liberation fonts.

#include "print/Canvas.h"
#include "print/qt/LatinShaper.h"

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPageSize>
#include <QPainter>
#include <QString>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class QPrinter;

namespace bw::print {

// The family Qt should use for a font name of the layouts.
QString resolveFontFamily(const std::string& name);
// The name the layouts use for a family Qt reports (the inverse of resolveFontFamily).
std::string layoutFontName(const QString& family);
// Makes Qt's own text widgets show Arial and Courier New with the Liberation fonts.
void installFontSubstitutes();
QFont toQFont(const Font& f);

// A high-resolution printer writing a PDF file; for tests and "print to file".
std::unique_ptr<QPrinter> makePdfPrinter(const QString& path);

// A paper as Qt's page size (a named size such as A4 or Letter where it is one).
QPageSize toQPageSize(PaperSize size);

class PrinterCanvas : public Canvas {
public:
    explicit PrinterCanvas(QPrinter& printer);
    ~PrinterCanvas() override;

    void setPaperSize(PaperSize size) override;
    void setOrientation(Orientation o) override;
    Orientation orientation() const override;

    bool beginDoc(const std::string& title) override;
    void newPage() override;
    void endDoc() override;
    void abort() override;
    bool aborted() const override { return aborted_; }
    bool printing() const override { return printing_; }

    int pageWidth() const override;
    int pageHeight() const override;
    int dpiX() const override;
    int dpiY() const override;

    void setFont(const Font& f) override;
    const Font& font() const override { return font_; }
    int textWidth(const std::string& utf8) const override;
    int lineHeight() const override;
    int ascent() const override;

    void textOut(int x, int y, const std::string& utf8) override;
    void line(int x1, int y1, int x2, int y2, LineStyle style, int widthPx, bool grey) override;

private:
    QPrinter& printer_;
    QPainter painter_;
    Font font_;
    QFont qfont_;
    // Texts of Latin characters are measured and drawn from the glyphs of their characters
    // (LatinShaper). Of any other text, what is known in one font: its width once
    // measured, and, once the text has been drawn twice, its glyphs placed from the start
    // of its baseline, so that the texts every item repeats are shaped only once. A text
    // drawn once is drawn by the painter directly.
    struct KnownText {
        int width = -1;  // not measured yet
        int draws = 0;
        bool shaped = false;
        std::vector<QGlyphRun> runs;
    };
    // The fonts used so far with their metrics on the printer, each made once: long runs
    // (slips, labels) switch between a few fonts for every item they draw.
    struct CachedFont {
        Font font;
        QFont qfont;
        QFontMetrics metrics;
        std::unordered_map<std::string, KnownText> texts = {};
        std::unique_ptr<LatinShaper> shaper = {};
    };
    const QFontMetrics& metrics() const;
    // The shaper of the current font; nullptr where Qt must lay texts out itself
    // (underlined fonts).
    LatinShaper* shaper() const;
    // The entry of a text in the current font; nullptr for a text Qt must lay out itself
    // (tabs, underlined fonts).
    KnownText* known(const std::string& utf8) const;
    void shape(const std::string& utf8, KnownText& t) const;
    mutable std::vector<CachedFont> fonts_;
    mutable int current_ = -1;  // index into fonts_ of the current font; -1: not made yet
    QGlyphRun run_;  // the glyphs of the text being drawn
    bool painterFontSet_ = false;
    bool printing_ = false;
    bool aborted_ = false;
};

} // namespace bw::print
