/*
 * Registers the three judges menu commands in the command table.
 */
#include "judges/ui/JudgesCommands.h"

#include "judges/ui/JudgeWindows.h"
#include "widgets/CommandTable.h"

namespace bw {

void addJudgesCommands(CommandTable& t, const JudgeLabelsOpener& labels)
{
    // The labels opener is copied into the lambda, so it lives as long as the command. The other
    // two commands are marked NeedsShow.
    t.add("judges", "Databases|Judges ", [labels](const CommandContext& c) { openJudgesWindow(c, labels); });
    t.add("judgeAssignments", "Databases|Judge Assignments for Current Show", openJudgeAssignmentsWindow, NeedsShow);
    t.add("specifyJudgeAssignments", "Tasks|Specify Judge Assignments", openJudgeAssignmentsWindow, NeedsShow,
          "Specify Classes for each Judge");
}

} // namespace bw
