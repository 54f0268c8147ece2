/*
 * Registers the show-setup commands with the main menu's command table, each as a key, a menu path
 * split by "|" and the function that opens its window. The two settings windows also carry
 * ClosesShow.
 */
#include "setup/ui/SetupCommands.h"

#include "setup/ui/SetupWindows.h"
#include "widgets/CommandTable.h"

namespace bw {

void addSetupCommands(CommandTable& t)
{
    t.add("newShow", "&File|&New Show", openNewShowWindow);
    t.add("showDates", "Databases|Show Dates and Selected Classes", openShowDatesWindow);
    t.add("classLibrary", "Databases|Special Program Data|All Classes", openClassLibraryWindow);
    t.add("sections", "Databases|Special Program Data|Show Sections", openSectionsWindow);
    t.add("catalogueGroups", "Databases|Special Program Data|Catalogue Groups", openCatalogGroupsWindow);
    t.add("breeds", "Databases|Special Program Data|Breeds && Varieties", openBreedsWindow);
    t.add("generalPreferences", "Tools|General Preferences", openGeneralSettingsWindow, ClosesShow);
    t.add("clubDefaults", "Tools|Club Defaults", openClubSettingsWindow, ClosesShow);
}

} // namespace bw
