/*
 * Keeps outputs from replacing the program's own files and writes each output whole or not at all.
 * outputFileProblem refuses .dbf, .mdx and .ini names and links that resolve to them. It also
 * refuses hard links to regular files in folders registered with protectFolder, which are held in
 * a process-wide set behind a mutex. OutputFile runs the check, reserves a part file beside the
 * target and lets write() fill it. commit() syncs the part file, checks again and renames it over
 * the target; an uncommitted part is removed on destruction.
 */
#include "print/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <random>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "print/Utf8.h"

namespace bw::print {

namespace fs = std::filesystem;

namespace {

// Only the last extension is compared, lowercased byte by byte: "Report.DBF" is refused,
// "table.dbf.txt" is not.
bool programFileName(const fs::path& p)
{
    std::string ext = p.extension().string();
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return ext == ".dbf" || ext == ".mdx" || ext == ".ini";
}

std::mutex& protectedMutex()
{
    static std::mutex m;
    return m;
}

std::set<std::string>& protectedFolders()
{
    static std::set<std::string> folders;
    return folders;
}

// The file of a protected folder that target is a second name of (same device and
// inode); empty when there is none. Folders that are gone are passed over.
std::string protectedFileAt(const struct stat& target)
{
    // The set is copied under the lock and walked without it, so a long directory walk does not
    // hold up protectFolder.
    std::set<std::string> folders;
    {
        std::lock_guard<std::mutex> lock(protectedMutex());
        folders = protectedFolders();
    }
    for (const std::string& folder : folders) {
        std::error_code ec;
        fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            // The data root's files lie in it or in its folders (shows/, userdata/, ...).
            if (it.depth() >= 1) it.disable_recursion_pending();
            struct stat st;
            // lstat does not follow links, so only regular files themselves are compared; a
            // symbolic link inside the folder never matches.
            if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
            if (st.st_dev == target.st_dev && st.st_ino == target.st_ino) return it->path().string();
        }
    }
    return {};
}

std::string errnoText(int err) { return std::strerror(err ? err : EIO); }

} // namespace

void protectFolder(const std::string& folder)
{
    if (folder.empty()) return;
    std::lock_guard<std::mutex> lock(protectedMutex());
    protectedFolders().insert(folder);
}

std::string outputFileProblem(const std::string& path, const std::string& kinds)
{
    std::error_code ec;
    const fs::path resolved = fs::weakly_canonical(fs::path(path), ec);
    // Both the name as given and its resolved form are checked, so out.txt being a link to
    // data.dbf is refused; when resolving fails, only the given name counts.
    if (programFileName(path) || (!ec && programFileName(resolved)))
        return "Cannot write " + path + ": tables (.dbf), indexes (.mdx) and settings files (.ini) are never "
               "written over by an output. Choose a name ending in " + kinds + ".";
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        const std::string same = protectedFileAt(st);
        if (!same.empty())
            return "Cannot write " + path + ": it is another name of the program's file " + same +
                   ", which an output never writes over. Choose a name ending in " + kinds + " that no file has yet.";
    }
    return {};
}

OutputFile::OutputFile(std::string path, const std::string& kinds) : path_(std::move(path))
{
    // Through a symbolic link the file it leads to is replaced, as writing through the
    // link always did; the link stays.
    std::error_code ec;
    if (fs::is_symlink(path_, ec)) {
        const fs::path target = fs::canonical(path_, ec);
        if (!ec) path_ = target.string();
    }
    if (const std::string problem = outputFileProblem(path_, kinds); !problem.empty()) throw OutputError(problem);
    // A new name beside the target, in the same folder so that the rename is one step.
    std::random_device seed;
    std::mt19937 random(seed());
    const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = path_ + ".part";
        for (int i = 0; i < 6; ++i) name += letters[random() % (sizeof letters - 1)];
        // O_EXCL fails on any existing name, so a file already there is never taken over; EEXIST
        // just draws six new characters, while any other error ends at once.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            part_ = name;
            return;
        }
        if (errno != EEXIST) throw OutputError("Cannot write " + path_ + ": " + errnoText(errno) + ".");
    }
    throw OutputError("Cannot write " + path_ + ": no name for the new file beside it is free.");
}

OutputFile::~OutputFile()
{
    if (heldFd_ >= 0) ::close(heldFd_);
    if (!committed_ && !part_.empty()) ::unlink(part_.c_str());
}

std::string OutputFile::partPathAsUtf8()
{
    if (validUtf8(part_)) return part_;
    // The descriptor is opened on the first call and reused by later ones, then kept until
    // commit() or destruction.
    if (heldFd_ < 0) heldFd_ = ::open(part_.c_str(), O_RDONLY | O_CLOEXEC);
    if (heldFd_ < 0) throw OutputError("Cannot write " + path_ + ": " + errnoText(errno) + ".");
    return "/proc/self/fd/" + std::to_string(heldFd_);
}

void OutputFile::write(std::string_view bytes)
{
    const int fd = ::open(part_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) throw OutputError("Cannot write " + path_ + ": " + errnoText(errno) + ".");
    int err = 0;
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // An interrupted write is retried and a short one continues from done; a zero return is
        // taken as EIO, so the loop cannot spin forever.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            err = n < 0 ? errno : EIO;
            break;
        }
        done += size_t(n);
    }
    // A close error is reported only when the writes succeeded, so the first failure is the one
    // shown.
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err) throw OutputError("Cannot write " + path_ + ": " + errnoText(err) + ".");
}

void OutputFile::commit()
{
    if (heldFd_ >= 0) ::close(heldFd_);
    heldFd_ = -1;
    // A fresh descriptor is needed because write() closes its own; the fsync comes before the
    // rename so the renamed file already holds its bytes.
    const int fd = ::open(part_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw OutputError("Cannot write " + path_ + ": " + errnoText(errno) + ".");
    const bool synced = ::fsync(fd) == 0;
    const int err = synced ? 0 : errno;
    ::close(fd);
    if (!synced) throw OutputError("Cannot write " + path_ + ": " + errnoText(err) + ".");
    // Checked again at the last moment: the target may have become a second name of a
    // program file since the output began.
    if (const std::string problem = outputFileProblem(path_); !problem.empty()) throw OutputError(problem);
    // The part lies in the target's folder, so rename replaces the target in one step; committed_
    // is set only after it succeeds, so after a failed rename the destructor still removes the
    // part.
    if (::rename(part_.c_str(), path_.c_str()) != 0)
        throw OutputError("Cannot write " + path_ + ": " + errnoText(errno) + ".");
    committed_ = true;
}

bool writeOutputFile(const std::string& path, std::string_view bytes, std::string* error, const std::string& kinds)
{
    try {
        OutputFile out(path, kinds);
        out.write(bytes);
        out.commit();
        return true;
    } catch (const OutputError& e) {
        // Only OutputError is caught and other exceptions pass on; either way, out's destructor
        // removes the part file.
        if (error) *error = e.what();
        return false;
    }
}

} // namespace bw::print
