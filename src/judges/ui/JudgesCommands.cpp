#include "judges/ui/JudgesCommands.h"

#include "judges/ui/JudgeWindows.h"
#include "widgets/CommandTable.h"

namespace bw {

void addJudgesCommands(CommandTable& t)
{
    // The judges' windows still take only their parent: each line hands it over.
    t.add("Databases|Judges ", [](const CommandContext& c) { openJudgesWindow(c.parent); });
    t.add("Databases|Judge Assignments for Current Show",
          [](const CommandContext& c) { openJudgeAssignmentsWindow(c.parent); }, NeedsShow);
    t.add("Tasks|Specify Judge Assignments", [](const CommandContext& c) { openJudgeAssignmentsWindow(c.parent); });
}

} // namespace bw
