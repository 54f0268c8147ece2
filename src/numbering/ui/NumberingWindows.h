#pragma once

namespace bw {

struct CommandContext;

// The windows of exhibit numbers and class counts. Both walk the entries table of the
// open show (the main window stops following it meanwhile) and return when closed.

// Tasks > "Assign Exhibit Numbers": the exhibit number window (TAddArmForm), modal.
// Does nothing when no show is open.
void openExhibitNumbersWindow(const CommandContext& c);

// Reports > "Class Counts for Show": "You need some entries first!" for a show without
// entries; otherwise compiles the catalogue and shows the class counts window
// (TClassCtsForm1), modal.
void openClassCountsWindow(const CommandContext& c);

} // namespace bw
