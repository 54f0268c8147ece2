/*
 * Shows the fees report in the shared listing window, set up with paper, captions, a proposed file
 * name and a build function. That function builds the report, and so the ledger, afresh each time
 * it is called.
 */
#include "fees/ui/TFeesReportForm.h"

#include "data/Tdmod.h"
#include "fees/FeesReport.h"
#include "print/Paper.h"
#include "widgets/Thelpform.h"

namespace bw {

print::ListingConfig TFeesReportForm::listingConfig(Tdmod& module)
{
    print::ListingConfig c;
    c.print.paper = print::paperNamed(module.prefs.paper);
    c.caption = "Fees and Payments";
    c.print.title = "Fees and Payments";
    c.proposedFileName = "Fees.rtf";
    // module is captured by reference, so the window must not outlive it.
    c.build = [&module](print::RichDoc& doc) { Build_FeesReport(module, doc); };
    c.help = [] { showHelp(nullptr, "brindlereadfirst.rtf"); };
    return c;
}

TFeesReportForm::TFeesReportForm(Tdmod& module, QWidget* parent)
    : print::ListingWindow(listingConfig(module), parent)
{
}

} // namespace bw
