#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace bw::print {

// An output (printout, listing, export) that may not be written where it was asked for;
// what() is the message for the user.
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A folder whose files no output may replace: the data module registers its data root
// here when it takes it, so every writer below refuses a second name (hard link) of a
// table, index or settings file of it, whatever the output's own name.
void protectFolder(const std::string& folder);

// Empty when a printout, listing or export may be written to path; otherwise the message
// for the user. The program's own files are never written over by an output: no name
// ending in .dbf (tables), .mdx (indexes) or .ini (settings), in any letter case, nor a
// link leading to such a file, nor a file that is the same file (device and inode) as
// one in a protected folder. The message advises names ending in kinds.
std::string outputFileProblem(const std::string& path, const std::string& kinds = ".rtf, .txt or .pdf");

// An output being written: the writer writes the new file at partPath(), beside the
// target, and commit() renames it into place, so the target is replaced whole or not at
// all and a file the target name was a second name of is never written into. The part
// file is removed when the object goes without commit(). The name is kept as given, in
// whatever bytes it was given. Throws OutputError with outputFileProblem's message when
// the target is refused.
class OutputFile {
public:
    explicit OutputFile(std::string path, const std::string& kinds = ".rtf, .txt or .pdf");
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    const std::string& path() const { return path_; }
    const std::string& partPath() const { return part_; }
    // The part file's name for writers that take names as Unicode text (Qt's printer):
    // partPath() when it is valid UTF-8, else a name of the same file under
    // /proc/self/fd, held open while this object lives, so that a name in other bytes
    // is still written as given.
    std::string partPathAsUtf8();
    // Writes bytes to the part file (creating or replacing it).
    void write(std::string_view bytes);
    // Puts the part file in the target's place (after syncing it); throws OutputError
    // naming the target when the part file is missing or cannot take the name.
    void commit();

private:
    std::string path_;
    std::string part_;
    int heldFd_ = -1;
    bool committed_ = false;
};

// A whole output at once: refused or failed writes leave the target as it was and put
// the message in *error.
bool writeOutputFile(const std::string& path, std::string_view bytes, std::string* error,
                     const std::string& kinds = ".rtf, .txt or .pdf");

} // namespace bw::print
