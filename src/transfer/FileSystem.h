#pragma once

#include <cstdint>
#include <string>
#include <system_error>

namespace bw {

// The file operations a show transfer makes on the data root and the removable disk.
// The program uses LocalFileSystem; tests derive from it to make one operation fail
// (a full disk, a backup that cannot be deleted) where the real disk would not.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Copies source to target, which must not exist yet, and gives target the source's
    // last-write time (as a file copy on the disk's home system does, so that the age
    // comparison of a later transfer sees the file's own age, not the copy's). The data
    // reaches the disk before the call returns. A failure may leave a partial target. A
    // source that is not a plain file (a pipe, a device) is refused without reading it.
    virtual std::error_code copyFile(const std::string& source, const std::string& target) = 0;
    // Renames from to to; with noReplace it refuses when to exists.
    virtual std::error_code rename(const std::string& from, const std::string& to, bool noReplace) = 0;
    // Removes one file; a missing file is no error.
    virtual std::error_code remove(const std::string& path) = 0;
    // Removes a folder with everything in it.
    virtual std::error_code removeFolder(const std::string& path) = 0;
    // Makes a folder (and its parents) when missing.
    virtual std::error_code createFolder(const std::string& path) = 0;
    // Writes a small text file whole (a new file beside it, renamed over it).
    virtual std::error_code writeText(const std::string& path, const std::string& text) = 0;
};

class LocalFileSystem : public FileSystem {
public:
    std::error_code copyFile(const std::string& source, const std::string& target) override;
    std::error_code rename(const std::string& from, const std::string& to, bool noReplace) override;
    std::error_code remove(const std::string& path) override;
    std::error_code removeFolder(const std::string& path) override;
    std::error_code createFolder(const std::string& path) override;
    std::error_code writeText(const std::string& path, const std::string& text) override;
};

// Why a write into folder failed, for the user: "the disk is full" for a full disk (also
// when the disk said only "Input/output error" but has less room left than bytesNeeded),
// else the system's message.
std::string writeFailure(const std::error_code& ec, const std::string& folder, uint64_t bytesNeeded);

// Copies source to target through a temporary file beside target ("<target>.part"),
// renamed into place only once it is complete and never over an existing target: a
// pulled disk or a full one leaves target as it was (missing, or the old file), never
// half-written. The temporary file is removed when anything fails.
std::error_code copyIntoPlace(FileSystem& fs, const std::string& source, const std::string& target);

} // namespace bw
