#include <QApplication>
#include <cstdio>
#include <cstring>

#include "app/ClubSetupWizard.h"
#include "app/TBrindlewickMainForm.h"
#include "app/Startup.h"
#include "app/WelcomeDialog.h"
#include "backup/ui/BackupRun.h"
#include "data/DataRoot.h"
#include "data/Tdmod.h"
#include "data/ui/DmodSources.h"
#include "data/Version.h"
#include "data/CommandGuard.h"
#include "widgets/Pictures.h"
#include "widgets/ProgramDialogs.h"
#include "widgets/QtPrompter.h"
#include "widgets/WindowPlacement.h"

int main(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Brindlewick Manager %s\n", bw::programVersion());
            return 0;
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("Brindlewick Manager");
    QApplication::setApplicationVersion(bw::programVersion());
    // The desktop entry of the installed program, so the desktop shows its icon and name.
    QGuiApplication::setDesktopFileName("org.brindlewick.Manager");
    QApplication::setWindowIcon(bw::programIcon());
    bw::installProgramDialogs();
    // Every window stays on the screen, however small the screen.
    bw::keepWindowsOnScreen();

    // The data module comes first, before any window; a failed start is shown and the
    // program goes on.
    bw::Tdmod module;
    bw::DmodSources sources(module);
    bw::QtPrompter prompter;
    // On an empty data root the first start offers a sample club in a folder of its own.
    const std::string wanted = bw::chooseDataRoot(bw::dataOption(argc, argv));
    bool setUp = false;
    const std::string dataRoot = bw::offerWelcome(nullptr, wanted, &setUp);
    // "Set Up My Club" leads through the club's first data before anything is written;
    // its Finish starts the data module.
    const bool started = setUp && bw::runFirstSetUp(module, dataRoot, prompter);
    if (!started) bw::startDataModule(module, dataRoot, prompter);
    // Errors that end a command are shown in the program's message dialog.
    bw::setErrorPrompter(&prompter);

    // The main window, which makes the dog master window beside it. No show is opened
    // by itself.
    bw::TBrindlewickMainForm window(module, sources);
    // A backup before every bulk write and the day's first change, told in the status bar.
    bw::keepBackupsWithWindows(&window, module, prompter, [&window] { window.showLastBackup(); });
    window.show();
    // The sample club chosen at the first start shows its show at once.
    if (dataRoot != wanted) window.openSampleShow();
    return app.exec();
}
