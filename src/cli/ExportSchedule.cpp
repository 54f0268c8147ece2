// brindlewick-cli export schedule: the judging plan's schedule as a spreadsheet (CSV) or
// a calendar file (iCalendar).
#include "cli/Command.h"
#include "cli/ShowCommand.h"

#include "catalogue/Catalogue.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "judging/JudgingPlan.h"
#include "judging/JudgingSchedule.h"
#include "print/OutputFile.h"

namespace bwcli {

// Parses the show options and --out, and picks CSV or iCalendar by the file name's ending. On the
// open show it loads the judging plan, renders it and writes the file.
int runExportSchedule(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    ShowOptions show;
    show.readOnly = true;  // writes its --out file and nothing of the data folder
    std::string outPath;
    const char* usage = "usage: brindlewick-cli export schedule --data DIR [--show FILE] --out FILE.csv|FILE.ics\n";
    for (size_t i = 0; i < args.size(); ++i) {
        if (takeShowOption(args, i, show)) continue;
        if (args[i] == "--out" && i + 1 < args.size()) {
            outPath = args[++i];
        } else {
            err << "brindlewick-cli export schedule: unexpected " << args[i] << "\n" << usage;
            return kExitUsage;
        }
    }
    // The last four characters, in upper case, choose the format. For example, "plan.ics" gives
    // ".ICS". A name shorter than four characters gives "", which the next test refuses.
    const std::string ext = outPath.size() >= 4 ? bw::upperAscii(outPath.substr(outPath.size() - 4)) : "";
    // The format is taken only from the ending, so the name must end in .csv or .ics in any case.
    if (show.dataDir.empty() || outPath.empty() || (ext != ".CSV" && ext != ".ICS")) {
        err << usage;
        return kExitUsage;
    }
    return runOnShow("export schedule", show, err, [&](bw::Tdmod& m) {
        // The catalogue is rebuilt only when the show has entries. An empty show's plan is loaded
        // as it stands.
        if (m.TzDbf1.recordCount() > 0) bw::Build_Catalog(m, m.show.clubId, m.show.showNum);
        const bw::judging::Plan plan = bw::judging::loadPlan(m);
        // The CSV uses the date format from the preferences. The calendar file gets the show's
        // titles and a UTC time stamp instead.
        const std::string text = ext == ".CSV" ? bw::judging::scheduleCsv(plan, m.prefs.dateFormat)
                                               : bw::judging::scheduleIcs(plan, bw::judging::showTitles(m), bw::judging::utcStamp());
        std::string error;
        // The output file is written with ".csv or .ics" passed as the extensions it should have.
        // A failed write ends the command with status 1 and its message on standard error.
        if (!bw::print::writeOutputFile(outPath, text, &error, ".csv or .ics")) {
            err << "brindlewick-cli export schedule: " << error << "\n";
            return kExitFailed;
        }
        out << "Exported the judging schedule to " << outPath << "\n";
        return kExitOk;
    });
}

} // namespace bwcli
