/*
 * Builds the "List Of Special Notes" listing window from a ListingConfig: paper from the
 * preferences, a landscape print, the notes listing built by Build_NotesListing, and the help
 * file.
 */
#include "reports/ui/TNotesListForm.h"

#include "widgets/Thelpform.h"
#include "reports/Lists.h"
#include "data/Tdmod.h"
#include "print/Paper.h"

namespace bw {

print::ListingConfig TNotesListForm::listingConfig(Tdmod& module)
{
    print::ListingConfig c;
    c.print.paper = print::paperNamed(module.prefs.paper);
    c.caption = "List Of Special Notes";
    c.print.title = "List Of Special Notes";
    c.print.orientation = print::Orientation::Landscape;
    // The build callback holds the module by reference, so the window must not outlive the module.
    c.build = [&module](print::RichDoc& doc) { Build_NotesListing(module, doc); };
    c.help = [] { showHelp(nullptr, "brindlereadfirst.rtf"); };
    return c;
}

TNotesListForm::TNotesListForm(Tdmod& module, QWidget* parent) : print::ListingWindow(listingConfig(module), parent) {}

} // namespace bw
