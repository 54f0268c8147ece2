// main() of the window test programs. Google Test is initialised first, so that test
// discovery (--gtest_list_tests) needs no display; then the offscreen platform is chosen
// when neither a platform nor a display is set, and the QApplication is created. An error
// that a window shows with no prompter at hand goes to a scripted prompter, never to a
// dialog waiting for a click; tests that expect one set their own (bw::setErrorPrompter).
//
// The offscreen screen is a laptop's, 1366 x 768 (the smallest screen the program is
// made for), and every window is kept on it as the program keeps it (main()).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdlib>
#include <string>
#include <gtest/gtest.h>

#include "data/CommandGuard.h"
#include "support/ScriptedPrompter.h"
#include "widgets/ProgramDialogs.h"
#include "widgets/WindowPlacement.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QString config;
    if (const char* platform = std::getenv("QT_QPA_PLATFORM"); platform && std::string(platform) == "offscreen") {
        config = QDir::tempPath() + QString("/bwtest-screen-%1.json").arg(QCoreApplication::applicationPid());
        QFile file(config);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768,
                            "logicalDpi": 96, "dpr": 1}]})");
            file.close();
            setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit().constData(), 1);
        }
    }
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        QString dir = QDir::tempPath() + "/bwtest-runtime";
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        setenv("XDG_RUNTIME_DIR", dir.toLocal8Bit().constData(), 1);
    }
    QApplication app(argc, argv);
    bw::keepWindowsOnScreen();
    bw::installProgramDialogs();
    bwtest::ScriptedPrompter errors;
    bw::setErrorPrompter(&errors);
    const int status = RUN_ALL_TESTS();
    if (!config.isEmpty()) QFile::remove(config);
    return status;
}
