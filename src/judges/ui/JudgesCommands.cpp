#include "judges/ui/JudgesCommands.h"

#include "judges/ui/JudgeWindows.h"
#include "widgets/CommandTable.h"

namespace bw {

void addJudgesCommands(CommandTable& t)
{
    t.add("Databases|Judges ", openJudgesWindow);
    t.add("Databases|Judge Assignments for Current Show", openJudgeAssignmentsWindow, NeedsShow);
    t.add("Tasks|Specify Judge Assignments", openJudgeAssignmentsWindow);
}

} // namespace bw
