/*
 * Keeps the in-memory ShowResults and the results file in step. The constructor opens the table,
 * upgrading an earlier layout first, then load reads every record into results_ and notes which
 * record numbers hold each class and award and which are free. saveClass and saveAward rewrite
 * only their own records through writeRows, reusing deleted ones before appending, while
 * replaceAll writes a whole new file through the journal and then reloads. Every row goes to disk
 * through tables::Results::write.
 */
#include "results/ResultsTable.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <unordered_map>

#include "data/DataRoot.h"
#include "data/Journal.h"
#include "data/Tdmod.h"
#include "data/Text.h"

namespace bw::results {

namespace fs = std::filesystem;

namespace {

// Exhibit numbers in numeric order.
void sortNumbers(std::vector<std::string>& arms)
{
    std::sort(arms.begin(), arms.end(), [](const std::string& a, const std::string& b) {
        // Shorter numbers sort first and equal lengths compare as text, so "3" < "12" < "100",
        // where plain text order would put "100" first.
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
}

} // namespace

ResultsTable::ResultsTable(Tdmod& m)
    : m_(m), table_(layouts::Results().fields), clubId_(m.show.clubId), nnnnn_(Zero_Pad(m.show.showNum, 5))
{
    m_.watchFirstWrite(table_);  // typing results is a change of the day like any other
    // open must come before load, which walks table_ from its first record.
    open();
    load();
}

ResultsTable::~ResultsTable() = default;

void ResultsTable::open()
{
    const std::string path = m_.PerShow_Path(layouts::Results(), clubId_, nnnnn_);
    if (earlierLayout(path)) {
        const std::vector<Row> rows = upgradedRows(path);
        if (m_.readOnly()) {
            // the data folder is only read: the table as it is now read goes in a copy
            const std::string copy = m_.WorkPath() + "/" + fs::path(path).filename().string();
            std::error_code ec;
            // An existing copy is used as it stands, so the upgrade is written into it only once.
            if (!fs::exists(copy, ec)) {
                xbase::Table t(layouts::Results().fields);
                t.setFileName(copy);
                t.open();
                writeRowsTo(t, rows);
                t.close();
            }
            m_.openTable(table_, layouts::Results(), copy, "");
            return;
        }
        // Otherwise the upgraded rows replace the file through the journal before the ordinary
        // open below.
        m_.beforeBulkWrite("Results Table Layout");
        Journal journal(m_.ProgramFolder);
        writeStaged(journal, path, rows);
        journal.commit();
    }
    m_.Open_PerShowTable(table_, layouts::Results(), clubId_, nnnnn_);
}

bool ResultsTable::earlierLayout(const std::string& path) const
{
    std::error_code ec;
    if (!fs::exists(path, ec)) return false;
    xbase::Table t;
    t.setFileName(path);
    t.setReadOnly(true);
    t.open();
    // fieldNumber gives 0 for a field the file lacks: a kind field without breed and section
    // fields marks the earlier layout; a missing file or the present layout gives false.
    return t.fieldNumber(tables::Results::kind) > 0 && t.fieldNumber(tables::Results::breed) == 0 &&
           t.fieldNumber(tables::Results::section) == 0;
}

std::vector<ResultsTable::Row> ResultsTable::upgradedRows(const std::string& path)
{
    // What the show says of the exhibits and groups, read without moving a cursor.
    std::unordered_map<std::string, std::string> breedOf, sectionOf;  // exhibit → breed, group → section
    if (m_.TzDbf1.isOpen()) {
        const xbase::Table& e = m_.TzDbf1;
        const int fArm = e.fieldNumber(tables::Entries::arm), fBreed = e.fieldNumber(tables::Entries::breed);
        for (uint32_t r = 1; r <= e.recordCount(); ++r) {
            // Records marked "*" are deleted in dBase terms and skipped; emplace keeps the first
            // breed seen for an exhibit.
            if (e.peek(0, r) == "*") continue;
            const std::string arm = exhibitNumber(e.peek(fArm, r));
            if (!arm.empty()) breedOf.emplace(arm, trim(e.peek(fBreed, r)));
        }
    }
    if (m_.ShowClasses.isOpen()) {
        const xbase::Table& c = m_.ShowClasses;
        const int fGroup = c.fieldNumber(tables::ShowClasses::catgroup), fSection = c.fieldNumber(tables::ShowClasses::section);
        // emplace keeps the first section seen for a catalogue group.
        for (uint32_t r = 1; r <= c.recordCount(); ++r) sectionOf.emplace(trim(c.peek(fGroup, r)), trim(c.peek(fSection, r)));
    }
    // A group's own awards are the names its footer lines give that are not, ignoring case, among
    // the breed awards of the group's section.
    auto groupsOwn = [&](const std::string& group) {
        std::array<std::string, 7> lines;
        std::vector<std::string> footers;
        if (m_.Get_CatGroupFooters(group, lines))
            for (const std::string& l : lines) footers.push_back(trimRight(l));
        const std::vector<std::string> breed = breedAwards(m_, sectionOf[group], group);
        std::vector<std::string> own;
        for (const std::string& name : footerAwardNames(footers))
            if (std::none_of(breed.begin(), breed.end(), [&](const std::string& b) { return equalsNoCase(b, name); }))
                own.push_back(name);
        return own;
    };

    xbase::Table old;
    old.setFileName(path);
    old.setReadOnly(true);
    old.open();
    std::vector<Row> rows;
    std::set<std::pair<AwardScope, std::string>> given;
    for (uint32_t r = 1; r <= old.recordCount(); ++r) {
        old.go(r);
        if (old.deleted()) continue;
        Row row;
        row.kind = old.text("kind");
        row.classnum = old.fieldInt("classnum");
        row.placing = old.fieldInt("placing");
        row.catgroup = old.text("catgroup");
        row.award = old.text("award");
        row.arm = old.text("arm");
        if (row.kind == "B") {
            const std::string group = trim(row.catgroup), arm = exhibitNumber(row.arm);
            const std::vector<std::string> own = groupsOwn(group);
            const bool groupsAward =
                std::any_of(own.begin(), own.end(), [&](const std::string& a) { return equalsNoCase(a, row.award); });
            const std::string breed = breedOf.count(arm) ? breedOf[arm] : "";
            const AwardScope scope = AwardScope::ofBreed(sectionOf[group], breed);
            // A row becomes a breed award only when the award is not the group's own, the
            // exhibit's breed is known, and no earlier row gave this award to this breed in this
            // section; e.g. two old Best of Breed rows whose exhibits share breed and section give
            // one B row and one G row.
            if (!groupsAward && !breed.empty() && given.insert({scope, row.award}).second) {
                row.section = scope.section;
                row.breed = breed;
                row.catgroup.clear();
            } else {
                // Failing any of those, the row stays under its catalogue group as kind G, its
                // catgroup kept.
                row.kind = "G";
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void ResultsTable::load()
{
    // Everything is rebuilt from the file, so load can run again after replaceAll reopens the
    // table.
    results_ = {};
    classRecords_.clear();
    awardRecords_.clear();
    free_.clear();
    for (uint32_t r = 1; r <= table_.recordCount(); ++r) {
        table_.go(r);
        if (table_.deleted()) {
            free_.push_back(r);
            continue;
        }
        const Row row = tables::Results::read(table_);
        const std::string arm = exhibitNumber(row.arm);
        if (row.kind == "P" || row.kind == "A") {
            ClassResult& cr = results_.classes[row.classnum];
            // A placing outside 1..kPlaces is left out of results_, but its record is still held
            // by the class, so the class's next save reuses it.
            if (row.kind == "A") cr.absent.push_back(arm);
            else if (row.placing >= 1 && row.placing <= kPlaces) cr.placed[size_t(row.placing - 1)] = arm;
            classRecords_[row.classnum].push_back(r);
        } else if (row.kind == "B" || row.kind == "G") {
            // a breed award without its breed is kept as its group's
            const AwardScope scope = row.kind == "B" && !trim(row.breed).empty()
                                         ? AwardScope::ofBreed(trim(row.section), trim(row.breed))
                                         : AwardScope::ofGroup(trim(row.catgroup));
            results_.awards.push_back({scope, row.award, arm});
            // One record is noted per scope and award; a later record for the same pair takes the
            // map entry.
            awardRecords_[{scope, row.award}] = r;
        } else {
            free_.push_back(r);  // a record no kind claims is used again
        }
    }
    // Absentees are sorted here as saveClass stores them, so the two compare alike.
    for (auto& [n, cr] : results_.classes) sortNumbers(cr.absent);
    // Leaves the cursor on the first record.
    table_.first();
}

std::vector<ResultsTable::Row> ResultsTable::rowsOf(long classNum, const ClassResult& r)
{
    std::vector<Row> rows;
    for (int i = 0; i < kPlaces; ++i)
        if (!r.placed[size_t(i)].empty()) rows.push_back({"P", classNum, i + 1, "", "", r.placed[size_t(i)], "", ""});
    std::vector<std::string> absent = r.absent;
    sortNumbers(absent);
    for (const std::string& arm : absent) rows.push_back({"A", classNum, 0, "", "", arm, "", ""});
    return rows;
}

ResultsTable::Row ResultsTable::awardRow(const Award& a)
{
    if (a.scope.isBreed()) return {"B", 0, 0, "", a.award, a.arm, a.scope.section, a.scope.breed};
    return {"G", 0, 0, a.scope.group, a.award, a.arm, "", ""};
}

std::vector<uint32_t> ResultsTable::writeRows(std::vector<uint32_t> held, const std::vector<Row>& rows)
{
    std::vector<uint32_t> now;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows take the held records first, in order, then free ones from the back, then new ones:
        // e.g. held {4, 7, 9} with two rows rewrites 4 and 7 and frees 9.
        uint32_t rec = 0;
        if (i < held.size()) {
            rec = held[i];
        } else if (!free_.empty()) {
            rec = free_.back();
            free_.pop_back();
        }
        if (rec) {
            table_.go(rec);
            table_.edit();
            // recall undeletes the record, as a reused one may come from free_.
            table_.recall();
        } else {
            table_.append();
        }
        tables::Results::write(table_, rows[i]);
        table_.post();
        now.push_back(table_.recNo());
    }
    for (size_t i = rows.size(); i < held.size(); ++i) {
        table_.go(held[i]);
        table_.edit();
        // A surplus record is blanked to kind " ", which load counts as free, before it is marked
        // deleted.
        tables::Results::write(table_, {" ", 0, 0, "", "", "", "", ""});
        table_.deleteRecord();
        table_.post();
        free_.push_back(held[i]);
    }
    return now;
}

void ResultsTable::saveClass(long classNum, const ClassResult& result)
{
    // held is the map's own entry, so the records writeRows returns replace it in place.
    std::vector<uint32_t>& held = classRecords_[classNum];
    held = writeRows(held, rowsOf(classNum, result));
    ClassResult stored = result;
    sortNumbers(stored.absent);
    // An empty result leaves no records, so the class is dropped from both maps rather than kept
    // as an empty entry.
    if (stored.empty()) {
        results_.classes.erase(classNum);
        classRecords_.erase(classNum);
    } else {
        results_.classes[classNum] = std::move(stored);
    }
}

void ResultsTable::saveAward(const AwardScope& scope, const std::string& award, const std::string& arm)
{
    std::vector<uint32_t> held;
    // An award holds at most one record.
    auto it = awardRecords_.find({scope, award});
    if (it != awardRecords_.end()) held.push_back(it->second);
    std::vector<Row> rows;
    // An empty exhibit number gives no row, so writeRows frees the award's record.
    if (!arm.empty()) rows.push_back(awardRow({scope, award, arm}));
    const std::vector<uint32_t> now = writeRows(held, rows);
    if (now.empty()) awardRecords_.erase({scope, award});
    else awardRecords_[{scope, award}] = now.front();
    results_.setAward(scope, award, arm);
}

std::vector<ResultsTable::Row> ResultsTable::rowsOfAll(const ShowResults& results)
{
    std::vector<Row> rows;
    for (const auto& [n, cr] : results.classes)
        for (Row& row : rowsOf(n, cr)) rows.push_back(std::move(row));
    for (const Award& a : results.awards)
        if (!a.arm.empty()) rows.push_back(awardRow(a));
    return rows;
}

void ResultsTable::writeRowsTo(xbase::Table& t, const std::vector<Row>& rows)
{
    for (const Row& row : rows) {
        t.append();
        tables::Results::write(t, row);
        t.post();
    }
}

void ResultsTable::writeStaged(Journal& journal, const std::string& path, const std::vector<Row>& rows)
{
    xbase::Table t(layouts::Results().fields);
    t.setFileName(journal.stage(path));
    t.setExclusive(true);
    t.open();
    writeRowsTo(t, rows);
    t.close();
}

void ResultsTable::replaceAll(const ShowResults& results)
{
    m_.beforeBulkWrite("Import Results");
    // The staged file replaces the file this table has open, whichever path open chose.
    const std::string path = table_.fileName();
    Journal journal(m_.ProgramFolder);
    writeStaged(journal, path, rowsOfAll(results));
    // The table is closed before the commit so the journal can replace its file.
    table_.close();
    try {
        journal.commit();
    } catch (...) {
        // When the commit throws, the table reopens on the file now in place and reloads before
        // the error goes on, so results_ matches that file.
        open();
        load();
        throw;
    }
    // Reopening and reloading makes the record maps and free list fit the new file.
    open();
    load();
}

} // namespace bw::results
