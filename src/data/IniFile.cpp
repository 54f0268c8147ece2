#include "data/IniFile.h"

// SimpleIni is a header library: its code is compiled here, once, without the wide
// character conversion (values are kept as the bytes of the file).
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "data/DataRoot.h"
#include "data/Text.h"

namespace bw {

struct IniFile::Impl {
    CSimpleIniA ini;
    std::string text;   // the bytes read, which a save keeps as the backup
    Impl()
    {
        ini.SetUnicode(false);
        ini.SetSpaces(false);
        ini.SetMultiKey(false);
    }
};

namespace {

// The first thing in the text that the INI reader would pass over (and a save would
// then drop); empty when every line is a section, a key=value, a comment or blank.
// Lines end where the INI reader ends them: at a line feed, a carriage return, or both.
std::string unreadablePart(const std::string& text)
{
    size_t lineNo = 1;
    const size_t bom = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;  // the reader skips it
    for (size_t start = bom; start < text.size(); ++lineNo) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + start, end - start);
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        const std::string where = "line " + std::to_string(lineNo);
        if (line.find('\0') != std::string_view::npos) return where + " holds a NUL byte";
        const std::string t = trim(line);
        if (t.empty() || t[0] == ';' || t[0] == '#') continue;
        if (t[0] == '[') {
            if (t.find(']') == std::string::npos) return where + " opens a [section] without closing it";
            continue;
        }
        const size_t eq = t.find('=');
        if (eq == std::string::npos) return where + " (\"" + t.substr(0, 40) + "\") is not of the form key=value";
        if (eq == 0) return where + " has no key before its \"=\"";
    }
    return {};
}

} // namespace

IniFile::IniFile(std::string path) : d(std::make_unique<Impl>()), path_(std::move(path))
{
    // A missing file is an empty one: every reader then gets its default.
    std::string text;
    int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            problem_ = "The settings file " + path_ + " cannot be read: " + std::strerror(errno) + ".";
    } else {
        char buffer[65536];
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                problem_ = "The settings file " + path_ + " cannot be read: " + std::strerror(errno) + ".";
                break;
            }
            if (n == 0) break;
            text.append(buffer, size_t(n));
        }
        ::close(fd);
    }
    if (problem_.empty()) {
        const std::string bad = unreadablePart(text);
        if (!bad.empty()) problem_ = "The settings file " + path_ + " cannot be read whole: its " + bad + ".";
    }
    if (d->ini.LoadData(text) < 0 && problem_.empty())
        problem_ = "The settings file " + path_ + " cannot be read.";
    d->text = std::move(text);
}

IniFile::~IniFile() = default;

std::string IniFile::readString(const std::string& section, const std::string& key,
                                const std::string& dflt) const
{
    const char* v = d->ini.GetValue(section.c_str(), key.c_str(), nullptr);
    return v ? trim(v) : dflt;
}

namespace {
bool parseWhole(const std::string& text, long* out)
{
    std::string t = trim(text);
    if (t.empty()) return false;
    int base = 10;
    size_t start = 0;
    bool negative = false;
    if (t[0] == '-' || t[0] == '+') {
        negative = t[0] == '-';
        start = 1;
    }
    if (t.size() > start + 2 && t[start] == '0' && (t[start + 1] == 'x' || t[start + 1] == 'X')) {
        base = 16;
        start += 2;
    }
    if (start >= t.size()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(t.c_str() + start, &end, base);
    if (errno != 0 || *end != '\0' || end == t.c_str() + start || t[start] == '-' || t[start] == '+')
        return false;
    *out = negative ? -v : v;
    return true;
}
} // namespace

long IniFile::readInteger(const std::string& section, const std::string& key, long dflt) const
{
    const char* v = d->ini.GetValue(section.c_str(), key.c_str(), nullptr);
    long result;
    return v && parseWhole(v, &result) ? result : dflt;
}

bool IniFile::readBool(const std::string& section, const std::string& key, bool dflt) const
{
    return readInteger(section, key, dflt ? 1 : 0) != 0;
}

bool IniFile::sectionExists(const std::string& section) const
{
    return d->ini.GetSection(section.c_str()) != nullptr;
}

bool IniFile::valueExists(const std::string& section, const std::string& key) const
{
    return d->ini.GetValue(section.c_str(), key.c_str(), nullptr) != nullptr;
}

std::vector<std::string> IniFile::keys(const std::string& section) const
{
    CSimpleIniA::TNamesDepend names;
    d->ini.GetAllKeys(section.c_str(), names);
    names.sort(CSimpleIniA::Entry::LoadOrder());
    std::vector<std::string> out;
    for (const auto& e : names) out.emplace_back(e.pItem);
    return out;
}

namespace {
// A name or value as one line of the file: a line break would end it there (and leave
// the rest a line the reader cannot read) and a NUL byte would cut it, so both become
// blanks. What the program writes it can always read back whole.
std::string oneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\0') c = ' ';
    return text;
}
} // namespace

void IniFile::writeString(const std::string& section, const std::string& key, const std::string& value)
{
    d->ini.SetValue(oneLine(section).c_str(), oneLine(key).c_str(), oneLine(value).c_str());
    dirty_ = true;
}

void IniFile::writeInteger(const std::string& section, const std::string& key, long value)
{
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(const std::string& section, const std::string& key, bool value)
{
    writeString(section, key, value ? "1" : "0");
}

void IniFile::deleteKey(const std::string& section, const std::string& key)
{
    if (d->ini.Delete(section.c_str(), key.c_str())) dirty_ = true;
}

void IniFile::eraseSection(const std::string& section)
{
    if (d->ini.Delete(section.c_str(), nullptr)) dirty_ = true;
}

void IniFile::save()
{
    if (!dirty_) return;
    if (!problem_.empty())
        throw DataError(problem_ + " The settings were not saved, so that what could not be read is not lost. " +
                        "Mend the file with a text editor, or put its copy " + path_ + ".bak in its place.");
    std::string data;
    if (d->ini.Save(data) < 0) throw DataError("Cannot write " + path_);

    std::string temp = path_ + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) throw DataError("Cannot write " + path_ + ": " + std::strerror(errno));
    // Keep the permissions of the file being replaced (mkstemp makes it private).
    struct stat st;
    fchmod(fd, ::stat(path_.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
    bool ok = true;
    for (size_t done = 0; ok && done < data.size();) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    int err = ok ? 0 : errno;
    if (ok && ::fsync(fd) != 0) ok = false, err = errno;
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    if (ok) keepBackup();
    if (ok && std::rename(temp.c_str(), path_.c_str()) != 0) ok = false, err = errno;
    if (!ok) {
        ::unlink(temp.c_str());
        throw DataError("Cannot write " + path_ + ": " + std::strerror(err ? err : EIO));
    }
    dirty_ = false;
}

void IniFile::keepBackup() const
{
    // The backup is a copy of what was read whole (save() refuses a file that was not),
    // written beside it and renamed over the old backup. Not a second name of the file:
    // an editor that rewrites gendefs.ini in place would change that one too. Nothing
    // read (no file, or an empty one) leaves the backup there is.
    if (d->text.find_first_not_of(" \t\r\n") == std::string::npos) return;
    const std::string backup = path_ + ".bak";
    std::string temp = backup + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return;
    fchmod(fd, 0644);
    bool ok = true;
    for (size_t done = 0; ok && done < d->text.size();) {
        const ssize_t n = ::write(fd, d->text.data() + done, d->text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), backup.c_str()) != 0) ::unlink(temp.c_str());
}

} // namespace bw
