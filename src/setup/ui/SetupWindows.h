#pragma once

// The show-setup windows, one function each, as the main window's menus open them.
// Every window is modal, made when opened and freed when it closes.

class QWidget;

namespace bw {

struct CommandContext;
class DmodSources;
class Tdmod;

// Databases > Special Program Data > "All Classes": the class library (TClassForm).
void openClassLibraryWindow(const CommandContext& c);
// The class code list (TClassListForm): the whole library, or the open show's classes.
void openClassCodeList(QWidget* parent, Tdmod& m, DmodSources& sources, bool showMode);

// New Show (TNewShw). When a show was created its entries table is open (TzDbf1) and
// the data module's show holds the new show, for the main window to take as the open
// show.
void openNewShowWindow(const CommandContext& c);

// Databases > Special Program Data > "Show Sections" (TSectionForm).
void openSectionsWindow(const CommandContext& c);
// Databases > Special Program Data > "Catalogue Groups" (TCatGroupForm).
void openCatalogGroupsWindow(const CommandContext& c);
// Databases > "Show Dates and Selected Classes" (TShwDatesForm1).
void openShowDatesWindow(const CommandContext& c);
// Databases > Special Program Data > "Breeds && Varieties" (TBreedForm).
void openBreedsWindow(const CommandContext& c);

// Tools > "General Preferences" (TGeneralDefaultsForm). The main window closes the open
// show first and reads the preferences again afterwards.
void openGeneralSettingsWindow(const CommandContext& c);
// Tools > "Club Defaults" (TClubDefaultsForm1). The main window closes the open show
// first, then reads the preferences again and rebuilds its list of clubs.
void openClubSettingsWindow(const CommandContext& c);

} // namespace bw
