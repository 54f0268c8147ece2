// The commands that work on one show of a data folder: its options and its opening.
#include "cli/ShowCommand.h"

#include "cli/Command.h"

#include <filesystem>

#include "data/DataRoot.h"
#include "backup/Backup.h"
#include "data/Tdmod.h"
#include "entries/ShowLifecycle.h"

namespace bwcli {

// takeShowOption feeds the argument loops of the show commands. runOnShow builds a StreamPrompter
// and a data module and calls openShow, which starts the module on the data root, keeps backups
// unless read-only, picks the show through chosenShowPath, reads the preferences and opens the
// show; the work runs only when that succeeds. chosenShowPath opens a last-opened show only when
// it lies inside the data folder. StreamPrompter writes every message to its stream and then
// leaves the answer to SilentPrompter.
bool takeShowOption(const std::vector<std::string>& args, size_t& i, ShowOptions& show)
{
    const bool hasValue = i + 1 < args.size();
    // A flag with no value after it returns false, so the caller reports it as unexpected.
    if (args[i] == "--data" && hasValue) show.dataDir = args[++i];
    else if (args[i] == "--show" && hasValue) show.showFile = args[++i];
    else return false;
    return true;
}

std::string chosenShowPath(const bw::Tdmod& m, const ShowOptions& options, std::ostream& err)
{
    std::string path = options.showFile;
    if (path.empty()) {
        path = m.Get_LastShow();
        // "Unknown" counts as no last show, like an empty name.
        if (path.empty() || path == "Unknown") {
            err << "No show named, and no show was opened last: give one with --show FILE.\n";
            return {};
        }
        // A data root copied from elsewhere may still name the original's show: only a
        // show the user names is opened outside the data root.
        if (bw::pathInside(m.ProgramFolder, path).empty()) {
            err << "The show opened last, " << path << ", is outside the data folder " << m.ProgramFolder
                << ": name the show to open with --show FILE.\n";
            return {};
        }
    } else if (path.find('/') == std::string::npos) {
        path = m.ShowsPath + "/" + path;
    }
    // The file must exist whether the user named it or it was the last show.
    if (!std::filesystem::exists(path)) {
        err << "No such show: " << path << "\n";
        return {};
    }
    return path;
}

bool openShow(bw::Tdmod& m, const ShowOptions& options, bw::Prompter& prompter, std::ostream& err)
{
    // Prompter and read-only mode are set before dmodCreate, so they are in force while the module
    // starts.
    m.setPrompter(&prompter);
    m.setReadOnly(options.readOnly);
    m.dmodCreate(bw::chooseDataRoot(options.dataDir));
    // Backups are kept before the show is opened, and only when the command may write.
    if (!options.readOnly) bw::keepBackups(m);
    const std::string path = chosenShowPath(m, options, err);
    if (path.empty()) return false;
    // Preferences are read only once a show path was found, and before the show is opened.
    m.Read_Preferences();
    return bw::Open_ExistingShow(m, path) == bw::OpenShowResult::Opened;
}

int runOnShow(const char* command, const ShowOptions& options, std::ostream& err,
              const std::function<int(bw::Tdmod&)>& work)
{
    try {
        StreamPrompter prompter(err);
        bw::Tdmod m;
        if (!openShow(m, options, prompter, err)) return kExitFailed;
        // work runs only with the show opened; its status is passed back unchanged.
        return work(m);
    } catch (const std::exception& e) {
        err << "brindlewick-cli " << command << ": " << e.what() << "\n";
        return kExitFailed;
    }
}

StreamPrompter::StreamPrompter(std::ostream& out) : out_(out) {}

char StreamPrompter::Show_Message(const std::string& caption, const std::string& icon, const std::string& text,
                                  const std::string& buttons)
{
    tell(caption, text);
    // The message is written first; SilentPrompter then gives the answer.
    return SilentPrompter::Show_Message(caption, icon, text, buttons);
}

bw::BoxButton StreamPrompter::Message_Box(bw::BoxKind kind, const std::string& caption, const std::string& text,
                                          const std::vector<bw::BoxButton>& buttons)
{
    tell(caption, text);
    return SilentPrompter::Message_Box(kind, caption, text, buttons);
}

void StreamPrompter::tell(const std::string& caption, const std::string& text)
{
    std::string shown = text;
    // ';' separates the parts of a message; each part goes on its own line.
    for (char& c : shown)
        if (c == ';') c = '\n';
    if (!caption.empty()) out_ << caption << ": ";
    out_ << shown << "\n";
}

} // namespace bwcli
