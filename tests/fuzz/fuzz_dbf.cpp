// Feeds arbitrary bytes to the table engine as a .dbf file: open, walk every record,
// read every field, build a tag on the fields, and build the keys of every table of the
// program on it (those whose fields it has), as the program does at every start and
// after a transfer. Anything but a clean DbfError is a fault.
// Input holding the marker "MEMOFILE" is split there: the bytes before it are the
// table, the bytes after it its memo file (written both as .dbt and as .fpt, so every
// memo layout reads it).
#include "data/Tables.h"
#include "xbase/Table.h"
#include "FuzzScratch.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Builds the tags of each of the program's tables on t, as the data module does when it
// opens one. A table missing a field of a key is refused cleanly; one that has them all
// (whatever their widths) gets its keys built and walked.
void buildProgramKeys(xbase::Table& t)
{
    using Layout = const bw::TableLayout& (*)();
    static const Layout layouts[] = {
        bw::layouts::Dogs,      bw::layouts::Entries,   bw::layouts::Breeds,      bw::layouts::Sections,
        bw::layouts::AllClasses, bw::layouts::ShowDates, bw::layouts::CatGroups,  bw::layouts::Judges,
        bw::layouts::ShowClasses, bw::layouts::ShwJudges, bw::layouts::Catalog,   bw::layouts::Mail,
    };
    for (Layout layout : layouts) {
        (void)bw::checkLayout(t, layout());
        try {
            t.makeIndex("", layout().tags);
            for (const xbase::TagDef& tag : layout().tags) {
                t.setOrder(tag.name);
                for (t.first(); !t.eof(); t.next()) (void)t.currentKey();
                t.seek("A");
            }
        } catch (const xbase::DbfError&) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string base = bwfuzz::scratchFile("table");
    static const std::string path = base + ".dbf";
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t split = input.find("MEMOFILE");
    std::string_view table = input.substr(0, split);
    bwfuzz::writeFile(path, table.data(), table.size());
    for (const char* ext : {".dbt", ".fpt"}) {
        std::string memo = base + ext;
        if (split == std::string_view::npos) std::remove(memo.c_str());
        else bwfuzz::writeFile(memo, input.data() + split + 8, input.size() - split - 8);
    }

    try {
        xbase::Table t;
        t.setFileName(path);
        t.setReadOnly(true);
        t.setExclusive(false);
        t.open();
        (void)t.description();
        (void)t.notes();
        for (t.first(); !t.eof(); t.next()) {
            for (int i = 1; i <= t.fieldCount(); ++i) {
                std::string name = t.fieldName(i);
                (void)t.fieldText(name);
                (void)t.fieldInt(name);
                (void)t.fieldBool(name);
                (void)t.peek(i, t.recNo());
            }
            (void)t.peek(0, t.recNo());
        }
        // A tag over every field joined, the way the program's keys are made.
        std::string expr;
        for (const xbase::FieldDef& fd : t.fields()) {
            using xbase::FieldType;
            if (fd.type != FieldType::Character && fd.type != FieldType::Numeric && fd.type != FieldType::Date &&
                fd.type != FieldType::Logical)
                continue; // the types keys are made of
            std::string part = fd.type == FieldType::Character ? "upper(" + fd.name + ")"
                             : fd.type == FieldType::Numeric   ? "str(" + fd.name + ",5)"
                             : fd.type == FieldType::Date      ? "dtos(" + fd.name + ")"
                                                               : "iif(" + fd.name + ",\"T\",\"F\")";
            std::string next = expr.empty() ? part : expr + "+" + part;
            if (next.size() > 200) break;
            expr = next;
        }
        if (!expr.empty()) {
            try {
                t.makeIndex("", {{"ALL", expr + "+str(recno(),5)"}});
                t.setOrder("ALL");
                for (t.first(); !t.eof(); t.next()) (void)t.currentKey();
                t.seek("A");
            } catch (const xbase::DbfError&) {
                // a key too wide for an index: refused, which is fine
            }
        }
        buildProgramKeys(t);
    } catch (const xbase::DbfError&) {
    }
    return 0;
}
