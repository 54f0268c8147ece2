#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QToolBar>

#include <algorithm>

namespace bw {

namespace {

// What a desktop adds above a window for its title bar, at the least (before the window
// is on screen its frame is not known).
constexpr int kTitleBar = 32;

bool isOrdinaryWindow(const QWidget& w)
{
    if (!w.isWindow()) return false;
    switch (w.windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
    case Qt::SubWindow: return false;
    default: return true;
    }
}

class OnScreenKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (isOrdinaryWindow(*w)) keepOnScreen(*w);
        }
        return false;
    }
};

} // namespace

void keepOnScreen(QWidget& w)
{
    const QScreen* s = w.screen();
    if (!s || (w.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
    const QRect area = s->availableGeometry();
    // A tool bar squeezed by its window hides buttons behind its extension: the window
    // is widened to show them all, as far as the screen allows.
    int wider = 0;
    for (const QToolBar* bar : w.findChildren<QToolBar*>())
        if (bar->isVisibleTo(&w) && bar->orientation() == Qt::Horizontal)
            wider = std::max(wider, bar->sizeHint().width() - bar->width());
    if (wider > 0) w.resize(w.width() + wider, w.height());

    // The frame the desktop draws around the window, with room for a title bar at the
    // least (before the window is on screen its frame is not known).
    const QRect inner = w.geometry(), frame = w.frameGeometry();
    const int left = std::max(0, inner.left() - frame.left()), right = std::max(0, frame.right() - inner.right());
    const int top = std::max(inner.top() - frame.top(), kTitleBar), bottom = std::max(0, frame.bottom() - inner.bottom());
    const int maxWidth = area.width() - left - right, maxHeight = area.height() - top - bottom;
    if (w.width() > maxWidth || w.height() > maxHeight)
        w.resize(std::min(w.width(), maxWidth), std::min(w.height(), maxHeight));
    // Moved in from any edge it reaches past; a window still larger than the screen (its
    // layout needs more) keeps its title bar on screen.
    const int x = std::max(area.left() + left, std::min(inner.left(), area.right() + 1 - right - w.width()));
    const int y = std::max(area.top() + top, std::min(inner.top(), area.bottom() + 1 - bottom - w.height()));
    if (x != inner.left() || y != inner.top()) w.move(w.pos() + QPoint(x - inner.left(), y - inner.top()));
}

void keepWindowsOnScreen()
{
    static OnScreenKeeper* keeper = nullptr;
    if (keeper || !qApp) return;
    keeper = new OnScreenKeeper(qApp);
    qApp->installEventFilter(keeper);
}

} // namespace bw
