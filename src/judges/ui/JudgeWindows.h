#pragma once

#include <functional>

class QWidget;

namespace bw {

struct CommandContext;
class Tdmod;

// Opens the judges' address labels over the given window. The labels live in another
// subsystem's windows, so the program hands this in when it builds its commands.
using JudgeLabelsOpener = std::function<void(Tdmod&, QWidget*)>;

// The judges windows as the main window opens them; modal, they return when closed.

// Databases > "Judges ": the judges register (Tjudgeform); its Reports > "Address Labels"
// opens labels (disabled when labels is empty).
void openJudgesWindow(const CommandContext& c, const JudgeLabelsOpener& labels = {});
// Databases > "Judge Assignments for Current Show" and Tasks > "Specify Judge
// Assignments": the judges of the open show (TAssignJudgeForm1). Nothing without a show.
void openJudgeAssignmentsWindow(const CommandContext& c);

} // namespace bw
