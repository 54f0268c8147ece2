/*
 * Opens the two transfer dialogs and provides their shared parts: the progress callback and the
 * Go/Close button row. Each opener makes a LocalFileSystem on its stack and runs the dialog
 * modally with exec, so the file system lasts as long as the dialog that holds it by reference.
 */
#include "transfer/ui/TransferWindows.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "data/Tdmod.h"
#include "transfer/FileSystem.h"
#include "transfer/ui/TFromDiskForm.h"
#include "transfer/ui/TToDiskForm.h"
#include "widgets/CommandTable.h"

namespace bw {

void openTransferToDiskWindow(const CommandContext& c)
{
    LocalFileSystem files;
    TToDiskForm window(c.dmod, files, c.parent);
    window.exec();
}

void openTransferFromDiskWindow(const CommandContext& c)
{
    LocalFileSystem files;
    TFromDiskForm window(c.dmod, files, c.parent);
    window.exec();
}

std::function<void(const std::string&)> progressLine(QLabel* label)
{
    // The label is captured as a raw pointer, so the returned function must not be called after
    // the label is destroyed.
    return [label](const std::string& text) {
        label->setText(QString::fromStdString(text));
        label->setVisible(!text.empty());
        // The copies run on the window thread: let the line be drawn before the next.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

void addGoAndClose(QVBoxLayout* layout, QWidget* window, QPushButton*& go, QPushButton*& close)
{
    // The stretch pushes the buttons to the bottom of the window.
    layout->addStretch(1);
    go = new QPushButton("Go", window);
    close = new QPushButton("Close", window);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(go);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    window->setMinimumWidth(520);
}

} // namespace bw
