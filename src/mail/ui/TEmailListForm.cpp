/*
 * Sets up a listing window of the mailing list's names and e-mail addresses, printed on the paper
 * chosen in the preferences.
 */
#include "mail/ui/TEmailListForm.h"

#include "widgets/Thelpform.h"
#include "data/Tdmod.h"
#include "print/Paper.h"
#include "mail/MailListings.h"

namespace bw::mail {

print::ListingConfig TEmailListForm::listingConfig(Tdmod& module, xbase::Table& mail)
{
    print::ListingConfig c;
    c.print.paper = print::paperNamed(module.prefs.paper);
    c.caption = "Email Addresses Only Listing";
    c.speedHints << "About|";
    // The lambda captures the table by reference, so the table must outlive the window.
    c.build = [&mail](print::RichDoc& doc) { mail::Build_ListEmailListing(mail, doc); };
    c.help = [] { showHelp(nullptr, "brindlereadfirst.rtf"); };
    return c;
}

TEmailListForm::TEmailListForm(Tdmod& module, xbase::Table& mail, QWidget* parent)
    : print::ListingWindow(listingConfig(module, mail), parent) {}

} // namespace bw::mail
