/*
 * Opens each report window for the main window's commands, with most of them first checking that
 * the entries table TzDbf1 is open. Most construct their form on the stack with the data module
 * and run it modally. Some prepare data first: award cards turn away an empty entries table and
 * build the catalog, the data input check sets the table order and shows a band report preview,
 * and salutations opens its table before its form.
 */
#include "reports/ui/ReportWindows.h"

#include "catalogue/Catalogue.h"
#include "data/Prompter.h"
#include "data/Tdmod.h"
#include "data/ui/DmodSources.h"
#include "print/qt/BandReportPreview.h"
#include "reports/Lists.h"
#include "reports/ReportTexts.h"
#include "reports/ui/TAwardCardForm1.h"
#include "reports/ui/TEmailConfirmForm.h"
#include "reports/ui/TExhSlipsForm.h"
#include "reports/ui/TExhibitorIndexForm.h"
#include "reports/ui/TNotesListForm.h"
#include "reports/ui/TPrePaidListForm.h"
#include "reports/ui/TSalutesForm1.h"
#include "reports/ui/TViewExhibitorsForm.h"
#include "reports/ui/TViewSlipsForm.h"
#include "reports/ui/XdgEmail.h"
#include "widgets/CommandTable.h"

namespace bw {

namespace {

bool showOpen(const CommandContext& c) { return c.dmod.TzDbf1.isOpen(); }

void verify(const CommandContext& c, bool byName)
{
    if (!showOpen(c)) return;
    Tdmod& m = c.dmod;
    // The order object lives until the function returns, so the preview runs over the order set
    // here, and the previous order and record come back only after the preview closes.
    VerifyOrder order(m.TzDbf1, byName);
    const print::BandReportDef def = VerifyReport(m, byName);
    // The records are handed over as a callable that walks m.TzDbf1 in its current order.
    print::previewBandReport(c.parent, def, [&m] { return EntryRecords(m.TzDbf1); }, Print_Date(m));
}

template <class Window>
void showModal(const CommandContext& c)
{
    if (!showOpen(c)) return;
    // The window gets the data module and the parent and runs modally.
    Window w(c.dmod, c.parent);
    w.exec();
}

} // namespace

void openAwardCardsWindow(const CommandContext& c)
{
    if (!showOpen(c)) return;
    Tdmod& m = c.dmod;
    // An empty entries table shows a message and stops before the catalog is built.
    if (m.TzDbf1.recordCount() == 0) {
        c.prompter.Message_Box(BoxKind::Information, "", "You need some entries first!");
        return;
    }
    Build_Catalog(m, m.show.clubId, m.show.showNum);
    showModal<TAwardCardForm1>(c);
}

void openExhibitorSlipsWindow(const CommandContext& c)
{
    if (!showOpen(c)) return;
    TExhSlipsForm w(c.dmod, c.sources.DataSource1, c.parent);
    w.exec();
}

void openEntryConfirmationWindow(const CommandContext& c)
{
    // This also needs a current record, so nothing opens when recNo() is 0.
    if (!showOpen(c) || c.dmod.TzDbf1.recNo() == 0) return;
    // The mail object lives on the stack for as long as the window runs.
    XdgEmail mail;
    TViewSlipsForm w(c.dmod, mail, c.parent);
    w.exec();
}

void openEmailConfirmationsWindow(const CommandContext& c)
{
    if (!showOpen(c)) return;
    XdgEmail mail;
    TEmailConfirmForm w(c.dmod, mail, c.parent);
    w.exec();
}

void openIndexBookletWindow(const CommandContext& c)
{
    if (!showOpen(c)) return;
    // true selects the booklet version; openIndexFullPageWindow passes false.
    TExhibitorIndexForm w(c.dmod, true, c.parent);
    w.exec();
}

void openIndexFullPageWindow(const CommandContext& c)
{
    if (!showOpen(c)) return;
    TExhibitorIndexForm w(c.dmod, false, c.parent);
    w.exec();
}

void openIndexPreviewWindow(const CommandContext& c) { showModal<TViewExhibitorsForm>(c); }
void openNotesListing(const CommandContext& c) { showModal<TNotesListForm>(c); }
void openPrepaidListing(const CommandContext& c) { showModal<TPrePaidListForm>(c); }
void openVerifyByInputOrder(const CommandContext& c) { verify(c, false); }
void openVerifyByLastName(const CommandContext& c) { verify(c, true); }

void openSalutationsWindow(const CommandContext& c)
{
    // The salutations table is opened before the form is built on its data source.
    c.dmod.Open_Salutations();
    TSalutesForm1 w(c.dmod, c.sources.dsSaluts, c.parent);
    w.exec();
}

} // namespace bw
