#pragma once

class QWidget;

namespace bw {

// Tools > "Calculator" and "Calendar": one window each, made at the first use and shown
// again (not modally) at every later one.
void openCalculator(QWidget* parent);
void openCalendar(QWidget* parent);
// Help > "About...", modal.
void openAboutBox(QWidget* parent);

} // namespace bw
