// Speed of the backups of the largest club.
//
//   backupbench DATA_FOLDER
//
// Makes (once) under DATA_FOLDER/transfer the sample club with a show of 25,000 entries
// and a dog master of 100,000 dogs (the transfer benchmark's), then prints one
// "name: value unit" line per figure, each the median of 5 runs:
//   backup_ms          a backup of the data root (every table and gendefs.ini into one
//                      archive, read back and checked before it is named)
//   restore_ms         that archive put back into a copy of the data root: checked, the
//                      present state backed up first, every file replaced through the
//                      journal
//   backup_mb          the size of the archive
//   backup_tables_mb   the size of the files it holds
#include <filesystem>
#include <iostream>

#include "BenchTiming.h"
#include "LargestClub.h"
#include "backup/Backup.h"
#include "data/DataRootLock.h"

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: backupbench DATA_FOLDER\n";
        return 2;
    }
    const fs::path pristine = fs::path(argv[1]) / "transfer";
    bwbench::makeLargestClubOnce(pristine);
    const fs::path folder = fs::path(argv[1]) / "backup-archives";
    const fs::path into = fs::path(argv[1]) / "backup-into";
    fs::remove_all(folder);
    fs::remove_all(into);
    fs::copy(pristine, into, fs::copy_options::recursive);

    bw::BackupArchive made;
    const double backup = bwbench::median(5, [&] {
        return bwbench::timed([&] { made = bw::makeBackupIn(pristine.string(), folder.string(), "Back Up Now"); });
    });
    bw::DataRootLock lock;
    const double restore = bwbench::median(5, [&] {
        return bwbench::timed([&] { bw::restoreBackup(lock, into.string(), made.path); });
    });
    fs::remove_all(folder);

    const double mb = 1024.0 * 1024.0;
    std::cout << "backup_ms: " << backup << " ms\n"
              << "restore_ms: " << restore << " ms\n"
              << "backup_mb: " << double(made.size) / mb << " MB\n"
              << "backup_tables_mb: " << double(made.note.tableBytes) / mb << " MB\n";
    return 0;
}
