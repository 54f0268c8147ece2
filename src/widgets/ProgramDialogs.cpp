/*
 * Sets the ErrorDisplay of the lower layers to a lazily made QtPrompter and a step that defers
 * showing, and sends Help to openHelpWindow.
 */
#include "widgets/ProgramDialogs.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "data/CommandGuard.h"
#include "widgets/QtPrompter.h"
#include "widgets/Thelpform.h"

namespace bw {

void installProgramDialogs()
{
    ErrorDisplay display;
    display.fallbackPrompter = []() -> Prompter& {
        static QtPrompter own;
        return own;
    };
    // A queued call runs the showing once the current event has ended. With no application object
    // it runs at once.
    display.later = [](std::function<void()> show) {
        if (QCoreApplication::instance())
            QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(show), Qt::QueuedConnection);
        else
            show();
    };
    setErrorDisplay(std::move(display));
    replaceHelpOpener(openHelpWindow);
}

} // namespace bw
