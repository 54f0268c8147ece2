/*
 * Reads and writes the dBase header and field descriptors through the Slot tables of DbfLayout.h,
 * with get and put turning little-endian byte ranges into numbers and back. parseHeader works out
 * the format from the version byte and the code page from the language driver. It then walks the
 * descriptors, decoding each field's type and width into a FieldCoding and a record offset, and
 * decides whether the table may be changed and, if not, why. checkFields and buildHeader are the
 * writing side: the first rejects a field list before a file is made from it, and the second lays
 * out the header for it; stampToday dates both new headers and updates.
 */
#include "xbase/DbfLayout.h"

#include "xbase/Error.h"

#include <cstdio>
#include <ctime>
#include <set>
#include <string_view>

namespace xbase::dbf {

uint32_t get(const char* block, Slot slot)
{
    uint32_t v = 0;
    // The highest byte is read first so each shift moves it up: the bytes 0x61 0x00 in a 2-byte
    // slot give 0x0061, 97.
    for (size_t i = slot.size; i-- > 0;) v = (v << 8) | (unsigned char)block[slot.offset + i];
    return v;
}

void put(char* block, Slot slot, uint32_t value)
{
    // The low byte goes first; bits beyond the slot are dropped, so 0x1234 in a 1-byte slot stores
    // 0x34.
    for (size_t i = 0; i < slot.size; ++i) {
        block[slot.offset + i] = char(value & 0xFF);
        value >>= 8;
    }
}

namespace {

[[noreturn]] void damaged(const std::string& path, const std::string& why)
{
    throw DbfError(path, "The table " + path + " is damaged: " + why + ".");
}

// The widths each type allows. N up to 20 digits as in dBase IV; C up to 254.
bool lengthAllowed(FieldType type, int length, int decimals)
{
    switch (type) {
    case FieldType::Character: return length >= 1 && length <= 254 && decimals == 0;
    // There must be fewer decimals than the width: N(5,4) passes, N(5,5) does not.
    case FieldType::Numeric: return length >= 1 && length <= 20 && decimals >= 0 && decimals < length;
    case FieldType::Date: return length == 8;
    case FieldType::Logical: return length == 1;
    default: return false; // the program writes only these four
    }
}

bool knownType(char c)
{
    return c == 'C' || c == 'N' || c == 'D' || c == 'L';
}

} // namespace

std::vector<FieldSlot> slotsOf(const FieldList& fields)
{
    std::vector<FieldSlot> slots;
    // Offsets start at 1, past the deletion mark: C(10) then N(5,2) get offsets 1 and 11, making a
    // record of 16 bytes.
    int offset = 1;
    for (const FieldDef& f : fields) {
        slots.push_back({f.name, f.type, f.length, f.decimals, offset});
        offset += f.length;
    }
    return slots;
}

const char* formatName(Format f)
{
    switch (f) {
    case Format::DBase3: return "dBase III";
    case Format::DBase4: return "dBase IV";
    case Format::FoxPro: return "FoxPro";
    case Format::VisualFoxPro: return "Visual FoxPro";
    case Format::DBase7: return "dBase 7";
    }
    return "dBase";
}

namespace {

// The version byte: which program wrote the table, and whether the program may change
// it (only the dBase III/IV layouts it writes itself).
struct Version {
    Format format;
    bool writable;
};

bool versionOf(uint8_t v, Version& out)
{
    // Exact version bytes are matched first; only these dBase III/IV ones are writable.
    switch (v) {
    case 0x03: out = {Format::DBase3, true}; return true;
    case 0x83: out = {Format::DBase3, true}; return true;
    case 0x8B: case 0x8E: out = {Format::DBase4, true}; return true;
    case 0xF5: case 0xFB: out = {Format::FoxPro, false}; return true;
    case 0x30: case 0x31: case 0x32: out = {Format::VisualFoxPro, false}; return true;
    case 0x04: case 0x8C: out = {Format::DBase7, false}; return true;
    default: break;
    }
    // Other dBase III/IV variants (SQL tables and the like) keep 3 in the low bits.
    if ((v & 0x07) == 0x03) {
        out = {(v & 0x08) ? Format::DBase4 : Format::DBase3, false};
        return true;
    }
    return false;
}

bool isFoxPro(Format f)
{
    return f == Format::FoxPro || f == Format::VisualFoxPro;
}

const char* typeDescription(char type)
{
    switch (type) {
    case 'G': return "general, OLE object";
    case 'P': return "picture";
    case 'W': return "blob";
    case 'Q': return "varbinary";
    default: return "binary memo"; // B outside Visual FoxPro
    }
}

// How a field of this type and width is read in this version; false when the width is
// impossible for the type.
bool codingOf(char type, int length, Format format, FieldCoding& coding)
{
    bool dbase7 = format == Format::DBase7;
    // is stores the coding even when the width is wrong; callers use it only when true comes back.
    auto is = [&](FieldCoding c, bool widthOk) {
        coding = c;
        return widthOk;
    };
    switch (type) {
    case 'C': return is(FieldCoding::Text, length >= 1);
    case 'N': case 'F': return is(FieldCoding::Number, length >= 1);
    case 'D': return is(FieldCoding::Date, length >= 8);
    case 'L': return is(FieldCoding::Logical, length == 1);
    case 'M': return is(FieldCoding::MemoText, length == 10 || length == 4);
    case 'G': case 'P': return is(FieldCoding::MemoBinary, length == 10 || length == 4);
    case 'W': return is(FieldCoding::MemoBinary, length == 4);
    case 'B':
        // Only Visual FoxPro reads B as an 8-byte double; in the other formats it is a memo
        // pointer.
        if (format == Format::VisualFoxPro) return is(FieldCoding::Double, length == 8);
        return is(FieldCoding::MemoBinary, length == 10 || length == 4);
    // dBase 7 stores integers and doubles in a sortable encoding, so they get their own codings.
    case 'I': case '+': return is(dbase7 ? FieldCoding::Int32Sortable : FieldCoding::Int32, length == 4);
    case 'Y': return is(FieldCoding::Currency, length == 8);
    case 'T': return is(FieldCoding::DateTime, length == 8);
    case '@': return is(dbase7 ? FieldCoding::Timestamp : FieldCoding::DateTime, length == 8);
    case 'O': return is(dbase7 ? FieldCoding::DoubleSortable : FieldCoding::Double, length == 8);
    case 'V': return is(FieldCoding::Varchar, length >= 1);
    case 'Q': return is(FieldCoding::Binary, length >= 1);
    case '0': return is(FieldCoding::Hidden, length >= 1);
    default: return false;
    }
}

std::string lowerAscii(std::string s)
{
    // Only ASCII capitals change, before the name is converted from the code page.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

} // namespace

Header parseHeader(const char* bytes, size_t available, uint64_t fileSize, const std::string& path, bool checkCount)
{
    if (fileSize < header::kSize || available < header::kSize)
        damaged(path, "the file is too short to be a dBase table");
    Header h;
    h.version = uint8_t(get(bytes, header::version));
    Version version{};
    // dBase II gets its own message instead of being called damaged.
    if (h.version == 0x02)
        throw DbfError(path, "The table " + path + " is a dBase II table; the program reads dBase III and later.");
    if (!versionOf(h.version, version)) damaged(path, "it does not start like a dBase table");
    h.format = version.format;
    // A dBase III version byte without bit 7, together with a non-zero byte 28, is taken as dBase
    // IV.
    if (h.format == Format::DBase3 && (h.version & 0x80) == 0 && get(bytes, header::mdxFlag) != 0)
        h.format = Format::DBase4; // dBase IV marks its production index; dBase III never does
    const bool dbase7 = h.format == Format::DBase7;
    h.recordCount = get(bytes, header::recordCount);
    h.headerLength = get(bytes, header::headerLength);
    h.recordLength = get(bytes, header::recordLength);
    h.mdxFlag = get(bytes, header::mdxFlag) != 0;
    h.languageDriver = uint8_t(get(bytes, header::languageDriver));

    // The header must hold at least the 32 fixed bytes and a terminator, and lie within both the
    // file and the bytes read.
    if (h.headerLength < header::kSize + 1 || h.headerLength > fileSize || h.headerLength > available)
        damaged(path, "the header length " + std::to_string(h.headerLength) + " does not fit the file");

    h.codePage = codePageFromLanguageDriver(h.languageDriver, &h.codePageKnown);
    std::string driverName;
    // The name is read up to its first NUL, with unprintable bytes shown as '?'; a non-empty name
    // overrides the code page from byte 29.
    if (dbase7 && h.headerLength >= descriptor7::kStart) {
        for (size_t i = 0; i < descriptor7::driverName.size; ++i) {
            char c = bytes[descriptor7::driverName.offset + i];
            if (c == '\0') break;
            driverName += (c >= 0x20 && c < 0x7F) ? c : '?';
        }
        if (!driverName.empty()) h.codePage = codePageFromDriverName(driverName, &h.codePageKnown);
        h.languageDriverName = driverName;
    }
    if (!h.codePageKnown) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", unsigned(h.languageDriver));
        h.notes.push_back("names no code page the program knows in its language driver " +
                          (driverName.empty() ? std::string(hex) : driverName) + "; its text is read as CP850");
    }

    const size_t start = dbase7 ? descriptor7::kStart : header::kSize;
    const size_t size = dbase7 ? descriptor7::kSize : descriptor::kSize;
    const Slot nameSlot = dbase7 ? descriptor7::name : descriptor::name;
    const Slot typeSlot = dbase7 ? descriptor7::type : descriptor::type;
    const Slot lengthSlot = dbase7 ? descriptor7::length : descriptor::length;
    const Slot decimalsSlot = dbase7 ? descriptor7::decimals : descriptor::decimals;

    // The list ends at 0x0D; other programs also end it with 0x0A, or let it run to the
    // end of the header with no terminator at all.
    struct Descriptor {
        std::string name;
        char type;
        int length, decimals, flags;
    };
    std::vector<Descriptor> list;
    // Both sums start at 1 for the deletion mark; wideLength also counts a C field's decimals byte
    // as the high byte of its width.
    int plainLength = 1, wideLength = 1;
    size_t pos = start;
    // The walk stops at 0x0D or 0x0A, or where a further descriptor would pass the header length.
    for (; pos + size <= h.headerLength && bytes[pos] != kTerminator && bytes[pos] != '\n'; pos += size) {
        const char* d = bytes + pos;
        std::string raw;
        for (size_t i = 0; i < nameSlot.size && d[nameSlot.offset + i] != '\0'; ++i) raw += d[nameSlot.offset + i];
        Descriptor f{toUtf8(lowerAscii(raw), h.codePage), char(get(d, typeSlot)), int(get(d, lengthSlot)),
                     int(get(d, decimalsSlot)), dbase7 ? 0 : int(get(d, descriptor::flags))};
        if (f.name.empty()) damaged(path, "field " + std::to_string(list.size() + 1) + " has no name");
        plainLength += f.length;
        wideLength += f.type == 'C' && !dbase7 ? f.length | (f.decimals << 8) : f.length;
        list.push_back(std::move(f));
    }
    // A NUL is also accepted here, and a header that ends exactly after the last descriptor passes
    // as well.
    if (pos < h.headerLength && bytes[pos] != kTerminator && bytes[pos] != '\n' && bytes[pos] != '\0')
        damaged(path, "the field list has no terminator");
    // Clipper and FoxPro keep the high byte of a wide text field's width in the decimals
    // byte; some other writers leave a stray decimals count on text fields. The record
    // length tells which.
    const bool wideText = wideLength == int(h.recordLength) || plainLength != int(h.recordLength);

    std::string seenNotes;
    int offset = 1;
    int nextFlagBit = 0;
    bool writable = version.writable;
    std::string unwritableType;
    for (Descriptor& f : list) {
        const std::string& name = f.name;
        const char type = f.type;
        if (type == 'C') {
            if (wideText && !dbase7) f.length |= f.decimals << 8;
            f.decimals = 0;
        }
        const int length = f.length;
        // The type is checked before the width, so an unknown type gets its own message.
        static constexpr std::string_view kKnownTypes = "CNDLFMGPWBI+YT@OVQ0";
        if (type == '\0' || kKnownTypes.find(type) == std::string_view::npos)
            damaged(path, "field " + name + " has the unknown type \"" +
                              (type >= 0x20 && type < 0x7F ? std::string(1, type) : "?") + "\"");
        FieldCoding coding;
        if (!codingOf(type, length, h.format, coding))
            damaged(path, "field " + name + " has the impossible width " + std::to_string(length));
        FieldSlot slot{name, FieldType(type), length, f.decimals, offset, coding};
        // Visual FoxPro hands out bits of _NullFlags in field order, first a length bit for
        // varchar and varbinary fields, then a null bit for nullable ones: a nullable V field as
        // the first field takes bits 0 and 1.
        if (h.format == Format::VisualFoxPro) {
            if (coding == FieldCoding::Varchar || type == 'Q') slot.lengthBit = nextFlagBit++;
            if ((f.flags & 0x02) && coding != FieldCoding::Hidden) slot.nullBit = nextFlagBit++;
        }
        offset += length;
        // The hidden _NullFlags field takes up record space but is left out of fields and slots.
        if (coding == FieldCoding::Hidden) {
            h.nullFlagsOffset = slot.offset;
            h.nullFlagsLength = length;
            continue;
        }
        if (coding == FieldCoding::MemoText || coding == FieldCoding::MemoBinary)
            h.memo = isFoxPro(h.format) ? MemoLayout::FoxPro
                   : h.version == 0x83   ? MemoLayout::DBase3
                                         : MemoLayout::DBase4;
        if (coding == FieldCoding::Binary || coding == FieldCoding::MemoBinary) {
            // seenNotes holds the type letters already noted, so each binary type adds one note
            // however many fields use it.
            if (seenNotes.find(type) == std::string::npos) {
                seenNotes += type;
                std::string letter = (type >= 0x21 && type < 0x7F) ? std::string(1, type) : "?";
                h.notes.push_back("uses a field of type " + letter + " (" + typeDescription(type) + "); shown as binary");
            }
        }
        // Any other type or width makes the table read-only; the first such field's name goes into
        // the message.
        bool typeWritten = type == 'C' || type == 'N' || type == 'D' || type == 'L' || type == 'F' || type == 'M';
        if (!typeWritten || length > 254 || (type == 'D' && length != 8) || (type == 'M' && length != 10)) {
            writable = false;
            if (unwritableType.empty()) unwritableType = name;
        }
        h.fields.push_back({name, FieldType(type), length, f.decimals});
        h.slots.push_back(std::move(slot));
    }
    if (h.fields.empty()) damaged(path, "it has no fields");
    // A field's null bit beyond the flags the table holds cannot be set.
    if (h.nullFlagsLength * 8 < nextFlagBit)
        for (FieldSlot& s : h.slots) {
            if (s.nullBit >= h.nullFlagsLength * 8) s.nullBit = -1;
            if (s.lengthBit >= h.nullFlagsLength * 8) s.lengthBit = -1;
        }

    // offset is now 1 plus every width, the hidden field included, and must equal the record
    // length from the header.
    if (uint32_t(offset) != h.recordLength)
        damaged(path, "the record length " + std::to_string(h.recordLength) +
                          " disagrees with the fields, which need " + std::to_string(offset));
    uint64_t needed = uint64_t(h.headerLength) + uint64_t(h.recordCount) * h.recordLength;
    if (checkCount && needed > fileSize)
        damaged(path, "the header counts " + std::to_string(h.recordCount) + " records but the file holds only " +
                          std::to_string((fileSize - h.headerLength) / h.recordLength));
    // Only one refusal is kept: a multi-byte code page is named first, then a format the program
    // does not write, then a field type it does not write.
    if (version.writable && isMultiByte(h.codePage))
        h.writeRefusal = "The table " + path + " is written in the code page " + codePageName(h.codePage) +
                         ", which the program reads but does not change.";
    else if (!version.writable)
        h.writeRefusal = "The table " + path + " is a " + formatName(h.format) +
                         " table; the program reads it but does not change it.";
    else if (!writable)
        h.writeRefusal = "The table " + path + " has the field " + unwritableType +
                         ", which the program reads but does not change; so it does not change the table.";
    return h;
}

void checkFields(const FieldList& fields, const std::string& path)
{
    auto refuse = [&](const std::string& why) {
        throw DbfError(path, "Could not create the table " + path + ": " + why + ".");
    };
    if (fields.empty()) refuse("it has no fields");
    std::set<std::string> names;
    size_t recordLength = 1;
    for (const FieldDef& f : fields) {
        // A name has 1 to 10 characters, starts with an ASCII letter and goes on with letters,
        // digits or underscores.
        bool nameOk = !f.name.empty() && f.name.size() <= 10 &&
                      ((f.name[0] >= 'a' && f.name[0] <= 'z') || (f.name[0] >= 'A' && f.name[0] <= 'Z'));
        for (char c : f.name)
            nameOk = nameOk && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
        if (!nameOk) refuse("\"" + f.name + "\" is not a dBase field name");
        std::string lower = f.name;
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        // Names are compared in lower case, as buildHeader stores them, so "Name" and "NAME" count
        // as the same.
        if (!names.insert(lower).second) refuse("the field " + lower + " appears twice");
        if (!knownType(char(f.type)) || !lengthAllowed(f.type, f.length, f.decimals))
            refuse("the field " + lower + " has an impossible type or width");
        recordLength += size_t(f.length);
    }
    // The record length must fit the 2-byte slot in the header.
    if (recordLength > 0xFFFF) refuse("its records would be too long");
}

void stampToday(char* block)
{
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // tm_year already counts from 1900, as the header byte does; put keeps only its low byte.
    put(block, header::updateYear, uint32_t(tm.tm_year));
    put(block, header::updateMonth, uint32_t(tm.tm_mon + 1));
    put(block, header::updateDay, uint32_t(tm.tm_mday));
}

std::string buildHeader(const FieldList& fields, CodePage cp, uint32_t recordCount, bool mdxFlag)
{
    // One descriptor per field plus the terminator byte: 3 fields need 32 + 96 + 1 = 129 bytes,
    // all NUL at first, so names come out NUL-padded.
    std::string h(header::kSize + descriptor::kSize * fields.size() + 1, '\0');
    uint32_t recordLength = 1;
    for (const FieldDef& f : fields) recordLength += uint32_t(f.length);
    put(h.data(), header::version, uint8_t(kVersion));
    stampToday(h.data());
    put(h.data(), header::recordCount, recordCount);
    put(h.data(), header::headerLength, uint32_t(h.size()));
    put(h.data(), header::recordLength, recordLength);
    put(h.data(), header::mdxFlag, mdxFlag ? 1 : 0);
    put(h.data(), header::languageDriver, languageDriverByte(cp));
    for (size_t i = 0; i < fields.size(); ++i) {
        char* d = h.data() + header::kSize + i * descriptor::kSize;
        const FieldDef& f = fields[i];
        // Stored in lower case, as the program's tables always were.
        for (size_t k = 0; k < f.name.size() && k < descriptor::name.size - 1; ++k) {
            char c = f.name[k];
            d[descriptor::name.offset + k] = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        }
        put(d, descriptor::type, uint8_t(f.type));
        put(d, descriptor::length, uint32_t(f.length));
        put(d, descriptor::decimals, uint32_t(f.decimals));
    }
    h.back() = kTerminator;
    return h;
}

} // namespace xbase::dbf
