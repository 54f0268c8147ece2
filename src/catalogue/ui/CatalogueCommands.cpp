#include "catalogue/ui/CatalogueCommands.h"

#include "catalogue/ui/CatalogueWindows.h"
#include "widgets/CommandTable.h"

namespace bw {

void addCatalogueCommands(CommandTable& t)
{
    // The catalogue's windows still take only their parent: each line hands it over.
    t.add("Reports|Catalog |Print Booklet Format (5 1/2 x 8 1/2\")",
          [](const CommandContext& c) { openBookletCatalogueWindow(c.parent); }, WalksEntries | NeedsClubAndSecretary);
    t.add("Reports|Catalog |Preview Info && Send To File",
          [](const CommandContext& c) { openCataloguePreviewWindow(c.parent); }, WalksEntries | NeedsClubAndSecretary);
}

} // namespace bw
