/*
 * Previews the show class list only when the show has a club id; otherwise it tells the user to
 * open a show. The report's records come from a lambda that captures the module.
 */
#include "setup/ui/ShowInfoPreview.h"

#include "data/Tdmod.h"
#include "print/qt/BandReportPreview.h"
#include "reports/Lists.h"
#include "reports/ReportTexts.h"

namespace bw {

void previewShowClassList(QWidget* parent, Tdmod& m)
{
    if (m.show.clubId.empty()) {
        m.prompter().Show_Message("", "", "Open or create a show first");
        return;
    }
    const print::BandReportDef def = ClassListReport(m);
    print::previewBandReport(parent, def, [&m] { return ClassListRecords(m); }, Print_Date(m));
}

} // namespace bw
