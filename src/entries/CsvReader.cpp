#include "entries/CsvReader.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iconv.h>
#include <iterator>
#include <sstream>

#include "data/DataRoot.h"
#include "print/Utf8.h"

namespace bw {

namespace {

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

// The bytes of a file in the named encoding, as UTF-8. Throws DataError when the name is
// not one iconv knows, or at the first line holding bytes the encoding does not have.
std::string convertFrom(const std::string& encoding, std::string_view bytes)
{
    iconv_t cd = iconv_open("UTF-8", encoding.c_str());
    if (cd == iconv_t(-1))
        throw DataError("The encoding " + encoding + " is not known. Names that are: windows-1252, ISO-8859-1, " +
                        "ISO-8859-15, CP850, CP437, UTF-8.");
    std::string out(bytes.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* to = out.data();
    size_t toLeft = out.size();
    const size_t failed = iconv(cd, &in, &inLeft, &to, &toLeft);
    iconv_close(cd);
    if (failed == size_t(-1)) {
        const std::string_view before = bytes.substr(0, bytes.size() - inLeft);
        const long line = 1 + std::count(before.begin(), before.end(), '\n');
        throw DataError("The file is not in " + encoding + ": line " + std::to_string(line) +
                        " holds bytes that " + encoding + " does not have.");
    }
    out.resize(out.size() - toLeft);
    return out;
}

bool namesUtf8(const std::string& encoding)
{
    std::string n;
    for (char c : encoding)
        if (c != '-' && c != '_') n += char(std::toupper(static_cast<unsigned char>(c)));
    return n.empty() || n == "UTF8";
}

} // namespace

CsvTable readCsv(std::string_view bytes, const std::string& encoding)
{
    CsvTable table;
    std::string text;
    if (bytes.size() >= 2 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")) {
        table.byteOrderMark = true;
        table.encoding = CsvTable::Encoding::Utf16;
        table.encodingName = "UTF-16";
        text = fromUtf16(bytes.substr(2), bytes[0] == '\xFE');
    } else {
        if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
            table.byteOrderMark = true;
            bytes.remove_prefix(3);
        }
        // The encoding is decided from the whole file: valid UTF-8 is UTF-8, whatever was
        // named; a file that is not is read in the encoding named, and without one its
        // rows that are not UTF-8 are named for the user (below).
        if (namesUtf8(encoding) || print::validUtf8(bytes)) {
            text = std::string(bytes);
        } else {
            text = convertFrom(encoding, bytes);
            table.encoding = CsvTable::Encoding::Named;
            table.encodingName = encoding;
        }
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
    int line = 1;            // of the file, counting every line end (also inside quotes)
    int quoteLine = 0;       // the line the open quote was opened on
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '\n' || (c == '\r' && (i + 1 >= n || text[i + 1] != '\n'))) ++line;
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
                if (i + 1 < n && text[i + 1] == '\n') {
                    ++i;
                    ++line;
                }
            } else {
                field += c;
            }
        } else if (c == '"' && !fieldStarted) {
            inQuotes = true;
            fieldStarted = true;
            quoteLine = line;
        } else if (c == sep) {
            endField();
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < n && text[i + 1] == '\n') {
                ++i;
                ++line;
            }
            endRecord();
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    table.unterminatedQuote = inQuotes;
    if (inQuotes) table.unterminatedQuoteLine = quoteLine;
    if (!field.empty() || !fields.empty() || fieldStarted) endRecord();

    if (records.empty()) return table;
    if (table.encoding == CsvTable::Encoding::Utf8) {
        // Rows holding bytes that are not UTF-8 are named for the user; their text is
        // shown as Windows-1252 meanwhile, so that nothing after the reader ever sees
        // bytes that are not UTF-8.
        for (size_t r = 0; r < records.size(); ++r) {
            bool bad = false;
            for (std::string& f : records[r])
                if (!print::validUtf8(f)) {
                    f = fromWindows1252(f);
                    bad = true;
                }
            if (bad) table.notUtf8Rows.push_back(recordNumbers[r] - recordNumbers[0] + 1);
        }
        if (!table.notUtf8Rows.empty()) table.encoding = CsvTable::Encoding::NotUtf8;
    }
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

CsvTable readCsvFile(const std::string& path, const std::string& encoding)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError("Cannot read the file " + path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) throw DataError("Cannot read the file " + path);
    return readCsv(bytes.str(), encoding);
}

std::string csvReadProblem(const CsvTable& csv, const std::string& fileName)
{
    std::string text;
    if (!csv.notUtf8Rows.empty()) {
        std::string rows;
        const size_t shown = std::min<size_t>(csv.notUtf8Rows.size(), 10);
        for (size_t i = 0; i < shown; ++i) rows += (i ? ", " : "") + std::to_string(csv.notUtf8Rows[i]);
        if (csv.notUtf8Rows.size() > shown)
            rows += " and " + std::to_string(csv.notUtf8Rows.size() - shown) + " more";
        text = fileName + " is not UTF-8 throughout: " +
               (csv.notUtf8Rows.size() == 1 ? "row " : "rows ") + rows +
               (csv.notUtf8Rows.size() == 1 ? " is" : " are") +
               " not. If the file is in another code page, choose that code page (for example windows-1252); "
               "otherwise mend those rows and save the file as UTF-8.";
    }
    if (csv.unterminatedQuote) {
        const std::string line = std::to_string(csv.unterminatedQuoteLine);
        text += std::string(text.empty() ? "" : " ") + fileName + ": the quote opened on line " + line +
                " is never closed, so the rows from line " + line +
                " on were merged into one field. Close or remove that quote and read the file again.";
    }
    return text;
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
