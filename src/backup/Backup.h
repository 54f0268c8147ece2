#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/DataRoot.h"

namespace bw {

class DataRootLock;
class Tdmod;

// Backups of a data root: one compressed archive (tar + zstd, libarchive) per backup,
// holding gendefs.ini and every table (.dbf) of shows/, userdata/, catdata/, maildata/ and
// pgmdata/ under their paths in the data root. Index files are left out (every opening
// builds them anew), and so are earlier backups and transfer-backups/.
//
// The archive begins with backup-note.txt (which command the backup preceded, when it was
// made, the shows and entries in it, every file with its size) and ends with
// backup-sums.txt (every file's CRC-32). An archive is sound when it reads to its end, its
// files are those of the note with their sizes and sums, and every table's header reads
// with the table engine and agrees with its length. It is written beside its name
// (NAME.part), checked, and only then renamed.

inline constexpr const char* kBackupsFolder = folders::kBackups;
inline constexpr const char* kBackupNoteName = "backup-note.txt";
inline constexpr const char* kBackupSumsName = "backup-sums.txt";

// The settings of the backups, in gendefs.ini section "Preferences".
namespace ini {
inline constexpr const char* kBackupFolder = "BackupFolder";            // text, "backups" (in the data root)
inline constexpr const char* kBackupsKept = "BackupsKept";              // whole number, 20
inline constexpr const char* kMonthlyBackupsKept = "MonthlyBackupsKept";  // whole number, 12
} // namespace ini

struct BackupSettings {
    std::string folder;  // as set: empty or relative means inside the data root
    int keepLast = 20;   // the newest backups kept
    int keepMonths = 12; // and the newest of each of the last months
};
BackupSettings readBackupSettings(const std::string& dataRoot);
// Writes the three keys (a folder inside the data root relative to it).
void writeBackupSettings(const std::string& dataRoot, const BackupSettings& settings);
// The backup folder as a full path.
std::string backupFolderOf(const std::string& dataRoot, const BackupSettings& settings);
std::string backupFolderOf(const std::string& dataRoot);

// What the note of an archive says.
struct BackupNote {
    std::string before;          // the command the backup preceded ("Auto Assign", "Back Up Now")
    std::string made;            // "2026-12-13 14:05:09", local time
    std::string programVersion;
    std::string dataRoot;        // the data root it was made of
    int shows = 0;               // entries files in shows/
    long entries = 0;            // records of those files
    struct File {
        std::string path;        // relative to the data root, "userdata/masterdb.dbf"
        uint64_t size = 0;
    };
    std::vector<File> files;
    uint64_t tableBytes = 0;     // the sizes of the files together
};

// One archive of a backup folder.
struct BackupArchive {
    std::string path;
    std::string name;            // "backup-2026-12-13_14-05-09.tar.zst"
    std::time_t stamp = 0;       // from the name
    uint64_t size = 0;           // of the archive
    BackupNote note;
    std::string damage;          // empty when sound; else what is wrong, for the user
    bool sound() const { return damage.empty(); }
};

// Told how far a backup, a check or a restore has come: bytes of the tables done of all.
using BackupProgress = std::function<void(uint64_t done, uint64_t total)>;

// Makes a backup of the data root now, noting `before` as the command it precedes, into
// the backup folder of the settings (made when missing), then keeps only what the
// settings keep (applyRetention). The data root itself is only read. Throws DataError,
// with nothing left in the backup folder, when the archive cannot be written whole (a
// full disk says so) or does not read back sound.
BackupArchive makeBackup(const std::string& dataRoot, const std::string& before,
                          const BackupProgress& progress = {});
// The same into another folder (a removable disk), kept there as the settings keep them.
BackupArchive makeBackupIn(const std::string& dataRoot, const std::string& folder, const std::string& before,
                             const BackupProgress& progress = {});

// Reads an archive whole and checks it; damage tells what is wrong (never throws for a
// damaged or foreign file).
BackupArchive checkBackup(const std::string& archivePath, const BackupProgress& progress = {});

// The archives of the data root's backup folder, newest first, each checked (damaged
// ones named by their damage). Files of other names are passed over.
std::vector<BackupArchive> listBackups(const std::string& dataRoot);
// The same for a folder, without reading the archives (note and damage left empty):
// the names, time stamps and sizes only, newest first.
std::vector<BackupArchive> findBackups(const std::string& folder);
// When the newest backup of the data root was made; 0 when there is none.
std::time_t lastBackupTime(const std::string& dataRoot);

// Removes the archives of folder that are neither among the keepLast newest nor the
// newest of one of the keepMonths months up to `now`'s (the month of now counts as the
// first). Returns the paths removed. Only archives named as the program names them are
// ever removed.
std::vector<std::string> applyRetention(const std::string& folder, int keepLast, int keepMonths,
                                         std::time_t now);

// What a restore did.
struct RestoreReport {
    std::vector<std::string> restored;  // paths relative to the data root
    std::vector<std::string> kept;      // tables of the data root the archive does not hold, left as they are
    std::string safetyBackup;           // the backup of the state before the restore
};

// The files of an archive (relative to the data root) that a restore puts back: all of
// them, or with showFile (an entries file's name) that show's entries and its tables in
// catdata/. Throws DataError for a name that is no entries file or a show the archive
// does not hold.
std::vector<std::string> restoredFiles(const BackupArchive& archive, const std::string& showFile = {});

// Puts the tables and gendefs.ini of an archive back into the data root, all or nothing
// (one journal). With showFile (an entries file's name, "KCC-00012-14-06-2003.dbf"), only
// that show's entries and its tables in catdata/ (classes, judge assignments, catalogue,
// ...) are put back. The archive
// is checked whole first: a damaged one is refused (DataError) before anything is
// written. Then a backup of the present state is made ("Restore"), the archive's files
// are written beside their places, each table opened with the engine, and all renamed
// into place together. The data root's lock is held alone throughout (lock is the
// program's own, shared before and after). No table of the data root may be open in this
// program meanwhile.
RestoreReport restoreBackup(DataRootLock& lock, const std::string& dataRoot, const std::string& archivePath,
                             const std::string& showFile = {}, const BackupProgress& progress = {});

// The file name a backup made at `when` gets (without a suffix for a second backup in the
// same second).
std::string backupName(std::time_t when);
// True for the names backupName gives (with or without a "-N" suffix).
bool isBackupName(const std::string& fileName, std::time_t* stamp = nullptr);

// The backup a write asks for (Tdmod::BackupHook): before a bulk write (command), always;
// before the day's first change (command ""), only when the backup folder holds none made
// today. Nothing either way for a data root without tables yet. Returns the backup made.
std::optional<BackupArchive> backupBeforeWrite(const std::string& dataRoot, const std::string& command,
                                                 const BackupProgress& progress = {});
// The note of the day's first backup.
inline constexpr const char* kFirstChangeOfTheDay = "First change of the day";
// Why a bulk write did not run: the backup's failure + " " + command + " was not run."
std::string backupRefusal(const std::string& failure, const std::string& command);

// Sets the module's backup hook to backupBeforeWrite on its data root, without windows
// (the command-line tool): a failed backup before a bulk write ends the command
// (DataError); one before the day's first change is told through the module's prompter,
// and the change goes on.
void keepBackups(Tdmod& m);

// "8.3 MB", "37 KB".
std::string backupSizeText(uint64_t bytes);

// "today 14:05", "yesterday 09:12", "3 December 2026 14:05"; "never" for 0.
std::string backupWhenText(std::time_t when, std::time_t now);

} // namespace bw
