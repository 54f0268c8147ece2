/*
 * Registers the results commands and runs them. Each first needs a compiled catalogue: compiled
 * gives up without an entries table, warns when it holds no records, and otherwise builds the
 * catalogue. Enter Results then opens the results window on the judging plan's class order; the
 * two reports read the stored results through a ResultsTable, build a rich document and show it in
 * a listing window for preview, saving and printing.
 */
#include "results/ui/ResultsCommands.h"

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueSource.h"
#include "data/Prompter.h"
#include "data/Tdmod.h"
#include "judging/JudgingPlan.h"
#include "print/Paper.h"
#include "print/qt/ListingWindow.h"
#include "results/ResultsReports.h"
#include "results/ResultsSession.h"
#include "results/ResultsTable.h"
#include "results/ui/ResultsWindow.h"
#include "widgets/CommandTable.h"
#include "widgets/Thelpform.h"

namespace bw {

namespace {

// Compiles the catalogue of the open show; false (with the message) without entries.
bool compiled(const CommandContext& c)
{
    Tdmod& m = c.dmod;
    // No open entries table gives false without a message.
    if (!m.TzDbf1.isOpen()) return false;
    if (m.TzDbf1.recordCount() == 0) {
        c.prompter.Message_Box(BoxKind::Information, "", "You need some entries first!");
        return false;
    }
    Build_Catalog(m, m.show.clubId, m.show.showNum);
    return true;
}

// A results document in the listing window: shown, saved as RTF, printed on the paper
// setting.
void showDocument(const CommandContext& c, const QString& caption, const std::string& title,
                  const std::function<void(print::RichDoc&, CatalogueSource&, const results::ShowResults&)>& build)
{
    if (!compiled(c)) return;
    Tdmod& m = c.dmod;
    print::RichDoc doc;
    {
        const results::ResultsTable table(m);
        CatalogueSource source(m);
        build(doc, source, table.results());
    }
    print::ListingConfig config;
    config.caption = caption;
    config.print.title = title;
    config.print.paper = print::paperNamed(m.prefs.paper);
    // The caption doubles as the proposed file name, e.g. "Results List.rtf".
    config.proposedFileName = caption + ".rtf";
    config.help = [] { showHelp(nullptr, "brindlereadfirst.rtf"); };
    print::ListingWindow window(config, c.parent);
    window.setDocument(doc);
    window.resize(760, 600);
    window.exec();
}

} // namespace

void openResultsWindow(const CommandContext& c)
{
    if (!compiled(c)) return;
    // class by class as the judging plan runs them (catalogue order without a plan)
    const std::vector<int> planned = judging::planOrder(c.dmod);
    // planOrder's int class numbers are widened to the session's long.
    ResultsWindow window(c.dmod, c.prompter, std::vector<long>(planned.begin(), planned.end()), c.parent);
    window.exec();
}

void addResultsCommands(CommandTable& t)
{
    t.add("enterResults", "Tasks|Enter Results", openResultsWindow, WalksEntries | NeedsShow,
          "Type the placings and absentees of each class from the judges' books");
    t.add(
        "resultsList", "Reports|Results|Results List (Preview && Send To File)",
        [](const CommandContext& c) {
            showDocument(c, "Results List", "Results",
                         [](print::RichDoc& doc, CatalogueSource& source, const results::ShowResults& r) {
                             results::buildResultsDoc(doc, results::collectResults(source, r),
                                                      {source.clubName(), source.showDate()});
                         });
        },
        WalksEntries | NeedsShow, "The placings per breed and class, for the press and the club's web site");
    t.add(
        "entryAnalysis", "Reports|Results|Entry Analysis",
        [](const CommandContext& c) {
            showDocument(c, "Entry Analysis", "Entry Analysis",
                         [&c](print::RichDoc& doc, CatalogueSource& source, const results::ShowResults& r) {
                             // The entries are read afresh while the analysis is built, next to
                             // the stored results.
                             const results::ShowEntries entries(c.dmod);
                             results::buildAnalysisDoc(doc, results::analyseEntries(source, entries, r),
                                                       {source.clubName(), source.showDate()});
                         });
        },
        WalksEntries | NeedsShow, "Dogs, bitches, entries and absentees per breed and class");
}

} // namespace bw
