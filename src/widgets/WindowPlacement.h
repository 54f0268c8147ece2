#pragma once

#include <QScreen>
#include <QWidget>

namespace bw {

// Keeps a window on its screen: a size larger than the screen's available area (less
// the frame and title bar the desktop adds) is cut down to it, and a window reaching
// past an edge is moved in.
void keepOnScreen(QWidget& w);

// Puts a window in the middle of the screen it is on (its available area, so not under a
// panel). Windows call it when first shown, once their size is known.
inline void centreOnScreen(QWidget& w)
{
    const QScreen* s = w.screen();
    if (!s) return;
    QRect frame = w.frameGeometry();
    frame.moveCenter(s->availableGeometry().center());
    w.move(frame.topLeft());
    keepOnScreen(w);
}

// Does keepOnScreen for every window of the program each time it is shown. Installed
// once on the application, by main() (and the window tests, which run what it runs).
void keepWindowsOnScreen();

} // namespace bw
