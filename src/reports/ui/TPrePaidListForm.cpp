/*
 * Builds the "Pre-Paid Catalogs Listing" window from a ListingConfig: paper from the preferences,
 * the listing built by Build_PrepaidListing, and the help file.
 */
#include "reports/ui/TPrePaidListForm.h"

#include "widgets/Thelpform.h"
#include "reports/Lists.h"
#include "data/Tdmod.h"
#include "print/Paper.h"

namespace bw {

print::ListingConfig TPrePaidListForm::listingConfig(Tdmod& module)
{
    print::ListingConfig c;
    c.print.paper = print::paperNamed(module.prefs.paper);
    c.caption = "Pre-Paid Catalogs Listing";
    c.print.title = "Pre-Paid Catalogs Listing";
    // Orientation is left at the ListingConfig default. The build callback holds the module by
    // reference, so the window must not outlive it.
    c.build = [&module](print::RichDoc& doc) { Build_PrepaidListing(module, doc); };
    c.help = [] { showHelp(nullptr, "brindlereadfirst.rtf"); };
    return c;
}

TPrePaidListForm::TPrePaidListForm(Tdmod& module, QWidget* parent)
    : print::ListingWindow(listingConfig(module), parent)
{
}

} // namespace bw
