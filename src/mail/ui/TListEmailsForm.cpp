/*
 * Builds the window for the e-mail-only listing of the open show's entries. It fills a listing
 * config with the preferred paper, caption, speed hint, builder and help, and ListingWindow works
 * from that config.
 */
#include "mail/ui/TListEmailsForm.h"

#include "widgets/Thelpform.h"
#include "data/Tdmod.h"
#include "mail/MailListings.h"
#include "print/Paper.h"

namespace bw::mail {

print::ListingConfig TListEmailsForm::listingConfig(Tdmod& module)
{
    print::ListingConfig c;
    c.print.paper = print::paperNamed(module.prefs.paper);
    c.caption = "Email Addresses Only Listing for Show Entries";
    c.speedHints << "About|";
    // The builder captures the module by reference, so the module must outlive every build this
    // window runs.
    c.build = [&module](print::RichDoc& doc) { mail::Build_ShowEmailListing(module, doc); };
    c.help = [] { showHelp(nullptr, "brindlereadfirst.rtf"); };
    return c;
}

TListEmailsForm::TListEmailsForm(Tdmod& module, QWidget* parent) : print::ListingWindow(listingConfig(module), parent) {}

} // namespace bw::mail
