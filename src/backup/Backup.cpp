/*
 * Makes, checks, lists, prunes and restores zstd-compressed tar backups of a data root, which hold
 * the settings file and the tables of the table folders. writeBackup writes a .part file with the
 * note first, the files next and their CRC-32 sums last. It reads that file back whole through
 * readArchive and only then renames it to its timestamped name. makeBackup then prunes the folder
 * with applyRetention. restoreBackup checks the archive and makes a safety backup. It then reads
 * the archive a second time into files staged by the Journal, opens each staged table, and commits
 * the journal only when all of those steps succeeded.
 */
#include "backup/Backup.h"

#include <algorithm>
#include <archive.h>
#include <archive_entry.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include "data/DataRoot.h"
#include "data/DataRootLock.h"
#include "data/IniFile.h"
#include "data/Journal.h"
#include "data/Prompter.h"
#include "data/Settings.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "data/Version.h"
#include "transfer/FileSystem.h"
#include "xbase/DbfLayout.h"
#include "xbase/Table.h"

namespace fs = std::filesystem;

namespace bw {

namespace {

// backupName joins kPrefix, a timestamp and kSuffix, and isBackupName parses names of that same
// shape, so the three must agree.
constexpr const char* kPrefix = "backup-";
constexpr const char* kSuffix = ".tar.zst";
// A 1 MiB buffer serves both for copying tables into an archive and for reading archives back.
constexpr size_t kBlock = 1 << 20;
// Enough of a table's beginning for its header and field descriptors.
constexpr size_t kHeaderBytes = 64 * 1024;

// The folders whose tables a backup holds, in the order they are written.
const char* const kTableFolders[] = {folders::kUserData, folders::kShows, folders::kCatData, folders::kMailData,
                                     folders::kPgmData};

// Compares the tail byte by byte, ignoring letter case, so "SHOW.DBF" matches ".dbf". A text
// shorter than the suffix never matches.
bool endsWithNoCase(const std::string& text, std::string_view suffix)
{
    if (text.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - suffix.size() + i])) !=
            std::tolower(static_cast<unsigned char>(suffix[i])))
            return false;
    return true;
}

// Names that isTemporaryName flags are left out, so temporary tables are neither written into a
// backup nor accepted as restorable.
bool isTableName(const std::string& name) { return endsWithNoCase(name, ".dbf") && !isTemporaryName(name); }

std::string lower(std::string s)
{
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Formats in local time into a 64-byte buffer, which the formats used in this file fit.
std::string timeText(std::time_t when, const char* format)
{
    std::tm local{};
    localtime_r(&when, &local);
    char text[64];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// Gives 0 when the file cannot be measured, so a file that vanished counts as empty instead of
// raising an error.
uint64_t sizeOf(const std::string& path)
{
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : uint64_t(size);
}

// ---- the note ----------------------------------------------------------------------------

std::string noteText(const BackupNote& n)
{
    // The first line is fixed, and parseNote requires it exactly. Each File line holds the size,
    // one blank and then the path.
    std::ostringstream out;
    out << "Brindlewick backup\n"
        << "Before=" << n.before << "\n"
        << "Made=" << n.made << "\n"
        << "ProgramVersion=" << n.programVersion << "\n"
        << "DataFolder=" << n.dataRoot << "\n"
        << "Shows=" << n.shows << "\n"
        << "Entries=" << n.entries << "\n";
    for (const BackupNote::File& f : n.files) out << "File=" << f.size << " " << f.path << "\n";
    return out.str();
}

// Reads a note; false when the text is not one.
bool parseNote(const std::string& text, BackupNote& n)
{
    std::istringstream in(text);
    std::string line;
    // Any other first line means the text is not a note, so readArchive reports the archive as
    // unreadable.
    if (!std::getline(in, line) || line != "Brindlewick backup") return false;
    while (std::getline(in, line)) {
        const size_t eq = line.find('=');
        // Lines without '=' are skipped and unknown keys are ignored.
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "Before") n.before = value;
        else if (key == "Made") n.made = value;
        else if (key == "ProgramVersion") n.programVersion = value;
        else if (key == "DataFolder") n.dataRoot = value;
        else if (key == "Shows") n.shows = std::atoi(value.c_str());
        else if (key == "Entries") n.entries = std::atol(value.c_str());
        else if (key == "File") {
            // The split is at the first blank, so a path may itself hold blanks. Each file's size
            // is added to tableBytes, which readArchive uses as the progress total while table
            // data is read.
            const size_t blank = value.find(' ');
            if (blank == std::string::npos) return false;
            BackupNote::File f;
            f.size = std::strtoull(value.substr(0, blank).c_str(), nullptr, 10);
            f.path = value.substr(blank + 1);
            n.tableBytes += f.size;
            n.files.push_back(std::move(f));
        }
    }
    return true;
}

// "crc32-hex path" lines.
std::string sumsText(const std::vector<std::pair<std::string, uint32_t>>& sums)
{
    std::string out;
    char hex[16];
    for (const auto& [path, crc] : sums) {
        // "%08x" always gives eight hex digits, so parseSums can find the blank at index 8 and the
        // path from index 9, as in "0000abcd shows/x.dbf".
        std::snprintf(hex, sizeof hex, "%08x", crc);
        out += std::string(hex) + " " + path + "\n";
    }
    return out;
}

std::map<std::string, uint32_t> parseSums(const std::string& text)
{
    std::map<std::string, uint32_t> sums;
    std::istringstream in(text);
    std::string line;
    // Lines shorter than ten characters, or without a blank at index 8, are skipped. When a path
    // appears twice, its last sum wins.
    while (std::getline(in, line))
        if (line.size() > 9 && line[8] == ' ')
            sums[line.substr(9)] = uint32_t(std::strtoul(line.substr(0, 8).c_str(), nullptr, 16));
    return sums;
}

// A path of an archive that may be written into the data root: gendefs.ini, or a table
// directly in one of the table folders. Anything else (a path leaving its folder, a name
// from another program) is refused.
bool restorablePath(const std::string& rel)
{
    // Only the settings file may sit at the top of the data root. Every other path must be a
    // folder listed in kTableFolders, a slash, and a name that passes both isTableName and
    // nameProblem.
    if (rel == kSettingsFileName) return true;
    const size_t slash = rel.find('/');
    if (slash == std::string::npos) return false;
    const std::string folder = rel.substr(0, slash), name = rel.substr(slash + 1);
    const bool known = std::any_of(std::begin(kTableFolders), std::end(kTableFolders),
                                   [&](const char* f) { return folder == f; });
    return known && isTableName(name) && nameProblem("file name", name).empty();
}

// ---- what a backup holds ---------------------------------------------------------------

struct Source {
    std::string path;  // full
    std::string rel;   // in the archive
    uint64_t size = 0;
};

// Lists the settings file first, if it is a regular file. Then, for each table folder in
// kTableFolders order, it lists that folder's tables sorted by archive path, so the archive order
// is fixed for a given set of files. A folder that cannot be listed adds nothing, and ec is
// cleared so that the next folder is still tried.
std::vector<Source> sourcesOf(const std::string& dataRoot)
{
    std::vector<Source> out;
    const std::string ini = findFile(dataRoot, kSettingsFileName);
    std::error_code ec;
    if (fs::is_regular_file(ini, ec)) out.push_back({ini, kSettingsFileName, sizeOf(ini)});
    for (const char* folder : kTableFolders) {
        const std::string dir = findFile(dataRoot, folder);
        std::vector<Source> here;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            std::error_code typeError;
            // Entries that are not regular files are skipped, even when their name ends in .dbf.
            if (!isTableName(name) || !it->is_regular_file(typeError)) continue;
            here.push_back({it->path().string(), std::string(folder) + "/" + name, sizeOf(it->path().string())});
        }
        ec.clear();
        std::sort(here.begin(), here.end(), [](const Source& a, const Source& b) { return a.rel < b.rel; });
        out.insert(out.end(), here.begin(), here.end());
    }
    return out;
}

// The record count in a table's header; 0 when it cannot be read.
long headerCount(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    unsigned char head[8] = {};
    const ssize_t n = ::read(fd, head, sizeof head);
    ::close(fd);
    if (n < 8) return 0;
    // Bytes 4 to 7 are read little-endian. For example, 0x10 0x27 0x00 0x00 gives 10000.
    return long(head[4]) | long(head[5]) << 8 | long(head[6]) << 16 | long(head[7]) << 24;
}

// ---- libarchive, held ---------------------------------------------------------------------

struct ArchiveFree {
    // Picks the free routine that matches how the handle was made, so every ArchivePtr must be
    // built with the matching flag.
    bool writer;
    void operator()(struct archive* a) const
    {
        if (writer) archive_write_free(a);
        else archive_read_free(a);
    }
};
using ArchivePtr = std::unique_ptr<struct archive, ArchiveFree>;
struct EntryFree {
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};

// Uses libarchive's own message when it has one. Otherwise it uses the text of the archive's
// errno, or of EIO when that errno is 0.
std::string archiveError(struct archive* a)
{
    const char* text = archive_error_string(a);
    return text ? text : std::strerror(archive_errno(a) ? archive_errno(a) : EIO);
}

// Writes the archive of sources into fd. Throws DataError with the reason; errnoOut is
// the system's error of a failed write (0 when another failure).
void writeArchive(int fd, const std::string& shownPath, const BackupNote& note, const std::vector<Source>& sources,
                  const BackupProgress& progress, int& errnoOut)
{
    // fail copies the archive's errno before it throws, which lets writeBackup tell a full disk
    // from other failures.
    ArchivePtr a(archive_write_new(), ArchiveFree{true});
    auto fail = [&](const std::string& what) {
        errnoOut = archive_errno(a.get());
        throw DataError(what + ": " + archiveError(a.get()));
    };
    if (archive_write_add_filter_zstd(a.get()) != ARCHIVE_OK) fail("zstd compression is not available");
    archive_write_set_filter_option(a.get(), "zstd", "compression-level", "3");
    archive_write_set_format_pax_restricted(a.get());
    // Whole blocks of the output are written as they fill; the last one is not padded.
    archive_write_set_bytes_in_last_block(a.get(), 1);
    if (archive_write_open_fd(a.get(), fd) != ARCHIVE_OK) fail("cannot write " + shownPath);

    const std::time_t now = std::time(nullptr);
    // Each entry is a regular file with mode 0644. Tables keep their own modification time, while
    // the note and the sums get the time of writing.
    auto header = [&](const std::string& rel, uint64_t size, std::time_t mtime) {
        std::unique_ptr<archive_entry, EntryFree> e(archive_entry_new());
        archive_entry_set_pathname(e.get(), rel.c_str());
        archive_entry_set_size(e.get(), la_int64_t(size));
        archive_entry_set_filetype(e.get(), AE_IFREG);
        archive_entry_set_perm(e.get(), 0644);
        archive_entry_set_mtime(e.get(), mtime, 0);
        if (archive_write_header(a.get(), e.get()) != ARCHIVE_OK) fail("cannot write " + shownPath);
    };
    auto data = [&](const char* bytes, size_t n) {
        // Zero-length writes are skipped, and a short write is treated as a failure.
        if (n && archive_write_data(a.get(), bytes, n) != la_ssize_t(n)) fail("cannot write " + shownPath);
    };
    const std::string text = noteText(note);
    // The note must be the first entry, because readArchive rejects any archive that starts with
    // something else.
    header(kBackupNoteName, text.size(), now);
    data(text.data(), text.size());

    uint64_t total = 0, done = 0;
    for (const Source& s : sources) total += s.size;
    std::vector<std::pair<std::string, uint32_t>> sums;
    std::vector<char> buffer(kBlock);
    for (const Source& s : sources) {
        const int in = ::open(s.path.c_str(), O_RDONLY | O_CLOEXEC);
        if (in < 0) throw DataError("Cannot read " + s.path + ": " + std::strerror(errno) + ".");
        struct stat st {};
        ::fstat(in, &st);
        header(s.rel, s.size, st.st_mtime);
        uLong crc = crc32(0L, Z_NULL, 0);
        // Copies exactly the size measured by sourcesOf. Bytes appended after that measurement are
        // left out, and a file that shrank throws instead of writing a short entry.
        uint64_t left = s.size;
        while (left > 0) {
            const ssize_t n = ::read(in, buffer.data(), size_t(std::min<uint64_t>(left, buffer.size())));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // When read returns 0, the file ended before the measured size, so there is no
                // errno to report.
                const int err = n < 0 ? errno : 0;
                ::close(in);
                throw DataError("Cannot read " + s.path + ": " +
                                (err ? std::strerror(err) : "it became shorter while it was read") + ".");
            }
            crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer.data()), uInt(n));
            // A failed archive write throws from inside data. The input descriptor is closed
            // before the exception is rethrown, so it never leaks.
            try {
                data(buffer.data(), size_t(n));
            } catch (...) {
                ::close(in);
                throw;
            }
            left -= uint64_t(n);
            done += uint64_t(n);
            if (progress) progress(done, total);
        }
        ::close(in);
        sums.emplace_back(s.rel, uint32_t(crc));
    }
    const std::string sumText = sumsText(sums);
    // The sums come last. readArchive refuses any entry after them and reports an archive without
    // them as cut short.
    header(kBackupSumsName, sumText.size(), now);
    data(sumText.data(), sumText.size());
    // Closing flushes the compressor, so the archive is complete only if this call succeeds.
    if (archive_write_close(a.get()) != ARCHIVE_OK) fail("cannot write " + shownPath);
}

// Reads an archive from its beginning to its end, each file in blocks. onFile is told of
// each file before its data (return false to pass over its data unread... it is read
// all the same, to check it); onData of each block. Fills result's note and damage.
struct Reader {
    std::function<void(const std::string& rel, uint64_t size)> onFile;
    std::function<void(const char* bytes, size_t n)> onData;
    std::function<void()> onFileEnd;
};

// The archive is judged sound when its first entry is the note and nothing follows the sums. Each
// file the note names must also be present, with the named size and a sum that matches its CRC.
// Each table's header must parse, and the archive may hold no files beyond those the note lists.
// The first problem found is stored in result.damage and ends the read.
void readArchive(const std::string& path, BackupArchive& result, const BackupProgress& progress, const Reader& reader)
{
    ArchivePtr a(archive_read_new(), ArchiveFree{false});
    // Only zstd compression and tar formats are enabled, so any other kind of archive fails to
    // open or read.
    archive_read_support_filter_zstd(a.get());
    archive_read_support_format_tar(a.get());
    if (archive_read_open_filename(a.get(), path.c_str(), 1 << 16) != ARCHIVE_OK) {
        result.damage = "it cannot be read: " + archiveError(a.get());
        return;
    }
    std::map<std::string, uint32_t> crcs;
    std::map<std::string, uint64_t> sizes;
    std::map<std::string, std::string> heads;  // the beginning of each table
    std::string noteBytes, sumBytes;
    bool first = true, sawSums = false;
    uint64_t done = 0;
    std::vector<char> buffer(kBlock);
    archive_entry* e = nullptr;
    int r;
    while ((r = archive_read_next_header(a.get(), &e)) == ARCHIVE_OK) {
        const std::string rel = archive_entry_pathname(e) ? archive_entry_pathname(e) : "";
        if (first && rel != kBackupNoteName) {
            result.damage = "it is not a backup of this program (it has no " + std::string(kBackupNoteName) + ")";
            return;
        }
        if (sawSums) {
            result.damage = "it holds files after its sums";
            return;
        }
        // The note is taken to be the first entry only after its name has been checked above.
        const bool isNote = first, isSums = rel == kBackupSumsName;
        first = false;
        sawSums = isSums;
        // onFile is called only for table and settings entries, never for the note or the sums.
        if (!isNote && !isSums && reader.onFile) reader.onFile(rel, uint64_t(archive_entry_size(e)));
        uLong crc = crc32(0L, Z_NULL, 0);
        uint64_t size = 0;
        std::string& head = heads[rel];
        for (;;) {
            const la_ssize_t n = archive_read_data(a.get(), buffer.data(), buffer.size());
            if (n < 0) {
                result.damage = "it is damaged (" + rel + ": " + archiveError(a.get()) + ")";
                return;
            }
            if (n == 0) break;
            if (isNote) noteBytes.append(buffer.data(), size_t(n));
            else if (isSums) sumBytes.append(buffer.data(), size_t(n));
            else {
                crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer.data()), uInt(n));
                // Keeps at most the first kHeaderBytes of each file. For example, a first block of
                // 1 MiB stores 64 KiB, and later blocks add nothing.
                if (head.size() < kHeaderBytes) head.append(buffer.data(), std::min(size_t(n), kHeaderBytes - head.size()));
                if (reader.onData) reader.onData(buffer.data(), size_t(n));
                done += uint64_t(n);
                // The total comes from the note's tableBytes, which is already known because the
                // note was parsed first.
                if (progress) progress(done, result.note.tableBytes);
            }
            size += uint64_t(n);
        }
        // result.note is replaced by a fresh note before parsing. Any note the caller put there,
        // as restoreBackup does, is overwritten by the archive's own.
        if (isNote && !parseNote(noteBytes, result.note = BackupNote{})) {
            result.damage = "its note cannot be read";
            return;
        }
        if (!isNote && !isSums) {
            crcs[rel] = uint32_t(crc);
            sizes[rel] = size;
            // onFileEnd follows the last block of each file, which lets restoreBackup close that
            // file's staged copy.
            if (reader.onFileEnd) reader.onFileEnd();
        }
    }
    // An error before any entry means the file is not a backup at all. An error after the first
    // entry means the archive is damaged or cut short.
    if (r != ARCHIVE_EOF) {
        result.damage = first ? "it is not a backup of this program (" + archiveError(a.get()) + ")"
                              : "it is damaged or cut short (" + archiveError(a.get()) + ")";
        return;
    }
    if (first) {
        result.damage = "it is empty";
        return;
    }
    if (!sawSums) {
        result.damage = "it is cut short (it has no " + std::string(kBackupSumsName) + ")";
        return;
    }
    const std::map<std::string, uint32_t> sums = parseSums(sumBytes);
    for (const BackupNote::File& f : result.note.files) {
        const auto got = crcs.find(f.path);
        if (got == crcs.end()) {
            result.damage = "it lacks " + f.path;
            return;
        }
        const auto sum = sums.find(f.path);
        if (sizes[f.path] != f.size || sum == sums.end() || sum->second != got->second) {
            result.damage = "it is damaged (" + f.path + " differs from what was written)";
            return;
        }
        if (isTableName(f.path)) {
            const std::string& head = heads[f.path];
            try {
                // The header is parsed from the saved beginning and the file size given in the
                // note. A table that would not open is therefore found without writing anything to
                // disk.
                xbase::dbf::parseHeader(head.data(), head.size(), f.size, f.path);
            } catch (const std::exception& ex) {
                result.damage = "its table " + f.path + " does not open: " + ex.what();
                return;
            }
        }
    }
    // Every file named in the note was found above, so a larger count here can only mean files the
    // note does not list.
    if (crcs.size() != result.note.files.size()) result.damage = "it holds files its note does not name";
}

// Appends -2, -3 and so on until neither the name nor its .part is taken. For example, a taken
// "backup-…_HH-MM-SS.tar.zst" becomes "…_HH-MM-SS-2.tar.zst".
std::string uniqueArchivePath(const std::string& folder, std::time_t when)
{
    const std::string name = backupName(when);
    std::string path = folder + "/" + name;
    const std::string base = path.substr(0, path.size() - std::strlen(kSuffix));
    std::error_code ec;
    // symlink_status is used so that a dangling link also counts as taken.
    for (int n = 2; fs::exists(fs::symlink_status(path, ec)) || fs::exists(path + ".part", ec); ++n)
        path = base + "-" + std::to_string(n) + kSuffix;
    return path;
}

// Flushes the folder itself, so that a rename inside it is kept on disk. It returns false if the
// folder cannot be opened or flushed.
bool syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Writes the .part file, flushes it, reads it back whole, and only then renames it. Every failure
// after the .part exists removes that file, and the message always adds that the data folder was
// not changed.
BackupArchive writeBackup(const std::string& dataRoot, const std::string& folder, const std::string& before,
                           const BackupProgress& progress)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec))
        throw DataError("The backup could not be made: cannot create the backup folder " + folder +
                        ". Nothing was changed in the data folder.");

    const std::time_t now = std::time(nullptr);
    BackupNote note;
    note.before = before;
    note.made = timeText(now, "%Y-%m-%d %H:%M:%S");
    note.programVersion = programVersion();
    note.dataRoot = dataRoot;
    const std::vector<Source> sources = sourcesOf(dataRoot);
    for (const Source& s : sources) {
        note.files.push_back({s.rel, s.size});
        note.tableBytes += s.size;
        // Every table under the shows folder counts as one show and adds the record count from its
        // header. The prefix test is case-sensitive.
        if (s.rel.rfind(std::string(folders::kShows) + "/", 0) == 0) {
            ++note.shows;
            note.entries += headerCount(s.path);
        }
    }

    const std::string path = uniqueArchivePath(folder, now);
    const std::string part = path + ".part";
    // O_EXCL keeps an existing file from ever being overwritten.
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int err = errno;
        throw DataError("The backup could not be made: " +
                        writeFailure(std::error_code(err, std::generic_category()), folder, note.tableBytes / 3) +
                        " (" + part + "). Nothing was changed in the data folder.");
    }
    // failed removes the .part before it throws, so a failed backup never leaves a partial file
    // behind.
    auto failed = [&](const std::string& why) {
        ::unlink(part.c_str());
        throw DataError("The backup could not be made: " + why + ". Nothing was changed in the data folder.");
    };
    int writeErrno = 0;
    try {
        writeArchive(fd, part, note, sources, progress, writeErrno);
    } catch (const DataError& e) {
        ::close(fd);
        // When the system gave an errno, a full disk is reported with the backup folder named. Any
        // other case uses libarchive's text.
        if (writeErrno) {
            const std::string why = writeFailure(std::error_code(writeErrno, std::generic_category()), folder,
                                                 note.tableBytes / 3);
            failed(why == "the disk is full" ? "the disk of " + folder + " is full" : e.what());
        }
        // Reached only when writeErrno is 0, because failed always throws.
        failed(e.what());
    }
    // The data is flushed before the read-back, so the check below reads what is actually on disk.
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        const std::string why = writeFailure(std::error_code(err, std::generic_category()), folder, 0);
        failed(why == "the disk is full" ? "the disk of " + folder + " is full" : why);
    }
    ::close(fd);

    // Read back whole before it takes its name: a backup that does not read back sound
    // is never one of the list.
    BackupArchive made = checkBackup(part);
    if (!made.sound()) failed("it did not read back sound: " + made.damage);
    // The final name is given only after the check, so findBackups never lists a backup that
    // failed it.
    if (::rename(part.c_str(), path.c_str()) != 0) failed(std::string("cannot name it ") + path + ": " + std::strerror(errno));
    syncFolder(folder);
    made.path = path;
    made.name = fs::path(path).filename().string();
    // The stamp is taken from the final name. A -N suffix leaves it equal to the stamp of the
    // backup made in the same second.
    isBackupName(made.name, &made.stamp);
    made.size = sizeOf(path);
    return made;
}

// Writes data into a new file, whole; throws DataError with the reason.
class StagedWriter {
public:
    // O_EXCL makes the constructor throw if the staged path already exists.
    explicit StagedWriter(const std::string& path) : path_(path)
    {
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd_ < 0) fail(errno);
    }
    // Closes the descriptor only if close() did not run, for example after a write threw or when
    // the writer was dropped partway through a file.
    ~StagedWriter()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    void write(const char* bytes, size_t n)
    {
        while (n > 0) {
            const ssize_t w = ::write(fd_, bytes, n);
            if (w < 0 && errno == EINTR) continue;
            // A write that returns 0 is reported as ENOSPC, which means a full disk.
            if (w <= 0) fail(w < 0 ? errno : ENOSPC);
            bytes += w;
            n -= size_t(w);
        }
    }
    void close()
    {
        // A close can report a write that failed late. fd_ is set to -1 before the throw, so the
        // destructor does not close the descriptor a second time.
        if (::close(fd_) != 0) {
            fd_ = -1;
            fail(errno);
        }
        fd_ = -1;
    }

private:
    [[noreturn]] void fail(int err)
    {
        const std::string folder = fs::path(path_).parent_path().string();
        throw DataError("Cannot write " + path_ + ": " +
                        writeFailure(std::error_code(err, std::generic_category()), folder, 0) + ".");
    }
    std::string path_;
    int fd_ = -1;
};

} // namespace

// ---- settings --------------------------------------------------------------------------

BackupSettings readBackupSettings(const std::string& dataRoot)
{
    const IniFile file(settingsPath(dataRoot));
    BackupSettings s;
    s.folder = file.readString(ini::kPreferences, ini::kBackupFolder, "");
    // Missing keys default to 20 backups kept and 12 monthly backups kept. Both values are
    // clamped, so a stored 0 kept becomes 1 and a stored 5000 months becomes 1200.
    s.keepLast = int(std::clamp(file.readInteger(ini::kPreferences, ini::kBackupsKept, 20), 1L, 1000L));
    s.keepMonths = int(std::clamp(file.readInteger(ini::kPreferences, ini::kMonthlyBackupsKept, 12), 0L, 1200L));
    return s;
}

void writeBackupSettings(const std::string& dataRoot, const BackupSettings& settings)
{
    IniFile file(settingsPath(dataRoot));
    // A folder inside the data root is stored relative to it. An empty folder, or the default
    // folder name, removes the key, so readers fall back to the default.
    std::string folder = trim(settings.folder);
    if (!folder.empty()) {
        const std::string inside = pathInside(dataRoot, folder);
        if (!inside.empty()) folder = inside;
    }
    if (folder.empty() || folder == kBackupsFolder) file.deleteKey(ini::kPreferences, ini::kBackupFolder);
    else file.writeString(ini::kPreferences, ini::kBackupFolder, folder);
    file.writeInteger(ini::kPreferences, ini::kBackupsKept, std::max(1, settings.keepLast));
    file.writeInteger(ini::kPreferences, ini::kMonthlyBackupsKept, std::max(0, settings.keepMonths));
    file.save();
}

std::string backupFolderOf(const std::string& dataRoot, const BackupSettings& settings)
{
    const std::string folder = trim(settings.folder);
    // An empty setting means the default folder in the data root. A path starting with '/' is used
    // as given, and any other path is taken relative to the data root.
    if (folder.empty()) return dataRoot + "/" + kBackupsFolder;
    if (folder.front() == '/') return folder;
    return dataRoot + "/" + folder;
}

std::string backupFolderOf(const std::string& dataRoot) { return backupFolderOf(dataRoot, readBackupSettings(dataRoot)); }

// ---- names -------------------------------------------------------------------------------

std::string backupName(std::time_t when) { return kPrefix + timeText(when, "%Y-%m-%d_%H-%M-%S") + kSuffix; }

// Accepts a hyphen-and-digits suffix after the timestamp, such as "-3", but rejects a bare "-".
// The stamp is read as local time, and tm_isdst = -1 lets mktime work out daylight saving.
bool isBackupName(const std::string& fileName, std::time_t* stamp)
{
    const size_t prefix = std::strlen(kPrefix), suffix = std::strlen(kSuffix);
    // backup-YYYY-MM-DD_HH-MM-SS[-N].tar.zst
    if (fileName.size() < prefix + 19 + suffix || fileName.rfind(kPrefix, 0) != 0 ||
        fileName.compare(fileName.size() - suffix, suffix, kSuffix) != 0)
        return false;
    const std::string body = fileName.substr(prefix, fileName.size() - prefix - suffix);
    const std::string shape = "dddd-dd-dd_dd-dd-dd";
    for (size_t i = 0; i < shape.size(); ++i) {
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(body[i])) : body[i] != shape[i]) return false;
    }
    if (body.size() > shape.size()) {
        if (body[shape.size()] != '-' || body.size() == shape.size() + 1) return false;
        for (size_t i = shape.size() + 1; i < body.size(); ++i)
            if (!std::isdigit(static_cast<unsigned char>(body[i]))) return false;
    }
    if (stamp) {
        std::tm t{};
        t.tm_year = std::atoi(body.substr(0, 4).c_str()) - 1900;
        t.tm_mon = std::atoi(body.substr(5, 2).c_str()) - 1;
        t.tm_mday = std::atoi(body.substr(8, 2).c_str());
        t.tm_hour = std::atoi(body.substr(11, 2).c_str());
        t.tm_min = std::atoi(body.substr(14, 2).c_str());
        t.tm_sec = std::atoi(body.substr(17, 2).c_str());
        t.tm_isdst = -1;
        *stamp = std::mktime(&t);
    }
    return true;
}

std::string backupSizeText(uint64_t bytes)
{
    char text[32];
    // A size of 1 MiB or more shows one decimal in MB, so 3145728 bytes gives "3.0 MB". Smaller
    // sizes are rounded to whole KB, so 1536 bytes gives 1.5 + 0.5 and prints "2 KB".
    if (bytes >= 1024 * 1024) std::snprintf(text, sizeof text, "%.1f MB", double(bytes) / (1024.0 * 1024.0));
    else std::snprintf(text, sizeof text, "%.0f KB", double(bytes) / 1024.0 + 0.5);
    return text;
}

std::string backupWhenText(std::time_t when, std::time_t now)
{
    // A stamp of 0 means no backup exists. Days are compared as local calendar days, and
    // "yesterday" is found by going back 24 hours from now.
    if (when == 0) return "never";
    const std::string day = timeText(when, "%Y-%m-%d");
    if (day == timeText(now, "%Y-%m-%d")) return "today " + timeText(when, "%H:%M");
    if (day == timeText(now - 24 * 3600, "%Y-%m-%d")) return "yesterday " + timeText(when, "%H:%M");
    std::string text = timeText(when, "%d %B %Y %H:%M");
    // Drops a leading zero from the day, so 05 becomes 5.
    if (text[0] == '0') text.erase(0, 1);
    return text;
}

// ---- making and reading ------------------------------------------------------------------

BackupArchive makeBackup(const std::string& dataRoot, const std::string& before, const BackupProgress& progress)
{
    const BackupSettings settings = readBackupSettings(dataRoot);
    const std::string folder = backupFolderOf(dataRoot, settings);
    BackupArchive made = writeBackup(dataRoot, folder, before, progress);
    // Prunes using the new backup's stamp, or the current time when its name gave no stamp.
    applyRetention(folder, settings.keepLast, settings.keepMonths, made.stamp ? made.stamp : std::time(nullptr));
    return made;
}

BackupArchive makeBackupIn(const std::string& dataRoot, const std::string& folder, const std::string& before,
                             const BackupProgress& progress)
{
    // The backup goes to the folder given by the caller, but the retention counts still come from
    // the data root's settings.
    const BackupSettings settings = readBackupSettings(dataRoot);
    BackupArchive made = writeBackup(dataRoot, folder, before, progress);
    applyRetention(folder, settings.keepLast, settings.keepMonths, made.stamp ? made.stamp : std::time(nullptr));
    return made;
}

BackupArchive checkBackup(const std::string& archivePath, const BackupProgress& progress)
{
    // Name, stamp and size are filled even when the name does not match the backup pattern, in
    // which case the stamp keeps its default.
    BackupArchive a;
    a.path = archivePath;
    a.name = fs::path(archivePath).filename().string();
    isBackupName(a.name, &a.stamp);
    a.size = sizeOf(archivePath);
    readArchive(archivePath, a, progress, {});
    return a;
}

std::vector<BackupArchive> findBackups(const std::string& folder)
{
    std::vector<BackupArchive> out;
    std::error_code ec;
    // Only regular files whose names match the backup pattern are listed. None of them is read
    // here, so their sound state is not yet known.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        BackupArchive a;
        a.name = it->path().filename().string();
        std::error_code typeError;
        if (!isBackupName(a.name, &a.stamp) || !it->is_regular_file(typeError)) continue;
        a.path = it->path().string();
        a.size = sizeOf(a.path);
        out.push_back(std::move(a));
    }
    // Newest first; names of one second in the order they were made.
    std::sort(out.begin(), out.end(), [](const BackupArchive& a, const BackupArchive& b) {
        if (a.stamp != b.stamp) return a.stamp > b.stamp;
        if (a.name.size() != b.name.size()) return a.name.size() > b.name.size();
        return a.name > b.name;
    });
    return out;
}

std::vector<BackupArchive> listBackups(const std::string& dataRoot)
{
    std::vector<BackupArchive> out = findBackups(backupFolderOf(dataRoot));
    // Reads every archive in full, so the time this takes grows with the total size of all
    // backups.
    for (BackupArchive& a : out) a = checkBackup(a.path);
    return out;
}

std::time_t lastBackupTime(const std::string& dataRoot)
{
    const std::vector<BackupArchive> all = findBackups(backupFolderOf(dataRoot));
    // The time comes from the newest name alone. No archive is read.
    return all.empty() ? 0 : all.front().stamp;
}

// Keeps the newest keepLast backups, plus the newest backup of each month within keepMonths,
// counting the current month as 0. Stamps in a later month than now are not kept by the month
// rule. Files that cannot be deleted stay where they are and are not reported. For example, with
// keepLast 2 and keepMonths 1, three backups this month and two last month leave the newest two,
// and the other three are removed.
std::vector<std::string> applyRetention(const std::string& folder, int keepLast, int keepMonths, std::time_t now)
{
    const std::vector<BackupArchive> all = findBackups(folder);  // newest first
    std::tm today{};
    localtime_r(&now, &today);
    const int thisMonth = today.tm_year * 12 + today.tm_mon;
    std::vector<bool> keep(all.size(), false);
    std::vector<int> monthsTaken;
    for (size_t i = 0; i < all.size(); ++i) {
        if (int(i) < keepLast) keep[i] = true;
        std::tm t{};
        localtime_r(&all[i].stamp, &t);
        const int month = t.tm_year * 12 + t.tm_mon;
        // The newest backup of each of the kept months.
        if (thisMonth - month < keepMonths && thisMonth >= month &&
            std::find(monthsTaken.begin(), monthsTaken.end(), month) == monthsTaken.end()) {
            monthsTaken.push_back(month);
            keep[i] = true;
        }
    }
    std::vector<std::string> removed;
    for (size_t i = 0; i < all.size(); ++i)
        if (!keep[i] && ::unlink(all[i].path.c_str()) == 0) removed.push_back(all[i].path);
    return removed;
}

std::optional<BackupArchive> backupBeforeWrite(const std::string& dataRoot, const std::string& command,
                                                 const BackupProgress& progress)
{
    // Nothing is backed up while the data root has no settings file and no tables.
    if (sourcesOf(dataRoot).empty()) return std::nullopt;
    if (command.empty()) {
        const std::time_t last = lastBackupTime(dataRoot);
        const std::time_t now = std::time(nullptr);
        // An empty command means the first change of the day. That case is skipped when the newest
        // backup's name already carries today's local date.
        if (last != 0 && timeText(last, "%Y-%m-%d") == timeText(now, "%Y-%m-%d")) return std::nullopt;
    }
    return makeBackup(dataRoot, command.empty() ? kFirstChangeOfTheDay : command, progress);
}

std::string backupRefusal(const std::string& failure, const std::string& command)
{
    return failure + " " + command + " was not run.";
}

void keepBackups(Tdmod& m)
{
    // A backup that fails before a named command throws a refusal, which stops the command from
    // running. A failed first-change backup only shows a warning. m is captured by reference, so
    // the Tdmod must outlive its hook.
    m.setBackupHook([&m](const std::string& command) {
        try {
            backupBeforeWrite(m.ProgramFolder, command);
        } catch (const std::exception& e) {
            if (!command.empty()) throw DataError(backupRefusal(e.what(), command));
            m.prompter().Message_Box(BoxKind::Warning, "", e.what());
        }
    });
}

// ---- restore -----------------------------------------------------------------------------

std::vector<std::string> restoredFiles(const BackupArchive& archive, const std::string& showFile)
{
    // With no show, every file the note names is restored. With a show, the name must hold two '-'
    // and end in .dbf. For example, "KCC-00012-x.dbf" gives the club "KCC" and the number "00012",
    // and the catdata prefix becomes "kcc00012".
    std::vector<std::string> wanted;
    if (showFile.empty()) {
        for (const BackupNote::File& f : archive.note.files) wanted.push_back(f.path);
        return wanted;
    }
    const std::string name = fs::path(showFile).filename().string();
    const size_t first = name.find('-');
    const size_t second = first == std::string::npos ? first : name.find('-', first + 1);
    if (second == std::string::npos || !endsWithNoCase(name, ".dbf"))
        throw DataError("The show " + name + " is no entries file name (CLUB-NNNNN-DATE.dbf).");
    const std::string club = trim(name.substr(0, first)), number = name.substr(first + 1, second - first - 1);
    const std::string entries = lower(std::string(folders::kShows) + "/" + name);
    for (const BackupNote::File& f : archive.note.files)
        if (lower(f.path) == entries) wanted.push_back(f.path);
    if (wanted.empty())
        throw DataError("The backup " + archive.name + " holds no show " + name + ". Nothing was changed.");
    // The show's tables in catdata/ are named club + NNNNN + what they hold
    // ("KCC00012classes.dbf", "KCC00012judges.dbf", "KCC00012cat.dbf", ...).
    const std::string prefix = lower(std::string(folders::kCatData) + "/" + club + number);
    for (const BackupNote::File& f : archive.note.files) {
        const std::string path = lower(f.path);
        // The character after the prefix must be a letter. So "KCC00012classes.dbf" is taken, but
        // "KCC000123x.dbf", which belongs to show 000123, is not.
        if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 &&
            std::isalpha(static_cast<unsigned char>(path[prefix.size()])))
            wanted.push_back(f.path);
    }
    return wanted;
}

RestoreReport restoreBackup(DataRootLock& lock, const std::string& dataRoot, const std::string& archivePath,
                             const std::string& showFile, const BackupProgress& progress)
{
    // Nothing is written before the archive has read back whole and sound.
    const BackupArchive checked = checkBackup(archivePath);
    if (!checked.sound())
        throw DataError("The backup " + checked.name + " cannot be restored: " + checked.damage +
                        ". Nothing was changed.");
    for (const BackupNote::File& f : checked.note.files)
        if (!restorablePath(f.path))
            throw DataError("The backup " + checked.name + " cannot be restored: it holds " + f.path +
                            ", which is no table of a data folder. Nothing was changed.");

    // Which of its files go back.
    const std::vector<std::string> wanted = restoredFiles(checked, showFile);

    // The data root is this program's alone from here to the end.
    AloneInDataRoot alone(lock, dataRoot);

    RestoreReport report;
    // Made with makeBackup, so retention also runs on the backup folder. If this backup throws,
    // nothing is restored.
    report.safetyBackup = makeBackup(dataRoot, "Restore").path;

    // Where each file goes: its own name in the data root, or the spelling a file of the
    // data root has in another letter case.
    Journal journal(dataRoot);
    std::map<std::string, std::string> staged;  // archive path -> staged file
    std::map<std::string, std::string> target;  // archive path -> file it replaces
    // Each destination is the data root's existing spelling of the path, as found by findFile, and
    // a missing folder is created. journal.stage gives the file that will take its place on
    // commit.
    for (const std::string& rel : wanted) {
        std::string dest = dataRoot + "/" + rel;
        const size_t slash = rel.find('/');
        if (slash != std::string::npos) {
            const std::string folder = findFile(dataRoot, rel.substr(0, slash));
            ensureFolder(folder);
            dest = findFile(folder, rel.substr(slash + 1));
        } else {
            dest = findFile(dataRoot, rel);
        }
        target[rel] = dest;
        staged[rel] = journal.stage(dest);
    }

    // The archive read a second time, its files written beside their places.
    std::unique_ptr<StagedWriter> out;
    BackupArchive again;
    Reader reader;
    std::string writing;
    // Only files that will be restored get a writer. All the others are still read and checked.
    reader.onFile = [&](const std::string& rel, uint64_t) {
        const auto it = staged.find(rel);
        if (it != staged.end()) out = std::make_unique<StagedWriter>(it->second);
    };
    reader.onData = [&](const char* bytes, size_t n) {
        if (out) out->write(bytes, n);
    };
    reader.onFileEnd = [&] {
        if (out) out->close();
        out.reset();
    };
    again.note = checked.note;
    // The second read checks the archive again, so a file that changed since the first check is
    // caught before the commit.
    readArchive(archivePath, again, progress, reader);
    // Drops any writer left open when reading stopped partway through a file.
    out.reset();
    if (!again.sound())
        throw DataError("The backup " + checked.name + " cannot be restored: " + again.damage + ". Nothing was changed.");

    // Every table opens with the engine before anything is replaced.
    for (const auto& [rel, file] : staged) {
        if (!isTableName(rel)) continue;
        try {
            // Each staged table is opened read-only and non-exclusively, then closed again. Any
            // failure stops the restore before the commit.
            xbase::Table t;
            t.setFileName(file);
            t.setReadOnly(true);
            t.setExclusive(false);
            t.open();
            t.close();
        } catch (const std::exception& e) {
            throw DataError("The backup " + checked.name + " cannot be restored: its table " + rel +
                            " does not open: " + e.what() + ". Nothing was changed.");
        }
    }
    // Nothing in the data root is replaced until this commit, which comes after every check has
    // passed.
    journal.commit();
    for (const std::string& rel : wanted) report.restored.push_back(rel);

    // Tables of the data root the backup does not hold stay as they are, and are told.
    if (showFile.empty())
        for (const Source& s : sourcesOf(dataRoot))
            if (std::none_of(wanted.begin(), wanted.end(), [&](const std::string& w) { return lower(w) == lower(s.rel); }))
                report.kept.push_back(s.rel);
    return report;
}

} // namespace bw
