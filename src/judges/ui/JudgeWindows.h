#pragma once

class QWidget;

namespace bw {

// The judges windows as the main window opens them; modal, they return when closed.

// Databases > "Judges ": the judges register (Tjudgeform).
void openJudgesWindow(QWidget* parent);
// Databases > "Judge Assignments for Current Show" and Tasks > "Specify Judge
// Assignments": the judges of the open show (TAssignJudgeForm1). Nothing without a show.
void openJudgeAssignmentsWindow(QWidget* parent);

} // namespace bw
