/*
 * Keeps one replaceable opener in a function-local static; showHelp forwards each request to it
 * and does nothing while it is empty.
 */
#include "data/ui/HelpOpener.h"

#include <utility>

const char* const kGeneralHelpDocument = "brindlereadfirst.rtf";

namespace {
HelpOpener& helpOpener()
{
    static HelpOpener opener;
    return opener;
}
} // namespace

HelpOpener replaceHelpOpener(HelpOpener opener)
{
    std::swap(helpOpener(), opener);
    return opener;
}

void showHelp(QWidget* parent, const QString& documentName)
{
    if (helpOpener()) helpOpener()(parent, documentName);
}
