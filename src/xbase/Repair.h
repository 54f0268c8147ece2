#pragma once

#include <cstdint>
#include <string>

namespace xbase {

// How the length of a .dbf file agrees with its header. A process stopped between
// writing a record and counting it leaves a record the header does not count (hidden
// from every reader); a file cut short leaves a header counting records that are not
// there, or a last record only partly written.
struct LengthCheck {
    uint32_t headerCount = 0;   // records the header counts
    uint32_t wholeRecords = 0;  // whole records the file holds (each with a deletion mark)
    uint64_t strayBytes = 0;    // bytes after them that are no whole record (end-of-file mark not counted)
    bool agrees() const { return headerCount == wholeRecords && strayBytes == 0; }
    // What disagrees, e.g. "the header counts 24 records, the file holds 25"; empty when
    // the length agrees.
    std::string describe() const;
};

// Reads the header and the records' deletion marks. Throws DbfError naming the file when
// it cannot be read or has no dBase header.
LengthCheck checkLength(const std::string& path);

// Mends a table whose length disagrees with its header: a corrected copy (the header
// counting the whole records the file holds, stray bytes after them dropped, the
// end-of-file mark written) replaces the file after the original is kept as path +
// ".bak". Returns what was changed, for the user; empty when nothing needed changing.
// Throws DbfError naming the file when it is in use, a .bak is in the way or a file
// cannot be written.
std::string repairLength(const std::string& path);

} // namespace xbase
