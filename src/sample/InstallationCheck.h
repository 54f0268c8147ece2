#pragma once

#include <string>
#include <vector>

namespace bw::sample {

// A look over a whole installation (a data root) the way the program opens it: every
// shared table through the data module, the entries template, every show in shows/ with
// its class table, judge assignment and catalogue, and the mailing list of every
// configured club. Counts what it finds and lists what is wrong.
struct TableCount {
    std::string table;       // path below the data root, e.g. "userdata/masterdb.dbf"
    long records = 0;        // marked ones included
    long deleted = 0;
};

struct CheckResult {
    std::vector<TableCount> counts;
    std::vector<std::string> problems;   // one line each; empty when all is well
    // Entries in a class the club's class rules do not allow that the secretary kept
    // there, each with the rules' sentence and the reason given: told, not a problem.
    std::vector<std::string> kept;
};

// Nothing is created or changed except the index files, which the program builds anew
// whenever it opens a table. A table that is missing is reported, not created.
//
// Reported: a folder that cannot be read; a missing shared table; a missing settings
// file or one that cannot be read whole; a table whose header does not count the
// records its file holds (with the repair command as the remedy); a show whose club is
// not one of the configured clubs, that has no show-dates record, whose class table is
// missing, or whose built catalogue does not hold one record per class entered; and for
// every entry not marked deleted: a classes text naming more than six classes, a class
// the show does not have, an exhibit number another entry holds too, and a class the
// club's class rules do not let its dog enter (unless it was kept there with a reason).
CheckResult checkInstallation(const std::string& dataRoot);

} // namespace bw::sample
