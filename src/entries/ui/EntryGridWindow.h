#pragma once

class QWidget;

namespace bw {

// View > "Grid Format": the entry grid (TShowGridForm1) over the open show's entries,
// modal. The caller stops following the entries table meanwhile. Does nothing when no
// show is open.
void openGridFormatWindow(QWidget* parent);

} // namespace bw
