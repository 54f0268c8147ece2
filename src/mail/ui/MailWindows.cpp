#include "mail/ui/MailWindows.h"

#include "data/ui/DmodSources.h"
#include "data/Tdmod.h"
#include "mail/ui/TEmailStringForm1.h"
#include "mail/ui/TListEmailsForm.h"
#include "mail/ui/TMailForm.h"
#include "widgets/CommandTable.h"

namespace bw {

namespace {

// The second-owner choices of mailing-list updates, kept as last chosen for the
// program's run.
mail::ReplaceChoices& runChoices()
{
    // Static, so the choices survive closing the window and are offered again the next time it is
    // opened in the same run.
    static mail::ReplaceChoices choices;
    return choices;
}

} // namespace

void openMailingListWindow(const CommandContext& c)
{
    mail::TMailForm window(c.dmod, c.sources.dsMail, runChoices(), c.parent);
    window.exec();
}

void openShowEmailListing(const CommandContext& c)
{
    // Opens nothing, silently, when TzDbf1 is not open. The same check guards the comma-separated
    // list.
    if (!c.dmod.TzDbf1.isOpen()) return;
    mail::TListEmailsForm window(c.dmod, c.parent);
    window.exec();
}

void openShowEmailString(const CommandContext& c)
{
    if (!c.dmod.TzDbf1.isOpen()) return;
    mail::TEmailStringForm1 window(c.dmod, c.dmod.TzDbf1, c.parent);
    window.exec();
}

} // namespace bw
