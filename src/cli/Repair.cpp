// brindlewick-cli repair: mends a table whose header disagrees with its length.
#include "cli/Command.h"

#include "xbase/Error.h"
#include "xbase/Repair.h"

namespace bwcli {

// runRepair takes exactly one argument, the table's path, and passes it to xbase::repairLength,
// which answers with a description of what it changed, or an empty string when it changed nothing.
// A DbfError from the repair becomes exit status kExitFailed with its message; every other outcome
// is kExitOk.
const char* const kRepairHelp =
    "Mends a dBase table whose header does not count the records the file holds: a\n"
    "program stopped between writing a record and counting it leaves a record no reader\n"
    "sees, and a file cut short leaves a header counting records that are not there or a\n"
    "last record only partly written. The corrected table counts the whole records the\n"
    "file holds, drops the bytes after them that are no whole record, and replaces the\n"
    "file; the original is kept beside it as FILE.dbf.bak. A table that needs no repair\n"
    "is left as it is. The table must not be open in the program meanwhile; its index\n"
    "is built anew when the program next opens it.\n"
    "\n"
    "Exit status: 0 when the table was mended or needed nothing, 1 when it cannot be\n"
    "read or written (or FILE.dbf.bak is there already), 2 for a wrong command line.\n";

int runRepair(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // An argument starting with '-' is refused, so an option is never taken for a file name; an
    // empty name is refused too.
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        err << "usage: brindlewick-cli repair FILE.dbf\n";
        return kExitUsage;
    }
    const std::string& path = args[0];
    try {
        const std::string changed = xbase::repairLength(path);
        // An empty answer means the table was left as it was; otherwise the message names path
        // plus ".bak" as the kept original.
        if (changed.empty()) out << path << " needs no repair.\n";
        else out << path << ": " << changed << ". The original is kept as " << path << ".bak.\n";
        return kExitOk;
    } catch (const xbase::DbfError& e) {
        err << "brindlewick-cli repair: " << e.what() << "\n";
        return kExitFailed;
    }
}

} // namespace bwcli
