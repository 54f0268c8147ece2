#include "reports/SentLog.h"

#include "data/DataRoot.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "xbase/Table.h"

namespace bw {

namespace {

using xbase::FieldDef;
using xbase::FieldType;

const TableLayout& sentLayout()
{
    static const TableLayout t{"sent.dbf",
                               folders::kCatData,
                               {FieldDef{"ownerkey", FieldType('C'), 60, 0}, FieldDef{"name", FieldType('C'), 60, 0},
                                FieldDef{"email", FieldType('C'), 60, 0}, FieldDef{"sentdate", FieldType('D'), 8, 0},
                                FieldDef{"senttime", FieldType('C'), 8, 0}, FieldDef{"delivered", FieldType('L'), 1, 0},
                                FieldDef{"error", FieldType('C'), 200, 0}},
                               "",
                               {},
                               ""};
    return t;
}

SentRecord readRecord(const xbase::Table& t)
{
    SentRecord r;
    r.ownerKey = t.text("ownerkey");
    r.name = t.text("name");
    r.email = t.text("email");
    r.date = t.text("sentdate");
    r.time = t.text("senttime");
    r.delivered = t.fieldBool("delivered");
    r.error = t.text("error");
    return r;
}

} // namespace

struct SentLog::Impl {
    xbase::Table table{sentLayout().fields};
};

SentLog::SentLog(Tdmod& m) : d(std::make_unique<Impl>())
{
    const std::string path =
        m.CatDataPath + "/" + m.show.clubId + Zero_Pad(m.show.showNum, 5) + sentLayout().fileName;
    m.openTable(d->table, sentLayout(), path, "");
}

SentLog::~SentLog() = default;

void SentLog::add(const SentRecord& r)
{
    xbase::Table& t = d->table;
    t.append();
    t.setField("ownerkey", r.ownerKey);
    t.setField("name", r.name);
    t.setField("email", r.email);
    t.setField("sentdate", r.date);
    t.setField("senttime", r.time);
    t.setFieldBool("delivered", r.delivered);
    t.setField("error", r.error);
    t.post();
    t.flush();
}

std::vector<SentRecord> SentLog::records() const
{
    std::vector<SentRecord> out;
    xbase::Table& t = d->table;
    for (t.first(); !t.eof(); t.next())
        if (!t.deleted()) out.push_back(readRecord(t));
    return out;
}

std::map<std::string, SentRecord> SentLog::latest() const
{
    std::map<std::string, SentRecord> out;
    for (SentRecord& r : records()) out[r.ownerKey] = std::move(r);
    return out;
}

} // namespace bw
