#include "reports/ui/ReportWindows.h"

#include "data/ui/DmodSources.h"
#include "catalogue/Catalogue.h"
#include "data/Tdmod.h"
#include "print/qt/BandReportPreview.h"
#include "reports/Lists.h"
#include "reports/ReportTexts.h"
#include "reports/ui/TAwardCardForm1.h"
#include "reports/ui/TExhSlipsForm.h"
#include "reports/ui/TExhibitorIndexForm.h"
#include "reports/ui/TNotesListForm.h"
#include "reports/ui/TPrePaidListForm.h"
#include "reports/ui/TSalutesForm1.h"
#include "reports/ui/TViewExhibitorsForm.h"
#include "reports/ui/TViewSlipsForm.h"
#include "reports/ui/XdgEmail.h"
#include "xbase/Table.h"

namespace bw {

namespace {

bool showOpen() { return dmod && dmodSources && dmod->TzDbf1.isOpen(); }

void verify(QWidget* parent, bool byName)
{
    if (!showOpen()) return;
    Tdmod& m = *dmod;
    VerifyOrder order(m.TzDbf1, byName);
    const print::BandReportDef def = VerifyReport(m, byName);
    print::previewBandReport(parent, def, [&m] { return EntryRecords(m.TzDbf1); }, Print_Date(m));
}

template <class Window>
void showModal(QWidget* parent)
{
    if (!showOpen()) return;
    Window w(*dmod, parent);
    w.exec();
}

} // namespace

void openAwardCardsWindow(QWidget* parent)
{
    if (!showOpen()) return;
    if (dmod->TzDbf1.recordCount() == 0) {
        dmod->prompter().Message_Box(BoxKind::Information, "", "You need some entries first!");
        return;
    }
    Build_Catalog(*dmod, dmod->show.clubId, dmod->show.showNum);
    showModal<TAwardCardForm1>(parent);
}

void openExhibitorSlipsWindow(QWidget* parent)
{
    if (!showOpen()) return;
    TExhSlipsForm w(*dmod, dmodSources->DataSource1, parent);
    w.exec();
}

void openEntryConfirmationWindow(QWidget* parent)
{
    if (!showOpen() || dmod->TzDbf1.recNo() == 0) return;
    XdgEmail mail;
    TViewSlipsForm w(*dmod, mail, parent);
    w.exec();
}

void openIndexBookletWindow(QWidget* parent)
{
    if (!showOpen()) return;
    TExhibitorIndexForm w(*dmod, true, parent);
    w.exec();
}

void openIndexFullPageWindow(QWidget* parent)
{
    if (!showOpen()) return;
    TExhibitorIndexForm w(*dmod, false, parent);
    w.exec();
}

void openIndexPreviewWindow(QWidget* parent) { showModal<TViewExhibitorsForm>(parent); }
void openNotesListing(QWidget* parent) { showModal<TNotesListForm>(parent); }
void openPrepaidListing(QWidget* parent) { showModal<TPrePaidListForm>(parent); }
void openVerifyByInputOrder(QWidget* parent) { verify(parent, false); }
void openVerifyByLastName(QWidget* parent) { verify(parent, true); }

void openSalutationsWindow(QWidget* parent)
{
    if (!dmod || !dmodSources) return;
    dmod->Open_Salutations();
    TSalutesForm1 w(*dmod, dmodSources->dsSaluts, parent);
    w.exec();
}

} // namespace bw
