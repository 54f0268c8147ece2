#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "xbase/CodePage.h"
#include "xbase/Expression.h"
#include "xbase/Field.h"

// The dBase III/IV .dbf layout, written down once as data: the reader and the writer
// both go through these tables, so they cannot disagree.
namespace xbase::dbf {

// One value in a fixed-size block: its offset and size in bytes; integers are
// little-endian.
struct Slot {
    size_t offset;
    size_t size;
};

// The 32-byte file header.
namespace header {
constexpr size_t kSize = 32;
constexpr Slot version{0, 1};        // 0x03: dBase III/IV without memo
constexpr Slot updateYear{1, 1};     // year - 1900
constexpr Slot updateMonth{2, 1};
constexpr Slot updateDay{3, 1};
constexpr Slot recordCount{4, 4};    // authoritative; never inferred from the file size
constexpr Slot headerLength{8, 2};   // 32 + 32 * fields + 1
constexpr Slot recordLength{10, 2};  // 1 (deletion mark) + the field lengths
constexpr Slot mdxFlag{28, 1};       // 1 when a production .mdx sits beside the table
constexpr Slot languageDriver{29, 1};
} // namespace header

// One 32-byte field descriptor; they follow the header, ended by kTerminator.
namespace descriptor {
constexpr size_t kSize = 32;
constexpr Slot name{0, 11};          // NUL-padded
constexpr Slot type{11, 1};
constexpr Slot length{16, 1};
constexpr Slot decimals{17, 1};
constexpr Slot flags{18, 1};         // Visual FoxPro: 0x01 system, 0x02 nullable
} // namespace descriptor

// dBase 7 puts a 32-byte language-driver name and 4 reserved bytes after the header,
// then 48-byte field descriptors with 32-byte names.
namespace descriptor7 {
constexpr size_t kStart = 68;
constexpr size_t kSize = 48;
constexpr Slot driverName{32, 32};   // in the file header
constexpr Slot name{0, 32};
constexpr Slot type{32, 1};
constexpr Slot length{33, 1};
constexpr Slot decimals{34, 1};
} // namespace descriptor7

constexpr char kVersion = 0x03;
constexpr char kTerminator = 0x0D;
constexpr char kEndOfFile = 0x1A;
constexpr char kLive = ' ';
constexpr char kDeleted = '*';

uint32_t get(const char* block, Slot slot);
void put(char* block, Slot slot, uint32_t value);

// The dBase versions the engine reads, by the program that writes them. The program
// itself writes dBase III/IV (version byte 0x03).
enum class Format { DBase3, DBase4, FoxPro, VisualFoxPro, DBase7 };
const char* formatName(Format f); // "dBase III", "Visual FoxPro", ...

// Where a table's memo file is and how its blocks are laid out.
enum class MemoLayout { None, DBase3, DBase4, FoxPro };

struct Header {
    uint8_t version = uint8_t(kVersion);
    Format format = Format::DBase3;
    uint32_t recordCount = 0;
    uint32_t headerLength = 0;
    uint32_t recordLength = 0;
    bool mdxFlag = false;
    uint8_t languageDriver = 0;
    std::string languageDriverName; // dBase 7 names it ("DBWINWE0") instead
    bool codePageKnown = true; // false: the driver names no code page; read as CP850
    CodePage codePage = CodePage::CP850;
    FieldList fields;              // the fields the user sees (not _NullFlags)
    std::vector<FieldSlot> slots;
    MemoLayout memo = MemoLayout::None; // None when no field lives in a memo file
    int nullFlagsOffset = 0;       // Visual FoxPro: where _NullFlags is in a record
    int nullFlagsLength = 0;       // 0 when the table has none
    // What the engine shows differently from the program that wrote the table, each to
    // follow "The table NAME " ("uses a field of type G (general, OLE object); shown
    // as binary").
    std::vector<std::string> notes;
    // Why the program must not change this table; empty for dBase III/IV tables of
    // the types it writes.
    std::string writeRefusal;
};

// Reads and checks the header of a file of fileSize bytes; bytes holds the file's
// first available bytes (at least the header when the file has one). Real damage
// (counts that do not match the file, a record length that disagrees with the fields,
// impossible widths) throws DbfError naming path; what other dBase readers tolerate
// (a field list ended by 0x0A or by the end of the header, repeated names) is read.
// With checkCount false, a record count the file cannot hold is accepted (for tools
// that mend such a file).
Header parseHeader(const char* bytes, size_t available, uint64_t fileSize, const std::string& path,
                   bool checkCount = true);

// Checks a field list before a file is made from it; throws DbfError naming path.
void checkFields(const FieldList& fields, const std::string& path);

// The header bytes (with descriptors and terminator) for a new or rewritten file,
// dated today.
std::string buildHeader(const FieldList& fields, CodePage cp, uint32_t recordCount, bool mdxFlag);

// Today's date in the three header bytes.
void stampToday(char* header);

std::vector<FieldSlot> slotsOf(const FieldList& fields);

} // namespace xbase::dbf
