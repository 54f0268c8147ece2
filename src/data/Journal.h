#pragma once

#include <string>
#include <vector>

namespace bw {

// A write that replaces more than one file, made all or nothing, even when the program
// is killed or the power fails halfway.
//
// The new files are written whole beside the files they replace (stage gives their
// names). commit then writes a small journal in the data root naming every rename still
// to do, puts it on the disk, makes the renames and removes the journal. A program that
// dies before the journal is complete leaves every old file as it was (its new files are
// strays, removed at the next start); one that dies after leaves a journal, and the next
// start of the program or of any command finishes its renames (recoverDataRoot). Either
// way the files are wholly the old ones or wholly the new ones. The journal names the
// files by their paths in the data root, so that it is finished in the folder it lies in
// even when that folder is opened under another path (moved, copied, mounted elsewhere).
//
//     Journal journal(m.ProgramFolder);
//     const std::string entries = journal.stage(entriesPath);  // write the new file here
//     const std::string master = journal.stage(masterPath);
//     ... write both whole, close them ...
//     journal.commit();
//
// The files replaced must be closed by this program while commit runs; a file another
// program holds open (its table lock) stops the commit before anything is replaced.
class Journal {
public:
    explicit Journal(std::string dataRoot);
    // Without commit every staged file is removed again.
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // The name of a new file to be written beside target (target + ".new-" + six random
    // letters); it does not exist yet. At commit it is renamed over target.
    std::string stage(const std::string& target);
    // At commit, before the journal is written, the present file target is also kept
    // under the name keptAs (a second link to it, else a copy; its folder is made);
    // nothing when target is missing. One that cannot be kept stops the commit with
    // "Unable to create backup file [keptAs]." before anything is replaced.
    void keep(const std::string& target, const std::string& keptAs);
    // Every staged file must exist and be complete. Throws DataError (nothing replaced,
    // the staged files removed) when a staged file is missing, a target is held by
    // another program or the journal cannot be written; after the journal is on the disk
    // a failing rename throws too, and the next start finishes the renames.
    void commit();
    // Removes the staged files; the targets stay as they are. Nothing once commit has
    // written the journal.
    void discard();

    const std::string& dataRoot() const { return root_; }

private:
    struct Step {
        std::string from, to;
    };
    void openJournal();
    void append(const std::string& line);
    void closeJournal(bool remove);

    std::string root_;
    std::vector<Step> staged_;  // new file -> target
    std::vector<Step> kept_;    // target -> kept as
    std::string journalPath_;
    int journalFd_ = -1;
    bool done_ = false;
};

// What the start found and did in a data root.
struct Recovery {
    std::vector<std::string> finished;   // files put in place by an interrupted write's journal
    std::vector<std::string> discarded;  // new files of a write interrupted before its journal was complete
    std::vector<std::string> removed;    // temporary files left by a program that was killed
    bool empty() const { return finished.empty() && discarded.empty() && removed.empty(); }
    // One sentence for the user, "" when nothing was done.
    std::string text(const std::string& dataRoot) const;
};

// Run at the start of the program and of every command, before any table is opened:
// finishes the renames of every complete journal left in the data root (and removes
// the new files of incomplete ones), then, when no other program is working on the data
// root, removes the temporary files that killed programs left (tables, index files and
// settings written beside their files) and that no journal names. Writes nothing when
// there is nothing left over. Throws DataError when a journal's renames cannot be
// finished (a file held by another program, read-only media): the files would disagree.
Recovery recoverDataRoot(const std::string& dataRoot);

// True for the names the program gives a file it writes beside another before renaming
// it into place ("x.dbf.new", "x.dbf.new-Ab3xYz", "x.dbf.packAb3xYz", "gendefs.ini.Ab3xYz",
// "x.mdx.tmp", "x.dbf.part", "x.dbf.import", a backup archive "NAME.tar.zst.part", ...).
bool isTemporaryName(const std::string& fileName);

// Puts a written file on the disk (fsync); false with errno set when that fails.
bool syncFile(const std::string& path);

} // namespace bw
