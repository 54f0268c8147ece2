#include "transfer/Transfer.h"

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>

#include "data/ClosedWhileReplaced.h"
#include "data/DataRoot.h"
#include "data/DataRootLock.h"
#include "data/IniFile.h"
#include "data/Journal.h"
#include "data/Prompter.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "data/Version.h"
#include "transfer/FileSystem.h"
#include "xbase/Repair.h"
#include "xbase/Table.h"

namespace fs = std::filesystem;

namespace bw {

namespace {

// One file of a transfer: its name on the disk, the folder it has on this computer, the
// data module's table that holds it (none for the settings file) and the layout its
// table must have.
struct TransferFile {
    std::string name;
    std::string folder;
    xbase::Table* table = nullptr;
    const TableLayout* layout = nullptr;
};

bool exists(const std::string& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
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
    return {{"masterdb.dbf", u, &m.Dogs, &layouts::Dogs()},
            {"judges.dbf", u, &m.Judges, &layouts::Judges()},
            {"shwdates.dbf", u, &m.ShowDates, &layouts::ShowDates()},
            {"breeds.dbf", u, &m.Breeds, &layouts::Breeds()},
            {"catgroup.dbf", u, &m.CatGroups, &layouts::CatGroups()},
            {"Allclass.dbf", u, &m.AllClasses, &layouts::AllClasses()},
            {"sections.dbf", u, &m.Sections, &layouts::Sections()},
            {"saluts.dbf", u, &m.Salutations, &layouts::Salutations()}};
}

std::vector<TransferFile> showFiles(Tdmod& m, const std::string& entriesName, const std::string& entriesFolder,
                                    const std::string& club, const std::string& number)
{
    std::vector<TransferFile> list{{kSettingsFileName, m.ProgramFolder, nullptr, nullptr},
                                   {entriesName, entriesFolder, &m.TzDbf1, &layouts::Entries()},
                                   {club + number + "judges.dbf", m.CatDataPath, &m.ShwJudges, &layouts::ShwJudges()},
                                   {club + number + "classes.dbf", m.CatDataPath, &m.ShowClasses,
                                    &layouts::ShowClasses()}};
    // The show's own further tables (judging plan, results, sent log, ...) go with it,
    // each when the show has it; the data module's table of one is closed while its file
    // is replaced.
    for (const TableLayout* layout : layouts::ShowOwnTables()) {
        xbase::Table* held = layout == &layouts::JudgingPlan() ? &m.Plan
                             : layout == &layouts::RingTimes() ? &m.RingTimes
                                                               : nullptr;
        list.push_back({club + number + layout->fileName, m.CatDataPath, held, layout});
    }
    return list;
}

void requireSafeShow(const std::string& club, const std::string& number, const std::string& date)
{
    requireSafeName("club ID", club);
    requireSafeName("show number", number);
    requireSafeName("show date", date);
}

uint64_t sizeOf(const std::string& path)
{
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : uint64_t(size);
}

// A folder the transfer to disk may empty and fill: never the data root, a folder
// holding it or one inside it, and never a folder that looks like another program's
// data (a gendefs.ini without the transinfo.txt a transfer writes, or the data root's
// own folders). Throws DataError saying why; nothing has been deleted then.
void refuseUnsafeTransferFolder(const Tdmod& m, const std::string& folder)
{
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(fs::absolute(m.ProgramFolder, ec), ec);
    const fs::path target = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    const std::string shown = "The transfer folder " + folder;
    const std::string refused = ": a transfer would delete what it holds. Choose the disk itself (its mount point, "
                                "e.g. /media/you/STICK), not a folder of the data.";
    auto inside = [](const fs::path& inner, const fs::path& outer) {
        const fs::path rel = inner.lexically_relative(outer);
        return !rel.empty() && rel != "." && *rel.begin() != "..";
    };
    if (target == root) throw DataError(shown + " is the data folder itself" + refused);
    if (inside(root, target)) throw DataError(shown + " holds the data folder " + m.ProgramFolder + refused);
    if (inside(target, root)) throw DataError(shown + " lies inside the data folder " + m.ProgramFolder + refused);
    if (!fs::is_directory(target, ec)) return;
    if (exists(findFile(folder, kSettingsFileName)) && !exists(findFile(folder, kTransInfoName)))
        throw DataError(shown + " holds a gendefs.ini that is not a transfer's (it has no transinfo.txt): it may be "
                        "the data of another installation, and is left as it is. Choose another disk or move that "
                        "folder away first.");
    for (const char* sub : {folders::kShows, folders::kUserData, folders::kCatData, folders::kMailData})
        if (fs::is_directory(findFile(folder, sub), ec))
            throw DataError(shown + " holds the folder " + sub + " of a data folder: it may be the data of another "
                            "installation, and is left as it is. Choose another disk or move that folder away first.");
}

// Copies one file into the folder being written (the copy step of the transfer to disk).
void copyToDisk(Tdmod& m, FileSystem& files, const TransferFile& f, const std::string& source,
                const std::string& target, const TransferProgress& tell, TransferReport& report)
{
    if (!exists(source)) return;
    tell("Copying file....   " + f.name);
    ClosedWhileReplaced held(f.table);
    const std::error_code ec = copyIntoPlace(files, source, target + "/" + f.name);
    held.reopen();
    if (ec) {
        report.failed.push_back(f.name);
        report.failures.push_back(f.name + ": " + writeFailure(ec, target, sizeOf(source)));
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

// What is wrong with the disk's copy of one file, read whole as the program would read
// it: a table cut short or damaged, one of another layout, a settings file that cannot
// be read whole. Empty when it is sound.
std::vector<std::string> diskFileProblems(const TransferFile& f, const std::string& source)
{
    if (!f.layout) {
        const IniFile ini(source);
        if (!ini.problem().empty()) return {f.name + ": " + ini.problem()};
        return {};
    }
    try {
        const xbase::LengthCheck length = xbase::checkLength(source);
        if (!length.agrees()) return {f.name + ": " + length.describe() + " (cut short or damaged)"};
        xbase::Table t;
        t.setFileName(source);
        t.setReadOnly(true);
        t.setExclusive(false);
        t.open();
        std::vector<std::string> problems;
        for (const std::string& p : checkLayout(t, *f.layout)) problems.push_back(f.name + ": " + p);
        if (!problems.empty()) return problems;
        // Every field of every record, as the program will read them.
        const int fields = t.fieldCount();
        for (uint32_t r = 1; r <= t.recordCount(); ++r)
            for (int i = 0; i <= fields; ++i) t.peek(i, r);
        return {};
    } catch (const std::exception& e) {
        return {f.name + ": " + e.what()};
    }
}

// The time-stamped folder in transfer-backups/ that keeps the files one transfer from a
// disk replaced, as a set; a second transfer in the same second gets a folder of its own.
std::string backupFolderFor(const Tdmod& m)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    const std::string base = m.ProgramFolder + "/" + kTransferBackupsFolder + "/" + stamp;
    std::string folder = base;
    for (int n = 2; exists(folder); ++n) folder = base + "-" + std::to_string(n);
    return folder;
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
    refuseUnsafeTransferFolder(m, target);
    // The files are gathered in a folder of another name, which becomes the transfer
    // folder only once every file and transinfo.txt are in it: a disk that fills up or
    // is pulled out never holds what reads back as a complete transfer.
    const std::string building = fs::path(target).parent_path().string() + "/" + kTransferFolderName + ".incomplete";
    refuseUnsafeTransferFolder(m, building);
    // No other program changes a table while its file is copied.
    AloneInDataRoot alone(m.rootLock(), m.ProgramFolder);

    if (exists(target)) {
        if (prompter.Message_Box(BoxKind::Confirmation, "",
                                 " This disk contains a BrindlewickData folder.\n All data will be DELETED.  Continue?",
                                 {BoxButton::Yes, BoxButton::No}) != BoxButton::Yes) {
            report.stopped = true;
            return report;
        }
        tell("Deleting files....");
        if (const std::error_code ec = files.removeFolder(target)) {
            prompter.Message_Box(BoxKind::Error, "", "Error: " + ec.message());
            report.stopped = true;
            return report;
        }
    }
    files.removeFolder(building);  // left by a transfer cut short
    if (files.createFolder(building)) throw DataError("Cannot create Special Data Folder" + target);

    const fs::path show(showPath);
    for (const TransferFile& f :
         showFiles(m, show.filename().string(), show.parent_path().string(), parts.club, parts.number)) {
        const std::string source = f.table == &m.TzDbf1 ? showPath : findFile(f.folder, f.name);
        copyToDisk(m, files, f, source, building, tell, report);
    }
    for (const TransferFile& f : sharedFiles(m))
        copyToDisk(m, files, f, findFile(f.folder, f.name), building, tell, report);

    auto notComplete = [&](const std::string& why) {
        files.removeFolder(building);
        tell("");
        prompter.Message_Box(BoxKind::Error, "",
                             "The transfer is not complete: " + why +
                                 ". The disk holds no transfer; make room on it (or use another disk) and transfer "
                                 "again.");
        return report;
    };
    if (!report.failed.empty()) {
        std::string why;
        for (const std::string& f : report.failures) why += (why.empty() ? "" : "; ") + f;
        return notComplete(why);
    }

    tell("Creating Special Tranfer Log File");
    const TransInfo info{parts.club, parts.number, parts.date, versionOrOwn(ownVersion)};
    const std::string infoText = TransInfo_Text(info);
    if (const std::error_code ec = files.writeText(building + "/" + kTransInfoName, infoText)) {
        report.failures.push_back(std::string(kTransInfoName) + ": " + writeFailure(ec, building, infoText.size()));
        return notComplete(report.failures.back());
    }
    if (const std::error_code ec = files.rename(building, target, true)) {
        report.failures.push_back(building + ": " + ec.message());
        return notComplete("cannot name the folder " + target + ": " + ec.message());
    }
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
    // Only plain files are read: a pipe or a device in the folder would block the
    // program or feed it without end.
    for (fs::directory_iterator it(disk.folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        const fs::file_status st = fs::status(it->path(), typeError);
        if (!fs::is_regular_file(st) && !fs::is_directory(st))
            throw DataError("The transfer folder " + disk.folder + " holds " + it->path().filename().string() +
                            ", which is not a file (a device, a pipe or a link to nothing). Nothing was copied.");
    }
    const std::string infoPath = findFile(disk.folder, kTransInfoName);
    if (!exists(infoPath))
        throw DataError("The transfer folder " + disk.folder + " has no transinfo.txt: it is not a complete transfer "
                        "(one cut short, or written by hand). Nothing was copied; transfer the show to the disk again.");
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
    Prompter& prompter = m.prompter();
    const TransInfo& info = disk.info;
    requireSafeShow(info.club, info.showNumber, info.showDate);
    std::vector<TransferFile> list = showFiles(m, info.club + "-" + info.showNumber + "-" + info.showDate + ".dbf",
                                               m.ShowsPath, info.club, info.showNumber);
    // The shared tables, in the order the transfer from disk reads them.
    for (const char* name : {"masterdb.dbf", "judges.dbf", "shwdates.dbf", "breeds.dbf", "sections.dbf",
                             "catgroup.dbf", "Allclass.dbf", "saluts.dbf"})
        for (const TransferFile& f : sharedFiles(m))
            if (f.name == name) list.push_back(f);

    // The whole data root is this program's while its files are replaced, also when it
    // is new and holds no table yet.
    AloneInDataRoot alone(m.rootLock(), m.ProgramFolder);

    // Every file of the disk is read whole first: a damaged or foreign one refuses the
    // whole transfer, before anything is replaced.
    std::vector<std::string> problems;
    for (const TransferFile& f : list) {
        const std::string source = findFile(disk.folder, f.name);
        if (!exists(source)) continue;
        for (std::string& p : diskFileProblems(f, source)) problems.push_back(std::move(p));
    }
    if (!problems.empty()) {
        std::string text = "The transfer on the disk cannot be read back; nothing was copied:";
        for (const std::string& p : problems) text += "\n  " + p;
        throw DataError(text);
    }

    // Which files to take, asking about every local file that is newer.
    TransferReport report;
    std::vector<const TransferFile*> chosen;
    for (const TransferFile& f : list) {
        const std::string source = findFile(disk.folder, f.name);
        if (!exists(source)) continue;
        const std::string dest = findFile(f.folder, f.name);
        if (exists(dest) && newerThan(dest, source)) {
            tell("Copying file....   " + f.name);
            const BoxButton answer = prompter.Message_Box(
                BoxKind::Confirmation, "",
                "Your current data for  " + f.name + "  is Newer than the one on disk\nCopy the file ? \n\n"
                "Select  Cancel   to abort further copying of files.",
                {BoxButton::Yes, BoxButton::No, BoxButton::Cancel});
            tell("");
            if (answer == BoxButton::Cancel) {
                report.stopped = true;
                break;
            }
            if (answer != BoxButton::Yes) {
                report.kept.push_back(f.name);
                continue;
            }
        }
        chosen.push_back(&f);
    }

    // The disk's files are copied whole beside the files they replace, and put in place
    // all together by one journal; the replaced files are kept as one set.
    const bool newDataRoot = std::none_of(list.begin(), list.end(), [&](const TransferFile& f) {
        return f.folder == m.UserDataPath && exists(findFile(f.folder, f.name));
    });
    if (!chosen.empty()) m.beforeBulkWrite("Transfer From Disk");
    Journal journal(m.ProgramFolder);
    const std::string backups = backupFolderFor(m);
    for (const TransferFile* f : chosen) {
        tell("Copying file....   " + f->name);
        ensureFolder(f->folder);
        const std::string source = findFile(disk.folder, f->name);
        const std::string dest = findFile(f->folder, f->name);
        const std::string staged = journal.stage(dest);
        if (const std::error_code ec = files.copyFile(source, staged)) {
            files.remove(staged);
            journal.discard();
            tell("");
            report.failed.push_back(f->name);
            report.failures.push_back(f->name + ": " + writeFailure(ec, f->folder, sizeOf(source)));
            prompter.Message_Box(BoxKind::Information, "", "Could not copy file");
            prompter.Message_Box(BoxKind::Error, "",
                                 "The transfer was not made: " + report.failures.back() +
                                     ". Nothing was replaced; the data of this computer is as it was.");
            return report;
        }
        if (exists(dest)) {
            journal.keep(dest, backups + "/" + fileNameOf(dest));
            report.backups.push_back(fileNameOf(dest));
        }
    }
    tell("");
    if (!chosen.empty()) {
        std::vector<std::unique_ptr<ClosedWhileReplaced>> held;
        for (const TransferFile* f : chosen) held.push_back(std::make_unique<ClosedWhileReplaced>(f->table));
        journal.commit();
        for (const TransferFile* f : chosen) report.copied.push_back(f->name);
        if (!report.backups.empty()) report.backupFolder = backups;
        for (auto& h : held) h->reopen();
    }
    // A data root made new by this transfer gets the shared tables the disk lacked, made
    // empty, as a first start would make them.
    if (newDataRoot)
        for (const TransferFile& f : sharedFiles(m))
            if (!exists(findFile(f.folder, f.name)) && exists(m.UserDataPath)) {
                xbase::Table t(f.layout->fields);
                t.setFileName(f.folder + "/" + f.name);
                t.open();
                t.close();
            }

    if (report.stopped) {
        prompter.Message_Box(BoxKind::Information, "", "Aborting Transfer!");
        return report;
    }
    prompter.Message_Box(BoxKind::Information, "", "All Done!");
    return report;
}

} // namespace bw
