#pragma once

// The results table of a show: catdata/<club><NNNNN>results.dbf, one record per placing
// (kind "P": class, placing 1..5, exhibit), per exhibit marked absent in a class (kind
// "A": class, exhibit), per breed award (kind "B": section, breed, award, exhibit) and
// per award of a catalogue group's own (kind "G": catalogue group, award, exhibit), with
// the tag RESULTS (kind, class, placing) in the show's index folder. A dBase tool reads
// it as any other table of the program.
//
// A table written before breed awards were kept by breed (no section and breed fields;
// kind "B" by catalogue group) is read into the present layout when opened: an award a
// group's footer lines name stays the group's; any other becomes the award of the
// awarded exhibit's breed in the group's section (kept as the group's when the exhibit's
// breed is not known or the breed already has that award). The file is rewritten so
// through the journal; a module that only reads does it in its work copy.
//
// The results window saves a class as it is typed: the class's records are rewritten in
// place (records a class no longer needs are marked deleted and used again later), so
// what was typed before a crash is in the table. An import replaces the whole table at
// once through the journal: all or nothing.

#include <map>
#include <string>
#include <vector>

#include "data/Tables.h"
#include "results/Results.h"
#include "xbase/Table.h"

namespace bw {
class Journal;
class Tdmod;
}

namespace bw::results {

class ResultsTable {
public:
    // Opens the results table of the show open in the module (made when missing).
    explicit ResultsTable(Tdmod& m);
    ~ResultsTable();

    const ShowResults& results() const { return results_; }

    // Writes the class's placings and absentees (an empty result removes them).
    void saveClass(long classNum, const ClassResult& result);
    // Writes one award (an empty exhibit number removes it).
    void saveAward(const AwardScope& scope, const std::string& award, const std::string& arm);
    // Replaces every result of the show at once (all or nothing).
    void replaceAll(const ShowResults& results);

private:
    // kind "P", "A" or "B"; placing 1..5 for "P"
    using Row = tables::Results::Record;
    static std::vector<Row> rowsOf(long classNum, const ClassResult& r);
    static Row awardRow(const Award& a);
    void open();
    // A table of the earlier layout, read into rows of the present one.
    bool earlierLayout(const std::string& path) const;
    std::vector<Row> upgradedRows(const std::string& path);
    void load();
    // Writes rows over the records held (by recno), adding or freeing records as needed;
    // returns the records now holding the rows.
    std::vector<uint32_t> writeRows(std::vector<uint32_t> held, const std::vector<Row>& rows);
    static std::vector<Row> rowsOfAll(const ShowResults& results);
    static void writeRowsTo(xbase::Table& t, const std::vector<Row>& rows);
    // A whole new table of rows, staged in the journal to replace path.
    static void writeStaged(Journal& journal, const std::string& path, const std::vector<Row>& rows);

    Tdmod& m_;
    xbase::Table table_;
    std::string clubId_, nnnnn_;
    ShowResults results_;
    std::map<long, std::vector<uint32_t>> classRecords_;
    std::map<std::pair<AwardScope, std::string>, uint32_t> awardRecords_;
    std::vector<uint32_t> free_;  // deleted records to use again
};

} // namespace bw::results
