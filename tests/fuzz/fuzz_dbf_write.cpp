// Feeds arbitrary bytes to the write paths of the table engine: the first two bytes give
// the length of a .dbf file that follows, the rest is a script of changes (append,
// replace, delete, recall, pack, one-field rewrite, rebuild, reopen) applied to it with
// tags on its fields and the .mdx file written. Anything but a clean DbfError is a
// fault, and the table must reopen holding the records the script leaves.
#include "xbase/Table.h"
#include "FuzzScratch.h"

#include <cstdint>
#include <string>

namespace {

// The bytes of the script, one at a time; zeros once it has run out.
struct Script {
    const uint8_t* at;
    const uint8_t* end;
    bool done() const { return at >= end; }
    uint8_t byte() { return at < end ? *at++ : 0; }
    std::string text()
    {
        const size_t n = byte() % 24;
        std::string s;
        for (size_t i = 0; i < n && !done(); ++i) s += char(byte());
        return s;
    }
};

std::string keyOf(const xbase::FieldDef& f)
{
    switch (f.type) {
    case xbase::FieldType::Character: return "upper(" + f.name + ")";
    case xbase::FieldType::Numeric: return "str(" + f.name + ",10)";
    case xbase::FieldType::Date: return "dtos(" + f.name + ")";
    default: return "iif(" + f.name + ",\"T\",\"F\")";
    }
}

uint32_t liveRecords(const xbase::Table& t)
{
    uint32_t n = 0;
    for (uint32_t r = 1; r <= t.recordCount(); ++r) n += t.peek(0, r) != "*";
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = bwfuzz::scratchFile("write.dbf");
    static const std::string index = bwfuzz::scratchFile("write.mdx");
    if (size < 2) return 0;
    const size_t dbfLength = std::min<size_t>(size - 2, size_t(data[0]) | size_t(data[1]) << 8);
    bwfuzz::writeFile(path, data + 2, dbfLength);
    Script s{data + 2 + dbfLength, data + size};

    uint32_t expected = 0;
    try {
        xbase::Table t;
        t.setFileName(path);
        t.open();
        xbase::TagList tags;
        for (const xbase::FieldDef& f : t.fields())
            if (tags.size() < 3) tags.push_back({"T" + std::to_string(tags.size()), keyOf(f) + "+str(recno(),6)"});
        try {
            t.makeIndex(index, tags);
        } catch (const xbase::DbfError&) {
            t.makeIndex(index, {});  // a key too wide for an index: refused, which is fine
        }
        const int fields = t.fieldCount();
        for (int steps = 0; !s.done() && steps < 64; ++steps) {
            const uint8_t op = s.byte();
            const int field = 1 + s.byte() % fields;
            const uint32_t count = t.recordCount();
            try {
                switch (op % 9) {
                case 0:
                    t.append();
                    t.setField(t.fieldName(field), s.text());
                    t.post();
                    break;
                case 1:
                    if (count) {
                        t.go(1 + s.byte() % count);
                        t.setField(t.fieldName(field), s.text());
                        t.post();
                    }
                    break;
                case 2:
                    if (count) t.poke("*", 0, 1 + s.byte() % count);
                    break;
                case 3:
                    if (count) t.poke(" ", 0, 1 + s.byte() % count);
                    break;
                case 4: t.pack(); break;
                case 5: {
                    std::vector<std::pair<uint32_t, std::string>> values;
                    for (uint32_t r = 1; r <= count && r <= 40; ++r) values.emplace_back(r, s.text());
                    t.pokeAll(field, values);
                    break;
                }
                case 6:
                    if (!t.tags().empty()) {
                        t.setOrder(t.tags()[s.byte() % t.tags().size()].name);
                        t.seek(s.text());
                        for (t.first(); !t.eof(); t.next()) (void)t.currentKey();
                    }
                    break;
                case 7: {
                    const std::string first = count ? t.peek(field, 1) : std::string();
                    xbase::rebuildTable(t, [&](xbase::Table& fresh) {
                        for (uint32_t r = 0; r < count % 5; ++r) {
                            fresh.append();
                            fresh.setField(fresh.fieldName(field), first);
                            fresh.post();
                        }
                    });
                    break;
                }
                default:
                    t.close();
                    t.open();
                    t.makeIndex(index, t.tags().empty() ? xbase::TagList{} : tags);
                    break;
                }
            } catch (const xbase::DbfError&) {
                // a value that does not fit its field: refused, which is fine
                if (t.isOpen() && t.state() != xbase::TableState::Browse) t.cancel();
            }
            if (!t.isOpen()) return 0;
        }
        expected = t.recordCount();
        const uint32_t live = liveRecords(t);
        t.close();
        t.open();
        if (t.recordCount() != expected) bwfuzz::broken("the table reopens with another record count");
        if (liveRecords(t) != live) bwfuzz::broken("the table reopens with other deletion marks");
    } catch (const xbase::DbfError&) {
    }
    return 0;
}
