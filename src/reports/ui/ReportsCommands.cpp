/*
 * Registers the report commands in the command table. Each entry gets an id, a menu path, the
 * ReportWindows function it runs, and optional flags combined with "|".
 */
#include "reports/ui/ReportsCommands.h"

#include "reports/ui/ReportWindows.h"
#include "widgets/CommandTable.h"

namespace bw {

void addReportsCommands(CommandTable& t)
{
    // Salutations is registered with no flags.
    t.add("salutations", "Databases|Special Program Data|Salutations", openSalutationsWindow);
    // This command views only the current dog, so it carries NeedsClubAndSecretary but not
    // WalksEntries.
    t.add("entryConfirmation", "View|View Entry Confirmation for Current Dog", openEntryConfirmationWindow,
          NeedsClubAndSecretary);
    t.add("exhibitorSlips", "Reports|Print Exhibitor Confirmation Slips", openExhibitorSlipsWindow,
          WalksEntries | NeedsClubAndSecretary);
    // The last argument is a description, given here only.
    t.add("emailConfirmations", "Reports|E-mail Confirmations...", openEmailConfirmationsWindow,
          WalksEntries | NeedsClubAndSecretary,
          "E-mail each exhibitor the confirmation of the entries, through the mail server or the mail program");
    t.add("indexBooklet", "Reports|Exhibitor Index|Print Booklet Version", openIndexBookletWindow, WalksEntries);
    t.add("indexFullPage", "Reports|Exhibitor Index|Print Full Page List with/without phone #'s",
          openIndexFullPageWindow, WalksEntries);
    t.add("indexPreview", "Reports|Exhibitor Index|Preview && Send To File", openIndexPreviewWindow, WalksEntries);
    // Award cards need only the club name, not the secretary.
    t.add("awardCards", "Reports|Labels or Card Stock|Award Cards (or J8168 Labels)", openAwardCardsWindow,
          WalksEntries | NeedsClubName);
    t.add("notesListing", "Reports|Special Notes Listing", openNotesListing, WalksEntries);
    t.add("prepaidListing", "Reports|Pre-Paid Catalog List and Count", openPrepaidListing, WalksEntries);
    // Both data input checks walk the entries, and VerifyOrder also changes the table's order
    // while they run.
    t.add("verifyByInputOrder", "Reports|Verify Data Input|By Input Order (Record #)", openVerifyByInputOrder,
          WalksEntries);
    t.add("verifyByLastName", "Reports|Verify Data Input|By Owner's Last Name", openVerifyByLastName, WalksEntries);
}

} // namespace bw
