/*
 * Opens the entry grid modally over the first data source, and returns at once when TzDbf1 is not
 * open.
 */
#include "entries/ui/EntryGridWindow.h"

#include "data/Tdmod.h"
#include "data/ui/DmodSources.h"
#include "entries/ui/TShowGridForm1.h"
#include "widgets/CommandTable.h"

namespace bw {

void openGridFormatWindow(const CommandContext& c)
{
    if (!c.dmod.TzDbf1.isOpen()) return;
    TShowGridForm1 window(c.dmod, c.sources.DataSource1, c.parent);
    window.exec();
}

} // namespace bw
