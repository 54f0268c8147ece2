#include "data/Journal.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data/DataRoot.h"
#include "data/DataRootLock.h"
#include "data/Text.h"

namespace fs = std::filesystem;

namespace bw {

namespace {

// Version 2 names each file by its path in the folder the journal lies in (the data
// root), so that the write is finished or discarded in that folder whatever path it is
// opened under later (moved, copied, a stick mounted elsewhere). Version 1, written by
// earlier versions, named absolute paths.
constexpr const char* kHeader = "brindlewick journal 2";
constexpr const char* kHeaderAbsolute = "brindlewick journal 1";
constexpr const char* kEnd = "end";
constexpr const char* kJournalPrefix = "write-";
constexpr const char* kJournalSuffix = ".journal";

std::string randomLetters()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, int(sizeof letters) - 2);
    std::string out(6, ' ');
    for (char& c : out) c = letters[pick(random)];
    return out;
}

std::string why(int err) { return std::strerror(err ? err : EIO); }

// Paths are written one step to a line, fields apart by tabs: the few characters that
// would break a line are escaped.
std::string escape(const std::string& path)
{
    std::string out;
    for (char c : path) {
        if (c == '\\') out += "\\\\";
        else if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

std::string unescape(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c;
    }
    return out;
}

bool exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::string folderOf(const std::string& path)
{
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// Holds a file's table lock while its file is replaced, so that no other program opens
// the old file meanwhile; refuses a file another program holds.
class TargetLocks {
public:
    ~TargetLocks()
    {
        for (int fd : fds_) ::close(fd);
    }
    // "" when the file is missing or now held here; otherwise the reason.
    std::string take(const std::string& path)
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) return {};
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            ::close(fd);
            return path + " is in use by another program";
        }
        fds_.push_back(fd);
        return {};
    }

private:
    std::vector<int> fds_;
};

// Keeps target under keptAs: a second link where the file system has links, else a
// copy written beside and renamed into place, so a kept file is always whole.
std::string keepFile(const std::string& target, const std::string& keptAs)
{
    if (exists(keptAs) || !exists(target)) return {};
    std::error_code ec;
    fs::create_directories(folderOf(keptAs), ec);
    if (::link(target.c_str(), keptAs.c_str()) == 0) return {};
    const std::string part = keptAs + ".part";
    fs::copy_file(target, part, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        fs::remove(part, ec);
        return "cannot keep " + target + " as " + keptAs + ": " + ec.message();
    }
    if (!syncFile(part) || ::rename(part.c_str(), keptAs.c_str()) != 0) {
        const int err = errno;
        fs::remove(part, ec);
        return "cannot keep " + target + " as " + keptAs + ": " + why(err);
    }
    return {};
}

struct JournalText {
    std::vector<std::pair<std::string, std::string>> renames;  // new file -> target
    bool complete = false;
    bool absolute = false;  // version 1: the paths as the writing program named them
};

fs::path absolutePath(const std::string& path)
{
    std::error_code ec;
    const fs::path p = fs::absolute(path, ec);
    return (ec ? fs::path(path) : p).lexically_normal();
}

// path as the journal in root names it: its path inside root ("shows/x.dbf"), else
// (a file outside the data root) its absolute path.

std::string inRoot(const std::string& root, const std::string& path)
{
    const fs::path rel = absolutePath(path).lexically_relative(absolutePath(root));
    return rel.empty() || *rel.begin() == ".." || rel == "." ? absolutePath(path).string() : rel.generic_string();
}

std::string journalText(const std::string& root, const std::vector<std::pair<std::string, std::string>>& renames)
{
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [a, b] : renames)
        text += "rename\t" + escape(inRoot(root, a)) + "\t" + escape(inRoot(root, b)) + "\n";
    return text + kEnd + "\n";
}

bool isUnder(const fs::path& path, const fs::path& folder)
{
    const fs::path rel = path.lexically_relative(folder);
    return !rel.empty() && *rel.begin() != "..";
}

// A version 1 journal found in a folder other than the one it was written in (the data
// root moved, copied or opened under another path) names the files of its old place.
// They are taken to this folder: the old data root is the deepest folder holding all of
// the journal's files under which each of them (new or replaced) is found in this one.
// When none is, the paths stay as they were written.
void rebaseAbsolute(const std::string& root, JournalText& j)
{
    const fs::path here = absolutePath(root);
    std::vector<fs::path> paths;
    for (const auto& [from, to] : j.renames) {
        paths.push_back(fs::path(from).lexically_normal());
        paths.push_back(fs::path(to).lexically_normal());
    }
    if (paths.empty() || std::all_of(paths.begin(), paths.end(), [&](const fs::path& p) { return isUnder(p, here); }))
        return;
    fs::path shared = paths.front().parent_path();
    for (const fs::path& p : paths)
        while (!isUnder(p, shared) && shared.has_relative_path()) shared = shared.parent_path();
    auto moved = [&](const fs::path& old, const std::string& p) {
        return (here / fs::path(p).lexically_normal().lexically_relative(old)).string();
    };
    for (fs::path old = shared;; old = old.parent_path()) {
        const bool found = std::all_of(j.renames.begin(), j.renames.end(), [&](const auto& step) {
            return exists(moved(old, step.first)) || exists(moved(old, step.second));
        });
        if (found) {
            for (auto& [from, to] : j.renames) {
                from = moved(old, from);
                to = moved(old, to);
            }
            return;
        }
        if (!old.has_relative_path()) return;
    }
}

JournalText parseJournal(const std::string& root, const std::string& text)
{
    JournalText j;
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || (line != kHeader && line != kHeaderAbsolute)) return j;
    j.absolute = line == kHeaderAbsolute;
    auto place = [&](std::string path) {
        if (j.absolute || fs::path(path).is_absolute()) return path;
        return (fs::path(root) / path).string();
    };
    while (std::getline(in, line)) {
        if (line == kEnd) {
            j.complete = true;
            break;
        }
        const size_t a = line.find('\t');
        const size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
        if (b == std::string::npos) return j;
        const std::string kind = line.substr(0, a);
        auto step = std::make_pair(place(unescape(std::string_view(line).substr(a + 1, b - a - 1))),
                                   place(unescape(std::string_view(line).substr(b + 1))));
        if (kind == "rename") j.renames.push_back(std::move(step));
        else return j;
    }
    if (j.absolute) rebaseAbsolute(root, j);
    return j;
}

// The renames still to do (a rename whose new file is gone was made), each target locked
// first unless the caller holds them. Throws DataError when one cannot be made.
void rollForward(const std::string& root, const JournalText& j, std::vector<std::string>* finished, bool lockTargets)
{
    TargetLocks locks;
    for (const auto& [from, to] : j.renames)
        if (lockTargets && exists(from))
            if (std::string busy = locks.take(to); !busy.empty())
                throw DataError("An interrupted write to the data folder " + root + " cannot be finished now: " + busy +
                                ". Close that program, then start again.");
    std::set<std::string> folders;
    for (const auto& [from, to] : j.renames) {
        if (!exists(from)) continue;
        if (::rename(from.c_str(), to.c_str()) != 0)
            throw DataError("An interrupted write to the data folder " + root + " cannot be finished: cannot rename " +
                            from + " to " + to + ": " + why(errno) + ".");
        folders.insert(folderOf(to));
        if (finished) finished->push_back(to);
    }
    for (const std::string& f : folders) syncFolder(f);
}

bool allLettersOrDigits(std::string_view s, size_t count)
{
    return s.size() == count &&
           std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

bool isJournalName(const std::string& name)
{
    const std::string prefix = kJournalPrefix, suffix = kJournalSuffix;
    return name.size() == prefix.size() + 6 + suffix.size() && name.rfind(prefix, 0) == 0 &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

bool syncFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    const int err = errno;
    ::close(fd);
    errno = err;
    return ok;
}

bool isTemporaryName(const std::string& fileName)
{
    std::string lower = fileName;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    // A backup archive being written beside its name.
    const std::string_view archivePart = ".tar.zst.part";
    if (lower.size() > archivePart.size() &&
        lower.compare(lower.size() - archivePart.size(), archivePart.size(), archivePart) == 0)
        return true;
    for (const char* base : {".dbf.", ".mdx.", ".ini.", ".journal."}) {
        const size_t pos = lower.rfind(base);
        if (pos == std::string::npos) continue;
        const std::string_view suffix = std::string_view(fileName).substr(pos + std::strlen(base));
        for (const char* fixed : {"new", "part", "import", "before-import", "tmp"})
            if (suffix == fixed) return true;
        if (suffix.rfind("new-", 0) == 0 && allLettersOrDigits(suffix.substr(4), 6)) return true;
        if (suffix.rfind("pack", 0) == 0 && allLettersOrDigits(suffix.substr(4), 6)) return true;
        if (std::strcmp(base, ".ini.") == 0 && allLettersOrDigits(suffix, 6)) return true;
    }
    return false;
}

// ---- the journal ---------------------------------------------------------------------------

Journal::Journal(std::string dataRoot) : root_(std::move(dataRoot)) {}

Journal::~Journal()
{
    if (!done_) discard();
    closeJournal(false);
}

std::string Journal::stage(const std::string& target)
{
    std::string path;
    do path = target + ".new-" + randomLetters();
    while (exists(path));
    staged_.push_back({path, target});
    return path;
}

void Journal::keep(const std::string& target, const std::string& keptAs) { kept_.push_back({target, keptAs}); }

void Journal::discard()
{
    if (done_) return;  // committed: what is left is the next start's to finish
    for (const Step& s : staged_) ::unlink(s.from.c_str());
    staged_.clear();
    kept_.clear();
    done_ = true;
}

void Journal::closeJournal(bool remove)
{
    if (remove && !journalPath_.empty()) {
        ::unlink(journalPath_.c_str());
        syncFolder(root_);
    }
    if (journalFd_ >= 0) ::close(journalFd_);
    journalFd_ = -1;
    journalPath_.clear();
}

void Journal::commit()
{
    if (done_) throw DataError("A write to the data folder was committed twice.");
    auto fail = [&](const std::string& text) {
        discard();
        throw DataError(text);
    };
    // The new files are whole on the disk, and named in their folders, before the
    // journal says to put them in place.
    std::set<std::string> folders;
    for (const Step& s : staged_) {
        if (!exists(s.from)) fail("The new file " + s.from + " for " + s.to + " is missing; nothing was replaced.");
        if (!syncFile(s.from)) fail("Could not write " + s.from + ": " + why(errno) + ". Nothing was replaced.");
        folders.insert(folderOf(s.from));
    }
    for (const std::string& f : folders) syncFolder(f);

    TargetLocks locks;
    for (const Step& s : staged_)
        if (std::string busy = locks.take(s.to); !busy.empty()) fail(busy + "; nothing was replaced.");

    // The files kept are second names of the present files, made before anything is
    // replaced; they go again when the write does not happen.
    std::vector<std::string> keptNow;
    folders.clear();
    for (const Step& k : kept_) {
        const bool there = exists(k.to);
        if (std::string problem = keepFile(k.from, k.to); !problem.empty()) {
            for (const std::string& p : keptNow) ::unlink(p.c_str());
            fail("Unable to create backup file [" + k.to + "].");
        }
        if (!there && exists(k.to)) keptNow.push_back(k.to);
        folders.insert(folderOf(k.to));
    }
    for (const std::string& f : folders) syncFolder(f);

    std::vector<std::pair<std::string, std::string>> renames;
    for (const Step& s : staged_) renames.emplace_back(s.from, s.to);
    const std::string text = journalText(root_, renames);

    // The journal is written whole under a name of its own, then takes its name: a
    // journal the next start finds is always complete. It is locked before it is named,
    // so a program starting meanwhile leaves it to this one.
    std::string name;
    do name = root_ + "/" + kJournalPrefix + randomLetters() + kJournalSuffix;
    while (exists(name));
    const std::string part = name + ".part";
    journalFd_ = ::open(part.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (journalFd_ < 0) fail("Could not write the journal " + part + ": " + why(errno) + ". Nothing was replaced.");
    ::flock(journalFd_, LOCK_EX);
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(journalFd_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    if (done != text.size() || ::fsync(journalFd_) != 0 || ::rename(part.c_str(), name.c_str()) != 0) {
        const int err = errno;
        ::unlink(part.c_str());
        closeJournal(false);
        for (const std::string& p : keptNow) ::unlink(p.c_str());
        fail("Could not write the journal " + name + ": " + why(err) + ". Nothing was replaced.");
    }
    journalPath_ = name;
    syncFolder(root_);

    // From here on the write is decided: what fails is finished by the next start.
    done_ = true;
    JournalText j;
    j.renames = std::move(renames);
    j.complete = true;
    try {
        rollForward(root_, j, nullptr, false);  // the targets are held here already
    } catch (const DataError& e) {
        closeJournal(false);
        throw DataError(std::string(e.what()) + " It is finished at the next start.");
    }
    closeJournal(true);
    staged_.clear();
    kept_.clear();
}

// ---- at the start ----------------------------------------------------------------------------

std::string Recovery::text(const std::string& dataRoot) const
{
    auto names = [&](const std::vector<std::string>& paths) {
        std::string out;
        for (const std::string& p : paths) out += (out.empty() ? "" : ", ") + inRoot(dataRoot, p);
        return out;
    };
    std::string out;
    if (!finished.empty())
        out += "A write to the data folder was interrupted; it has now been finished: " + names(finished) + ".";
    if (!discarded.empty())
        out += std::string(out.empty() ? "" : " ") +
               "A write to the data folder was interrupted before it was complete; the files stay as they were before it.";
    return out;
}

Recovery recoverDataRoot(const std::string& dataRoot)
{
    Recovery r;
    std::error_code ec;
    if (!fs::is_directory(dataRoot, ec)) return r;

    std::vector<std::string> journals;
    for (fs::directory_iterator it(dataRoot, ec), end; !ec && it != end; it.increment(ec))
        if (isJournalName(it->path().filename().string())) journals.push_back(it->path().string());
    std::sort(journals.begin(), journals.end());

    for (const std::string& path : journals) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        // A journal still locked belongs to a program finishing it right now.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const JournalText j = parseJournal(dataRoot, text.str());
        try {
            if (j.complete) {
                rollForward(dataRoot, j, &r.finished, true);
            } else {
                for (const auto& step : j.renames)
                    if (exists(step.first) && ::unlink(step.first.c_str()) == 0) r.discarded.push_back(step.first);
            }
        } catch (...) {
            ::close(fd);
            throw;
        }
        if (::unlink(path.c_str()) != 0) {
            const int err = errno;
            ::close(fd);
            throw DataError("An interrupted write to the data folder " + dataRoot +
                            " was finished, but its journal " + path + " cannot be removed: " + why(err) + ".");
        }
        syncFolder(dataRoot);
        ::close(fd);
    }

    // What killed programs left beside their files: removed only while no other program
    // works on the data root, whose files being written look the same.
    bool alone = false;
    auto sweep = [&](const std::string& folder) {
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            std::error_code typeError;
            if (!isTemporaryName(name) || !it->is_regular_file(typeError)) continue;
            if (!alone && !(alone = DataRootLock::nobodyElseIn(dataRoot))) return false;
            if (::unlink(it->path().c_str()) == 0) r.removed.push_back(it->path().string());
        }
        ec.clear();
        return true;
    };
    if (!sweep(dataRoot)) return r;
    for (const char* folder : {folders::kShows, folders::kUserData, folders::kCatData, folders::kMailData,
                               folders::kPgmData, folders::kIndexs, folders::kBackups})
        if (!sweep(dataRoot + "/" + folder)) return r;
    return r;
}

} // namespace bw
