#pragma once

#include <functional>
#include <string>
#include <utility>

namespace bw {

class Prompter;

// The error boundary of the windows. Every command a user starts (a menu item, a tool
// bar button, a key, a window's own button, an edit in a grid or a bound box) runs
// through runCommand: an error of the table engine (xbase::DbfError) or of the program
// (any other exception) ends the command and is shown once, in the program's error
// display (Show_Error: the message dialog with the caption "Error"); nothing reaches
// Qt's event loop. A command started inside another (a window's button while a window
// opened from the menu runs) shows its own error and the outer one goes on.
//
// Returns true when the command ran to its end.
bool runCommand(Prompter& prompter, const std::function<void()>& command);

// The same for places that have no prompter at hand (the data-aware controls): the
// error is shown through the error prompter below.
bool runCommand(const std::function<void()>& command);

// For connect(): a slot that runs command through runCommand. The command may take the
// signal's arguments or none.
//   connect(button, &QPushButton::clicked, this, guarded(prompter, [this] { SaveClick(); }));
//   connect(box, &QComboBox::activated, this, guarded([this](int i) { choose(i); }));
template <typename F>
auto guarded(Prompter& prompter, F command)
{
    return [&prompter, command = std::move(command)](auto&&... args)
               -> decltype(void(std::declval<F&>()(std::forward<decltype(args)>(args)...))) {
        runCommand(prompter, [&] { command(std::forward<decltype(args)>(args)...); });
    };
}
template <typename F>
auto guarded(F command)
{
    return [command = std::move(command)](auto&&... args)
               -> decltype(void(std::declval<F&>()(std::forward<decltype(args)>(args)...))) {
        runCommand([&] { command(std::forward<decltype(args)>(args)...); });
    };
}

// For the functions Qt calls that must give something back or draw (a model's data(),
// a paint event, an event handler): runs command and gives what it returns. An error
// makes it give fallback instead and is shown through the error display once, after
// the event that met it has ended (no dialog opens inside a paint). reported is the
// caller's flag: while it is set, later errors are not shown again, so a fault met at
// every repaint is shown once; the caller clears it when its data are read anew.
//   return guardedValue(reported_, QVariant(), [&] { return cell(index, role); });
void reportOnce(bool& reported, const std::string& text);
template <typename T, typename F>
T guardedValue(bool& reported, T fallback, F&& command)
{
    std::string text;
    try {
        return command();
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
    }
    reportOnce(reported, text);
    return fallback;
}

// The prompter that shows the errors of runCommand(command): the data module's, set by
// main(); until then the fallback below (the program's own dialogs). Tests set their
// scripted prompter. Returns the one set before.
Prompter* setErrorPrompter(Prompter* prompter);
Prompter& errorPrompter();

// What the error boundary leaves to the window layer, which installs both when the
// program starts (installProgramDialogs, widgets/ProgramDialogs.h): the prompter used
// while none is set, and how a report is put off until the event that met the error has
// ended. Without them an error is shown at once, through the prompter set (or none).
struct ErrorDisplay {
    std::function<Prompter&()> fallbackPrompter;
    std::function<void(std::function<void()>)> later;
};
void setErrorDisplay(ErrorDisplay display);

// The text shown for an exception that is not one of the program's own.
extern const char* const kUnexpectedError;

// Holding the data-aware controls during a walk: TableWalk (data/ui/DataSource.h).

} // namespace bw
