#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

class Tdmod;
class FileSystem;

// Moving one show, with the shared tables and the settings, between two computers on a
// removable disk: the folder "BrindlewickData" on the disk holds the files side by side
// under their own names, with transinfo.txt naming the show and the program's version.
// Index files are never copied: every table's index is built anew when it is opened.

inline constexpr const char* kTransferFolderName = "BrindlewickData";
inline constexpr const char* kTransInfoName = "transinfo.txt";
// The folder of the data root keeping, one time-stamped folder per transfer from a disk,
// the files that transfer replaced.
inline constexpr const char* kTransferBackupsFolder = "transfer-backups";

// The transfer folder on a drive: the drive text (blanks trimmed) + "BrindlewickData".
// An existing folder of that name in another letter case (a disk written on Windows,
// "BRINDLEWICKDATA") is taken as it is. An empty drive text throws DataError.
std::string Transfer_Folder(const std::string& drive);

// The parts of an entries file name "ABC-00012-14-06-2003.dbf": the club before the
// first hyphen (surrounding blanks removed), the show number text between the first and
// second hyphen and the date text between the second hyphen and the first full stop. A
// name without the hyphens gives empty parts.
struct ShowFileParts {
    std::string club;
    std::string number;  // "00012", as it stands in the name
    std::string date;    // "14-06-2003"
};
ShowFileParts Split_ShowFileName(const std::string& path);

// A show number text read the strict way: digits only (blanks around them ignored).
// Anything else throws DataError "'text' is not a valid integer value".
int ShowNumber_Value(const std::string& text);

// transinfo.txt: "ClubName=", "ShowNumber=", "ShowDate=" and "ProgramVersion=" lines.
struct TransInfo {
    std::string club;            // at most 8 characters when read
    std::string showNumber;      // at most 5
    std::string showDate;        // at most 10, "/" read as "-"
    std::string programVersion;  // at most 8
};
// The file's text; lines end in CR LF, so that the disk reads the same on Windows.
std::string TransInfo_Text(const TransInfo& info);
// Reads the four lines in order, each to its end (CR LF or LF), the value being what
// follows the first "=". Missing lines give empty values.
TransInfo Parse_TransInfo(std::string_view text);

// What a transfer did, file by file (the names as they stand on the disk).
struct TransferReport {
    std::vector<std::string> copied;
    std::vector<std::string> failed;    // "Could not copy file"
    std::vector<std::string> failures;  // name + ": " + why, for each failed file
    std::vector<std::string> kept;      // a newer file of this computer, kept after No
    std::vector<std::string> backups;   // the replaced files, kept in backupFolder
    std::string backupFolder;           // transfer-backups/<date>_<time> in the data root
    bool stopped = false;               // the user said No to emptying the disk, or Cancel
};

// Told before each step ("Copying file....   masterdb.dbf"); "" when the step is over.
using TransferProgress = std::function<void(const std::string&)>;

// ---- to disk ---------------------------------------------------------------------------

// Copies the show whose entries file is showPath, the shared tables and gendefs.ini to
// the transfer folder on drive, with transinfo.txt written last. The files are gathered
// in "BrindlewickData.incomplete" beside it, which takes the transfer folder's name only
// when complete. A transfer folder that is, holds or lies inside the data root, or that
// holds another installation's data (a gendefs.ini without transinfo.txt), is refused
// with DataError before anything is deleted; so is a transfer while another program
// works on the data root (its lock is held alone throughout). An existing transfer
// folder is removed only after the user says Yes (No stops: stopped). Tables of the data
// module are closed while their files are copied and opened again after in the same
// state. A file that cannot be copied is told ("Could not copy file") and the rest are
// tried; then the incomplete folder is removed and the transfer told not complete, with
// the reason ("the disk is full"), instead of "All Done!". A folder that cannot be made
// throws DataError.
TransferReport Transfer_ToDisk(Tdmod& m, FileSystem& fs, const std::string& showPath,
                               const std::string& drive, const TransferProgress& progress = {},
                               const std::string& ownVersion = {});

// ---- from disk -------------------------------------------------------------------------

// A transfer folder found on a disk, with what its transinfo.txt says.
struct DiskShow {
    std::string folder;
    TransInfo info;
    int showNum = 0;
};

// Reads the transfer folder on drive. A missing folder is told ("The BRINDLEWICKDATA
// folder does not exist!  Aborting") and gives nothing. A folder holding anything but
// plain files and folders (a pipe, a device), a missing or unreadable transinfo.txt (a
// transfer cut short), a show number that is not a number, or names that cannot be file
// names throw DataError. A disk written by another version of the program is warned
// about.
std::optional<DiskShow> Read_DiskShow(Tdmod& m, const std::string& drive,
                                      const std::string& ownVersion = {});

// Copies the disk's files into the data root, all or nothing. First every file of the
// disk is read whole with the table engine and its layout checked: any table cut short,
// damaged or of another layout refuses the whole transfer (DataError listing each),
// before anything is replaced. A local file newer than the disk's is replaced only after
// Yes (No keeps it; Cancel takes the files chosen before it and stops: "Aborting
// Transfer!"). The chosen files are copied whole beside their destinations and put in
// place together by one journal; a copy that fails ("Could not copy file", the reason
// told after) replaces nothing. The replaced files are kept together in
// transfer-backups/<date>_<time>/ under their own names, so no later transfer overwrites
// them. The data root's lock is held alone throughout, also in a new, empty data root,
// which then gets the shared tables the disk lacked made empty.
TransferReport Transfer_FromDisk(Tdmod& m, FileSystem& fs, const DiskShow& disk,
                                 const TransferProgress& progress = {});

} // namespace bw
