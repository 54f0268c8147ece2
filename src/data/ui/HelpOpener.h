#pragma once

// Opening a help document from any window. The help window itself (widgets/Thelpform.h)
// sits above the windows that offer Help, so it puts itself here when the program starts
// (installProgramDialogs, widgets/ProgramDialogs.h); tests put a recorder in its place.

#include <QString>

#include <functional>

class QWidget;

// Opens the help window modally on one document.
void showHelp(QWidget* parent, const QString& documentName);

// The document a window's Help opens when it has none of its own: the read-first one.
extern const char* const kGeneralHelpDocument;

// What showHelp does with a document. Returns the one replaced.
using HelpOpener = std::function<void(QWidget* parent, const QString& documentName)>;
HelpOpener replaceHelpOpener(HelpOpener opener);
