#include "mail/ui/MailCommands.h"

#include "mail/ui/MailWindows.h"
#include "widgets/CommandTable.h"

namespace bw {

void addMailCommands(CommandTable& t)
{
    // The mail windows still take only their parent: each line hands it over.
    t.add("Databases|Mailing List", [](const CommandContext& c) { openMailingListWindow(c.parent); }, WalksEntries);
    t.add("Reports|List of Names && Email Addresses", [](const CommandContext& c) { openShowEmailListing(c.parent); },
          WalksEntries);
    t.add("Reports|List of Email Addresses (separated by commas)",
          [](const CommandContext& c) { openShowEmailString(c.parent); }, WalksEntries);
}

} // namespace bw
