/*
 * Keeps the show's sent-mail table open for the object's lifetime behind a private Impl. add
 * appends one record and writes it out at once, while records and latest walk the table from its
 * first record.
 */
#include "reports/SentLog.h"

#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "xbase/Table.h"

namespace bw {

using S = tables::SentMail;

struct SentLog::Impl {
    xbase::Table table{layouts::SentMail().fields};
};

SentLog::SentLog(Tdmod& m) : d(std::make_unique<Impl>())
{
    // Example: club "AB" and show 7 give CatDataPath + "/AB00007" + the layout's file name.
    const std::string path =
        m.CatDataPath + "/" + m.show.clubId + Zero_Pad(m.show.showNum, 5) + layouts::SentMail().fileName;
    m.openTable(d->table, layouts::SentMail(), path, "");
}

SentLog::~SentLog() = default;

void SentLog::add(const SentRecord& r)
{
    xbase::Table& t = d->table;
    t.append();
    S::write(t, r);
    t.post();
    // The flush after each post puts every record on disk before add returns.
    t.flush();
}

std::vector<SentRecord> SentLog::records() const
{
    std::vector<SentRecord> out;
    xbase::Table& t = d->table;
    // The walk moves the table's cursor even though the method is const, and it skips deleted
    // records.
    for (t.first(); !t.eof(); t.next()) {
        if (!t.deleted()) out.push_back(S::read(t));
    }
    return out;
}

std::map<std::string, SentRecord> SentLog::latest() const
{
    std::map<std::string, SentRecord> out;
    // A later record overwrites an earlier one with the same key, so each owner ends up with the
    // last one written.
    for (SentRecord& r : records()) out[r.ownerkey] = std::move(r);
    return out;
}

} // namespace bw
