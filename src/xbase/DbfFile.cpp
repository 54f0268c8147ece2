/*
 * Keeps one .dbf table open as a file descriptor holding a whole-file flock, plus a read-only
 * shared memory map of the file, and makes every change with pwrite so the map shows it. open
 * creates the file with an empty header when asked, takes the lock, parses the header and checks
 * each record's deletion mark through the map. Each write first passes requireWritable; header_
 * holds the parsed header, and headerBlock_ holds a copy of its first 32 bytes, from which the
 * date, count and mdx flag are rewritten. rewrite replaces the whole file by renaming a locked
 * temporary over it, then remaps; close unmaps and releases the lock.
 */
#include "xbase/DbfFile.h"

#include "xbase/Error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace xbase {

namespace {

// Reads exactly size bytes at offset; false on a short file or an error.
bool readAt(int fd, uint64_t offset, char* out, size_t size)
{
    while (size > 0) {
        ssize_t n = ::pread(fd, out, size, off_t(offset));
        // A pread interrupted by a signal is retried; a result of 0 means the file ended before
        // size bytes were read, and pread sets no errno then, so callers turn a zero errno into
        // EIO.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        out += n;
        size -= size_t(n);
        offset += uint64_t(n);
    }
    return true;
}

// Same loop as readAt for writing: partial writes continue at the advanced offset, and a write of
// zero bytes counts as a failure.
bool writeAll(int fd, uint64_t offset, const char* bytes, size_t size)
{
    while (size > 0) {
        ssize_t n = ::pwrite(fd, bytes, size, off_t(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= size_t(n);
        offset += uint64_t(n);
    }
    return true;
}

} // namespace

DbfFile::~DbfFile()
{
    close();
}

void DbfFile::fail(const std::string& doing, int error) const
{
    throw DbfError(path_, "Could not " + doing + " the table " + path_ + ": " + std::strerror(error) + ".");
}

void DbfFile::open(const std::string& path, bool exclusive, bool readOnly, bool createWhenMissing,
                   const FieldList& fields, CodePage cp)
{
    // Closing first means a reused object drops its old map and lock before the new file is
    // touched.
    close();
    path_ = path;
    readOnly_ = readOnly;
    exclusive_ = exclusive;
    if (path.empty()) throw DbfError(path, "The table has no file name.");

    int fd = ::open(path.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    bool created = false;
    // Only a missing file, on a writable open that asked for creation, is made; the fields are
    // checked before the file exists, so a bad list leaves no file behind.
    if (fd < 0 && errno == ENOENT && createWhenMissing && !readOnly) {
        dbf::checkFields(fields, path);
        // With O_EXCL, a file that another process created between the two opens gives EEXIST; the
        // fallback opens that file and leaves created false, so its header is not overwritten.
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            throw DbfError(path, "Could not create the table " + path + ": " + std::strerror(errno) + ".");
        if (fd < 0) fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC); // someone else just made it
        else created = true;
    }
    if (fd < 0) fail("open", errno);

    // LOCK_NB makes a conflicting lock fail at once with EWOULDBLOCK instead of waiting; shared
    // locks from several non-exclusive opens can coexist, but an exclusive one excludes all
    // others.
    if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
            throw DbfError(path, "The table " + path + " is already in use (open in this or another program).");
        fail("lock", err);
    }
    // fd_ is set only once the lock is held, so the catch below releases both through close().
    fd_ = fd;

    try {
        if (created) {
            std::string h = dbf::buildHeader(fields, cp, 0, false);
            h += dbf::kEndOfFile;
            writeAt(0, h.data(), h.size());
        }
        struct stat st{};
        if (::fstat(fd_, &st) != 0) fail("read", errno);
        uint64_t fileSize = uint64_t(st.st_size);
        // The header is at most 64 KiB (its length is a 16-bit number).
        std::vector<char> head(size_t(std::min<uint64_t>(fileSize, 0x10000)));
        if (!readAt(fd_, 0, head.data(), head.size())) fail("read", errno ? errno : EIO);
        header_ = dbf::parseHeader(head.data(), head.size(), fileSize, path);
        // Only the first 32 bytes are kept; later updates rewrite just the bytes they change from
        // this copy.
        std::memcpy(headerBlock_, head.data(), dbf::header::kSize);

        map(fileSize);
        // parseHeader has checked that headerLength + recordCount * recordLength fits in fileSize,
        // so each record(r) lies inside the map.
        for (uint32_t r = 1; r <= header_.recordCount; ++r) {
            char mark = record(r)[0];
            if (mark != dbf::kLive && mark != dbf::kDeleted)
                throw DbfError(path, "The table " + path + " is damaged: record " + std::to_string(r) +
                                         " has no valid deletion mark.");
        }
    } catch (...) {
        close();
        throw;
    }
}

void DbfFile::close()
{
    unmap();
    if (fd_ >= 0) ::close(fd_); // drops the lock
    fd_ = -1;
    header_ = {};
}

void DbfFile::map(uint64_t bytesNeeded)
{
    // Room for appends: as much again as the file holds, at least 1 MiB. Pages past
    // the end of the file are never touched until a pwrite has put a record there.
    size_t length = size_t(bytesNeeded + std::max<uint64_t>(bytesNeeded, 1u << 20));
    void* p = ::mmap(nullptr, length, PROT_READ, MAP_SHARED | MAP_POPULATE, fd_, 0);
    if (p == MAP_FAILED) fail("read", errno);
    // The old map is released only after the new one exists, so a failed mmap leaves the previous
    // map usable.
    unmap();
    map_ = static_cast<char*>(p);
    mapLength_ = length;
}

void DbfFile::unmap()
{
    if (map_) ::munmap(map_, mapLength_);
    map_ = nullptr;
    mapLength_ = 0;
}

void DbfFile::requireWritable() const
{
    if (readOnly_) throw DbfError(path_, "The table " + path_ + " is open for reading only.");
    if (!header_.writeRefusal.empty()) throw DbfError(path_, header_.writeRefusal);
}

void DbfFile::writeAt(uint64_t offset, const char* bytes, size_t size)
{
    if (!writeAll(fd_, offset, bytes, size)) fail("write to", errno ? errno : EIO);
}

void DbfFile::writeHeaderFields()
{
    dbf::stampToday(headerBlock_);
    dbf::put(headerBlock_, dbf::header::recordCount, header_.recordCount);
    // Bytes 1..7: the date of the last update and the record count.
    writeAt(1, headerBlock_ + 1, 7);
}

void DbfFile::replaceRecord(uint32_t recNo, const char* bytes)
{
    requireWritable();
    size_t len = header_.recordLength;
    // recNo is 1-based: with a header of 97 bytes and records of 20, record 3 starts at 97 + 2 *
    // 20 = 137.
    writeAt(uint64_t(header_.headerLength) + uint64_t(recNo - 1) * len, bytes, len);
    char before[3];
    std::memcpy(before, headerBlock_ + 1, 3);
    dbf::stampToday(headerBlock_);
    // The date bytes are rewritten only when the day has changed since the last stamp, so most
    // replaces cost a single write.
    if (std::memcmp(before, headerBlock_ + 1, 3) != 0) writeAt(1, headerBlock_ + 1, 3);
}

void DbfFile::appendRecord(const char* bytes)
{
    requireWritable();
    size_t len = header_.recordLength;
    std::vector<char>& out = appendBuffer_;
    // The end-of-file byte follows the record; the next append starts at that same byte and
    // overwrites it.
    out.assign(bytes, bytes + len);
    out.push_back(dbf::kEndOfFile);
    // The record first, then the count: a crash in between leaves the old count, and
    // the table opens with the records it had.
    uint64_t end = uint64_t(header_.headerLength) + uint64_t(header_.recordCount) * len;
    writeAt(end, out.data(), out.size());
    // map doubles the size it is given, so a run of appends remaps only now and then.
    if (end + out.size() > mapLength_) map(end + out.size());
    ++header_.recordCount;
    writeHeaderFields();
}

void DbfFile::setMdxFlag(bool on)
{
    // Byte 28 means other things outside dBase III/IV; such tables are never changed.
    if (header_.mdxFlag == on || readOnly_ || !header_.writeRefusal.empty()) return;
    header_.mdxFlag = on;
    dbf::put(headerBlock_, dbf::header::mdxFlag, on ? 1 : 0);
    writeAt(dbf::header::mdxFlag.offset, headerBlock_ + dbf::header::mdxFlag.offset, 1);
}

void DbfFile::rewrite(std::vector<char> records)
{
    requireWritable();
    size_t len = header_.recordLength;
    // Bytes past the last whole record are dropped by the division.
    uint32_t count = uint32_t(records.size() / len);

    // The descriptors on disk are copied as they are; only the count and the date change.
    std::vector<char> head(header_.headerLength);
    if (!readAt(fd_, 0, head.data(), head.size())) fail("read", errno ? errno : EIO);
    dbf::put(head.data(), dbf::header::recordCount, count);
    dbf::stampToday(head.data());

    std::string tmp = path_ + ".packXXXXXX";
    // mkostemp fills in the X's with a unique name beside the table, so the rename below stays on
    // one file system and swaps the name in a single step.
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) fail("pack", errno);
    // abandon closes and removes the temporary, then throws through fail.
    auto abandon = [&](int err) {
        ::close(fd);
        ::unlink(tmp.c_str());
        fail("pack", err);
    };
    struct stat st{};
    // The temporary takes the permission bits of the table it replaces.
    if (::fstat(fd_, &st) == 0) ::fchmod(fd, st.st_mode & 07777);
    // Locked before it takes the name, so no other opener ever sees it unlocked.
    if (::flock(fd, (exclusive_ ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) abandon(errno);
    records.push_back(dbf::kEndOfFile);
    if (!writeAll(fd, 0, head.data(), head.size()) ||
        !writeAll(fd, head.size(), records.data(), records.size()))
        abandon(errno ? errno : EIO);
    // The end-of-file byte is removed again so records.size() counts only records when the map is
    // sized below.
    records.pop_back();
    // The data reaches the disk before the rename, so after a crash the name never points at a
    // file whose data was not written.
    if (::fsync(fd) != 0) abandon(errno);
    if (::rename(tmp.c_str(), path_.c_str()) != 0) abandon(errno);

    // The old descriptor, and its lock, go only after the rename; the new descriptor already holds
    // the lock.
    unmap();
    ::close(fd_);
    fd_ = fd;
    std::memcpy(headerBlock_, head.data(), dbf::header::kSize);
    header_.recordCount = count;
    map(head.size() + records.size());
}

void DbfFile::truncate()
{
    requireWritable();
    header_.recordCount = 0;
    // The count first: from then on the records beyond the header are ignored anyway.
    writeHeaderFields();
    char eof = dbf::kEndOfFile;
    writeAt(header_.headerLength, &eof, 1);
    // The file is cut to the header plus one end-of-file byte; the map keeps its length.
    if (::ftruncate(fd_, off_t(header_.headerLength) + 1) != 0) fail("empty", errno);
}

} // namespace xbase
