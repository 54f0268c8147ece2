/*
 * Opens the two catalogue windows modally, each only after compileCatalogueFor has found the
 * show's entries table open and non-empty and has compiled the catalogue, so each window reads a
 * catalogue built just before it opens.
 */
#include "catalogue/ui/CatalogueWindows.h"

#include "catalogue/Catalogue.h"
#include "catalogue/ui/TCatalogBookletForm1.h"
#include "catalogue/ui/TCatalogPreviewForm1.h"
#include "data/Tdmod.h"
#include "widgets/CommandTable.h"

namespace bw {

bool compileCatalogueFor(Tdmod& m)
{
    // A closed entries table refuses without a word; only an open, empty one gets the message.
    if (!m.TzDbf1.isOpen()) return false;
    if (m.TzDbf1.recordCount() == 0) {
        m.prompter().Message_Box(BoxKind::Information, "", "You need some entries first!");
        return false;
    }
    Build_Catalog(m, m.show.clubId, m.show.showNum);
    return true;
}

void openBookletCatalogueWindow(const CommandContext& c)
{
    if (!compileCatalogueFor(c.dmod)) return;
    TCatalogBookletForm1 window(c.dmod, c.parent);
    window.exec();
}

void openCataloguePreviewWindow(const CommandContext& c)
{
    if (!compileCatalogueFor(c.dmod)) return;
    TCatalogPreviewForm1 window(c.dmod, c.parent);
    window.exec();
}

} // namespace bw
