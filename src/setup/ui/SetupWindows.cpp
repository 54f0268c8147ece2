#include "setup/ui/SetupWindows.h"

#include "setup/ui/ClassForm.h"
#include "setup/ui/CodeListForms.h"
#include "setup/ui/GroupForms.h"
#include "setup/ui/NewShowForm.h"
#include "setup/ui/SettingsWindows.h"
#include "setup/ui/ShwDatesForm.h"
#include "widgets/CommandTable.h"

namespace bw {

namespace {
template <typename Window, typename... Args>
int runModal(QWidget* parent, Args... args)
{
    Window w(args..., parent);
    return w.exec();
}
} // namespace

void openClassLibraryWindow(const CommandContext& c) { runModal<TClassForm>(c.parent); }
void openClassCodeList(QWidget* parent, bool showMode) { runModal<TClassListForm>(parent, showMode); }

void openNewShowWindow(const CommandContext& c)
{
    TNewShw w(c.parent);
    w.exec();
}

void openSectionsWindow(const CommandContext& c) { runModal<TSectionForm>(c.parent); }
void openCatalogGroupsWindow(const CommandContext& c) { runModal<TCatGroupForm>(c.parent); }
void openShowDatesWindow(const CommandContext& c) { runModal<TShwDatesForm1>(c.parent); }
void openBreedsWindow(const CommandContext& c) { runModal<TBreedForm>(c.parent); }
void openGeneralSettingsWindow(const CommandContext& c) { runModal<TGeneralDefaultsForm>(c.parent); }
void openClubSettingsWindow(const CommandContext& c) { runModal<TClubDefaultsForm1>(c.parent); }

} // namespace bw
