#pragma once

namespace bw {

struct CommandContext;

// The judges windows as the main window opens them; modal, they return when closed.

// Databases > "Judges ": the judges register (Tjudgeform).
void openJudgesWindow(const CommandContext& c);
// Databases > "Judge Assignments for Current Show" and Tasks > "Specify Judge
// Assignments": the judges of the open show (TAssignJudgeForm1). Nothing without a show.
void openJudgeAssignmentsWindow(const CommandContext& c);

} // namespace bw
