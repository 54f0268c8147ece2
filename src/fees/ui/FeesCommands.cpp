/*
 * Registers the two fees windows under Reports in the main menu. Both run modally through
 * showModal, which does nothing when no show is open.
 */
#include "fees/ui/FeesCommands.h"

#include "data/Tdmod.h"
#include "fees/ui/TFeesExhibitorsForm.h"
#include "fees/ui/TFeesReportForm.h"
#include "widgets/CommandTable.h"

namespace bw {

namespace {

template <class Window>
void showModal(const CommandContext& c)
{
    // Returns silently without an open show; otherwise the window is built on the stack and run
    // modally.
    if (!c.dmod.TzDbf1.isOpen()) return;
    Window w(c.dmod, c.parent);
    w.exec();
}

} // namespace

void addFeesCommands(CommandTable& t)
{
    t.add("feesExhibitors", "Reports|Fees and Payments|Exhibitors, Fees and Payments", showModal<TFeesExhibitorsForm>,
          NeedsShow | WalksEntries);
    t.add("feesReport", "Reports|Fees and Payments|Fees Report (Preview && Send To File)", showModal<TFeesReportForm>,
          NeedsShow | WalksEntries);
}

} // namespace bw
