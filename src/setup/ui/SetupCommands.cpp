#include "setup/ui/SetupCommands.h"

#include "setup/ui/SetupWindows.h"
#include "widgets/CommandTable.h"

namespace bw {

void addSetupCommands(CommandTable& t)
{
    t.add("&File|&New Show", openNewShowWindow);
    t.add("Databases|Show Dates and Selected Classes", openShowDatesWindow);
    t.add("Databases|Special Program Data|All Classes", openClassLibraryWindow);
    t.add("Databases|Special Program Data|Show Sections", openSectionsWindow);
    t.add("Databases|Special Program Data|Catalogue Groups", openCatalogGroupsWindow);
    t.add("Databases|Special Program Data|Breeds && Varieties", openBreedsWindow);
    t.add("Tools|General Preferences", openGeneralSettingsWindow, ClosesShow);
    t.add("Tools|Club Defaults", openClubSettingsWindow, ClosesShow);
}

} // namespace bw
