#pragma once

#include <string>
#include <vector>

namespace xbase {

// The dBase field types, by the letter the file stores. The program's own tables use C, N,
// D and L (numbers have no decimals in any of them, but the engine keeps the decimals
// count of a field it reads); the others are read from tables other programs wrote.
enum class FieldType : char {
    Character = 'C', Numeric = 'N', Date = 'D', Logical = 'L',
    Float = 'F',          // stored like N
    Memo = 'M',           // text in the memo file beside the table
    Integer = 'I',        // 4-byte integer
    BinaryOrDouble = 'B', // a double in Visual FoxPro, a binary memo in dBase IV and 7
    Currency = 'Y',       // 8-byte integer of ten-thousandths
    DateTime = 'T',       // Visual FoxPro date and time
    Timestamp = '@',      // dBase 7 date and time
    Double = 'O',         // 8-byte floating point
    AutoIncrement = '+',  // 4-byte integer the writing program counts up
    Varchar = 'V',        // Visual FoxPro text of varying length
    Varbinary = 'Q',      // Visual FoxPro bytes of varying length
    Blob = 'W',           // Visual FoxPro binary memo
    General = 'G',        // OLE object in the memo file
    Picture = 'P',        // picture in the memo file
    NullFlags = '0',      // Visual FoxPro's hidden _NullFlags field
};

// How the engine reads the bytes of a field; decided once from the field's type, its
// width and the table's version (the same letter means different things in different
// dBase versions).
enum class FieldCoding : char {
    Text,          // C: code-page text
    Number,        // N, F: digits as text
    Date,          // D: YYYYMMDD
    Logical,       // L
    MemoText,      // M: a block number; the text is in the memo file
    MemoBinary,    // G, P, W, dBase B: a block number; binary data in the memo file
    Int32,         // I, + in FoxPro: little-endian, two's complement
    Int32Sortable, // I, + in dBase 7: big-endian with the sign bit flipped
    Double,        // B, O in Visual FoxPro: little-endian IEEE double
    DoubleSortable,// O in dBase 7: big-endian, bits arranged to sort bytewise
    Currency,      // Y: little-endian 64-bit ten-thousandths
    DateTime,      // T: Julian day and milliseconds, two little-endian 32-bit numbers
    Timestamp,     // @ in dBase 7: milliseconds since 1 Jan 4713 BC as a sortable double
    Varchar,       // V: code-page text; its length may be in its last byte
    Binary,        // Q and unknown letters: bytes shown as a stand-in
    Hidden,        // _NullFlags: not a field the user sees
};

struct FieldDef {
    std::string name;  // stored in lower case; matched without regard to case
    FieldType type = FieldType::Character;
    int length = 1;    // C: 1..254, N: 1..20, D: 8, L: 1
    int decimals = 0;
};

using FieldList = std::vector<FieldDef>;

// Shorthands for table layouts: C("dog", 60), N("show_num", 5), D("bdate"), L("printit").
inline FieldDef C(std::string name, int length) { return {std::move(name), FieldType::Character, length, 0}; }
inline FieldDef N(std::string name, int length, int decimals = 0) { return {std::move(name), FieldType::Numeric, length, decimals}; }
inline FieldDef D(std::string name) { return {std::move(name), FieldType::Date, 8, 0}; }
inline FieldDef L(std::string name) { return {std::move(name), FieldType::Logical, 1, 0}; }

// An index tag: its name (at most 10 characters, matched without regard to case) and its
// dBase key expression, e.g. {"DOGNAME", "upper(dog)+str(recno(),5)"}.
struct TagDef {
    std::string name;
    std::string expression;
};

using TagList = std::vector<TagDef>;

// A field named by a list the program keeps for a table (its layout, a static array of
// names): the list's address identifies it, index is the field's place in it. A table
// looks the list's names up in its file once, at the first use after it opened, so that
// reading or writing a field this way costs no search by name.
struct FieldRef {
    const char* const* names;
    int index;
    const char* name() const { return names[index]; }
};

} // namespace xbase
