#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bw {

// A spreadsheet file (CSV) as the online-entry services and spreadsheet programs write
// it: fields separated by commas, semicolons or tabs; text in UTF-8 (with or without a
// byte-order mark), UTF-16 with its mark, or a code page the user names (Windows-1252,
// ...); fields in double quotes may hold separators, doubled quotes and line breaks. The
// first line is the header.
struct CsvTable {
    enum class Encoding {
        Utf8,
        Utf16,
        Named,     // not UTF-8, read in the encoding the user named
        NotUtf8,   // not UTF-8 and no encoding named: see notUtf8Rows
    };

    std::vector<std::string> header;               // the column names, UTF-8
    std::vector<std::vector<std::string>> rows;    // UTF-8; every row as wide as the header
    std::vector<int> rowNumbers;                   // each row's row number in a spreadsheet
                                                   // (the header is row 1; blank lines count)
    char separator = ',';
    Encoding encoding = Encoding::Utf8;
    std::string encodingName = "UTF-8";            // "UTF-8", "UTF-16" or the name given
    std::vector<int> notUtf8Rows;                  // NotUtf8: the rows (numbered as rowNumbers)
                                                   // holding bytes that are not UTF-8; their
                                                   // text is read as Windows-1252 meanwhile
    bool byteOrderMark = false;
    bool unterminatedQuote = false;                // the file ended inside a quoted field
    int unterminatedQuoteLine = 0;                 // the line (of the file) that quote opened on

    int columnCount() const { return int(header.size()); }
};

// Reads the bytes of a CSV file. The separator is the one of the three that occurs most
// often outside quotes in the header line (comma on a tie). The encoding is decided from
// the whole file: valid UTF-8 is UTF-8 (whatever encoding is named); a file that is not
// is read in the encoding named (an iconv name: windows-1252, ISO-8859-1, CP850, ...),
// and without one its rows that are not UTF-8 are listed in notUtf8Rows. Throws
// DataError for an encoding name iconv does not know, or bytes the named encoding does
// not have. Blank lines are skipped; a row with fewer fields than the header is filled
// with empty fields, one with more keeps only the header's width (extra fields that are
// not empty widen the header with unnamed columns instead).
CsvTable readCsv(std::string_view bytes, const std::string& encoding = "");

// Reads a file; throws DataError naming the file when it cannot be read.
CsvTable readCsvFile(const std::string& path, const std::string& encoding = "");

// Empty when the rows read are the file's rows as written; otherwise what is wrong, for
// the user, naming fileName: rows that are not UTF-8 (no encoding was named), or a quote
// never closed (the rows from its line on were merged into one field). Nothing should
// be imported from such a reading.
std::string csvReadProblem(const CsvTable& csv, const std::string& fileName);

// One field as a CSV writer puts it: in double quotes (inner quotes doubled) when it
// holds the separator, a quote, a line break or blanks at either end.
std::string csvField(std::string_view text, char separator = ',');

} // namespace bw
