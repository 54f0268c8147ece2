// brindlewick-cli check: what an installation holds and what is wrong with it.
#include "cli/Command.h"

#include "data/DataRoot.h"
#include "data/Journal.h"
#include "sample/InstallationCheck.h"

namespace bwcli {

// Text that "brindlewick-cli help check" prints. The exit statuses it promises are the kExitOk,
// kExitFailed and kExitUsage values that runCheck returns, so a change to either side must keep
// the two in step.
const char* const kCheckHelp =
    "First finishes what an interrupted write left in DIR, as every start of the program\n"
    "does (and says so). Then opens every table of the data folder DIR as the program\n"
    "opens it: the shared\n"
    "tables, every show in shows/ with its classes, judges and catalogue, the mailing\n"
    "lists (their indexes are built in memory, as the program builds them; nothing is\n"
    "written, so a data folder on read-only media can be checked). It prints how many\n"
    "records each holds, and lists what is wrong:\n"
    "  - a folder, a shared table or the settings file that is missing or cannot be\n"
    "    read whole;\n"
    "  - a table whose header does not count the records its file holds (mended by\n"
    "    brindlewick-cli repair FILE.dbf);\n"
    "  - a show whose club is not configured, that has no show-dates record, whose\n"
    "    class table is missing, or whose catalogue does not hold one record per class\n"
    "    entered (out of date or cut short: brindlewick-cli counts builds it anew);\n"
    "  - an entry (not marked deleted) naming more than six classes, naming no class or\n"
    "    a class its show does not have, holding an exhibit number another entry holds\n"
    "    too, or without the owner's last name or any address line;\n"
    "  - an entry in a class the club's class rules do not let its dog enter (its age\n"
    "    on the day the rules name, a dog without a date of birth in a class with ages,\n"
    "    its sex, its titles); one the secretary kept there is listed with the reason\n"
    "    given, and is no problem;\n"
    "  - a show's judging plan: a class without a judge or a ring, a judge in two\n"
    "    rings at overlapping times, a ring still judging after the day's end (18:00\n"
    "    unless set in the judging plan window) or past midnight, a judge's own dog\n"
    "    (owned, co-owned or bred by the judge) entered in one of the judge's classes.\n"
    "\n"
    "Exit status: 0 when nothing is wrong, 1 when something is, 2 for a wrong command\n"
    "line.\n";

// Parses the data folder option and recovers the folder. It then runs checkInstallation on it and
// prints the record counts, the kept entries and the problems. Only the problem list decides the
// exit status.
int runCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::string dir;
    for (size_t i = 0; i < args.size(); ++i) {
        // A "--data" with nothing after it fails this test and does not start with "--data=". It
        // therefore falls to the last branch and is reported as unexpected. When the option is
        // given twice, the last one wins.
        if (args[i] == "--data" && i + 1 < args.size()) {
            dir = args[++i];
        } else if (args[i].rfind("--data=", 0) == 0) {
            // The 7 is the length of "--data=". So "--data=/srv/bw" gives "/srv/bw", and a bare
            // "--data=" gives an empty dir, which the test below refuses.
            dir = args[i].substr(7);
        } else {
            err << "brindlewick-cli check: unexpected " << args[i] << "\n"
                << "usage: brindlewick-cli check --data DIR\n";
            return kExitUsage;
        }
    }
    if (dir.empty()) {
        err << "usage: brindlewick-cli check --data DIR\n";
        return kExitUsage;
    }
    // Every later step and the printed heading use root, the folder chooseDataRoot picked, rather
    // than dir as typed.
    const std::string root = bw::chooseDataRoot(dir);
    // What an interrupted write left is finished first, as at every start: the tables
    // are then counted as the program will see them.
    std::string recovered;
    // If recovery throws, its message is printed in the same shape as the problem list ("1
    // problem:") and the command ends with status 1 without counting any table.
    try {
        recovered = bw::recoverDataRoot(root).text(root);
    } catch (const bw::DataError& e) {
        out << root << "\n1 problem:\n  " << e.what() << "\n";
        return kExitFailed;
    }
    const bw::sample::CheckResult r = bw::sample::checkInstallation(root);
    out << root << "\n";
    // The recovery report appears only when recovery produced text, so a folder with nothing to
    // finish prints no extra line.
    if (!recovered.empty()) out << recovered << "\n";
    for (const bw::sample::TableCount& c : r.counts) {
        // Singular only for exactly one: 1 gives "1 record", while 0 and 2 give "records".
        out << "  " << c.table << ": " << c.records << (c.records == 1 ? " record" : " records");
        // The deleted count is shown only when it is not zero.
        if (c.deleted) out << " (" << c.deleted << " marked deleted)";
        out << "\n";
    }
    // Kept entries are listed for information. They do not count as problems and do not change the
    // exit status.
    if (!r.kept.empty()) {
        out << r.kept.size() << (r.kept.size() == 1 ? " entry" : " entries")
            << " kept in a class the class rules do not allow:\n";
        for (const std::string& k : r.kept) out << "  " << k << "\n";
    }
    // With no problems the command exits 0 even if entries were kept, since kept entries are not
    // problems.
    if (r.problems.empty()) {
        out << "No problems found.\n";
        return kExitOk;
    }
    out << r.problems.size() << (r.problems.size() == 1 ? " problem:\n" : " problems:\n");
    for (const std::string& p : r.problems) out << "  " << p << "\n";
    return kExitFailed;
}

} // namespace bwcli
