#include "app/UtilityWindows.h"

#include <QPointer>

#include "app/TAboutBox.h"
#include "app/TCalculatorForm.h"
#include "app/Tpopcalform.h"
#include "data/Tdmod.h"

namespace bw {

namespace {

template <typename Window>
void showOne(QPointer<Window>& window, QWidget* parent)
{
    if (!window) window = new Window(parent);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void openCalculator(QWidget* parent)
{
    static QPointer<TCalculatorForm> window;
    showOne(window, parent);
}

void openCalendar(QWidget* parent)
{
    static QPointer<Tpopcalform> window;
    showOne(window, parent);
}

void openAboutBox(QWidget* parent)
{
    const bool british = dmod && dmod->prefs.dateFormat == DateFormat::British;
    TAboutBox box(TAboutBox::programFileDate(), british, parent);
    box.exec();
}

} // namespace bw
