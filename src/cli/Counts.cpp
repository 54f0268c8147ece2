// brindlewick-cli counts: the class counts listing of a show, without the window.
#include "cli/Command.h"
#include "cli/ShowCommand.h"

#include "catalogue/Catalogue.h"
#include "catalogue/ClassCounts.h"
#include "data/Tdmod.h"
#include "print/OutputFile.h"
#include "print/RichDoc.h"
#include "print/Rtf.h"

namespace bwcli {

// Text that "brindlewick-cli help counts" prints. The statuses it lists match the kExitOk,
// kExitFailed and kExitUsage returns of runCounts.
const char* const kCountsHelp =
    "Compiles the show's catalogue from its entries, as the class counts window does,\n"
    "which stores the number of entries of every class in the show's class table, and\n"
    "prints the class counts listing as plain text: every class with its count, and the\n"
    "exhibit and entry totals of each show section.\n"
    "\n"
    "  --data DIR     the data folder (holding gendefs.ini, shows/, ...)\n"
    "  --show FILE    the show's entries file (a name alone is looked for in shows/);\n"
    "                 without it, the show opened last in the program, when it lies in\n"
    "                 the data folder\n"
    "  --rtf FILE     also save the listing as rich text, as the window's Save As does\n"
    "                 (never over a table, index or settings file: .dbf, .mdx, .ini)\n"
    "\n"
    "The show is opened as the program opens it, and so becomes the show opened last.\n"
    "Messages the program would show are written to standard error.\n"
    "Exit status: 0 when the listing was made, 1 when the show cannot be opened, has no\n"
    "entries or the file cannot be written, 2 for a wrong command line.\n";

// Parses the options and checks any --rtf name. It then opens the show and, inside the lambda,
// builds the catalogue, prints the listing and optionally saves it as rich text.
int runCounts(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    ShowOptions show;
    std::string rtf;
    const char* usage = "usage: brindlewick-cli counts --data DIR [--show FILE] [--rtf FILE]\n";
    for (size_t i = 0; i < args.size(); ++i) {
        // The shared show options are offered to takeShowOption first. When it takes one, the loop
        // moves on to the next argument without looking at the counts options.
        if (takeShowOption(args, i, show)) continue;
        if (args[i] == "--rtf" && i + 1 < args.size()) {
            rtf = args[++i];
        } else {
            err << "brindlewick-cli counts: unexpected " << args[i] << "\n" << usage;
            return kExitUsage;
        }
    }
    // A data folder is required. The show may be left out.
    if (show.dataDir.empty()) {
        err << usage;
        return kExitUsage;
    }
    // The --rtf name is judged before the show is opened, so a refused name ends the command
    // before the show becomes the show opened last. A problem is reported only when --rtf was
    // given.
    if (const std::string problem = bw::print::outputFileProblem(rtf); !rtf.empty() && !problem.empty()) {
        err << "brindlewick-cli counts: " << problem << "\n";
        return kExitFailed;
    }

    // The work on the open show is done in the lambda, whose return values are exit statuses.
    return runOnShow("counts", show, err, [&](bw::Tdmod& m) {
        // With no entries the program's own message goes through the prompter and the command
        // fails before any catalogue is built.
        if (m.TzDbf1.recordCount() == 0) {
            m.prompter().Message_Box(bw::BoxKind::Information, "", "You need some entries first!");
            return kExitFailed;
        }
        // The catalogue is compiled first because the listing below is built from the class counts
        // it stores.
        bw::Build_Catalog(m, m.show.clubId, m.show.showNum);
        bw::print::RichDoc doc;
        bw::Build_ClassCountsListing(m, doc);
        // The text listing is printed before the rich text is saved. A failed save therefore still
        // leaves the listing on standard output but returns status 1.
        out << doc.plainText() << "\n";
        std::string error;
        if (!rtf.empty() && !bw::print::saveRtfFile(doc, rtf, &error)) {
            err << "brindlewick-cli counts: " << error << "\n";
            return kExitFailed;
        }
        return kExitOk;
    });
}

} // namespace bwcli
