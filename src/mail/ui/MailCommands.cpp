#include "mail/ui/MailCommands.h"

#include "mail/ui/MailWindows.h"
#include "widgets/CommandTable.h"

namespace bw {

// Registers the three mailing-list commands in the main menu's table. Each is marked WalksEntries,
// and the first also has a longer caption.
void addMailCommands(CommandTable& t)
{
    t.add("mailingList", "Databases|Mailing List", openMailingListWindow, WalksEntries, "Mailing List for Premiums");
    t.add("emailListing", "Reports|List of Names && Email Addresses", openShowEmailListing, WalksEntries);
    t.add("emailString", "Reports|List of Email Addresses (separated by commas)", openShowEmailString, WalksEntries);
}

} // namespace bw
