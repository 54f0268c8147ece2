#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bw {

// A spreadsheet file (CSV) as the online-entry services and spreadsheet programs write
// it: fields separated by commas, semicolons or tabs; text in UTF-8 (with or without a
// byte-order mark), UTF-16 with its mark, or Windows-1252; fields in double quotes may
// hold separators, doubled quotes and line breaks. The first line is the header.
struct CsvTable {
    enum class Encoding { Utf8, Utf16, Windows1252 };

    std::vector<std::string> header;               // the column names, UTF-8
    std::vector<std::vector<std::string>> rows;    // UTF-8; every row as wide as the header
    std::vector<int> rowNumbers;                   // each row's row number in a spreadsheet
                                                   // (the header is row 1; blank lines count)
    char separator = ',';
    Encoding encoding = Encoding::Utf8;
    bool byteOrderMark = false;
    bool unterminatedQuote = false;                // the file ended inside a quoted field

    int columnCount() const { return int(header.size()); }
};

// Reads the bytes of a CSV file. The separator is the one of the three that occurs most
// often outside quotes in the header line (comma on a tie). Text that is not valid UTF-8
// is read as Windows-1252. Blank lines are skipped; a row with fewer fields than the
// header is filled with empty fields, one with more keeps only the header's width
// (extra fields that are not empty widen the header with unnamed columns instead).
CsvTable readCsv(std::string_view bytes);

// Reads a file; throws DataError naming the file when it cannot be read.
CsvTable readCsvFile(const std::string& path);

// One field as a CSV writer puts it: in double quotes (inner quotes doubled) when it
// holds the separator, a quote, a line break or blanks at either end.
std::string csvField(std::string_view text, char separator = ',');

} // namespace bw
