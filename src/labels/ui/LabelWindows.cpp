#include "labels/ui/LabelWindows.h"

#include "data/Tdmod.h"
#include "labels/ui/TArmbandLabForm.h"
#include "labels/ui/TJudgeLabelsForm.h"
#include "labels/ui/TMainLabelsForm.h"

namespace bw {

void openExhibitNumberLabelsWindow(QWidget* parent)
{
    if (!dmod || !dmod->TzDbf1.isOpen()) return;
    labels::TArmbandLabForm window(*dmod, parent);
    window.exec();
}

void openEntryAddressLabelsWindow(QWidget* parent)
{
    if (!dmod || !dmod->TzDbf1.isOpen()) return;
    labels::TMainLabelsForm window(*dmod, parent);
    window.exec();
}

void openReturnAddressLabels(QWidget*)
{
    if (dmod) dmod->prompter().Show_Message("", "", "Not Yet Done");
}

void openJudgeLabelsWindow(QWidget* parent)
{
    if (!dmod) return;
    labels::TJudgeLabelsForm window(*dmod, parent);
    window.exec();
}

} // namespace bw
