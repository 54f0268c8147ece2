#pragma once

#include <memory>
#include <string>
#include <vector>

namespace bw {

// One reading or writing of a Windows INI file (gendefs.ini): the file is read when the
// object is made and written only by save(). Section and key names are compared
// without regard to case. Comments, unknown sections and keys, their spelling and their
// order survive a save. A missing file reads as empty, so every reader gets its default.
//
// A file that cannot be read whole (unreadable, holding a NUL byte, or a line that is
// neither a [section], a key=value nor a comment) gives what could be read, says what is
// wrong in problem(), and is never written over: save() refuses, so one bad byte cannot
// cost the rest of the settings.
class IniFile {
public:
    explicit IniFile(std::string path);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    const std::string& path() const { return path_; }
    // Empty when the file was read whole (or is missing); else what is wrong with it,
    // naming the file, for the user.
    const std::string& problem() const { return problem_; }

    // The value with blanks around it removed; dflt when the key is missing.
    std::string readString(const std::string& section, const std::string& key,
                           const std::string& dflt) const;
    // A whole number written in decimal (or 0x hex); dflt when the key is missing or its
    // value is not a whole number.
    long readInteger(const std::string& section, const std::string& key, long dflt) const;
    // A logical written as 1 or 0: any number other than 0 is true; dflt when the key is
    // missing or not a number.
    bool readBool(const std::string& section, const std::string& key, bool dflt) const;

    bool sectionExists(const std::string& section) const;
    bool valueExists(const std::string& section, const std::string& key) const;
    // The key names of a section in file order.
    std::vector<std::string> keys(const std::string& section) const;

    // A line break or NUL byte in a name or value is written as a blank, so that what the
    // program writes always reads back whole.
    void writeString(const std::string& section, const std::string& key, const std::string& value);
    void writeInteger(const std::string& section, const std::string& key, long value);
    void writeBool(const std::string& section, const std::string& key, bool value);  // 1 / 0
    void deleteKey(const std::string& section, const std::string& key);
    void eraseSection(const std::string& section);

    // Writes the file when anything was changed: a new file beside it, renamed over the
    // old one, so a crash mid-write leaves the previous settings; what was read (whole)
    // is kept as gendefs.ini.bak (the file's name + ".bak"). Throws DataError naming the
    // file when it cannot be written, or when it was not read whole (problem()).
    void save();

private:
    void keepBackup() const;
    struct Impl;
    std::unique_ptr<Impl> d;
    std::string path_;
    std::string problem_;
    bool dirty_ = false;
};

} // namespace bw
