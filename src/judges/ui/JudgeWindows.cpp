#include "judges/ui/JudgeWindows.h"

#include "data/ui/DmodSources.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "judges/ui/TAssignJudgeForm1.h"
#include "judges/ui/Tjudgeform.h"

namespace bw {

void openJudgesWindow(QWidget* parent)
{
    if (!dmod || !dmodSources) return;
    dmod->Open_Judges();
    Tjudgeform window(*dmod, dmodSources->dsJudges, parent);
    window.exec();
}

void openJudgeAssignmentsWindow(QWidget* parent)
{
    if (!dmod || !dmodSources || !dmod->TzDbf1.isOpen()) return;
    if (!dmod->ShwJudges.isOpen()) dmod->Open_ShwJudges(dmod->show.clubId, Zero_Pad(dmod->show.showNum, 5));
    TAssignJudgeForm1 window(*dmod, dmodSources->dsShwJudge, parent);
    window.exec();
}

} // namespace bw
