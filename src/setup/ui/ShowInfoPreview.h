#pragma once

class QWidget;

namespace bw {

class Tdmod;

// "Preview && Print Show Info" of the new-show and show-dates windows: the show class
// list of the open show in the report preview, from which it is printed.
void previewShowClassList(QWidget* parent, Tdmod& module);

} // namespace bw
