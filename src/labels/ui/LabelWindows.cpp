/*
 * Opens each label dialog modally on the data module and parent window taken from the command
 * context. The exhibit-number and entry-address windows return at once when the entries table is
 * closed, since both count and print its records; the return-address and judge windows open
 * without that check.
 */
#include "labels/ui/LabelWindows.h"

#include "data/Prompter.h"
#include "data/Tdmod.h"
#include "labels/ui/TArmbandLabForm.h"
#include "labels/ui/TJudgeLabelsForm.h"
#include "labels/ui/TMainLabelsForm.h"
#include "labels/ui/TReturnLabelsForm.h"
#include "widgets/CommandTable.h"

namespace bw {

void openExhibitNumberLabelsWindow(const CommandContext& c)
{
    if (!c.dmod.TzDbf1.isOpen()) return;
    labels::TArmbandLabForm window(c.dmod, c.parent);
    window.exec();
}

void openEntryAddressLabelsWindow(const CommandContext& c)
{
    if (!c.dmod.TzDbf1.isOpen()) return;
    labels::TMainLabelsForm window(c.dmod, c.parent);
    window.exec();
}

void openReturnAddressLabels(const CommandContext& c)
{
    labels::TReturnLabelsForm window(c.dmod, c.parent);
    window.exec();
}

void openJudgeLabelsWindow(Tdmod& m, QWidget* parent)
{
    labels::TJudgeLabelsForm window(m, parent);
    window.exec();
}

} // namespace bw
