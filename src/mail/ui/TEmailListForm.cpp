#include "mail/ui/TEmailListForm.h"

#include "widgets/Thelpform.h"
#include "data/Tdmod.h"
#include "mail/MailListings.h"

namespace bw::mail {

print::ListingConfig TEmailListForm::listingConfig(xbase::Table& mail)
{
    print::ListingConfig c;
    c.caption = "Email Addresses Only Listing";
    c.speedHints << "About|";
    c.build = [&mail](print::RichDoc& doc) { mail::Build_ListEmailListing(mail, doc); };
    c.help = [] { showHelp(nullptr, "brindlereadfirst.rtf"); };
    return c;
}

TEmailListForm::TEmailListForm(xbase::Table& mail, QWidget* parent) : print::ListingWindow(listingConfig(mail), parent) {}

} // namespace bw::mail
