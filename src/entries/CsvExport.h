#pragma once

#include <string>

namespace bw {

class Tdmod;

// Writes every entry of the open show that is not marked deleted, in input order, as a
// CSV file in UTF-8 (with a byte-order mark, so spreadsheet programs know the encoding),
// a header row of the field labels, commas and CRLF line ends. Returns the number of
// entries written; throws DataError when the file cannot be written (a file already
// there is replaced only once the new one is complete) or is one of the program's own
// tables, indexes or settings files (or a link to one), which an export never replaces.
int Export_Entries(Tdmod& m, const std::string& path);

} // namespace bw
