/*
 * Checks reading CSV bytes into a header and rows, and mapping header labels to entry fields.
 * readCsv detects the separator and the encoding, unquotes fields and numbers rows as a
 * spreadsheet shows them. It also records a quote left open or rows that are not UTF-8, which
 * csvReadProblem turns into a message naming the file. The mapping tests cover proposing fields
 * from labels, remembering a chosen mapping in an ini file under its exact header, and a map file
 * overriding named columns.
 */
#include <gtest/gtest.h>

#include "data/DataRoot.h"
#include "data/IniFile.h"
#include "entries/CsvMapping.h"
#include "entries/CsvReader.h"
#include "support/TempDir.h"

using bw::CsvField;
using Rows = std::vector<std::vector<std::string>>;

// ---- reading ----------------------------------------------------------------------------

TEST(CsvReader, ReadsWhatSpreadsheetsAndServicesWrite)
{
    struct Case {
        const char* name;
        std::string bytes;
        char separator;
        bw::CsvTable::Encoding encoding;
        std::vector<std::string> header;
        Rows rows;
        // Left empty when no encoding is named, so readCsv decides alone.
        std::string named = "";   // the encoding the user names
    };
    using E = bw::CsvTable::Encoding;
    // The separator is detected even where data fields hold commas, and a named code page is used
    // only when the bytes are not UTF-8. The UTF-16 bytes are built with an explicit length of 24
    // because their zero bytes would end a plain string literal.
    const Case cases[] = {
        {"quoted separators and doubled quotes", "Dog,Owner\r\n\"Blue, Moon\",\"Ann \"\"Nan\"\" Smith\"\r\n", ',',
         E::Utf8, {"Dog", "Owner"}, {{"Blue, Moon", "Ann \"Nan\" Smith"}}},
        {"line breaks inside a quoted field", "Dog,Address\r\nRex,\"1 High St\r\nLeeds\"\r\nFido,\"a\nb\"\n", ',',
         E::Utf8, {"Dog", "Address"}, {{"Rex", "1 High St\nLeeds"}, {"Fido", "a\nb"}}},
        {"byte-order mark", "\xEF\xBB\xBF" "Dog;Sex\nRex;Dog\n", ';', E::Utf8, {"Dog", "Sex"}, {{"Rex", "Dog"}}},
        {"Windows-1252 accents, named", "Dog;Owner\r\nZo\xEB;M\xFCller \x80\r\n", ';', E::Named, {"Dog", "Owner"},
         {{"Zoë", "Müller €"}}, "windows-1252"},
        {"UTF-8 stays UTF-8 whatever is named", "Dog\nNúñez\n", ',', E::Utf8, {"Dog"}, {{"Núñez"}}, "windows-1252"},
        {"semicolons with commas inside", "Dog;Classes\n\"Rex\";3,7\n", ';', E::Utf8, {"Dog", "Classes"},
         {{"Rex", "3,7"}}},
        {"tabs", "Dog\tClasses\tSex\nRex\t3, 7\tDog\n", '\t', E::Utf8, {"Dog", "Classes", "Sex"},
         {{"Rex", "3, 7", "Dog"}}},
        {"short rows padded, blank lines and trailing empty fields dropped", "A,B,C\n1\n\n2,3,4,,\n", ',', E::Utf8,
         {"A", "B", "C"}, {{"1", "", ""}, {"2", "3", "4"}}},
        {"no line end at the end", "A,B\n1,\"x\"", ',', E::Utf8, {"A", "B"}, {{"1", "x"}}},
        {"UTF-16 with its mark", std::string("\xFF\xFE" "D\0o\0g\0\t\0Z\0o\0\xEB\0\n\0R\0\t\0x\0", 24), '\t',
         E::Utf16, {"Dog", "Zoë"}, {{"R", "x"}}},
    };
    // Every case must read cleanly, which means no open quote, no non-UTF-8 rows and an empty
    // problem text.
    for (const Case& c : cases) {
        const bw::CsvTable t = bw::readCsv(c.bytes, c.named);
        EXPECT_EQ(c.separator, t.separator) << c.name;
        EXPECT_EQ(c.encoding, t.encoding) << c.name;
        EXPECT_EQ(c.header, t.header) << c.name;
        EXPECT_EQ(c.rows, t.rows) << c.name;
        EXPECT_FALSE(t.unterminatedQuote) << c.name;
        EXPECT_TRUE(t.notUtf8Rows.empty()) << c.name;
        EXPECT_EQ(bw::csvReadProblem(t, "x.csv"), "") << c.name;
    }
}

TEST(CsvReader, TheEncodingIsDecidedFromTheWholeFile)
{
    // One Windows-1252 name in a UTF-8 file: the file is not taken for Windows-1252 (which
    // would garble every other name); the rows that are not UTF-8 are named instead.
    const std::string mixed = "Dog,Owner\r\nRex,Núñez\r\nFido,Nu\xF1" "ez\r\n\"Zo\xEB\",\"a\nb\"\r\nMax,Zoë\r\n";
    const bw::CsvTable t = bw::readCsv(mixed);
    EXPECT_EQ(t.encoding, bw::CsvTable::Encoding::NotUtf8);
    // Rows are numbered as in a spreadsheet, with the header as 1: the Fido row is 3, and the
    // quoted row is 4 even though it runs onto a second line.
    EXPECT_EQ(t.notUtf8Rows, (std::vector<int>{3, 4}));
    // Rows that are UTF-8 keep their text, including the row after the two-line field.
    EXPECT_EQ(t.rows[0][1], "Núñez");
    EXPECT_EQ(t.rows[3][1], "Zoë");
    const std::string problem = bw::csvReadProblem(t, "entries.csv");
    EXPECT_NE(problem.find("entries.csv is not UTF-8 throughout: rows 3, 4 are not."), std::string::npos) << problem;

    // The same with a byte-order mark, and a header that is not UTF-8.
    EXPECT_EQ(bw::readCsv("\xEF\xBB\xBF" "Dog,Owner\nRex,Nu\xF1" "ez\n").notUtf8Rows, (std::vector<int>{2}));
    // When the header is the part that is not UTF-8, it is reported as row 1.
    EXPECT_EQ(bw::readCsv("D\xF6g\nRex\n").notUtf8Rows, (std::vector<int>{1}));

    // Named: read whole in that code page; a name iconv does not know is refused.
    const bw::CsvTable latin = bw::readCsv("Dog,Owner\nFido,Nu\xF1" "ez\n", "ISO-8859-1");
    EXPECT_EQ(latin.rows[0][1], "Nuñez");
    EXPECT_EQ(latin.encodingName, "ISO-8859-1");
    // An unknown code page name throws DataError rather than reading the bytes some other way.
    EXPECT_THROW(bw::readCsv("Dog\nNu\xF1" "ez\n", "no-such-code-page"), bw::DataError);
}

TEST(CsvReader, AQuoteNeverClosedNamesTheLineItOpensOn)
{
    const struct {
        std::string bytes;
        int line;
    } cases[] = {
        {"Dog,Note\nRex,\"never closed\nFido,x\nMax,y\n", 2},
        {"Dog,Note\r\nRex,\"two\r\nlines\"\r\nFido,\"x\r\nMax,y\r\n", 4},
        {"Dog,Note\rRex,y\rFido,\"x\rMax,y", 3},
    };
    for (const auto& c : cases) {
        const bw::CsvTable t = bw::readCsv(c.bytes);
        EXPECT_TRUE(t.unterminatedQuote);
        EXPECT_EQ(t.unterminatedQuoteLine, c.line) << c.bytes;
        const std::string problem = bw::csvReadProblem(t, "x.csv");
        EXPECT_NE(problem.find("the rows from line " + std::to_string(c.line) + " on were merged into one field"),
                  std::string::npos)
            << problem;
    }
}

TEST(CsvReader, NumbersRowsAsASpreadsheetShowsThem)
{
    // A field with a line break is one row; a blank line is a row of its own.
    const bw::CsvTable t = bw::readCsv("Dog,Note\nA,\"x\ny\"\n\nB,z\n");
    // The blank line gives no row but still takes a number, so the B row is 4.
    ASSERT_EQ(2u, t.rows.size());
    EXPECT_EQ(std::vector<int>({2, 4}), t.rowNumbers);
}

TEST(CsvReader, AFileEndingInsideQuotesKeepsWhatItHasAndSaysSo)
{
    // The open quote takes the rest of the file into one field, line break kept, and the row is
    // kept rather than dropped.
    const bw::CsvTable t = bw::readCsv("Dog,Note\nRex,\"never closed\nmore");
    ASSERT_EQ(1u, t.rows.size());
    EXPECT_EQ("never closed\nmore", t.rows[0][1]);
    EXPECT_TRUE(t.unterminatedQuote);
}

TEST(CsvReader, WrittenFieldsReadBack)
{
    // Values that need quoting: a comma, quotes, a line break and surrounding spaces. The empty
    // last value comes back because the row is padded to the six header columns.
    const std::vector<std::string> values = {"plain", "a,b", "say \"hi\"", "two\nlines", " padded ", ""};
    std::string line;
    for (size_t i = 0; i < values.size(); ++i) line += (i ? "," : "") + bw::csvField(values[i]);
    const bw::CsvTable t = bw::readCsv("1,2,3,4,5,6\r\n" + line + "\r\n");
    ASSERT_EQ(1u, t.rows.size());
    EXPECT_EQ(values, t.rows[0]);
}

// ---- the mapping ----------------------------------------------------------------------------

TEST(CsvMapping, ProposesFieldsFromTypicalHeaders)
{
    // Labels as entry services write them, each paired with the field it should propose; Order ID
    // names no field.
    const std::vector<std::pair<std::string, CsvField>> cases = {
        {"Dog's Name", CsvField::Dog},
        {"Registered Name", CsvField::Dog},
        {"KC Name", CsvField::Dog},
        {"Titles", CsvField::Titles},
        {"Breed / Variety", CsvField::Breed},
        {"Dog Sex", CsvField::Sex},
        {"DOB (dd/mm/yyyy)", CsvField::BirthDate},
        {"Reg No.", CsvField::AtcNumber},
        {"ATC Number", CsvField::AtcNumber},
        {"Bred By", CsvField::Breeder},
        {"Sire", CsvField::Sire},
        {"Dam", CsvField::Dam},
        {"Owner Title", CsvField::Salutation},
        {"Owner First Name", CsvField::FirstName},
        {"Surname", CsvField::LastName},
        {"Exhibitor Name", CsvField::OwnerName},
        {"Co-Owner", CsvField::SecondOwner},
        {"Address Line 1", CsvField::Address1},
        {"Address Line 2", CsvField::Address2},
        {"Town/City", CsvField::Town},
        {"County", CsvField::County},
        {"Post Code", CsvField::Postcode},
        {"Country", CsvField::Country},
        {"Owner Telephone", CsvField::Phone},
        {"Email Address", CsvField::Email},
        {"Classes Entered", CsvField::Classes},
        {"Handler", CsvField::Handler},
        {"Junior Handler", CsvField::JuniorHandler},
        {"Junior Handler Age", CsvField::JuniorAge},
        {"Notes", CsvField::Note},
        {"Pre-paid Catalogue", CsvField::PrepaidCatalogue},
        {"Catalogue", CsvField::PrepaidCatalogue},
        {"Order ID", CsvField::None},
    };
    std::vector<std::string> header;
    for (const auto& [name, field] : cases) header.push_back(name);
    const bw::CsvMapping m = bw::proposeMapping(header);
    ASSERT_EQ(header.size(), m.columns.size());
    std::vector<bool> firstOfField(header.size(), true);
    for (size_t i = 0; i < cases.size(); ++i) {
        // A field goes to the first column that names it only.
        const bool earlier = i > 0 && m.columnOf(cases[i].second) >= 0 && m.columnOf(cases[i].second) < int(i);
        EXPECT_EQ(earlier ? CsvField::None : cases[i].second, m.columns[i]) << cases[i].first;
    }
}

TEST(CsvMapping, TheExportsLabelsNameTheirOwnFields)
{
    std::vector<std::string> header;
    // Each label from csvFields, the export's own column list, must map back to its field, so an
    // exported file imports without mapping by hand.
    for (const bw::CsvFieldInfo& f : bw::csvFields()) header.push_back(f.label);
    const bw::CsvMapping m = bw::proposeMapping(header);
    for (size_t i = 0; i < header.size(); ++i) EXPECT_EQ(bw::csvFields()[i].field, m.columns[i]) << header[i];
}

TEST(CsvMapping, IsRememberedPerHeaderInTheSettings)
{
    bwtest::TempDir dir;
    const std::string path = dir.file("gendefs.ini");
    const std::vector<std::string> header = {"Name of Pet", "Surname", "Class"};
    bw::CsvMapping chosen = bw::proposeMapping(header);
    // Name of Pet matches no field by its label, so the column is set by hand below.
    EXPECT_EQ(CsvField::None, chosen.columns[0]);
    chosen.assign(0, CsvField::Dog);
    chosen.assign(0, CsvField::Dog);
    {
        bw::IniFile ini(path);
        // The mapping is stored under this exact header and must survive a save and a fresh read
        // of the file.
        bw::rememberMapping(ini, header, chosen);
        ini.save();
    }
    bw::IniFile ini(path);
    bool remembered = false;
    EXPECT_EQ(chosen, bw::mappingFor(ini, header, &remembered));
    EXPECT_TRUE(remembered);
    // Another service's header is matched by its names again.
    const std::vector<std::string> other = {"Name of Pet", "Surname", "Classes"};
    EXPECT_EQ(bw::proposeMapping(other), bw::mappingFor(ini, other, &remembered));
    EXPECT_FALSE(remembered);
}

TEST(CsvMapping, AMapFileChangesTheColumnsItNames)
{
    bwtest::TempDir dir;
    const std::string path = dir.file("map.ini");
    {
        bw::IniFile ini(path);
        // A key names a column by its label or as ColumnN counting from 1. The value names a field
        // by its key or its label, or is empty to leave the column out.
        ini.writeString("Columns", "Name of Pet", "dog");
        ini.writeString("Columns", "Column2", "");          // Surname left out
        ini.writeString("Columns", "Column3", "Classes");   // by label
        ini.writeString("Columns", "Missing", "dog");
        ini.writeString("Columns", "Extra", "wings");
        ini.save();
    }
    const std::vector<std::string> header = {"Name of Pet", "Surname", "Entered", "Extra"};
    std::vector<std::string> problems;
    const bw::CsvMapping m = bw::applyMapFile(bw::IniFile(path), header, bw::proposeMapping(header), problems);
    // Column 2 is dropped even though its label was proposed as a field. Extra stays unmapped
    // because wings names no field. Each bad line gives one problem and changes nothing else.
    EXPECT_EQ(std::vector<CsvField>({CsvField::Dog, CsvField::None, CsvField::Classes, CsvField::None}), m.columns);
    EXPECT_EQ(std::vector<std::string>({"The file has no column named Missing.",
                                        "No field is named wings (for the column Extra)."}),
              problems);
}
