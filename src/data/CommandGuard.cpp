#include "data/CommandGuard.h"

#include <exception>

#include "data/Prompter.h"

namespace bw {

const char* const kUnexpectedError = "An unexpected error ended the command.";

namespace {
Prompter* gErrorPrompter = nullptr;
ErrorDisplay gDisplay;
} // namespace

void setErrorDisplay(ErrorDisplay display) { gDisplay = std::move(display); }

Prompter* setErrorPrompter(Prompter* prompter)
{
    Prompter* before = gErrorPrompter;
    gErrorPrompter = prompter;
    return before;
}

Prompter& errorPrompter()
{
    if (gErrorPrompter) return *gErrorPrompter;
    if (gDisplay.fallbackPrompter) return gDisplay.fallbackPrompter();
    // Only a program without windows gets here: nothing to show the error in.
    static SilentPrompter silent;
    return silent;
}

bool runCommand(Prompter& prompter, const std::function<void()>& command)
{
    std::string text;
    try {
        command();
        return true;
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
        text = kUnexpectedError;
    }
    if (text.empty()) text = kUnexpectedError;
    // Shown outside the catch, so that the dialog's own event loop runs with no
    // exception in flight.
    try {
        Show_Error(prompter, text);
    } catch (...) {
    }
    return false;
}

bool runCommand(const std::function<void()>& command) { return runCommand(errorPrompter(), command); }

void reportOnce(bool& reported, const std::string& text)
{
    if (reported) return;
    reported = true;
    const std::string shown = text.empty() ? std::string(kUnexpectedError) : text;
    auto show = [shown] {
        try {
            Show_Error(errorPrompter(), shown);
        } catch (...) {
        }
    };
    // Shown once the event that met the error (a paint, a model's answer to its view)
    // has ended; without an event loop at all, at once.
    if (gDisplay.later)
        gDisplay.later(show);
    else
        show();
}

} // namespace bw
