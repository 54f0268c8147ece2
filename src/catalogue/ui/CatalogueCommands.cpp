/*
 * Registers the booklet print and the preview-and-send-to-file commands under the Reports Catalog
 * menu, each opening its window and needing a club and secretary.
 */
#include "catalogue/ui/CatalogueCommands.h"

#include "catalogue/ui/CatalogueWindows.h"
#include "widgets/CommandTable.h"

namespace bw {

void addCatalogueCommands(CommandTable& t)
{
    t.add("bookletCatalogue", "Reports|Catalog |Print Booklet Format (5 1/2 x 8 1/2\")", openBookletCatalogueWindow,
          WalksEntries | NeedsClubAndSecretary);
    t.add("cataloguePreview", "Reports|Catalog |Preview Info && Send To File", openCataloguePreviewWindow,
          WalksEntries | NeedsClubAndSecretary);
}

} // namespace bw
