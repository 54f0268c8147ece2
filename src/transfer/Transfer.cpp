#include "transfer/Transfer.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "data/DataRoot.h"
#include "data/Prompter.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "data/Version.h"
#include "transfer/FileSystem.h"
#include "xbase/Table.h"

namespace fs = std::filesystem;

namespace bw {

namespace {

// One file of a transfer: its name on the disk, the folder it has on this computer and
// the data module's table that holds it (none for the settings file).
struct TransferFile {
    std::string name;
    std::string folder;
    xbase::Table* table = nullptr;
};

// A table of the data module closed while its file is copied, and opened again after in
// the state it had: the same file, index tags, order, hiding of deleted records and
// record. A table that was closed stays closed.
class ClosedWhileCopied {
public:
    explicit ClosedWhileCopied(xbase::Table* table)
    {
        if (!table || !table->isOpen()) return;
        table_ = table;
        file_ = table->fileName();
        exclusive_ = table->exclusive();
        indexFile_ = table->indexFile();
        tags_ = table->tags();
        order_ = table->currentTag();
        recNo_ = table->recNo();
        table->close();
    }
    ClosedWhileCopied(const ClosedWhileCopied&) = delete;
    ClosedWhileCopied& operator=(const ClosedWhileCopied&) = delete;
    // On the way out of a failed step the table is opened again all the same; an error
    // then would hide the one that ended the step.
    ~ClosedWhileCopied()
    {
        try {
            reopen();
        } catch (...) {
        }
    }

    void reopen()
    {
        if (!table_) return;
        xbase::Table& t = *std::exchange(table_, nullptr);
        t.setFileName(file_);
        t.setExclusive(exclusive_);
        t.open();
        if (!tags_.empty()) t.makeIndex(indexFile_, tags_);
        t.setOrder(order_);
        // The file may be another one now (a transfer from disk): stay on the record
        // number when it is still there.
        if (recNo_ > 0 && recNo_ <= t.recordCount()) t.go(recNo_);
        else t.first();
    }

private:
    xbase::Table* table_ = nullptr;
    std::string file_, indexFile_, order_;
    bool exclusive_ = true;
    xbase::TagList tags_;
    uint32_t recNo_ = 0;
};

bool exists(const std::string& path)
{
    std::error_code ec;
    return fs::exists(path, ec);
}

std::string fileNameOf(const std::string& path) { return fs::path(path).filename().string(); }

std::string versionOrOwn(const std::string& version)
{
    return version.empty() ? std::string(programVersion()) : version;
}

// The shared tables, in the order the transfer to disk writes them.
std::vector<TransferFile> sharedFiles(Tdmod& m)
{
    const std::string& u = m.UserDataPath;
    return {{"masterdb.dbf", u, &m.Dogs},      {"judges.dbf", u, &m.Judges},
            {"shwdates.dbf", u, &m.ShowDates}, {"breeds.dbf", u, &m.Breeds},
            {"catgroup.dbf", u, &m.CatGroups}, {"Allclass.dbf", u, &m.AllClasses},
            {"sections.dbf", u, &m.Sections},  {"saluts.dbf", u, &m.Salutations}};
}

std::vector<TransferFile> showFiles(Tdmod& m, const std::string& entriesName, const std::string& entriesFolder,
                                    const std::string& club, const std::string& number)
{
    return {{kSettingsFileName, m.ProgramFolder, nullptr},
            {entriesName, entriesFolder, &m.TzDbf1},
            {club + number + "judges.dbf", m.CatDataPath, &m.ShwJudges},
            {club + number + "classes.dbf", m.CatDataPath, &m.ShowClasses}};
}

void requireSafeShow(const std::string& club, const std::string& number, const std::string& date)
{
    requireSafeName("club ID", club);
    requireSafeName("show number", number);
    requireSafeName("show date", date);
}

// Copies one file into the transfer folder (the copy step of the transfer to disk).
void copyToDisk(Tdmod& m, FileSystem& files, const TransferFile& f, const std::string& source,
                const std::string& target, const TransferProgress& tell, TransferReport& report)
{
    if (!exists(source)) return;
    tell("Copying file....   " + f.name);
    ClosedWhileCopied held(f.table);
    const std::error_code ec = copyIntoPlace(files, source, target + "/" + f.name);
    held.reopen();
    if (ec) {
        report.failed.push_back(f.name);
        m.prompter().Message_Box(BoxKind::Information, "", "Could not copy file");
    } else {
        report.copied.push_back(f.name);
    }
}

// A file system with times to two seconds (the FAT of most removable disks) makes an
// unchanged file look up to two seconds older on the disk than at home; only a larger
// difference counts as newer.
bool newerThan(const std::string& local, const std::string& disk)
{
    std::error_code a, b;
    const auto localTime = fs::last_write_time(local, a);
    const auto diskTime = fs::last_write_time(disk, b);
    return !a && !b && localTime > diskTime + std::chrono::seconds(2);
}

enum class Step { Done, Skipped, Cancelled };

// The copy step of the transfer from disk for one file: the question for a newer local
// file, the ".BAK" backup and the copy. The disk's file is copied whole beside its
// destination first; only then is the old file renamed to its backup and the copy put in
// its place, so a disk pulled out halfway leaves the local file untouched.
Step copyFromDisk(Tdmod& m, FileSystem& files, const TransferFile& f, const std::string& diskFolder,
                  const TransferProgress& tell, TransferReport& report)
{
    const std::string source = findFile(diskFolder, f.name);
    if (!exists(source)) return Step::Skipped;
    tell("Copying file....   " + f.name);
    const std::string dest = findFile(f.folder, f.name);
    const bool replacing = exists(dest);
    if (replacing && newerThan(dest, source)) {
        const BoxButton answer = m.prompter().Message_Box(
            BoxKind::Confirmation, "",
            "Your current data for  " + f.name + "  is Newer than the one on disk\nCopy the file ? \n\n"
            "Select  Cancel   to abort further copying of files.",
            {BoxButton::Yes, BoxButton::No, BoxButton::Cancel});
        if (answer == BoxButton::Cancel) return Step::Cancelled;
        if (answer != BoxButton::Yes) {
            report.kept.push_back(f.name);
            return Step::Skipped;
        }
    }

    ClosedWhileCopied held(f.table);
    const std::string temp = dest + ".part";
    files.remove(temp);
    if (files.copyFile(source, temp)) {
        files.remove(temp);
        report.failed.push_back(f.name);
        m.prompter().Message_Box(BoxKind::Information, "", "Could not copy file");
        return Step::Done;
    }
    std::string backup;
    if (replacing) {
        const std::string stem = fs::path(dest).stem().string();
        backup = f.folder + "/" + stem + ".BAK";
        const std::string oldBackup = findFile(f.folder, stem + ".BAK");
        if (exists(oldBackup) && files.remove(oldBackup)) {
            files.remove(temp);
            throw DataError("Unable to delete old backup file [" + backup + "].");
        }
        if (files.rename(dest, backup, false)) {
            files.remove(temp);
            throw DataError("Unable to create backup file [" + backup + "].");
        }
    }
    if (files.rename(temp, dest, true)) {
        files.remove(temp);
        if (replacing) files.rename(backup, dest, true);  // the old file back in its place
        report.failed.push_back(f.name);
        held.reopen();
        m.prompter().Message_Box(BoxKind::Information, "", "Could not copy file");
        return Step::Done;
    }
    if (replacing) report.backups.push_back(fileNameOf(backup));
    report.copied.push_back(f.name);
    held.reopen();
    return Step::Done;
}

} // namespace

std::string Transfer_Folder(const std::string& drive)
{
    std::string root = trim(drive);
    if (root.empty()) throw DataError("Choose the drive of the disk first.");
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return findFile(root, kTransferFolderName);
}

ShowFileParts Split_ShowFileName(const std::string& path)
{
    const std::string name = fileNameOf(path);
    ShowFileParts parts;
    const size_t first = name.find('-');
    parts.club = trim(name.substr(0, first));
    if (first == std::string::npos) {
        parts.club.clear();
        return parts;
    }
    const size_t second = name.find('-', first + 1);
    parts.number = name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    if (second != std::string::npos) {
        const size_t dot = name.find('.', second + 1);
        parts.date = name.substr(second + 1, dot == std::string::npos ? std::string::npos : dot - second - 1);
    }
    return parts;
}

int ShowNumber_Value(const std::string& text)
{
    const std::string t = trim(text);
    bool digits = !t.empty() && t.size() <= 9;
    for (char c : t) digits = digits && c >= '0' && c <= '9';
    if (!digits) throw DataError("'" + text + "' is not a valid integer value");
    return std::stoi(t);
}

std::string TransInfo_Text(const TransInfo& info)
{
    return "ClubName=" + info.club + "\r\nShowNumber=" + info.showNumber + "\r\nShowDate=" + info.showDate +
           "\r\nProgramVersion=" + info.programVersion + "\r\n";
}

TransInfo Parse_TransInfo(std::string_view text)
{
    std::string values[4];
    size_t pos = 0;
    for (std::string& value : values) {
        if (pos >= text.size()) break;
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos = end + 1;
        const size_t eq = line.find('=');
        if (eq != std::string_view::npos) value = std::string(line.substr(eq + 1));
    }
    TransInfo info;
    info.club = values[0].substr(0, 8);
    info.showNumber = values[1].substr(0, 5);
    info.showDate = values[2].substr(0, 10);
    for (char& c : info.showDate)
        if (c == '/') c = '-';
    info.programVersion = values[3].substr(0, 8);
    return info;
}

TransferReport Transfer_ToDisk(Tdmod& m, FileSystem& files, const std::string& showPath, const std::string& drive,
                               const TransferProgress& progress, const std::string& ownVersion)
{
    const TransferProgress tell = [&](const std::string& s) {
        if (progress) progress(s);
    };
    Prompter& prompter = m.prompter();
    const ShowFileParts parts = Split_ShowFileName(showPath);
    requireSafeShow(parts.club, parts.number, parts.date);
    TransferReport report;

    const std::string target = Transfer_Folder(drive);
    if (exists(target)) {
        if (prompter.Message_Box(BoxKind::Confirmation, "",
                                 " This disk contains a BrindlewickData folder.\n All data will be DELETED.  Continue?",
                                 {BoxButton::Yes, BoxButton::No}) != BoxButton::Yes) {
            report.stopped = true;
            return report;
        }
        tell("Deleting files....");
        if (const std::error_code ec = files.removeFolder(target))
            prompter.Message_Box(BoxKind::Error, "", "Error: " + ec.message());
    }
    if (files.createFolder(target)) throw DataError("Cannot create Special Data Folder" + target);

    tell("Creating Special Tranfer Log File");
    const std::string infoPath = target + "/" + kTransInfoName;
    const TransInfo info{parts.club, parts.number, parts.date, versionOrOwn(ownVersion)};
    if (const std::error_code ec = files.writeText(infoPath, TransInfo_Text(info)))
        throw DataError("Could not write " + infoPath + ": " + ec.message());

    const fs::path show(showPath);
    for (const TransferFile& f :
         showFiles(m, show.filename().string(), show.parent_path().string(), parts.club, parts.number)) {
        const std::string source = f.table == &m.TzDbf1 ? showPath : findFile(f.folder, f.name);
        copyToDisk(m, files, f, source, target, tell, report);
    }
    for (const TransferFile& f : sharedFiles(m)) copyToDisk(m, files, f, findFile(f.folder, f.name), target, tell, report);
    tell("");
    prompter.Message_Box(BoxKind::Information, "", "All Done!");
    return report;
}

std::optional<DiskShow> Read_DiskShow(Tdmod& m, const std::string& drive, const std::string& ownVersion)
{
    DiskShow disk;
    disk.folder = Transfer_Folder(drive);
    std::error_code ec;
    if (!fs::is_directory(disk.folder, ec)) {
        m.prompter().Message_Box(BoxKind::Information, "", "The BRINDLEWICKDATA folder does not exist!  Aborting");
        return std::nullopt;
    }
    const std::string infoPath = findFile(disk.folder, kTransInfoName);
    std::ifstream in(infoPath, std::ios::binary);
    if (!in) throw DataError("Cannot open file \"" + infoPath + "\". " + std::strerror(errno) + ".");
    std::ostringstream text;
    text << in.rdbuf();
    disk.info = Parse_TransInfo(text.str());

    const std::string own = versionOrOwn(ownVersion);
    if (own.substr(0, 8) != disk.info.programVersion)
        m.prompter().Message_Box(BoxKind::Information, "",
                                 "The Program Versions are not the same!  \nYou may need to update the EXE\n\n"
                                 "Your Program Version is  " + own + "\nThe datafiles were created with Version  " +
                                     disk.info.programVersion);
    requireSafeShow(disk.info.club, disk.info.showNumber, disk.info.showDate);
    disk.showNum = ShowNumber_Value(disk.info.showNumber);
    return disk;
}

TransferReport Transfer_FromDisk(Tdmod& m, FileSystem& files, const DiskShow& disk, const TransferProgress& progress)
{
    const TransferProgress tell = [&](const std::string& s) {
        if (progress) progress(s);
    };
    const TransInfo& info = disk.info;
    requireSafeShow(info.club, info.showNumber, info.showDate);
    std::vector<TransferFile> list = showFiles(m, info.club + "-" + info.showNumber + "-" + info.showDate + ".dbf",
                                               m.ShowsPath, info.club, info.showNumber);
    // The shared tables, in the order the transfer from disk reads them.
    for (const char* name : {"masterdb.dbf", "judges.dbf", "shwdates.dbf", "breeds.dbf", "sections.dbf",
                             "catgroup.dbf", "Allclass.dbf", "saluts.dbf"})
        for (const TransferFile& f : sharedFiles(m))
            if (f.name == name) list.push_back(f);

    TransferReport report;
    for (const TransferFile& f : list) {
        if (exists(findFile(disk.folder, f.name))) ensureFolder(f.folder);
        const Step step = copyFromDisk(m, files, f, disk.folder, tell, report);
        tell("");
        if (step == Step::Cancelled) {
            report.stopped = true;
            m.prompter().Message_Box(BoxKind::Information, "", "Aborting Transfer!");
            return report;
        }
    }
    m.prompter().Message_Box(BoxKind::Information, "", "All Done!");
    return report;
}

} // namespace bw
