#include "transfer/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace bw {

namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

// Closes a descriptor on every way out.
struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0) ::close(fd);
    }
};

bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

// A rename reaches the disk with its folder: synced, so a disk pulled out at once keeps it.
void syncParent(const std::string& path)
{
    const fs::path parent = fs::path(path).parent_path();
    const int fd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

std::error_code LocalFileSystem::copyFile(const std::string& source, const std::string& target)
{
    Fd in, out;
    // A pipe or a device standing where a file should is never read from: opening does
    // not wait for a writer, and anything but a plain file is refused.
    in.fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (in.fd < 0) return lastError();
    struct stat st {};
    if (::fstat(in.fd, &st) != 0) return lastError();
    if (!S_ISREG(st.st_mode)) return std::make_error_code(std::errc::invalid_argument);
    const int flags = ::fcntl(in.fd, F_GETFL);
    if (flags >= 0) ::fcntl(in.fd, F_SETFL, flags & ~O_NONBLOCK);
    out.fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out.fd < 0) return lastError();
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(in.fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return lastError();
        }
        if (n == 0) break;
        if (!writeAll(out.fd, buf, size_t(n))) return lastError();
    }
    if (::fsync(out.fd) != 0) return lastError();
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (::futimens(out.fd, times) != 0) return lastError();
    int fd = out.fd;
    out.fd = -1;
    if (::close(fd) != 0) return lastError();
    return {};
}

std::error_code LocalFileSystem::rename(const std::string& from, const std::string& to, bool noReplace)
{
    if (noReplace) {
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
            syncParent(to);
            return {};
        }
        // Some file systems cannot promise it: there, look first.
        if (errno != EINVAL && errno != ENOSYS) return lastError();
        std::error_code ec;
        if (fs::exists(fs::symlink_status(to, ec))) return std::make_error_code(std::errc::file_exists);
    }
    if (std::rename(from.c_str(), to.c_str()) != 0) return lastError();
    syncParent(to);
    return {};
}

std::error_code LocalFileSystem::remove(const std::string& path)
{
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return lastError();
    return {};
}

std::error_code LocalFileSystem::removeFolder(const std::string& path)
{
    std::error_code ec;
    fs::remove_all(path, ec);
    return ec;
}

std::error_code LocalFileSystem::createFolder(const std::string& path)
{
    std::error_code ec;
    fs::create_directories(path, ec);
    if (!ec && !fs::is_directory(path, ec) && !ec) ec = std::make_error_code(std::errc::not_a_directory);
    return ec;
}

std::error_code LocalFileSystem::writeText(const std::string& path, const std::string& text)
{
    const std::string temp = path + ".part";
    ::unlink(temp.c_str());
    {
        Fd out;
        out.fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (out.fd < 0) return lastError();
        if (!writeAll(out.fd, text.data(), text.size()) || ::fsync(out.fd) != 0) {
            std::error_code ec = lastError();
            ::unlink(temp.c_str());
            return ec;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::error_code ec = lastError();
        ::unlink(temp.c_str());
        return ec;
    }
    return {};
}

std::string writeFailure(const std::error_code& ec, const std::string& folder, uint64_t bytesNeeded)
{
    const int e = ec.value();
    bool full = ec.category() == std::generic_category() && (e == ENOSPC || e == EDQUOT || e == EFBIG);
    // A removable disk that fills up often answers with an input/output error instead:
    // when the room left is less than the file needed, that is what it was.
    if (!full && ec.category() == std::generic_category() && e == EIO) {
        struct statvfs vfs {};
        full = ::statvfs(folder.c_str(), &vfs) == 0 && uint64_t(vfs.f_bavail) * vfs.f_frsize < bytesNeeded;
    }
    if (full) return "the disk is full";
    return ec.message();
}

std::error_code copyIntoPlace(FileSystem& fs, const std::string& source, const std::string& target)
{
    const std::string temp = target + ".part";
    fs.remove(temp);  // left over from a copy that was cut off
    std::error_code ec = fs.copyFile(source, temp);
    if (!ec) ec = fs.rename(temp, target, true);
    if (ec) fs.remove(temp);
    return ec;
}

} // namespace bw
