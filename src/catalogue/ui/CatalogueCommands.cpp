#include "catalogue/ui/CatalogueCommands.h"

#include "catalogue/ui/CatalogueWindows.h"
#include "widgets/CommandTable.h"

namespace bw {

void addCatalogueCommands(CommandTable& t)
{
    t.add("Reports|Catalog |Print Booklet Format (5 1/2 x 8 1/2\")", openBookletCatalogueWindow,
          WalksEntries | NeedsClubAndSecretary);
    t.add("Reports|Catalog |Preview Info && Send To File", openCataloguePreviewWindow,
          WalksEntries | NeedsClubAndSecretary);
}

} // namespace bw
