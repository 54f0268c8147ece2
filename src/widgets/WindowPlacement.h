#pragma once

#include <QScreen>
#include <QWidget>

namespace bw {

// Puts a window in the middle of the screen it is on (its available area, so not under a
// panel). Windows call it when first shown, once their size is known.
inline void centreOnScreen(QWidget& w)
{
    if (const QScreen* s = w.screen()) w.move(s->availableGeometry().center() - w.rect().center());
}

} // namespace bw
