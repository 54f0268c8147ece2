/*
 * Registers the calendar, calculator, about and club set-up commands in the command table, and
 * opens the first three windows. The calculator and the calendar each keep a single window in a
 * function-local QPointer, which becomes null once that window is destroyed.
 */
#include "app/UtilityWindows.h"

#include <QPointer>

#include "app/ClubSetupWizard.h"
#include "app/TAboutBox.h"
#include "app/TCalculatorForm.h"
#include "app/Tpopcalform.h"
#include "data/Tdmod.h"
#include "widgets/CommandTable.h"

namespace bw {

namespace {

template <typename Window>
void showOne(QPointer<Window>& window, QWidget* parent)
{
    // A window is made only when none exists, for example at the first use or after its parent
    // deleted it. Later calls bring the same window to the front.
    if (!window) window = new Window(parent);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void addUtilityCommands(CommandTable& t)
{
    t.add("calendar", "Tools|Calendar", openCalendar);
    t.add("calculator", "Tools|Calculator", openCalculator);
    t.add("about", "&Help|&About...", openAboutBox);
    t.add("setUpClub", "Tools|Set Up My Club...", openClubSetUp, ClosesShow,
          "Leads through a new club's first data: club, secretary, breeds, sections, groups and classes");
}

void openCalculator(const CommandContext& c)
{
    static QPointer<TCalculatorForm> window;
    showOne(window, c.parent);
}

void openCalendar(const CommandContext& c)
{
    static QPointer<Tpopcalform> window;
    showOne(window, c.parent);
}

void openAboutBox(const CommandContext& c)
{
    // The about box is told whether the preferences use British dates.
    const bool british = c.dmod.prefs.dateFormat == DateFormat::British;
    TAboutBox box(TAboutBox::programFileDate(), british, c.parent);
    box.exec();
}

} // namespace bw
