// Damaged .dbf files give an error naming the file, never a crash or garbage records.
#include "support/TempDir.h"
#include "xbase/Table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

using namespace xbase;

namespace {

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty string, which
// then fails the comparisons that use it.
std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const std::string& path, const std::string& bytes)
{
    // Truncation matters: damages that shorten the image must leave no old bytes behind from the
    // earlier case written to the same path.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A good table of two fields (C 5, N 3) and two records: header 32 + 2*32 + 1 = 97
// bytes, records of 9 bytes.
std::string goodTable(const bwtest::TempDir& dir)
{
    // Builds the table through the engine itself, so every damage below starts from an image the
    // engine wrote and accepts.
    std::string path = dir.file("good.dbf");
    Table t({C("name", 5), N("num", 3)});
    t.setFileName(path);
    t.open();
    for (const char* name : {"ab", "cd"}) {
        t.append();
        t.setField("name", name);
        t.setFieldInt("num", 7);
        t.post();
    }
    t.close();
    return readAll(path);
}

// One corruption: a label for failure messages, an edit made to a copy of the good image, and a
// substring the error text must contain.
struct Damage {
    const char* what;
    std::function<void(std::string&)> apply;
    const char* message; // part of the error text
};

} // namespace

TEST(BadInput, DamagedFilesAreRefusedWithTheFileName)
{
    bwtest::TempDir dir;
    const std::string good = goodTable(dir);
    // 97 header bytes, two 9-byte records (mark, 5 name bytes, 3 number bytes) and one final
    // end-of-file byte give 116.
    ASSERT_EQ(good.size(), 97u + 2 * 9 + 1);

    // Offsets follow the dBase layout: count at 4 to 7, header length at 8 to 9, record length at
    // 10, descriptors from 32 (type at +11, width at +16), the second descriptor at 64, the
    // terminator at 96, records from 97 with their mark first. For example, 97 + 9 + 4 = 110 bytes
    // leaves one whole record, which is why the truncated-records case expects "holds only 1";
    // writing 0x7F into byte 9 puts the header length far past the file's end.
    const Damage cases[] = {
        {"empty file", [](std::string& b) { b.clear(); }, "too short"},
        {"cut inside the header", [](std::string& b) { b.resize(20); }, "too short"},
        {"cut inside the field list", [](std::string& b) { b.resize(60); }, "header length"},
        {"cut inside the records", [](std::string& b) { b.resize(97 + 9 + 4); }, "holds only 1"},
        {"count larger than the file", [](std::string& b) { b[4] = 50; }, "counts 50 records"},
        {"huge count", [](std::string& b) { b[4] = b[5] = b[6] = b[7] = char(0xFF); }, "records"},
        {"record length disagrees", [](std::string& b) { b[10] = 12; }, "record length 12"},
        {"unknown field type", [](std::string& b) { b[32 + 11] = 'Z'; }, "unknown type \"Z\""},
        {"memo of width 5", [](std::string& b) { b[32 + 11] = 'M'; }, "impossible width 5"},
        {"binary field type", [](std::string& b) { b[32 + 11] = '\x01'; }, "unknown type"},
        {"missing terminator", [](std::string& b) { b[96] = 'x'; }, "no terminator"},
        {"header length too short", [](std::string& b) { b[8] = 20; }, "header length"},
        {"header length beyond the file", [](std::string& b) { b[9] = 0x7F; }, "header length"},
        {"zero field width", [](std::string& b) { b[32 + 16] = 0; }, "impossible width"},
        {"date field of width 3", [](std::string& b) { b[64 + 11] = 'D'; }, "impossible width"},
        {"field without a name", [](std::string& b) { b[32] = '\0'; }, "no name"},
        {"not a dBase file", [](std::string& b) { b.assign(200, 'x'); }, "dBase"},
        {"bad deletion mark", [](std::string& b) { b[97 + 9] = 'Q'; }, "record 2"},
    };
    for (const Damage& c : cases) {
        // Each case damages a fresh copy, so no damage carries over into the next case.
        std::string bytes = good;
        c.apply(bytes);
        std::string path = dir.file("bad.dbf");
        writeAll(path, bytes);
        // A table with no declared fields, so the fields can only come from the damaged file's own
        // header.
        Table t;
        t.setFileName(path);
        try {
            t.open();
            // ADD_FAILURE rather than FAIL keeps the loop going, so one case that opens does not
            // hide the others.
            ADD_FAILURE() << c.what << ": opened";
        } catch (const DbfError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(path), std::string::npos) << c.what << ": " << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << c.what << ": " << what;
            // The file name must be available as its own member, not only inside the message text.
            EXPECT_EQ(e.file(), path);
        }
        // A refused open must leave the table closed, not half open on a bad header.
        EXPECT_FALSE(t.isOpen()) << c.what;
        // The refused file is left as it was.
        EXPECT_EQ(readAll(path), bytes) << c.what;
    }
}

TEST(BadInput, BytesBeyondTheCountedRecordsAreIgnored)
{
    // What a crash between writing a record and its count leaves behind: the table
    // opens with the records its header counts, and the next append overwrites the rest.
    bwtest::TempDir dir;
    // Setting the low count byte to 1 leaves the second record's 9 bytes on disk, uncounted, with
    // 2 left in the high bytes of nothing but zeros.
    std::string bytes = goodTable(dir);
    bytes[4] = 1;
    std::string path = dir.file("longer.dbf");
    writeAll(path, bytes);
    Table t;
    t.setFileName(path);
    // The open must succeed: trailing bytes past the counted records are not treated as damage.
    t.open();
    EXPECT_EQ(t.recordCount(), 1u);
    // The appended record takes slot 2, the place the uncounted bytes occupied.
    t.append();
    t.setField("name", "ef");
    t.post();
    t.close();
    t.open();
    EXPECT_EQ(t.recordCount(), 2u);
    // "ef" is padded with blanks to the 5-byte width of the name field.
    EXPECT_EQ(t.peek(1, 2), "ef   ");
    // The size equals the original 116, which shows the append overwrote the stale record instead
    // of growing the file.
    EXPECT_EQ(readAll(path).size(), 97u + 2 * 9 + 1);
}
