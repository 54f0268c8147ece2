#include "reports/ui/ReportsCommands.h"

#include "reports/ui/ReportWindows.h"
#include "widgets/CommandTable.h"

namespace bw {

namespace {
// The report windows still take only their parent: this hands it over.
Opener withParent(void (*open)(QWidget*))
{
    return [open](const CommandContext& c) { open(c.parent); };
}
} // namespace

void addReportsCommands(CommandTable& t)
{
    t.add("Databases|Special Program Data|Salutations", withParent(openSalutationsWindow));
    t.add("View|View Entry Confirmation for Current Dog", withParent(openEntryConfirmationWindow), NeedsClubAndSecretary);
    t.add("Reports|Print Exhibitor Confirmation Slips", withParent(openExhibitorSlipsWindow),
          WalksEntries | NeedsClubAndSecretary);
    t.add("Reports|Exhibitor Index|Print Booklet Version", withParent(openIndexBookletWindow), WalksEntries);
    t.add("Reports|Exhibitor Index|Print Full Page List with/without phone #'s", withParent(openIndexFullPageWindow),
          WalksEntries);
    t.add("Reports|Exhibitor Index|Preview && Send To File", withParent(openIndexPreviewWindow), WalksEntries);
    t.add("Reports|Labels or Card Stock|Award Cards (or J8168 Labels)", withParent(openAwardCardsWindow),
          WalksEntries | NeedsClubName);
    t.add("Reports|Special Notes Listing", withParent(openNotesListing), WalksEntries);
    t.add("Reports|Pre-Paid Catalog List and Count", withParent(openPrepaidListing), WalksEntries);
    t.add("Reports|Verify Data Input|By Input Order (Record #)", withParent(openVerifyByInputOrder), WalksEntries);
    t.add("Reports|Verify Data Input|By Owner's Last Name", withParent(openVerifyByLastName), WalksEntries);
}

} // namespace bw
