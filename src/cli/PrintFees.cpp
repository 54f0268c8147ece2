// The fees report of a show: brindlewick-cli print fees (PDF or RTF) and export fees
// (CSV).
#include "cli/Command.h"
#include "cli/Export.h"
#include "cli/Print.h"

#include "data/Tdmod.h"
#include "fees/FeesReport.h"
#include "print/Paper.h"
#include "print/RichDoc.h"
#include "print/RichTextPrinter.h"

namespace bwcli {

int printFees(PrintJob& job)
{
    const std::string bad = unknownKindOption(job.options, {}, {});
    if (!bad.empty()) {
        job.err << "brindlewick-cli print: unexpected " << bad << "\n";
        return kExitUsage;
    }
    bw::print::RichDoc doc;
    bw::Build_FeesReport(job.m, doc);
    bw::print::RichPrintSetup setup;
    setup.title = "Fees and Payments";
    setup.paper = bw::print::paperNamed(job.m.prefs.paper);
    return writeDocument(job, doc, setup);
}

} // namespace bwcli
