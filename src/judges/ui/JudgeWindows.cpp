/*
 * Opens the two judges dialogs modally, opening the tables they need first.
 */
#include "judges/ui/JudgeWindows.h"

#include "data/Tdmod.h"
#include "data/Text.h"
#include "data/ui/DmodSources.h"
#include "judges/ui/TAssignJudgeForm1.h"
#include "judges/ui/Tjudgeform.h"
#include "widgets/CommandTable.h"

namespace bw {

void openJudgesWindow(const CommandContext& c, const JudgeLabelsOpener& labels)
{
    c.dmod.Open_Judges();
    Tjudgeform window(c.dmod, c.sources.dsJudges, c.parent, labels);
    window.exec();
}

void openJudgeAssignmentsWindow(const CommandContext& c)
{
    Tdmod& m = c.dmod;
    // Without TzDbf1 open there is no window. ShwJudges is opened only when it is not already
    // open, for the show's club and its number padded to five digits.
    if (!m.TzDbf1.isOpen()) return;
    if (!m.ShwJudges.isOpen()) m.Open_ShwJudges(m.show.clubId, Zero_Pad(m.show.showNum, 5));
    TAssignJudgeForm1 window(m, c.sources.dsShwJudge, c.parent);
    window.exec();
}

} // namespace bw
