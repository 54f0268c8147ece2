/*
 * Checks whether a .dbf file's length matches the record count in its header, and mends a file
 * where it does not. Both entry points read the whole file into memory and pass it to inspect,
 * which parses the header and counts the whole records after it. repairLength holds an exclusive
 * flock throughout. It writes the corrected bytes to a temporary file beside the table and fsyncs
 * it. It then hard-links the original to the .bak name and renames the copy over the table,
 * undoing earlier steps when a later one fails.
 */
#include "xbase/Repair.h"

#include "xbase/DbfLayout.h"
#include "xbase/Error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace xbase {

namespace {

std::string records(uint64_t n) { return std::to_string(n) + (n == 1 ? " record" : " records"); }

[[noreturn]] void fail(const std::string& path, const std::string& doing, int error)
{
    throw DbfError(path, "Could not " + doing + " " + path + ": " + std::strerror(error) + ".");
}

// The whole file, read through an open descriptor.
std::vector<char> readAll(int fd, const std::string& path)
{
    std::vector<char> bytes;
    char buffer[1 << 16];
    // Reads from the descriptor's current offset in 64 KiB pieces until read returns 0; an
    // interrupted read is retried, any other error throws.
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail(path, "read", errno);
        if (n == 0) return bytes;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
}

struct Inspected {
    dbf::Header header;
    LengthCheck check;
};

Inspected inspect(const std::vector<char>& bytes, const std::string& path)
{
    Inspected in;
    in.header = dbf::parseHeader(bytes.data(), bytes.size(), bytes.size(), path, false);
    const dbf::Header& h = in.header;
    in.check.headerCount = h.recordCount;
    // Whole records follow the header as long as each starts with a deletion mark.
    uint64_t at = h.headerLength;
    uint32_t whole = 0;
    // Example: header 97 bytes, records 20, file 160 bytes. Records start at 97, 117 and 137 (137
    // + 20 = 157 fits), and the next would end at 177, so 3 are counted and 3 bytes are left over.
    while (at + h.recordLength <= bytes.size() &&
           (bytes[at] == dbf::kLive || bytes[at] == dbf::kDeleted)) {
        ++whole;
        at += h.recordLength;
    }
    // Records the header counts are taken whatever their marks; the table engine reports
    // a bad mark itself.
    if (whole < h.recordCount) {
        // Example: the header counts 5, marks hold for 2, and the bytes after the header fit 4
        // whole records, so whole becomes min(4, 5) = 4.
        const uint64_t fit = (bytes.size() - h.headerLength) / h.recordLength;
        whole = uint32_t(std::min<uint64_t>(fit, h.recordCount));
        at = h.headerLength + uint64_t(whole) * h.recordLength;
    }
    in.check.wholeRecords = whole;
    uint64_t stray = bytes.size() - at;
    // Only an end-of-file mark in the very last byte is left out of the stray count.
    if (stray > 0 && bytes.back() == dbf::kEndOfFile) --stray;
    in.check.strayBytes = stray;
    return in;
}

} // namespace

std::string LengthCheck::describe() const
{
    if (agrees()) return {};
    std::string text;
    if (headerCount < wholeRecords)
        text = "the header counts " + records(headerCount) + ", the file holds " + std::to_string(wholeRecords) +
               " (records hidden from every reader)";
    else if (headerCount > wholeRecords)
        text = "the header counts " + records(headerCount) + ", the file holds only " + std::to_string(wholeRecords);
    if (strayBytes > 0)
        text += std::string(text.empty() ? "" : "; ") + "the file ends in " + std::to_string(strayBytes) +
                " bytes that are no whole record";
    return text;
}

LengthCheck checkLength(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail(path, "open", errno);
    std::vector<char> bytes;
    try {
        bytes = readAll(fd, path);
    } catch (...) {
        ::close(fd);
        // The descriptor is closed before a read error goes on; inspect runs after the close, so a
        // parse failure leaves nothing open.
        throw;
    }
    ::close(fd);
    return inspect(bytes, path).check;
}

std::string repairLength(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) fail(path, "open", errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // The lock every opener of a table takes: no program may have it open meanwhile.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting; that case
        // gets its own message, other lock errors the generic one.
        if (errno == EWOULDBLOCK)
            throw DbfError(path, "The table " + path + " is in use (open in this or another program): close it first.");
        fail(path, "lock", errno);
    }
    const std::vector<char> bytes = readAll(fd, path);
    const Inspected in = inspect(bytes, path);
    const LengthCheck& c = in.check;
    // A table that agrees is left untouched: no copy and no .bak.
    if (c.agrees()) return {};

    const std::string backup = path + ".bak";
    // Checked before any file is written, so an existing backup is never replaced and no temporary
    // copy is left behind.
    if (::access(backup.c_str(), F_OK) == 0)
        throw DbfError(path, "Could not repair " + path + ": " + backup +
                                 " is there already (from an earlier repair?); move it away first.");

    // The copy keeps the header and the whole records only, dropping stray bytes and any old
    // end-of-file mark; e.g. header 97, records 20, 3 whole gives 157 bytes, then 158 with the new
    // mark.
    std::vector<char> fixed(bytes.begin(), bytes.begin() + in.header.headerLength +
                                               std::ptrdiff_t(uint64_t(c.wholeRecords) * in.header.recordLength));
    dbf::put(fixed.data(), dbf::header::recordCount, c.wholeRecords);
    fixed.push_back(dbf::kEndOfFile);

    std::string temp = path + ".repairXXXXXX";
    // mkostemp replaces the XXXXXX in place with a unique suffix; the copy sits beside the table,
    // so the rename below stays within one file system.
    int out = ::mkostemp(temp.data(), O_CLOEXEC);
    if (out < 0) fail(path, "write a corrected copy of", errno);
    struct stat st{};
    // The copy gets the table's permission bits; if fstat fails it keeps the mode mkostemp gave
    // it.
    if (::fstat(fd, &st) == 0) ::fchmod(out, st.st_mode & 07777);
    size_t done = 0;
    while (done < fixed.size()) {
        ssize_t n = ::write(out, fixed.data() + done, fixed.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    const bool written = done == fixed.size() && ::fsync(out) == 0;
    const int err = errno ? errno : EIO;
    ::close(out);
    if (!written) {
        ::unlink(temp.c_str());
        fail(path, "write a corrected copy of", err);
    }
    // The original keeps its bytes under the second name; the corrected copy takes the first.
    if (::link(path.c_str(), backup.c_str()) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        fail(path, "keep the original as " + backup + " of", e);
    }
    // rename replaces the table's name in one step; when it fails the .bak link is removed again,
    // so the original stays under its own name only.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        ::unlink(backup.c_str());
        fail(path, "replace", e);
    }

    std::string what;
    if (c.headerCount != c.wholeRecords)
        what = "the header counted " + records(c.headerCount) + " and now counts " + std::to_string(c.wholeRecords) +
               ", the whole records the file holds";
    if (c.strayBytes > 0)
        what += std::string(what.empty() ? "" : "; ") + std::to_string(c.strayBytes) +
                " bytes at the end that were no whole record were dropped";
    return what;
}

} // namespace xbase
