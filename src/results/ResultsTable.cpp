#include "results/ResultsTable.h"

#include <algorithm>

#include "data/DataRoot.h"
#include "data/Journal.h"
#include "data/Tdmod.h"
#include "data/Text.h"

namespace bw::results {

namespace {

// Exhibit numbers in numeric order.
void sortNumbers(std::vector<std::string>& arms)
{
    std::sort(arms.begin(), arms.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
}

} // namespace

ResultsTable::ResultsTable(Tdmod& m)
    : m_(m), table_(layouts::Results().fields), clubId_(m.show.clubId), nnnnn_(Zero_Pad(m.show.showNum, 5))
{
    m_.watchFirstWrite(table_);  // typing results is a change of the day like any other
    open();
    load();
}

ResultsTable::~ResultsTable() = default;

void ResultsTable::open()
{
    m_.Open_PerShowTable(table_, layouts::Results(), clubId_, nnnnn_);
}

void ResultsTable::load()
{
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
            if (row.kind == "A") cr.absent.push_back(arm);
            else if (row.placing >= 1 && row.placing <= kPlaces) cr.placed[size_t(row.placing - 1)] = arm;
            classRecords_[row.classnum].push_back(r);
        } else if (row.kind == "B") {
            results_.awards.push_back({row.catgroup, row.award, arm});
            awardRecords_[{row.catgroup, row.award}] = r;
        } else {
            free_.push_back(r);  // a record no kind claims is used again
        }
    }
    for (auto& [n, cr] : results_.classes) sortNumbers(cr.absent);
    table_.first();
}

std::vector<ResultsTable::Row> ResultsTable::rowsOf(long classNum, const ClassResult& r)
{
    std::vector<Row> rows;
    for (int i = 0; i < kPlaces; ++i)
        if (!r.placed[size_t(i)].empty()) rows.push_back({"P", classNum, i + 1, "", "", r.placed[size_t(i)]});
    std::vector<std::string> absent = r.absent;
    sortNumbers(absent);
    for (const std::string& arm : absent) rows.push_back({"A", classNum, 0, "", "", arm});
    return rows;
}

std::vector<uint32_t> ResultsTable::writeRows(std::vector<uint32_t> held, const std::vector<Row>& rows)
{
    std::vector<uint32_t> now;
    for (size_t i = 0; i < rows.size(); ++i) {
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
        tables::Results::write(table_, {" ", 0, 0, "", "", ""});
        table_.deleteRecord();
        table_.post();
        free_.push_back(held[i]);
    }
    return now;
}

void ResultsTable::saveClass(long classNum, const ClassResult& result)
{
    std::vector<uint32_t>& held = classRecords_[classNum];
    held = writeRows(held, rowsOf(classNum, result));
    ClassResult stored = result;
    sortNumbers(stored.absent);
    if (stored.empty()) {
        results_.classes.erase(classNum);
        classRecords_.erase(classNum);
    } else {
        results_.classes[classNum] = std::move(stored);
    }
}

void ResultsTable::saveAward(const std::string& group, const std::string& award, const std::string& arm)
{
    std::vector<uint32_t> held;
    auto it = awardRecords_.find({group, award});
    if (it != awardRecords_.end()) held.push_back(it->second);
    std::vector<Row> rows;
    if (!arm.empty()) rows.push_back({"B", 0, 0, group, award, arm});
    const std::vector<uint32_t> now = writeRows(held, rows);
    if (now.empty()) awardRecords_.erase({group, award});
    else awardRecords_[{group, award}] = now.front();
    results_.setAward(group, award, arm);
}

void ResultsTable::writeAll(xbase::Table& t, const ShowResults& results)
{
    std::vector<Row> rows;
    for (const auto& [n, cr] : results.classes)
        for (Row& row : rowsOf(n, cr)) rows.push_back(std::move(row));
    for (const BreedAward& a : results.awards)
        if (!a.arm.empty()) rows.push_back({"B", 0, 0, a.group, a.award, a.arm});
    for (const Row& row : rows) {
        t.append();
        tables::Results::write(t, row);
        t.post();
    }
}

void ResultsTable::replaceAll(const ShowResults& results)
{
    m_.beforeBulkWrite("Import Results");
    const std::string path = table_.fileName();
    Journal journal(m_.ProgramFolder);
    const std::string staged = journal.stage(path);
    {
        xbase::Table t(layouts::Results().fields);
        t.setFileName(staged);
        t.setExclusive(true);
        t.open();
        writeAll(t, results);
        t.close();
    }
    table_.close();
    try {
        journal.commit();
    } catch (...) {
        open();
        load();
        throw;
    }
    open();
    load();
}

} // namespace bw::results
