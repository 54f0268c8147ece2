#pragma once

// The progress window of a long print run (catalogue booklet, slips): it appears once the
// run has taken a second and a half, shows how far the run has come, and has a Cancel
// button that ends the run as Esc or "Abort Printing" does.

#include <QProgressDialog>

#include <cstddef>

class QWidget;

namespace bw::print {

class PrintProgressWindow {
public:
    PrintProgressWindow(QWidget* parent, const QString& label);

    // Tells how far the run has come (every so many items, the window is brought up to
    // date and the program's events are handled); false once Cancel has been pressed.
    bool step(size_t done, size_t total);
    bool canceled() const { return dialog_.wasCanceled(); }

private:
    QProgressDialog dialog_;
};

} // namespace bw::print
