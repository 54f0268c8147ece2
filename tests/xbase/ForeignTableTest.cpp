// Tables other dBase programs write: the versions, field types, memo files and
// tolerances the engine reads, built byte by byte here so each test shows its case.
#include "support/TempDir.h"
#include "xbase/Table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

using namespace xbase;

namespace {

void writeAll(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string le(uint64_t v, int bytes)
{
    std::string s;
    for (int i = 0; i < bytes; ++i, v >>= 8) s += char(v & 0xFF);
    return s;
}

std::string be(uint64_t v, int bytes)
{
    std::string s = le(v, bytes);
    return std::string(s.rbegin(), s.rend());
}

struct Field {
    std::string name;
    char type;
    int length;
    int decimals = 0;
    int flags = 0;
};

// A table image: header, descriptors (32 bytes, or 48 for dBase 7), terminator, the
// Visual FoxPro backlink area, then the records as given (each with its mark).
std::string table(uint8_t version, uint8_t driver, const std::vector<Field>& fields,
                  const std::vector<std::string>& records, char terminator = '\r')
{
    const bool dbase7 = version == 0x04 || version == 0x8C;
    const bool vfp = version >= 0x30 && version <= 0x32;
    std::string d;
    int recordLength = 1;
    for (const Field& f : fields) {
        std::string one(dbase7 ? 48 : 32, '\0');
        std::memcpy(one.data(), f.name.data(), f.name.size());
        one[dbase7 ? 32 : 11] = f.type;
        one[dbase7 ? 33 : 16] = char(f.length & 0xFF);
        one[dbase7 ? 34 : 17] = char(f.type == 'C' ? f.length >> 8 : f.decimals);
        if (!dbase7) one[18] = char(f.flags);
        d += one;
        recordLength += f.length;
    }
    std::string head(32, '\0');
    head[0] = char(version);
    head[1] = 124;
    head[2] = head[3] = 1;
    std::string extra = dbase7 ? std::string("DBWINUS0") + std::string(28, '\0') : "";
    std::string tail = std::string(1, terminator) + (vfp ? std::string(263, '\0') : "");
    uint32_t headerLength = uint32_t(32 + extra.size() + d.size() + tail.size());
    std::memcpy(head.data() + 4, le(records.size(), 4).data(), 4);
    std::memcpy(head.data() + 8, le(headerLength, 2).data(), 2);
    std::memcpy(head.data() + 10, le(uint32_t(recordLength), 2).data(), 2);
    head[29] = char(driver);
    std::string out = head + extra + d + tail;
    for (const std::string& r : records) {
        EXPECT_EQ(int(r.size()), recordLength) << "test record of the wrong length";
        out += r;
    }
    return out + '\x1A';
}

std::vector<std::string> row(Table& t, uint32_t recNo)
{
    std::vector<std::string> v;
    for (int f = 0; f <= t.fieldCount(); ++f) v.push_back(t.peek(f, recNo));
    return v;
}

Table& openRead(Table& t, const std::string& path)
{
    t.setFileName(path);
    t.setReadOnly(true);
    t.setExclusive(false);
    t.open();
    return t;
}

} // namespace

TEST(ForeignTable, VisualFoxProTypesNullsVarcharAndFptMemo)
{
    bwtest::TempDir dir;
    // A text memo at block 1 and a picture at block 2, 64-byte blocks.
    std::string fpt = be(3, 4) + be(0, 2) + be(64, 2) + std::string(56, '\0');
    fpt += be(1, 4) + be(11, 4) + "line1\r\nl|ne" + std::string(45, '\0');
    fpt += be(0, 4) + be(5, 4) + "\x89PNG\x01";
    writeAll(dir.file("PETS.FPT"), fpt);

    const std::vector<Field> fields = {
        {"NAME", 'C', 6},  {"COUNT", 'I', 4},  {"FEE", 'Y', 8},   {"SEEN", 'T', 8},
        {"RATIO", 'B', 8}, {"NOTE", 'V', 6, 0, 0x02}, {"TEXT", 'M', 4}, {"PHOTO", 'G', 4},
        {"ID", '+', 4},    {"_NullFlags", '0', 1, 0, 0x05},
    };
    double ratio = 0.1;
    uint64_t ratioBits;
    std::memcpy(&ratioBits, &ratio, 8);
    // Record 1: every value. NOTE is short: bit 0 (its length bit) set, length 2 in
    // its last byte. Record 2: NOTE null (bit 1), everything else empty.
    std::string r1 = std::string(" Rex   ") + le(uint32_t(-7), 4) + le(123400, 8) + le(2460328, 4) +
                     le(71687000, 4) + le(ratioBits, 8) + std::string("ab\0\0\0\x02", 6) + le(1, 4) + le(2, 4) + le(42, 4) + "\x01";
    std::string r2 = std::string("*      ") + le(0, 4) + le(uint64_t(-5), 8) + std::string(8, ' ') + le(0, 8) +
                     "      " + le(0, 4) + le(0, 4) + le(43, 4) + "\x02";
    writeAll(dir.file("pets.dbf"), table(0x30, 0x03, fields, {r1, r2}));

    Table t;
    openRead(t, dir.file("pets.dbf"));
    ASSERT_EQ(t.fieldCount(), 9) << "_NullFlags is not shown";
    EXPECT_EQ(row(t, 1), (std::vector<std::string>{" ", "Rex   ", "-7", "12.3400", "2024-01-18 19:54:47", "0.1", "ab",
                                                   "line1\r\nl|ne", "<binary 5 bytes>", "42"}));
    EXPECT_EQ(row(t, 2), (std::vector<std::string>{"*", "      ", "0", "-0.0005", "", "0", "", "", "", "43"}));
    EXPECT_EQ(t.fieldInt("count"), -7);
    EXPECT_NE(t.description().find("Visual FoxPro table (version 0x30), memo file "), std::string::npos)
        << t.description();
    ASSERT_EQ(t.notes().size(), 1u);
    EXPECT_EQ(t.notes()[0], "uses a field of type G (general, OLE object); shown as binary");

    // Read, never changed: opened for writing, every change is refused by name.
    t.close();
    t.setReadOnly(false);
    t.setExclusive(true);
    t.open();
    std::string before = readAll(dir.file("pets.dbf"));
    EXPECT_THROW(t.setField("name", "Max"), DbfError);
    try {
        t.appendBlank();
        ADD_FAILURE() << "appended";
    } catch (const DbfError& e) {
        EXPECT_NE(std::string(e.what()).find("is a Visual FoxPro table; the program reads it but does not change it"),
                  std::string::npos)
            << e.what();
    }
    t.makeIndex("", {{"NAME", "upper(name)"}});
    t.close();
    EXPECT_EQ(readAll(dir.file("pets.dbf")), before);
}

TEST(ForeignTable, DBase7SortableNumbersAndDescriptors)
{
    bwtest::TempDir dir;
    // dBase 7 keeps integers big-endian with the sign bit flipped, and doubles so that
    // their bytes sort as the numbers do.
    auto sortable = [](double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        bits = v >= 0 ? bits | (uint64_t(1) << 63) : ~bits;
        return be(bits, 8);
    };
    const std::vector<Field> fields = {{"LONG FIELD NAME", 'C', 4}, {"N", 'I', 4}, {"O", 'O', 8}, {"AUTO", '+', 4}};
    std::string r1 = " abc " + be(0x80000005u, 4) + sortable(2.5) + be(0x80000001u, 4);
    std::string r2 = " xyz " + be(0x7FFFFFFFu, 4) + sortable(-0.25) + be(0x80000002u, 4);
    writeAll(dir.file("seven.dbf"), table(0x04, 0x00, fields, {r1, r2}));
    Table t;
    openRead(t, dir.file("seven.dbf"));
    EXPECT_EQ(t.fieldName(1), "long field name");
    EXPECT_EQ(row(t, 1), (std::vector<std::string>{" ", "abc ", "5", "2.5", "1"}));
    EXPECT_EQ(row(t, 2), (std::vector<std::string>{" ", "xyz ", "-1", "-0.25", "2"}));
    EXPECT_EQ(t.codePage(), CodePage::CP1252) << "from the driver name DBWINUS0";
    EXPECT_TRUE(t.notes().empty());
}

TEST(ForeignTable, DBaseMemoFilesAndAMissingOne)
{
    bwtest::TempDir dir;
    const std::vector<Field> fields = {{"NAME", 'C', 3}, {"NOTES", 'M', 10}};
    const std::vector<std::string> records = {" ab " + std::string(9, ' ') + "1", " cd " + std::string(10, ' '),
                                              " ef " + std::string(9, ' ') + "2"};

    // dBase III: 512-byte blocks, text up to 0x1A; the file's name in capitals.
    std::string dbt3 = le(3, 4) + std::string(508, '\0');
    dbt3 += "first\r\nmemo\x1A\x1A" + std::string(499, '\0');
    dbt3 += std::string(600, 'x') + "\x1A"; // runs over into the next block
    writeAll(dir.file("three.dbf"), table(0x83, 0x02, fields, records));
    writeAll(dir.file("THREE.DBT"), dbt3);
    // dBase IV: the block size in the header, each memo marked and counted.
    std::string dbt4 = le(3, 4) + std::string(16, '\0') + le(64, 2) + std::string(42, '\0');
    const std::string mark("\xFF\xFF\x08\x00", 4);
    dbt4 += mark + le(8 + 9, 4) + "Caf\x82 ok\r\n" + std::string(47, '\x1F');
    dbt4 += mark + le(8 + 3, 4) + "end";
    writeAll(dir.file("four.dbf"), table(0x8B, 0x02, fields, records));
    writeAll(dir.file("four.dbt"), dbt4);

    for (auto [file, first, third] : {std::tuple{"three.dbf", "first\r\nmemo", std::string(600, 'x')},
                                      std::tuple{"four.dbf", "Café ok\r\n", std::string("end")}}) {
        Table t;
        openRead(t, dir.file(file));
        EXPECT_EQ(t.peek(2, 1), first) << file;
        EXPECT_EQ(t.peek(2, 2), "") << file;
        EXPECT_EQ(t.peek(2, 3), third) << file;
        EXPECT_TRUE(t.notes().empty()) << file;
    }

    // Without its memo file the table still reads, and the note names the file.
    std::remove(dir.file("four.dbt").c_str());
    Table t;
    openRead(t, dir.file("four.dbf"));
    EXPECT_EQ(row(t, 3), (std::vector<std::string>{" ", "ef ", ""}));
    ASSERT_EQ(t.notes().size(), 1u);
    EXPECT_EQ(t.notes()[0], "has no memo file " + dir.file("four.dbt") + "; its memo fields are shown empty");

    // A dBase III table with memos is still the program's to change: its other fields
    // are written, the memo field is refused.
    Table w;
    w.setFileName(dir.file("three.dbf"));
    w.open();
    w.setField("name", "zz");
    w.post();
    EXPECT_THROW(w.setField("notes", "new"), DbfError);
    EXPECT_EQ(w.peek(1, 1), "zz ");
    EXPECT_EQ(w.peek(2, 1), "first\r\nmemo");
}

TEST(ForeignTable, ToleratesWhatOtherReadersTolerate)
{
    bwtest::TempDir dir;
    // Wide text (Clipper: the high byte of the width in the decimals byte), a date 10
    // wide as go-dbf writes it, NUL padding, two names the same after truncation, and
    // a field list ended by 0x0A.
    const std::vector<Field> fields = {
        {"WIDE", 'C', 300}, {"DAY", 'D', 10}, {"NUM", 'N', 4}, {"SAME", 'C', 2}, {"SAME", 'C', 2}};
    std::string r = " " + std::string("wide") + std::string(296, '\0') + std::string("20180101\0\0", 10) +
                    std::string(" 12\0", 4) + "ab" + "cd";
    writeAll(dir.file("odd.dbf"), table(0x03, 0x57, fields, {r}, '\n'));
    Table t;
    openRead(t, dir.file("odd.dbf"));
    EXPECT_EQ(t.fields()[0].length, 300);
    EXPECT_EQ(t.text("wide"), "wide");
    EXPECT_EQ(t.peek(2, 1), "20180101");
    EXPECT_EQ(t.fieldInt("num"), 12);
    EXPECT_EQ(t.peek(4, 1), "ab");
    EXPECT_EQ(t.peek(5, 1), "cd");
    EXPECT_EQ(t.codePage(), CodePage::CP1252);

    // A field list without a terminator, running to the end of the header.
    std::string noTerminator = table(0x03, 0x00, {{"A", 'C', 2}}, {" hi"});
    noTerminator.erase(64, 1);
    noTerminator[8] = 64;
    writeAll(dir.file("noterm.dbf"), noTerminator);
    Table u;
    openRead(u, dir.file("noterm.dbf"));
    EXPECT_EQ(u.peek(1, 1), "hi");
    ASSERT_EQ(u.notes().size(), 1u);
    EXPECT_NE(u.notes()[0].find("language driver 0x00"), std::string::npos) << u.notes()[0];
}

TEST(ForeignTable, CyrillicTextAndNamesBecomeUtf8)
{
    bwtest::TempDir dir;
    // Windows 1251: "Имя" as a field name, "Пёс" as its text.
    writeAll(dir.file("ru.dbf"), table(0x03, 0xC9, {{"\xC8\xEC\xFF", 'C', 4}}, {" \xCF\xB8\xF1 "}));
    Table t;
    openRead(t, dir.file("ru.dbf"));
    EXPECT_EQ(t.fieldName(1), "Имя");
    EXPECT_EQ(t.text("Имя"), "Пёс");
}
