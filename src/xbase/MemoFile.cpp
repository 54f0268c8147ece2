#include "xbase/MemoFile.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace xbase {

namespace {

// Memo texts longer than this are cut: no real memo comes near it, and a damaged
// length must not make the reader allocate the whole address space.
constexpr uint64_t kMaxMemo = 16u << 20;

uint32_t bigEndian(const std::string& b, size_t at)
{
    return (uint32_t((unsigned char)b[at]) << 24) | (uint32_t((unsigned char)b[at + 1]) << 16) |
           (uint32_t((unsigned char)b[at + 2]) << 8) | uint32_t((unsigned char)b[at + 3]);
}

uint32_t littleEndian(const std::string& b, size_t at)
{
    return uint32_t((unsigned char)b[at]) | (uint32_t((unsigned char)b[at + 1]) << 8) |
           (uint32_t((unsigned char)b[at + 2]) << 16) | (uint32_t((unsigned char)b[at + 3]) << 24);
}

std::string lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

const char* extensionOf(dbf::MemoLayout layout)
{
    return layout == dbf::MemoLayout::FoxPro ? ".fpt" : ".dbt";
}

} // namespace

MemoFile::~MemoFile()
{
    close();
}

std::string MemoFile::expectedPath(const std::string& tablePath, dbf::MemoLayout layout)
{
    return std::filesystem::path(tablePath).replace_extension(extensionOf(layout)).string();
}

bool MemoFile::open(const std::string& tablePath, dbf::MemoLayout layout)
{
    close();
    namespace fs = std::filesystem;
    fs::path table(tablePath);
    fs::path dir = table.parent_path().empty() ? fs::path(".") : table.parent_path();
    std::string stem = lower(table.stem().string());
    // The layout's own extension first, then the other one; the case of the name is
    // whatever the writing program chose.
    const char* first = extensionOf(layout);
    const char* second = layout == dbf::MemoLayout::FoxPro ? ".dbt" : ".fpt";
    std::string found;
    for (const char* ext : {first, second}) {
        std::error_code ec;
        if (fs::exists(dir / (table.stem().string() + ext), ec)) {
            found = (dir / (table.stem().string() + ext)).string();
            break;
        }
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            fs::path p = it->path();
            if (lower(p.stem().string()) == stem && lower(p.extension().string()) == ext) {
                found = p.string();
                break;
            }
        }
        if (!found.empty()) break;
    }
    if (found.empty()) return false;
    int fd = ::open(found.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    path_ = found;
    layout_ = layout;
    size_ = uint64_t(st.st_size);
    blockSize_ = 512;
    std::string head = readAt(0, 32);
    if (head.size() == 32) {
        if (layout == dbf::MemoLayout::FoxPro)
            blockSize_ = (uint32_t((unsigned char)head[6]) << 8) | (unsigned char)head[7];
        else if (layout == dbf::MemoLayout::DBase4)
            blockSize_ = uint32_t((unsigned char)head[20]) | (uint32_t((unsigned char)head[21]) << 8);
    }
    // FoxPro allows blocks of any size from 1; a dBase IV header without one means 512.
    if (blockSize_ == 0) blockSize_ = layout == dbf::MemoLayout::FoxPro ? 1 : 512;
    return true;
}

void MemoFile::close()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    path_.clear();
    size_ = 0;
}

std::string MemoFile::readAt(uint64_t offset, uint64_t size) const
{
    if (fd_ < 0 || offset >= size_) return {};
    size = std::min({size, size_ - offset, kMaxMemo});
    std::string out(size_t(size), '\0');
    size_t done = 0;
    while (done < out.size()) {
        ssize_t n = ::pread(fd_, out.data() + done, out.size() - done, off_t(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    out.resize(done);
    return out;
}

MemoFile::Memo MemoFile::read(uint32_t block) const
{
    Memo memo;
    if (fd_ < 0 || block == 0) return memo;
    uint64_t at = uint64_t(block) * blockSize_;
    if (layout_ == dbf::MemoLayout::FoxPro) {
        std::string head = readAt(at, 8);
        if (head.size() < 8) return memo;
        memo.binary = bigEndian(head, 0) != 1;
        memo.bytes = readAt(at + 8, bigEndian(head, 4));
        return memo;
    }
    if (layout_ == dbf::MemoLayout::DBase4) {
        std::string head = readAt(at, 8);
        if (head.size() == 8 && head.compare(0, 4, "\xFF\xFF\x08\x00", 4) == 0) {
            // The length counts the 8 bytes of the mark too, but writers disagree on
            // whether the text's last line break is inside it; the text ends at the
            // first 0x1F or 0x1A end mark within that many bytes, else at the length.
            uint32_t length = littleEndian(head, 4);
            memo.bytes = readAt(at + 8, length);
            size_t end = memo.bytes.find_first_of("\x1F\x1A");
            memo.bytes.resize(end != std::string::npos ? end : std::min<size_t>(memo.bytes.size(), length > 8 ? length - 8 : 0));
            return memo;
        }
        // A block without the dBase IV mark is read the dBase III way.
    }
    // dBase III: up to the first 0x1A, read a few blocks at a time.
    for (uint64_t pos = at; pos < size_ && memo.bytes.size() < kMaxMemo; pos += 4096) {
        std::string chunk = readAt(pos, 4096);
        size_t end = chunk.find('\x1A');
        memo.bytes += chunk.substr(0, end);
        if (end != std::string::npos || chunk.empty()) break;
    }
    return memo;
}

} // namespace xbase
