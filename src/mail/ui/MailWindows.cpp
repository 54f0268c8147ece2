#include "mail/ui/MailWindows.h"

#include "data/ui/DmodSources.h"
#include "data/Tdmod.h"
#include "mail/ui/TEmailStringForm1.h"
#include "mail/ui/TListEmailsForm.h"
#include "mail/ui/TMailForm.h"

namespace bw {

namespace {

// The second-owner choices of mailing-list updates, kept as last chosen for the
// program's run.
mail::ReplaceChoices& runChoices()
{
    static mail::ReplaceChoices choices;
    return choices;
}

} // namespace

void openMailingListWindow(QWidget* parent)
{
    if (!dmod || !dmodSources) return;
    mail::TMailForm window(*dmod, dmodSources->dsMail, runChoices(), parent);
    window.exec();
}

void openShowEmailListing(QWidget* parent)
{
    if (!dmod || !dmod->TzDbf1.isOpen()) return;
    mail::TListEmailsForm window(*dmod, parent);
    window.exec();
}

void openShowEmailString(QWidget* parent)
{
    if (!dmod || !dmod->TzDbf1.isOpen()) return;
    mail::TEmailStringForm1 window(dmod->TzDbf1, parent);
    window.exec();
}

} // namespace bw
