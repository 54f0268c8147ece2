// The print kinds of the judging plan: the judging schedule, the ring cards and the
// judges' books.
#include "cli/Command.h"
#include "cli/Print.h"

#include <algorithm>

#include "catalogue/Catalogue.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "judging/JudgesBooks.h"
#include "judging/JudgingPlan.h"
#include "judging/JudgingSchedule.h"
#include "print/Paper.h"

namespace bwcli {

namespace {

using namespace bw;

bool pdfOnly(PrintJob& job, const std::vector<std::string>& valued)
{
    // An --out ending in .rtf in any letter case, such as "Plan.Rtf", is refused; a path shorter
    // than four characters skips this test.
    if (job.outPath.size() >= 4 && upperAscii(job.outPath.substr(job.outPath.size() - 4)) == ".RTF") {
        job.err << "brindlewick-cli print: this printout is written as PDF only\n";
        return false;
    }
    // No flags are allowed, and only the valued options the caller names.
    const std::string bad = unknownKindOption(job.options, {}, valued);
    if (bad.empty()) return true;
    job.err << "brindlewick-cli print: unexpected " << bad << "\n";
    return false;
}

// The plan with current class counts: the catalogue is compiled first (in the command's
// own copies), as every printout that shows counts does.
judging::Plan currentPlan(Tdmod& m)
{
    // Build_Catalog runs only when there are entries; with none, the plan is loaded as it stands.
    if (m.TzDbf1.recordCount() > 0) Build_Catalog(m, m.show.clubId, m.show.showNum);
    return judging::loadPlan(m);
}

int finished(PrintJob& job, int pages)
{
    // The print functions return a page count, and zero pages means nothing reached the file.
    if (pages > 0) return kExitOk;
    job.err << "brindlewick-cli print: cannot write " << job.outPath << "\n";
    return kExitFailed;
}

} // namespace

int printJudgingSchedule(PrintJob& job)
{
    // Option checks come before the plan is loaded, so a wrong option touches no data.
    if (!pdfOnly(job, {})) return kExitUsage;
    const judging::Plan plan = currentPlan(job.m);
    return finished(job, judging::printSchedule(job.canvas, plan, judging::showTitles(job.m),
                                                print::paperNamed(job.m.prefs.paper)));
}

int printRingPlan(PrintJob& job)
{
    if (!pdfOnly(job, {})) return kExitUsage;
    const judging::Plan plan = currentPlan(job.m);
    return finished(job, judging::printRingCards(job.canvas, plan, judging::showTitles(job.m),
                                                 print::paperNamed(job.m.prefs.paper)));
}

int printJudgesBooks(PrintJob& job)
{
    if (!pdfOnly(job, {"--judge"})) return kExitUsage;
    Tdmod& m = job.m;
    const judging::Plan plan = currentPlan(m);
    // A judge value of 0 asks judgesBooks for every judge in the plan.
    int judge = 0;
    std::string name;
    if (kindOption(job.options, "--judge", name)) {
        // The first plan judge that matches wins: by the trimmed name ignoring case, by equal
        // nameKey of both names, or by the typed name's nameKey among the judge's matchKeys. The
        // judge == 0 test keeps a later judge from replacing it.
        for (const judging::PlanJudge& j : plan.judges)
            if (judge == 0 && (equalsNoCase(trim(name), j.name) || judging::nameKey(name) == judging::nameKey(j.name) ||
                               std::find(j.matchKeys.begin(), j.matchKeys.end(), judging::nameKey(name)) !=
                                   j.matchKeys.end()))
                judge = j.number;
        if (judge == 0) {
            // After the failure, the plan's judges are listed so the user can pick a name that
            // matches.
            job.err << "brindlewick-cli print: no judge of the show is named " << name << "; the show's judges are:\n";
            for (const judging::PlanJudge& j : plan.judges) job.err << "  " << j.name << "\n";
            return kExitFailed;
        }
    }
    const std::vector<judging::Book> books = judging::judgesBooks(m, plan, judge);
    // A judge with no class in a ring, or a plan with none, yields no books; this is reported
    // instead of writing an empty file.
    if (books.empty()) {
        job.err << "brindlewick-cli print: " << (judge ? plan.judgeName(judge) + " has" : std::string("the judging plan gives"))
                << " no classes with a ring yet; nothing to print\n";
        return kExitFailed;
    }
    return finished(job, judging::printJudgesBooks(job.canvas, books, judging::showTitles(m),
                                                   print::paperNamed(m.prefs.paper)));
}

} // namespace bwcli
