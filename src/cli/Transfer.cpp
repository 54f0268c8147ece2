// brindlewick-cli transfer: a show moved to a removable disk and back, without the windows.
#include "cli/Command.h"
#include "cli/ShowCommand.h"

#include <filesystem>

#include "backup/Backup.h"
#include "data/DataRoot.h"
#include "data/Tdmod.h"
#include "sample/SampleClub.h"
#include "transfer/FileSystem.h"
#include "transfer/Transfer.h"

namespace bwcli {

// Printed after the command's usage line by "brindlewick-cli help transfer" (main.cpp prints
// c->help); it must be kept in step with what runTransfer and the transfer code accept.
const char* const kTransferHelp =
    "transfer to: copies one show (its entries, class and judge files), every shared table\n"
    "(dog master, judges, show dates, breeds, catalogue groups, class library, sections,\n"
    "salutations) and gendefs.ini into the folder BrindlewickData on the disk, with\n"
    "transinfo.txt naming the show and the program version. The files are gathered in\n"
    "BrindlewickData.incomplete, which takes the name BrindlewickData only when every file\n"
    "and transinfo.txt are in it. A BrindlewickData folder already on the disk is emptied\n"
    "first; a folder that is, holds or lies inside the data folder, or that holds another\n"
    "installation's gendefs.ini, is refused. Index files are not copied.\n"
    "\n"
    "transfer from: reads every table of the disk's BrindlewickData folder whole and checks\n"
    "its fields first; a table that is cut short, damaged or not this program's refuses the\n"
    "whole transfer, and nothing is copied. Then the files are copied into the data folder,\n"
    "all of them or none. The files replaced are kept together in\n"
    "transfer-backups/DATE_TIME/ in the data folder. A file of this computer that is newer\n"
    "than the disk's is kept, and named on standard output, unless --yes is given. A disk\n"
    "written by another version of the program is warned about.\n"
    "\n"
    "Both hold the data folder for themselves: they are refused while another program\n"
    "works on it.\n"
    "\n"
    "  --data DIR     the data folder (holding gendefs.ini, shows/, ...)\n"
    "  --show FILE    (to) the show's entries file (a name alone is looked for in shows/);\n"
    "                 without it, the show opened last in the program\n"
    "  --disk DIR     the disk: its mount point (e.g. /media/ann/STICK) or any folder\n"
    "  --yes          (from) replace newer files of this computer too\n"
    "\n"
    "Messages the program would show are written to standard error.\n"
    "Exit status: 0 when every file was copied or deliberately kept, 1 when the transfer\n"
    "could not be made or a file could not be copied, 2 for a wrong command line.\n";

namespace {

// Answers the transfer's questions as the command line asked: emptying the disk's old
// transfer folder always (that is what "transfer to" is for), replacing a newer local
// file only with --yes.
class TransferPrompter : public StreamPrompter {
public:
    // yes is fixed for the whole run. runTransfer passes true for "to" and for "from --yes", so
    // every confirmation in one run gets the same answer.
    TransferPrompter(std::ostream& err, bool yes) : StreamPrompter(err), yes_(yes) {}
    bw::BoxButton Message_Box(bw::BoxKind kind, const std::string& caption, const std::string& text,
                              const std::vector<bw::BoxButton>& buttons) override
    {
        // The base prompter, writing to err, handles every box first, so questions and warnings
        // still reach standard error even when the answer comes from the command line.
        const bw::BoxButton shown = StreamPrompter::Message_Box(kind, caption, text, buttons);
        // Boxes that are not confirmations (errors, warnings) keep whatever answer the base
        // prompter gives.
        if (kind != bw::BoxKind::Confirmation) return shown;
        // For example, "transfer from" without --yes answers No to each "replace the newer file?"
        // question, so that file lands in r.kept.
        return yes_ ? bw::BoxButton::Yes : bw::BoxButton::No;
    }

private:
    bool yes_;
};

// Prints nothing for an empty list, so report shows only the categories that apply. For example,
// ("Copied", {"a.dbf","b.dbf"}) gives "Copied: a.dbf b.dbf".
void list(std::ostream& out, const char* what, const std::vector<std::string>& names)
{
    if (names.empty()) return;
    out << what << ":";
    for (const std::string& n : names) out << " " << n;
    out << "\n";
}

int report(std::ostream& out, const bw::TransferReport& r)
{
    list(out, "Copied", r.copied);
    // The caption is built only when something was replaced, because it names the backup folder.
    if (!r.backups.empty()) list(out, ("Replaced files kept in " + r.backupFolder).c_str(), r.backups);
    list(out, "Kept (newer on this computer)", r.kept);
    // Only the printed lines come from r.failures. The exit status below rests on r.failed and
    // r.stopped.
    for (const std::string& f : r.failures) out << "Could not copy " << f << "\n";
    // Kept files do not count as failures: a run with only copies and kept files exits kExitOk.
    return r.failed.empty() && !r.stopped ? kExitOk : kExitFailed;
}

} // namespace

// args[0] is the direction and the rest are options. Returns kExitUsage for a bad command line,
// kExitFailed when nothing or not everything could be copied, and otherwise what report gives.
int runTransfer(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const char* usage = "usage: brindlewick-cli transfer to --data DIR [--show FILE] --disk DIR\n"
                        "       brindlewick-cli transfer from --data DIR --disk DIR [--yes]\n";
    // With no arguments the direction is empty, ok starts false, the loop is skipped and the usage
    // is printed.
    const std::string direction = args.empty() ? "" : args[0];
    ShowOptions show;
    std::string disk;
    bool yes = false;
    bool ok = direction == "to" || direction == "from";
    // The loop stops at the first unexpected argument, so only that one is named before the usage.
    for (size_t i = 1; ok && i < args.size(); ++i) {
        const bool showOption = args[i] == "--show";
        // takeShowOption may consume an option into show and move i past its value. --show is
        // offered to it only for "to"; for "from" it falls through to the else and counts as
        // unexpected.
        if ((!showOption || direction == "to") && takeShowOption(args, i, show)) continue;
        // A trailing "--disk" with no value also falls through to the else.
        if (args[i] == "--disk" && i + 1 < args.size()) disk = args[++i];
        else if (args[i] == "--yes" && direction == "from") yes = true;
        else {
            err << "brindlewick-cli transfer: unexpected " << args[i] << "\n";
            ok = false;
        }
    }
    // Both directions need the data folder and the disk. A missing one prints the usage, not a
    // single message.
    if (!ok || show.dataDir.empty() || disk.empty()) {
        err << usage;
        return kExitUsage;
    }

    try {
        // The prompter must outlive every call on m, which holds a pointer to it, so it lives in
        // the same scope as m.
        TransferPrompter prompter(err, direction == "to" || yes);
        bw::Tdmod m;
        // Set before the data module is started, so any question raised while its tables open goes
        // through this prompter too.
        m.setPrompter(&prompter);
        const std::string root = bw::chooseDataRoot(show.dataDir);
        // Starting the data module takes every table for this process alone, so a
        // transfer never runs beside the program working on the same folder. A new
        // computer's empty data folder is only given its folders: tables made empty at
        // the start would look newer than the disk's and be kept.
        if (direction == "from" && bw::sample::isEmptyDataRoot(root)) {
            // Makes the root and any missing parents, then only points the module at it, without
            // dmodCreate.
            std::filesystem::create_directories(root);
            m.setDataRoot(root);
        } else {
            m.dmodCreate(root);
        }
        bw::keepBackups(m);
        bw::LocalFileSystem files;
        if (direction == "to") {
            // An empty path means no show could be chosen; the run fails without touching the
            // disk.
            const std::string path = chosenShowPath(m, show, err);
            if (path.empty()) return kExitFailed;
            return report(out, bw::Transfer_ToDisk(m, files, path, disk));
        }
        // No result means the disk's folder was refused. No file has been copied at that point.
        const std::optional<bw::DiskShow> found = bw::Read_DiskShow(m, disk);
        if (!found) return kExitFailed;
        return report(out, bw::Transfer_FromDisk(m, files, *found));
    } catch (const std::exception& e) {
        err << "brindlewick-cli transfer: " << e.what() << "\n";
        return kExitFailed;
    }
}

} // namespace bwcli
