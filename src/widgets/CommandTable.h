#pragma once

#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace bw {

class DmodSources;
class Prompter;
class Tdmod;

// What every window command works on, handed to its opener by reference: the window
// to open over, the data module, its data sources and the prompter. Windows take what
// they need from here in their constructors; none reads a program-wide pointer.
struct CommandContext {
    QWidget* parent;
    Tdmod& dmod;
    DmodSources& sources;
    Prompter& prompter;
};

// Opens one window (modal windows return when they close). Runs inside the main
// window's error boundary: an error it throws is shown once and ends the command.
using Opener = std::function<void(const CommandContext&)>;

// What the main window does around a command, or'ed together.
enum CommandNeeds : unsigned {
    NoNeeds = 0,
    NeedsShow = 1u << 0,              // enabled only while a show is open
    WalksEntries = 1u << 1,           // the main window stops following the entries meanwhile
    NeedsClubAndSecretary = 1u << 2,  // refused until club and secretary are set up
    NeedsClubName = 1u << 3,          // refused until the club's name is set up
    ClosesShow = 1u << 4,             // closes the open show first, reads the preferences after
    AddsDogs = 1u << 5,               // may add dogs to the master: the main window reads its
                                      // pick list of dogs again afterwards
};

// One item of the main menu.
struct Command {
    QString id;        // the command's own name, for lookups and tests: "judges"; never shown
    QString path;      // menus and caption, "|" between: "Reports|Catalog |Preview Info && Send To File"
    Opener open;       // empty: the item is shown, disabled (its window is not built yet)
    unsigned needs = NoNeeds;
    QString hint;      // the status bar's text while the item is highlighted
};

// The main menu's commands. Each subsystem adds its own in src/<subsystem>/ui/
// <Subsystem>Commands.cpp, one line per command:
//
//   t.add("assignExhibitNumbers", "Tasks|Assign Exhibit Numbers", openExhibitNumbersWindow, WalksEntries);
//       where  void openExhibitNumbersWindow(const CommandContext& c);
//   t.add("judges", "Databases|Judges ", {});          // not built yet: shown disabled
//
// The id names the command wherever the program or a test looks it up; the path is only
// where it stands and what it says on screen, so a caption may change without a lookup
// breaking. The main window places every command where its menu layout
// (src/app/MainMenu.cpp) puts that path; a path the layout does not know goes to the end
// of its menu.
class CommandTable {
public:
    // Adds a command; an id added again replaces the command added before (so a test can
    // put its own opener in place of the program's).
    void add(const QString& id, const QString& path, Opener open, unsigned needs = NoNeeds, const QString& hint = {});
    const Command* find(const QString& id) const;
    const Command* atPath(const QString& path) const;
    const std::vector<Command>& commands() const { return commands_; }

private:
    std::vector<Command> commands_;
};

} // namespace bw
