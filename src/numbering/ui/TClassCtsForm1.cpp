/*
 * Sets up the Count Entries per Class window as a listing window: its captions, tab strip, print
 * title, paper from the module's preferences, and callbacks that build the listing and show help.
 */
#include "numbering/ui/TClassCtsForm1.h"

#include "catalogue/ClassCounts.h"
#include "widgets/Thelpform.h"
#include "data/Tdmod.h"
#include "print/Paper.h"

namespace bw {

print::ListingConfig TClassCtsForm1::listingConfig(Tdmod& module)
{
    print::ListingConfig c;
    c.print.paper = print::paperNamed(module.prefs.paper);
    c.caption = "Count Entries per Class";
    c.closeCaption = "C&lose";
    c.tabStrip = true;
    c.print.title = "Count Entries per Class";
    // The build callback holds module by reference, so the module must outlive the window.
    c.build = [&module](print::RichDoc& doc) { Build_ClassCountsListing(module, doc); };
    c.help = [] { showHelp(nullptr, "brindlereadfirst.rtf"); };
    return c;
}

TClassCtsForm1::TClassCtsForm1(Tdmod& module, QWidget* parent)
    : print::ListingWindow(listingConfig(module), parent)
{
}

} // namespace bw
