/*
 * Opens the two numbering windows modally, and only when the show's entries table is open.
 */
#include "numbering/ui/NumberingWindows.h"

#include "catalogue/Catalogue.h"
#include "data/Prompter.h"
#include "data/Tdmod.h"
#include "data/ui/DmodSources.h"
#include "numbering/ui/TAddArmForm.h"
#include "numbering/ui/TClassCtsForm1.h"
#include "widgets/CommandTable.h"

namespace bw {

void openExhibitNumbersWindow(const CommandContext& c)
{
    if (!c.dmod.TzDbf1.isOpen()) return;
    TAddArmForm window(c.dmod, c.sources.DataSource1, c.parent);
    window.exec();
}

void openClassCountsWindow(const CommandContext& c)
{
    Tdmod& m = c.dmod;
    if (!m.TzDbf1.isOpen()) return;
    if (m.TzDbf1.recordCount() == 0) {
        c.prompter.Message_Box(BoxKind::Information, "", "You need some entries first!");
        return;
    }
    // The catalogue is built for the open show's club and number before the counts window opens.
    Build_Catalog(m, m.show.clubId, m.show.showNum);
    TClassCtsForm1 window(m, c.parent);
    window.exec();
}

} // namespace bw
