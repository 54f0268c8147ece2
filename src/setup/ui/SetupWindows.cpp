/*
 * Opens each setup window as a modal dialog that lives on the stack: it is built from the command
 * context, run with exec, and destroyed when the function returns. The record windows go through
 * runModal, which also passes the data sources. The settings windows and the class code list are
 * built directly, because their constructors take other arguments.
 */
#include "setup/ui/SetupWindows.h"

#include "setup/ui/TClassForm.h"
#include "setup/ui/TCatGrpListForm.h"
#include "setup/ui/TClassListForm.h"
#include "setup/ui/TBreedForm.h"
#include "setup/ui/TCatGroupForm.h"
#include "setup/ui/TSectionForm.h"
#include "setup/ui/TNewShw.h"
#include "setup/ui/TClubDefaultsForm1.h"
#include "setup/ui/TGeneralDefaultsForm.h"
#include "setup/ui/TShwDatesForm1.h"
#include "widgets/CommandTable.h"

namespace bw {

namespace {
// The record windows of the setup tables, on the data module and its data sources.
template <typename Window>
int runModal(const CommandContext& c)
{
    // Any Window used here needs a constructor taking the data module, its data sources and the
    // parent widget. The exec result is returned, but every caller here ignores it.
    Window w(c.dmod, c.sources, c.parent);
    return w.exec();
}
} // namespace

void openClassLibraryWindow(const CommandContext& c) { runModal<TClassForm>(c); }

// Other windows call this directly rather than through the command table; TClassForm's List of
// Codes passes showMode false.
void openClassCodeList(QWidget* parent, Tdmod& m, DmodSources& sources, bool showMode)
{
    TClassListForm w(m, sources, showMode, parent);
    w.exec();
}

void openNewShowWindow(const CommandContext& c) { runModal<TNewShw>(c); }

void openSectionsWindow(const CommandContext& c) { runModal<TSectionForm>(c); }
void openCatalogGroupsWindow(const CommandContext& c) { runModal<TCatGroupForm>(c); }
void openShowDatesWindow(const CommandContext& c) { runModal<TShwDatesForm1>(c); }
void openBreedsWindow(const CommandContext& c) { runModal<TBreedForm>(c); }
void openGeneralSettingsWindow(const CommandContext& c)
{
    TGeneralDefaultsForm w(c.dmod, c.parent);
    w.exec();
}

void openClubSettingsWindow(const CommandContext& c)
{
    TClubDefaultsForm1 w(c.dmod, c.parent);
    w.exec();
}

} // namespace bw
