// brindlewick-cli print results and print entry-analysis: the results list for the
// press and the entry analysis for the governing body, from the compiled catalogue and
// the show's results.
#include "cli/Command.h"
#include "cli/Print.h"

#include "catalogue/CatalogueSource.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "print/OutputFile.h"
#include "print/Paper.h"
#include "print/RichTextPrinter.h"
#include "results/ResultsReports.h"
#include "results/ResultsTable.h"

namespace bwcli {

namespace {

// Both commands refuse any option, then work inside onCompiledShow on the show's data module: they
// read the results through a ResultsTable and a CatalogueSource and hand a RichDoc, headed by the
// club's name and the show date, to writeDocument. The print setup carries the report's title and
// the paper named in the preferences. printEntryAnalysis also looks at the output path: a name
// ending in .csv, in any letter case, gets the analysis as CSV written straight to the file, with
// no RichDoc.
bw::print::RichPrintSetup reportSetup(bw::Tdmod& m, const std::string& title)
{
    bw::print::RichPrintSetup setup;
    setup.title = title;
    setup.paper = bw::print::paperNamed(m.prefs.paper);
    return setup;
}

bool endsWith(const std::string& path, const char* ext)
{
    const std::string e = ext;
    // The size test comes first so substr never starts before the path; the comparison ignores
    // letter case, so "out.CSV" matches ".csv", while "a.cs" (same length) does not.
    return path.size() >= e.size() && bw::upperAscii(path.substr(path.size() - e.size())) == bw::upperAscii(e);
}

} // namespace

int printResults(PrintJob& job)
{
    // Any option makes this a usage error before the show is touched.
    if (!job.options.empty()) return kExitUsage;
    return onCompiledShow(job, [&](bw::Tdmod& m) {
        const bw::results::ResultsTable table(m);
        bw::CatalogueSource source(m);
        bw::print::RichDoc doc;
        bw::results::buildResultsDoc(doc, bw::results::collectResults(source, table.results()),
                                     {source.clubName(), source.showDate()});
        return writeDocument(job, doc, reportSetup(m, "Results"));
    });
}

int printEntryAnalysis(PrintJob& job)
{
    if (!job.options.empty()) return kExitUsage;
    return onCompiledShow(job, [&](bw::Tdmod& m) {
        const bw::results::ResultsTable table(m);
        const bw::results::ShowEntries entries(m);
        bw::CatalogueSource source(m);
        const bw::results::EntryAnalysis analysis = bw::results::analyseEntries(source, entries, table.results());
        // The CSV branch skips the document and the print setup; a failed write reports
        // writeOutputFile's error text and gives kExitFailed.
        if (endsWith(job.outPath, ".csv")) {
            std::string error;
            if (bw::print::writeOutputFile(job.outPath, bw::results::analysisCsv(analysis), &error)) return kExitOk;
            job.err << "brindlewick-cli print: " << error << "\n";
            return kExitFailed;
        }
        bw::print::RichDoc doc;
        bw::results::buildAnalysisDoc(doc, analysis, {source.clubName(), source.showDate()});
        return writeDocument(job, doc, reportSetup(m, "Entry Analysis"));
    });
}

} // namespace bwcli
