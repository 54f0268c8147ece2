/*
 * Converts a RichDoc to and from RTF text. writeRtf builds a font table from the font names of all
 * runs, then writes each paragraph as \pard with indent, alignment and tab stops, and each run as
 * \plain with font, size and style words followed by its escaped text. Reader walks the RTF
 * character by character and keeps a stack of ReaderState: it saves one at each '{' and restores
 * it at '}', so formatting set inside a group ends with the group. Characters go through text(),
 * which gathers runs into the current paragraph until a paragraph end closes it. The file
 * functions wrap these two with file reading and writing.
 */
#include "print/Rtf.h"

#include "print/OutputFile.h"

#include "print/Utf8.h"

#include <cerrno>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

namespace bw::print {

// ---------------------------------------------------------------------------- writer

namespace {

// RTF measures indents and tab stops in twentieths of a point: 36 pt gives 720.
int twips(double points) { return static_cast<int>(std::lround(points * 20.0)); }

// The family word lets a reader substitute a similar font when the named one is missing; names not
// listed here are written as sans-serif.
const char* fontFamily(const std::string& name)
{
    if (name == "Courier New" || name == "Courier" || name == "Liberation Mono") return "\\fmodern";
    if (name == "Times New Roman" || name == "Liberation Serif") return "\\froman";
    return "\\fswiss";
}

void writeText(std::string& out, const std::string& utf8)
{
    for (char32_t cp : utf8Decode(utf8)) {
        if (cp == '\\' || cp == '{' || cp == '}') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (cp == '\t') {
            out += "\\tab ";
        } else if (cp < 0x20) {
            // other control characters have no place in a paragraph
        } else if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (auto b = toCp1252(cp)) {
            static const char* hex = "0123456789abcdef";
            out += "\\'";
            out += hex[*b >> 4];
            out += hex[*b & 15];
        } else {
            // \u takes a signed 16-bit number; characters beyond the first plane go as
            // a surrogate pair.
            auto emit = [&](unsigned v) {
                // The cast writes values above 32767 as negatives, e.g. U+E000 (57344) as -8192.
                out += "\\u" + std::to_string(static_cast<int16_t>(v)) + "\\'3f";
            };
            if (cp > 0xFFFF) {
                char32_t v = cp - 0x10000;
                // E.g. U+1F600: v = 0xF600, high half 0xD800 + 0x3D = 0xD83D, low half 0xDC00 +
                // 0x200 = 0xDE00.
                emit(0xD800 + (v >> 10));
                emit(0xDC00 + (v & 0x3FF));
            } else {
                emit(cp);
            }
        }
    }
}

} // namespace

std::string writeRtf(const RichDoc& doc)
{
    std::vector<std::string> fonts;
    auto fontIndex = [&](const std::string& name) {
        for (size_t i = 0; i < fonts.size(); ++i)
            if (fonts[i] == name) return static_cast<int>(i);
        fonts.push_back(name);
        return static_cast<int>(fonts.size() - 1);
    };
    // Fonts are numbered in order of first use, so a run's \f number is its index in the table.
    // Collecting them all first means the lookup while writing runs only finds names already
    // added.
    for (const auto& p : doc.paragraphs())
        for (const auto& r : p.runs) fontIndex(r.format.name);
    // A document without runs still gets one font entry, the one from its current format.
    if (fonts.empty()) fontIndex(doc.format().name);

    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2057{\\fonttbl";
    for (size_t i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + std::to_string(i) + fontFamily(fonts[i]) + "\\fcharset0 ";
        writeText(out, fonts[i]);
        out += ";}";
    }
    out += "}\r\n\\viewkind4\\uc1\r\n";

    for (const auto& p : doc.paragraphs()) {
        out += "\\pard";
        // Zero indents are left out, since \pard already resets them.
        if (p.leftIndentPt != 0) out += "\\li" + std::to_string(twips(p.leftIndentPt));
        if (p.firstIndentPt != 0) out += "\\fi" + std::to_string(twips(p.firstIndentPt));
        if (p.align == Align::Center) out += "\\qc";
        if (p.align == Align::Right) out += "\\qr";
        // \tqr is written before its \tx, which is the order the reader expects: \tqr only sets a
        // flag that the next \tx consumes.
        for (double t : p.tabStopsPt) out += std::string(p.rightTab(t) ? "\\tqr" : "") + "\\tx" + std::to_string(twips(t));
        for (const auto& r : p.runs) {
            const auto& f = r.format;
            // \plain resets the character format before each run, so bold or italic never carries
            // over to the next run; \fs takes half points, so 10.5 pt gives 21.
            out += "\\plain\\f" + std::to_string(fontIndex(f.name)) + "\\fs" +
                   std::to_string(static_cast<int>(std::lround(f.points * 2)));
            if (f.bold) out += "\\b";
            if (f.italic) out += "\\i";
            if (f.underline) out += "\\ul";
            // The space ends the last control word and is not part of the text.
            out += ' ';
            writeText(out, r.text);
        }
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

// ---------------------------------------------------------------------------- reader

namespace {

// Everything that a group can change; copied on each '{' and restored on the matching '}'.
struct ReaderState {
    CharFormat format;
    int fontNumber = 0;
    Paragraph para;  // paragraph settings (runs unused)
    int uc = 1;      // characters to skip after \uN
    bool skip = false;        // inside a destination we do not show
    bool fontTable = false;   // inside {\fonttbl ...}
};

class Reader {
public:
    explicit Reader(const std::string& s) : s_(s) {}

    RtfReadResult run()
    {
        // Only text whose first non-blank characters are "{\rtf" is read; anything after the brace
        // that closes the outer group is ignored.
        size_t start = s_.find_first_not_of(" \t\r\n");
        if (start == std::string::npos || s_.compare(start, 5, "{\\rtf") != 0)
            return {std::nullopt, "not a rich-text (RTF) document"};
        pos_ = start;
        // Runs use Arial 12 until the document sets \f or \fs.
        st_.format = CharFormat{"Arial", 12};
        while (pos_ < s_.size()) {
            char c = s_[pos_];
            if (c == '{') {
                ++pos_;
                stack_.push_back(st_);
                // A group inside the font table starts a new font entry, e.g. "{\f0\fswiss
                // Arial;}".
                if (st_.fontTable) fontEntry_.clear();
            } else if (c == '}') {
                ++pos_;
                // A font entry closed by '}' without a ';' is still stored.
                if (st_.fontTable && !fontEntry_.empty()) finishFontEntry();
                if (stack_.empty()) break;  // end of the document
                st_ = stack_.back();
                stack_.pop_back();
                // The loop ends at the brace that closes the outer group, which is when restoring
                // leaves the stack empty.
                if (stack_.empty()) break;
            } else if (c == '\\') {
                ++pos_;
                controlWord();
            } else if (c == '\r' || c == '\n') {
                ++pos_;
            } else {
                ++pos_;
                character(static_cast<unsigned char>(c), false);
            }
        }
        // Text after the last paragraph end becomes a final paragraph; an empty trailing one is
        // not added.
        if (!current_.runs.empty()) endParagraph();
        return {std::move(doc_), {}};
    }

private:
    void controlWord()
    {
        if (pos_ >= s_.size()) return;
        char c = s_[pos_];
        // Control symbols are a backslash and one non-letter; they take no parameter and no
        // delimiting space.
        if (!isalpha(static_cast<unsigned char>(c))) {
            ++pos_;
            switch (c) {
            case '\\': case '{': case '}': character(static_cast<unsigned char>(c), false); break;
            case '~': text(0xA0); break;
            case '_': text(0x2011); break;
            case '-': break;  // optional hyphen
            // \* marks a destination that is not understood; the whole group is skipped, since the
            // flag is undone at its '}'.
            case '*': st_.skip = true; break;
            case '\'': {
                // A \' without two hex digits is dropped, and the characters after it are read as
                // ordinary text.
                int hi = pos_ < s_.size() ? hexDigit(s_[pos_]) : -1;
                int lo = pos_ + 1 < s_.size() ? hexDigit(s_[pos_ + 1]) : -1;
                if (hi >= 0 && lo >= 0) {
                    pos_ += 2;
                    character(static_cast<unsigned char>(hi * 16 + lo), true);
                }
                break;
            }
            case '\r': case '\n': endParagraph(); break;  // "\<newline>" is a \par
            default: break;
            }
            return;
        }
        size_t b = pos_;
        while (pos_ < s_.size() && isalpha(static_cast<unsigned char>(s_[pos_]))) ++pos_;
        std::string word = s_.substr(b, pos_ - b);
        bool hasParam = false;
        long param = 0;
        size_t nb = pos_;
        // The parameter is an optional '-' and digits, e.g. \li-360 gives -360. A lone '-' is
        // consumed but leaves the word without a parameter.
        if (pos_ < s_.size() && (s_[pos_] == '-' || isdigit(static_cast<unsigned char>(s_[pos_])))) {
            ++pos_;
            while (pos_ < s_.size() && isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
            std::string num = s_.substr(nb, pos_ - nb);
            if (num != "-") {
                hasParam = true;
                param = std::strtol(num.c_str(), nullptr, 10);
            }
        }
        // One space after a control word only delimits it and is not text.
        if (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
        apply(word, hasParam, param);
    }

    static int hexDigit(char c)
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    void apply(const std::string& w, bool hasParam, long n)
    {
        if (w == "bin") {  // binary data of n bytes follows
            // \binN skips N bytes of raw data, never past the end of the input.
            if (n > 0) pos_ = std::min(s_.size(), pos_ + static_cast<size_t>(n));
            return;
        }
        static const char* skipped[] = {"colortbl", "stylesheet", "info", "pict", "header",
            "footer", "headerl", "headerr", "headerf", "footerl", "footerr", "footerf",
            "listtable", "listoverridetable", "rsidtbl", "generator", "object", "field",
            "fldinst", "xmlnstbl", "themedata", "datastore", "latentstyles", "filetbl",
            "revtbl", "footnote", "bkmkstart", "bkmkend", "pgdsctbl", "mmathPr"};
        // The listed destinations are skipped for the rest of their group; \fldrslt clears the
        // flag, so a field's shown result is read while its instruction is not.
        for (const char* d : skipped)
            if (w == d) { st_.skip = true; return; }
        if (w == "fldrslt") { st_.skip = false; return; }
        if (w == "fonttbl") { st_.fontTable = true; return; }

        // A toggle is on without a parameter or with a nonzero one, so \b and \b1 turn bold on and
        // \b0 turns it off.
        bool on = !hasParam || n != 0;
        if (st_.fontTable) {
            // Inside the font table only \f matters: it gives the number of the entry whose name
            // follows.
            if (w == "f") fontNumber_ = static_cast<int>(n);
            return;
        }
        // \line, \sect and \page are read as paragraph ends; inside a skipped group they end
        // nothing.
        if (w == "par" || w == "line" || w == "sect" || w == "page") { if (!st_.skip) endParagraph(); }
        else if (w == "tab") text('\t');
        else if (w == "pard") { st_.para = Paragraph(); }
        else if (w == "plain") { st_.format = CharFormat{fontName(deff_), 12}; }
        else if (w == "deff") deff_ = static_cast<int>(n);
        else if (w == "f") { st_.fontNumber = static_cast<int>(n); st_.format.name = fontName(n); }
        else if (w == "fs") st_.format.points = hasParam ? n / 2.0 : 12;
        else if (w == "b") st_.format.bold = on;
        else if (w == "i") st_.format.italic = on;
        else if (w == "ul") st_.format.underline = on;
        else if (w == "ulnone") st_.format.underline = false;
        else if (w == "li") st_.para.leftIndentPt = n / 20.0;
        else if (w == "fi") st_.para.firstIndentPt = n / 20.0;
        else if (w == "tqr") rightTabNext_ = true;
        else if (w == "tx") {
            st_.para.tabStopsPt.push_back(n / 20.0);
            if (rightTabNext_) st_.para.rightTabStopsPt.push_back(n / 20.0);
            rightTabNext_ = false;
        }
        else if (w == "ql" || w == "qj") st_.para.align = Align::Left;
        else if (w == "qc") st_.para.align = Align::Center;
        else if (w == "qr") st_.para.align = Align::Right;
        else if (w == "uc") st_.uc = static_cast<int>(n);
        else if (w == "u") {
            // A negative N stands for N + 65536, so -8192 gives 0xE000; values still outside 16
            // bits give U+FFFD.
            long v = n < 0 ? n + 65536 : n;
            unicode(v >= 0 && v <= 0xFFFF ? static_cast<char32_t>(v) : 0xFFFD);  // \u is 16 bits
            skipFallback();
        }
        else if (w == "emdash") text(0x2014);
        else if (w == "endash") text(0x2013);
        else if (w == "bullet") text(0x2022);
        else if (w == "lquote") text(0x2018);
        else if (w == "rquote") text(0x2019);
        else if (w == "ldblquote") text(0x201C);
        else if (w == "rdblquote") text(0x201D);
    }

    // After \uN the reader skips the fallback characters the writer put for readers
    // without Unicode: uc of them, each a plain character or a \'hh.
    void skipFallback()
    {
        for (int k = 0; k < st_.uc && pos_ < s_.size(); ++k) {
            // A \'hh fallback takes four bytes. A brace or another control word ends the skipping
            // early, so it is read as it is.
            if (s_[pos_] == '\\' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '\'') pos_ += 4;
            else if (s_[pos_] == '{' || s_[pos_] == '}' || s_[pos_] == '\\') break;
            else ++pos_;
        }
    }

    void unicode(char32_t v)
    {
        if (v >= 0xD800 && v < 0xDC00) { highSurrogate_ = v; return; }
        if (v >= 0xDC00 && v < 0xE000 && highSurrogate_) {
            v = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (v - 0xDC00);
        }
        highSurrogate_ = 0;
        text(v);
    }

    void character(unsigned char c, bool escapedByte)
    {
        if (st_.skip) return;
        if (st_.fontTable) {
            if (c == ';') finishFontEntry();
            else fontEntry_ += static_cast<char>(c);
            return;
        }
        // Bytes at or above 0x80 and all \'hh escapes are read as code page 1252; plain ASCII
        // bytes are used as they are.
        text(escapedByte || c >= 0x80 ? fromCp1252(c) : c);
    }

    void text(char32_t cp)
    {
        if (st_.skip || st_.fontTable) return;
        // Control characters are no text of a paragraph, whether they come as raw bytes,
        // \'hh or \uN: the writer leaves them out too, so what is read writes and reads
        // back the same. A tab stays a tab; half a surrogate pair is no character.
        if (cp < 0x20 && cp != '\t') return;
        if (cp >= 0xD800 && cp < 0xE000) cp = 0xFFFD;
        if (current_.runs.empty()) startParagraph();
        // A format change opens a new run, unless the last run is still empty. That run's format
        // is replaced instead, so no empty run is left before text.
        if (current_.runs.back().format != st_.format) {
            if (current_.runs.back().text.empty()) current_.runs.back().format = st_.format;
            else current_.runs.push_back({"", st_.format});
        }
        utf8Append(current_.runs.back().text, cp);
    }

    void startParagraph()
    {
        // A paragraph takes the indent, tab stops and alignment in force when its first character
        // arrives, not those in force at its paragraph end.
        current_ = st_.para;
        current_.runs.clear();
        current_.runs.push_back({"", st_.format});
    }

    void endParagraph()
    {
        // A paragraph end with no text before it still adds a paragraph with one empty run in the
        // current format.
        if (current_.runs.empty()) startParagraph();
        doc_.addParagraph(std::move(current_));
        current_ = Paragraph();
    }

    void finishFontEntry()
    {
        std::string name = fontEntry_;
        while (!name.empty() && (name.back() == ' ' || name.back() == ';')) name.pop_back();
        size_t b = name.find_first_not_of(' ');
        fonts_[fontNumber_] = b == std::string::npos ? "" : name.substr(b);
        fontEntry_.clear();
    }

    std::string fontName(long n) const
    {
        auto it = fonts_.find(static_cast<int>(n));
        // An unknown number or an empty name gives Arial.
        return it == fonts_.end() || it->second.empty() ? "Arial" : it->second;
    }

    const std::string& s_;
    size_t pos_ = 0;
    ReaderState st_;
    std::vector<ReaderState> stack_;
    std::map<int, std::string> fonts_;
    std::string fontEntry_;
    int fontNumber_ = 0;
    int deff_ = 0;
    bool rightTabNext_ = false;  // \tqr: the next \tx is a right-aligned stop
    char32_t highSurrogate_ = 0;
    Paragraph current_;
    RichDoc doc_;
};

} // namespace

RtfReadResult readRtf(const std::string& rtf)
{
    return Reader(rtf).run();
}

bool saveRtfFile(const RichDoc& doc, const std::string& path, std::string* error)
{
    return writeOutputFile(path, writeRtf(doc), error);
}

RtfReadResult loadRtfFile(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    // The message names the path and the system's reason from errno.
    if (!f) return {std::nullopt, "Cannot open " + path + ": " + std::strerror(errno)};
    std::stringstream ss;
    ss << f.rdbuf();
    RtfReadResult r = readRtf(ss.str());
    // Read errors are prefixed with the path so the message shows which file failed.
    if (!r.doc) r.error = path + ": " + r.error;
    return r;
}

} // namespace bw::print
