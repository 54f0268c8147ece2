// brindlewick-cli backup, backups and restore: the data folder's backups without the windows.
#include "cli/Command.h"

#include <ctime>
#include <filesystem>

#include "backup/Backup.h"
#include "data/DataRoot.h"
#include "data/DataRootLock.h"
#include "data/Journal.h"

namespace bwcli {

// These help texts describe work done by the backup library; the functions below only read the
// command line, call it and report.
const char* const kBackupHelp =
    "Makes a backup of the data folder now: gendefs.ini and every table (.dbf) of shows/,\n"
    "userdata/, catdata/, maildata/ and pgmdata/ in one compressed archive,\n"
    "backup-DATE_TIME.tar.zst, with a note naming the command it preceded (here \"Back Up\n"
    "Now\"). Index files are not kept: they are built anew whenever a table is opened. The\n"
    "archive is written beside its name, read back and checked (every file against its sum,\n"
    "every table's header with the table engine), and only then named. The data folder is\n"
    "only read; a disk that fills up leaves no archive and says so.\n"
    "\n"
    "Afterwards the folder keeps the newest backups and the newest of each month, as many as\n"
    "General Preferences say (20 and 12 unless set); older archives of the program's naming\n"
    "are removed, other files never.\n"
    "\n"
    "The program also makes a backup by itself before every command that rewrites tables\n"
    "wholesale (Auto Assign, an import, a transfer from a disk, processing a show into the\n"
    "mailing list, a pack, removing all records, a restore) and before the first change of\n"
    "each day.\n"
    "\n"
    "  --data DIR     the data folder (holding gendefs.ini, shows/, ...)\n"
    "  --to DIR       the folder to write the backup in (e.g. a removable disk); without it,\n"
    "                 the backup folder of General Preferences (backups/ in the data folder\n"
    "                 unless set)\n"
    "\n"
    "Exit status: 0 when the backup was made, 1 when it could not be, 2 for a wrong command\n"
    "line.\n";

const char* const kBackupsHelp =
    "Lists the backups of the data folder's backup folder, newest first, one a line: when it\n"
    "was made, the command it preceded, its size, the shows and entries in it, and its file\n"
    "name. Each archive is read whole and checked; a damaged one is named DAMAGED, with what\n"
    "is wrong, and is never restored.\n"
    "\n"
    "  --data DIR     the data folder (holding gendefs.ini, shows/, ...)\n"
    "\n"
    "Exit status: 0 when every backup listed is sound, 1 when one is damaged or the folder\n"
    "cannot be read, 2 for a wrong command line.\n";

const char* const kRestoreHelp =
    "Puts a backup back into the data folder. The archive is read whole and checked first:\n"
    "a damaged one is refused and nothing is changed. Then a backup of the present state is\n"
    "made (\"Restore\"), the archive's files are written beside their places, every table is\n"
    "opened with the table engine, and all of them replace the data folder's files together:\n"
    "a restore that is cut off (a kill, a power failure) is finished or undone whole at the\n"
    "next start. Tables of the data folder that the backup does not hold (a show made later)\n"
    "are left as they are and named. The data folder is held alone meanwhile: the restore is\n"
    "refused while another program works on it.\n"
    "\n"
    "  --data DIR     the data folder (holding gendefs.ini, shows/, ...)\n"
    "  ARCHIVE        the backup: its path, or its name in the backup folder\n"
    "  --show FILE    only this show (its entries file name, e.g. KCC-00012-14-06-2003.dbf):\n"
    "                 its entries, classes, judge assignments and catalogue; the shared\n"
    "                 tables and the other shows stay as they are\n"
    "\n"
    "Exit status: 0 when the backup was restored, 1 when it could not be (nothing was then\n"
    "changed), 2 for a wrong command line.\n";

namespace {

std::string contentsText(const bw::BackupNote& note)
{
    // Example: shows 1 and entries 3 give "1 show, 3 entries"; zero takes the plural, as in "0
    // shows, 0 entries".
    return std::to_string(note.shows) + (note.shows == 1 ? " show, " : " shows, ") + std::to_string(note.entries) +
           (note.entries == 1 ? " entry" : " entries");
}

// The data folder as every command starts on it: what an interrupted write left is
// finished first, so a backup never holds files that disagree.
std::string startOn(const std::string& dataDir, bw::DataRootLock& lock, std::ostream& err)
{
    // A missing folder throws DataError instead of returning, so the caller leaves before recovery
    // runs or the lock is taken.
    const std::string root = bw::chooseDataRoot(dataDir);
    if (!std::filesystem::is_directory(root)) throw bw::DataError("There is no data folder " + root + ".");
    // Recovery runs before the lock is shared, and its report goes to err only when it has
    // something to say.
    const bw::Recovery recovery = bw::recoverDataRoot(root);
    if (const std::string told = recovery.text(root); !told.empty()) err << told << "\n";
    // The caller's lock is shared here; runRestore later hands this same lock to restoreBackup.
    lock.share(root);
    return root;
}

} // namespace

int runBackup(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::string dataDir, to;
    for (size_t i = 0; i < args.size(); ++i) {
        // hasValue keeps a --data or --to given as the last word from reading past the end; such a
        // flag falls to the unexpected branch.
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--data" && hasValue) dataDir = args[++i];
        else if (args[i] == "--to" && hasValue) to = args[++i];
        else {
            err << "brindlewick-cli backup: unexpected " << args[i] << "\n";
            // Clearing dataDir turns any unexpected word into the usage error below, even when
            // --data came earlier: "--data D --x" exits with 2.
            dataDir.clear();
            break;
        }
    }
    if (dataDir.empty()) {
        err << "usage: brindlewick-cli backup --data DIR [--to DIR]\n";
        return kExitUsage;
    }
    bw::DataRootLock lock;
    const std::string root = startOn(dataDir, lock, err);
    // Without --to the archive goes to the backup folder of the preferences; either way its note
    // records "Back Up Now" as the command it preceded.
    const bw::BackupArchive made = to.empty() ? bw::makeBackup(root, "Back Up Now")
                                              : bw::makeBackupIn(root, to, "Back Up Now");
    out << "Backup made: " << made.path << " (" << bw::backupSizeText(made.size) << "; " << contentsText(made.note) << "; "
        << bw::backupSizeText(made.note.tableBytes) << " of tables)\n";
    return kExitOk;
}

int runBackups(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::string dataDir;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--data" && i + 1 < args.size()) dataDir = args[++i];
        else {
            err << "brindlewick-cli backups: unexpected " << args[i] << "\n";
            // As in runBackup, one unexpected word empties dataDir, so the usage message follows.
            dataDir.clear();
            break;
        }
    }
    if (dataDir.empty()) {
        err << "usage: brindlewick-cli backups --data DIR\n";
        return kExitUsage;
    }
    bw::DataRootLock lock;
    const std::string root = startOn(dataDir, lock, err);
    const std::string folder = bw::backupFolderOf(root);
    const std::vector<bw::BackupArchive> all = bw::listBackups(root);
    // An empty backup folder is not a failure: the command says so and exits with 0.
    if (all.empty()) {
        out << "No backups in " << folder << "\n";
        return kExitOk;
    }
    out << "Backups in " << folder << ":\n";
    bool damaged = false;
    // One time is taken for the whole list, so every age is measured from the same instant.
    const std::time_t now = std::time(nullptr);
    for (const bw::BackupArchive& a : all) {
        out << "  " << bw::backupWhenText(a.stamp, now) << "  ";
        if (a.sound()) {
            out << "before " << a.note.before << "  " << bw::backupSizeText(a.size) << "  " << contentsText(a.note) << "  "
                << a.name << "\n";
        } else {
            // A damaged archive is still listed with its size and name; the failure status is
            // returned only after every line has been written.
            damaged = true;
            out << "DAMAGED: " << a.damage << "  " << bw::backupSizeText(a.size) << "  " << a.name << "\n";
        }
    }
    return damaged ? kExitFailed : kExitOk;
}

int runRestore(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::string dataDir, archive, show;
    bool ok = true;
    // ok stops the loop at the first unexpected word. The first word that does not start with '-'
    // becomes the archive, and a second one is unexpected: "--data D a b" fails on b.
    for (size_t i = 0; ok && i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--data" && hasValue) dataDir = args[++i];
        else if (args[i] == "--show" && hasValue) show = args[++i];
        else if (archive.empty() && !args[i].empty() && args[i][0] != '-') archive = args[i];
        else {
            err << "brindlewick-cli restore: unexpected " << args[i] << "\n";
            ok = false;
        }
    }
    // A bad word, a missing --data and a missing archive all give the same usage line and exit 2.
    if (!ok || dataDir.empty() || archive.empty()) {
        err << "usage: brindlewick-cli restore --data DIR ARCHIVE [--show FILE]\n";
        return kExitUsage;
    }
    bw::DataRootLock lock;
    const std::string root = startOn(dataDir, lock, err);
    std::string path = archive;
    // A bare name with no slash that does not exist here is looked for in the backup folder; a
    // path with a slash is used as given.
    if (!std::filesystem::exists(path) && archive.find('/') == std::string::npos)
        path = bw::backupFolderOf(root) + "/" + archive;
    // This check comes after the lookup, so a name found in neither place, or a directory, fails
    // with exit 1 before the data folder is touched.
    if (!std::filesystem::is_regular_file(path)) {
        err << "brindlewick-cli restore: no backup " << archive << "\n";
        return kExitFailed;
    }
    // An empty show restores the whole data folder; a show file name limits the restore to that
    // show's tables.
    const bw::RestoreReport r = bw::restoreBackup(lock, root, path, show);
    // The report names the backup made before any file changed, then every file restored.
    out << "Backup of the state before the restore: " << r.safetyBackup << "\n";
    out << "Restored:";
    for (const std::string& f : r.restored) out << " " << f;
    out << "\n";
    // The line of tables the archive did not hold is written only when there are any.
    if (!r.kept.empty()) {
        out << "Not in the backup, left as they are:";
        for (const std::string& f : r.kept) out << " " << f;
        out << "\n";
    }
    return kExitOk;
}

} // namespace bwcli
