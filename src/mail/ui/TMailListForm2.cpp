/*
 * Configures the landscape full listing of a mailing list for ListingWindow to show and print. The
 * listing is built from the table passed in, on the user's preferred paper.
 */
#include "mail/ui/TMailListForm2.h"

#include "widgets/Thelpform.h"
#include "data/Tdmod.h"
#include "print/Paper.h"
#include "mail/MailListings.h"

namespace bw::mail {

print::ListingConfig TMailListForm2::listingConfig(Tdmod& module, xbase::Table& mail)
{
    print::ListingConfig c;
    c.print.paper = print::paperNamed(module.prefs.paper);
    c.caption = "Mailing List ";
    c.print.orientation = print::Orientation::Landscape;
    // The builder captures the table by reference, so the table must outlive the window and every
    // build it runs.
    c.build = [&mail](print::RichDoc& doc) { mail::Build_FullListing(mail, doc); };
    c.help = [] { showHelp(nullptr, "brindlereadfirst.rtf"); };
    return c;
}

TMailListForm2::TMailListForm2(Tdmod& module, xbase::Table& mail, QWidget* parent)
    : print::ListingWindow(listingConfig(module, mail), parent) {}

} // namespace bw::mail
