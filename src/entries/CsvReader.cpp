#include "entries/CsvReader.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "data/DataRoot.h"
#include "print/Utf8.h"

namespace bw {

namespace {

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates). A file
// that is not is taken for Windows-1252, where almost every byte sequence is valid.
bool validUtf8(std::string_view s)
{
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        char32_t cp;
        if (c >= 0xC2 && c <= 0xDF) extra = 1, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF) extra = 2, cp = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4) extra = 3, cp = c & 0x07;
        else return false;
        if (i + extra >= s.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (t & 0x3F);
        }
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += size_t(extra) + 1;
    }
    return true;
}

std::string fromWindows1252(std::string_view s)
{
    std::string out;
    out.reserve(s.size() + s.size() / 8);
    for (char ch : s) {
        const unsigned char b = static_cast<unsigned char>(ch);
        if (b < 0x80) out += ch;
        else print::utf8Append(out, print::fromCp1252(b));
    }
    return out;
}

std::string fromUtf16(std::string_view s, bool bigEndian)
{
    std::string out;
    out.reserve(s.size() / 2);
    auto unit = [&](size_t i) -> char32_t {
        const unsigned char a = static_cast<unsigned char>(s[i]), b = static_cast<unsigned char>(s[i + 1]);
        return bigEndian ? char32_t(a << 8 | b) : char32_t(b << 8 | a);
    };
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        char32_t cp = unit(i);
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < s.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            } else {
                cp = 0xFFFD;
            }
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        print::utf8Append(out, cp);
    }
    return out;
}

// The separator of the file: the one of comma, semicolon and tab that occurs most often
// outside quotes in the first line (a header names every column, so it holds one fewer
// separator than there are columns).
char detectSeparator(std::string_view text)
{
    int comma = 0, semicolon = 0, tab = 0;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r')) break;
        else if (!quoted && c == ',') ++comma;
        else if (!quoted && c == ';') ++semicolon;
        else if (!quoted && c == '\t') ++tab;
    }
    if (semicolon > comma && semicolon >= tab) return ';';
    if (tab > comma && tab > semicolon) return '\t';
    return ',';
}

bool blankRecord(const std::vector<std::string>& fields)
{
    for (const std::string& f : fields)
        if (f.find_first_not_of(" \t") != std::string::npos) return false;
    return true;
}

} // namespace

CsvTable readCsv(std::string_view bytes)
{
    CsvTable table;
    std::string text;
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        table.byteOrderMark = true;
        bytes.remove_prefix(3);
        if (validUtf8(bytes)) {
            text = std::string(bytes);
        } else {
            table.encoding = CsvTable::Encoding::Windows1252;
            text = fromWindows1252(bytes);
        }
    } else if (bytes.size() >= 2 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")) {
        table.byteOrderMark = true;
        table.encoding = CsvTable::Encoding::Utf16;
        text = fromUtf16(bytes.substr(2), bytes[0] == '\xFE');
    } else if (validUtf8(bytes)) {
        text = std::string(bytes);
    } else {
        table.encoding = CsvTable::Encoding::Windows1252;
        text = fromWindows1252(bytes);
    }
    const char sep = detectSeparator(text);
    table.separator = sep;

    // RFC 4180, read leniently: a quote opens a quoted field only at the start of a
    // field; inside, "" is one quote and line breaks belong to the field (written "\n"
    // whatever the file used); after the closing quote, text up to the separator is kept.
    std::vector<std::vector<std::string>> records;
    std::vector<int> recordNumbers;   // counting blank lines, as a spreadsheet numbers rows
    int recordNumber = 0;
    std::vector<std::string> fields;
    std::string field;
    bool inQuotes = false, fieldStarted = false;
    auto endField = [&] {
        fields.push_back(std::move(field));
        field.clear();
        fieldStarted = false;
    };
    auto endRecord = [&] {
        endField();
        ++recordNumber;
        if (!blankRecord(fields)) {
            records.push_back(std::move(fields));
            recordNumbers.push_back(recordNumber);
        }
        fields.clear();
    };
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (inQuotes) {
            if (c == '"') {
                if (i + 1 < n && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else if (c == '\r') {
                field += '\n';
                if (i + 1 < n && text[i + 1] == '\n') ++i;
            } else {
                field += c;
            }
        } else if (c == '"' && !fieldStarted) {
            inQuotes = true;
            fieldStarted = true;
        } else if (c == sep) {
            endField();
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
            endRecord();
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    table.unterminatedQuote = inQuotes;
    if (!field.empty() || !fields.empty() || fieldStarted) endRecord();

    if (records.empty()) return table;
    table.header = std::move(records.front());
    size_t width = table.header.size();
    for (size_t r = 1; r < records.size(); ++r) {
        std::vector<std::string>& rec = records[r];
        // Trailing empty fields beyond the header are what spreadsheets add; others are data.
        while (rec.size() > width && rec.back().find_first_not_of(" \t") == std::string::npos) rec.pop_back();
        if (rec.size() > width) width = rec.size();
    }
    table.header.resize(width);
    table.rows.reserve(records.size() - 1);
    table.rowNumbers.reserve(records.size() - 1);
    for (size_t r = 1; r < records.size(); ++r) {
        records[r].resize(width);
        table.rows.push_back(std::move(records[r]));
        table.rowNumbers.push_back(recordNumbers[r] - recordNumbers[0] + 1);
    }
    return table;
}

CsvTable readCsvFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError("Cannot read the file " + path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) throw DataError("Cannot read the file " + path);
    return readCsv(bytes.str());
}

std::string csvField(std::string_view text, char separator)
{
    const bool quote = text.find_first_of(std::string{'"', '\n', '\r', separator}) != std::string_view::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

} // namespace bw
