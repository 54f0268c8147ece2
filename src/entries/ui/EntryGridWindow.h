#pragma once

namespace bw {

struct CommandContext;

// View > "Grid Format": the entry grid (TShowGridForm1) over the open show's entries,
// modal. The main window stops following the entries table meanwhile. Does nothing when
// no show is open.
void openGridFormatWindow(const CommandContext& c);

} // namespace bw
