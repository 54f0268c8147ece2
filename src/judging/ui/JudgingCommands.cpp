/*
 * Adds the "Tasks|Judging Plan" command. When it runs on an open entry table, it rebuilds the
 * catalogue when that table holds records, then shows the judging plan dialog modally.
 */
#include "judging/ui/JudgingCommands.h"

#include "catalogue/Catalogue.h"
#include "data/Tdmod.h"
#include "judging/ui/TJudgingPlanForm.h"
#include "widgets/CommandTable.h"

namespace bw {

namespace {

void openJudgingPlanWindow(const CommandContext& c)
{
    Tdmod& m = c.dmod;
    if (!m.TzDbf1.isOpen()) return;
    // The counts the plan's times are worked out from.
    if (m.TzDbf1.recordCount() > 0) Build_Catalog(m, m.show.clubId, m.show.showNum);
    TJudgingPlanForm window(m, c.parent);
    window.exec();
}

} // namespace

void addJudgingCommands(CommandTable& t)
{
    t.add("judgingPlan", "Tasks|Judging Plan", openJudgingPlanWindow, WalksEntries);
}

} // namespace bw
