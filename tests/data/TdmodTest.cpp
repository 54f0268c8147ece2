/*
 * Tests the data module bw::Tdmod against a fresh temporary data root for each test. They check
 * that dmodCreate builds the folder tree and the shared tables with their .mdx indexes, and that
 * per-show, catalogue and mail tables open on demand under names built from club and show number.
 * They also check that own tables laid out otherwise are refused untouched, and that typed records
 * read and write fields by name. Layouts are compared as text, read straight from each file's
 * descriptors against the declared FieldList, and some tests read index files back with the
 * external index_dump tool.
 */
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <fstream>
#include <sstream>
#include <gtest/gtest.h>

#include "data/DataRoot.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

namespace {

class TdmodTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The root itself is not made here: dmodCreate makes it, and a test that needs it
        // beforehand creates it itself.
        root = dir.path().string() + "/data";
        // Any question the module would ask goes to the scripted prompter, so a test can check
        // that none was asked.
        m.setPrompter(&prompter);
    }
    std::string path(const std::string& rel) const { return root + "/" + rel; }

    // The field layout of a table file as a text ("dog C 60, ..."), read straight from
    // the file's field descriptors (32 bytes each after the 32-byte header, up to 0x0D).
    static std::string layoutOf(const std::string& file)
    {
        // The name is the first 11 bytes up to a NUL, the type letter is at offset 11, and the
        // length is the byte at offset 16; a descriptor for dog, 'C', 60 gives "dog C 60, ".
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::string s;
        // The loop stops at the 0x0D terminator or when fewer than 32 bytes remain, so a short or
        // damaged file gives a shorter text rather than reading past its end.
        for (size_t pos = 32; pos + 32 <= bytes.size() && bytes[pos] != 0x0d; pos += 32) {
            std::string name = bytes.substr(pos, 11);
            // A name that fills all 11 bytes has no NUL, and then it is kept whole.
            name.resize(name.find('\0') == std::string::npos ? 11 : name.find('\0'));
            // The length byte is read as unsigned so that widths above 127 do not print as
            // negative numbers.
            s += name + " " + bytes[pos + 11] + " " +
                 std::to_string(static_cast<unsigned char>(bytes[pos + 16])) + ", ";
        }
        return s;
    }
    // Produces the same "name type length, " text as layoutOf, so the two compare equal only when
    // the file holds the declared fields in the declared order.
    static std::string layoutText(const xbase::FieldList& fields)
    {
        std::string s;
        for (const xbase::FieldDef& f : fields)
            s += f.name + " " + static_cast<char>(f.type) + " " + std::to_string(f.length) + ", ";
        return s;
    }

    bwtest::TempDir dir;
    std::string root;
    bwtest::ScriptedPrompter prompter;
    bw::Tdmod m;
};

// One shared table that dmodCreate opens: its data file and index relative to the root, the
// function giving its declared layout, the Tdmod member holding it (reached as m.*table), and the
// tag names its index must contain.
struct SharedTable {
    const char* file;
    const char* index;
    const bw::TableLayout& (*layout)();
    xbase::Table bw::Tdmod::*table;
    Strings tags;
};

// The letter case of the file names is given as listed, and it differs between some data files and
// their indexes.
const std::vector<SharedTable>& sharedTables()
{
    static const std::vector<SharedTable> t = {
        {"userdata/masterdb.dbf", "indexs/masterdb.mdx", bw::layouts::Dogs, &bw::Tdmod::Dogs,
         {"DOGNAME", "OWNERNAME", "REGNUM"}},
        {"userdata/breeds.dbf", "indexs/breeds.mdx", bw::layouts::Breeds, &bw::Tdmod::Breeds,
         {"BREEDNAME", "GROUPNAME", "SORTNUM"}},
        {"userdata/Sections.dbf", "indexs/sections.mdx", bw::layouts::Sections, &bw::Tdmod::Sections, {"NAME"}},
        {"userdata/Allclass.dbf", "indexs/Allclass.mdx", bw::layouts::AllClasses, &bw::Tdmod::AllClasses,
         {"COMBO", "NAME", "SRTKEY"}},
        {"userdata/shwdates.dbf", "indexs/shwdates.mdx", bw::layouts::ShowDates, &bw::Tdmod::ShowDates,
         {"SHOWDATE", "SHOWNUM"}},
        {"userdata/catgroup.dbf", "indexs/catgroup.mdx", bw::layouts::CatGroups, &bw::Tdmod::CatGroups,
         {"CODE", "SECTION"}},
    };
    return t;
}

Strings indexDumpTags(const std::string& mdx)
{
    int status = 0;
    // Stderr is merged into the output, so a failing run shows the tool's message beside the
    // status check.
    std::string out = bwtest::runCommand("index_dump '" + mdx + "' 2>&1", &status);
    EXPECT_EQ(status, 0) << out;
    Strings tags;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) tags.push_back(bw::upperAscii(line));
    std::sort(tags.begin(), tags.end());
    return tags;
}

} // namespace

TEST_F(TdmodTest, StartOnAnEmptyDataRootMakesFoldersTablesAndIndexes)
{
    m.dmodCreate(root);

    for (const char* folder : {"shows", "userdata", "indexs", "pgmdata"})
        EXPECT_TRUE(fs::is_directory(path(folder))) << folder;
    for (const SharedTable& t : sharedTables()) {
        const xbase::Table& table = m.*(t.table);
        EXPECT_TRUE(table.isOpen()) << t.file;
        EXPECT_EQ(table.recordCount(), 0u) << t.file;
        // The tag selected after opening must be the layout's order, compared without regard to
        // case.
        EXPECT_TRUE(bw::equalsNoCase(table.currentTag(), t.layout().order)) << t.file;
        EXPECT_EQ(layoutOf(path(t.file)), layoutText(t.layout().fields)) << t.file;
        EXPECT_TRUE(fs::exists(path(t.index))) << t.index;
    }
    EXPECT_TRUE(m.Show.isOpen());
    // The entries template is opened with no order selected.
    EXPECT_EQ(m.Show.currentTag(), "");
    EXPECT_EQ(layoutOf(path("pgmdata/showdb.dbf")), layoutText(bw::layouts::Entries().fields));
    EXPECT_EQ(layoutOf(path("pgmdata/catdb.dbf")), layoutText(bw::layouts::Catalog().fields));
    // Opened only when a window needs them.
    for (const xbase::Table* t : {&m.Judges, &m.Salutations, &m.TzDbf1, &m.ShowClasses, &m.Mail})
        EXPECT_FALSE(t->isOpen());
    // The catdata folder is made only when a per-show table is first opened.
    EXPECT_FALSE(fs::exists(path("catdata")));
    EXPECT_TRUE(prompter.questions().empty());
}

TEST_F(TdmodTest, IndexFilesReadBackByAnotherReader)
{
    BW_REQUIRE_PROGRAM("index_dump");
    m.dmodCreate(root);
    for (const char* dog : {"Rex", "abe"}) {
        m.Dogs.append();
        m.Dogs.setField("dog", dog);
        m.Dogs.post();
    }
    m.Dogs.close();
    m.Open_Dogs();  // built anew from the data
    for (const SharedTable& t : sharedTables()) {
        Strings expected = t.tags;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(indexDumpTags(path(t.index)), expected) << t.index;
    }
    // The keys as the other reader sees them: upper(dog) (60) + str(recno(),5), record number.
    const std::string out = bwtest::runCommand("index_dump -n '" + path("indexs/masterdb.mdx") + "' DOGNAME");
    // Each key is upper(dog) padded to 60 characters, then the record number as five characters,
    // then the record number again: "ABE" plus 57 blanks, then "    2 2". Abe is record 2 but
    // sorts before Rex, record 1.
    const std::string abe = "ABE" + std::string(57, ' ') + "    2 2\n";
    const std::string rex = "REX" + std::string(57, ' ') + "    1 1\n";
    EXPECT_EQ(out, abe + rex + "Total records: 2\n");
}

TEST_F(TdmodTest, StartGoesOnNoFurtherWhenAFolderCannotBeMade)
{
    fs::create_directories(root);
    // A plain file where userdata belongs makes that folder impossible to create.
    std::ofstream(path("userdata")) << "a file where the folder should be";
    try {
        m.dmodCreate(root);
        FAIL() << "no error";
    } catch (const bw::DataError& e) {
        // The message names the folder with a trailing slash.
        EXPECT_EQ(std::string(e.what()), "Cannot create " + path("userdata") + "/");
    }
    // The folders are made in order, so shows already exists while indexs, which comes after
    // userdata, was never reached, and no table was opened.
    EXPECT_TRUE(fs::is_directory(path("shows")));
    EXPECT_FALSE(fs::exists(path("indexs")));
    EXPECT_FALSE(m.Dogs.isOpen());
    EXPECT_FALSE(m.Show.isOpen());
}

TEST_F(TdmodTest, TablesFromWindowsAreFoundWhateverTheirLetterCaseAndLostIndexesRebuilt)
{
    fs::create_directories(path("userdata"));
    {
        // A table written under the lower-case name sections.dbf, while the shared list spells it
        // Sections.dbf.
        xbase::Table t(bw::layouts::Sections().fields);
        t.setFileName(path("userdata/sections.dbf"));
        t.open();
        t.append();
        t.setField("name", "Obedience");
        t.post();
    }
    m.dmodCreate(root);
    EXPECT_EQ(m.Sections.recordCount(), 1u);
    // The existing file is used, and no second file with the listed spelling is created beside it.
    EXPECT_FALSE(fs::exists(path("userdata/Sections.dbf")));

    m.Sections.close();
    fs::remove(path("indexs/sections.mdx"));
    m.Open_Sections();
    EXPECT_TRUE(fs::exists(path("indexs/sections.mdx")));
    // Seek finds a key that starts with the given text: OBED matches the upper-cased NAME key of
    // Obedience.
    EXPECT_TRUE(m.Sections.seek("OBED"));
}

TEST_F(TdmodTest, OpeningRoutinesDoNothingWhenTheTableIsOpen)
{
    m.dmodCreate(root);
    m.Dogs.setOrder("REGNUM");
    // Open_Dogs returns at once on an open table, so the order chosen just before is kept.
    m.Open_Dogs();
    EXPECT_EQ(m.Dogs.currentTag(), "REGNUM");
    m.Open_ShowClasses("KCC", "00012");
    m.Open_ShowClasses("ABC", "00001");  // still the first show's table
    // The per-show file name is club, then show number, then classes.dbf.
    EXPECT_EQ(fs::path(m.ShowClasses.fileName()).filename(), "KCC00012classes.dbf");
}

TEST_F(TdmodTest, PerShowTablesAndTheCatalogueTemplate)
{
    m.dmodCreate(root);
    m.Open_ShowClasses("KCC", "00012");
    m.Open_ShwJudges("KCC", "00012");
    EXPECT_TRUE(fs::is_directory(path("catdata")));
    // Per-show data files go under catdata, and their indexes, with the same stem, go under
    // indexs.
    EXPECT_TRUE(fs::exists(path("catdata/KCC00012classes.dbf")));
    EXPECT_TRUE(fs::exists(path("indexs/KCC00012classes.mdx")));
    EXPECT_TRUE(fs::exists(path("catdata/KCC00012judges.dbf")));
    EXPECT_TRUE(fs::exists(path("indexs/KCC00012judges.mdx")));
    EXPECT_EQ(m.ShowClasses.currentTag(), "CLASSNO");
    EXPECT_EQ(m.ShwJudges.currentTag(), "SRTKEY");

    m.Open_Catalog("KCC", "00012");
    // The catalogue is made with the Catalog layout, the same layout as the pgmdata/catdb.dbf
    // template.
    EXPECT_EQ(layoutOf(path("catdata/KCC00012cat.dbf")), layoutText(bw::layouts::Catalog().fields));
    EXPECT_EQ(m.Catalog.currentTag(), "CLASSKEY");
    m.Catalog.append();
    m.Catalog.setFieldInt("classnum", 3);
    m.Catalog.post();
    m.Close_ShowTables();
    // The existing catalogue file is opened again, so the record posted above is still there.
    m.Open_Catalog("KCC", "00012");  // reused, not copied again
    EXPECT_EQ(m.Catalog.recordCount(), 1u);

    m.Open_Mail("KCC");
    // Mail tables are per club only, named club plus Mail.dbf under maildata.
    EXPECT_TRUE(fs::exists(path("maildata/KCCMail.dbf")));
    EXPECT_TRUE(fs::exists(path("indexs/KCCMail.mdx")));
    EXPECT_EQ(m.Mail.currentTag(), "NAME");
}

TEST_F(TdmodTest, NamesFromUserTextThatWouldLeaveTheirFolderTouchNothing)
{
    m.dmodCreate(root);
    // Club or show text holding "..", slashes or backslashes is refused before any folder is made
    // or any table opened.
    EXPECT_THROW(m.Open_ShowClasses("../../x", "00001"), bw::DataError);
    EXPECT_THROW(m.Open_Catalog("a\\b", "00001"), bw::DataError);
    EXPECT_THROW(m.Open_Mail(".."), bw::DataError);
    EXPECT_FALSE(fs::exists(path("catdata")));
    EXPECT_FALSE(fs::exists(path("maildata")));
    EXPECT_FALSE(m.ShowClasses.isOpen());
    try {
        // Slashes in the date become dashes, and the control character is shown as '?' in the
        // message.
        m.Show_FileKey("KCC", 12, "14/06/2003\n");
        FAIL() << "no error";
    } catch (const bw::DataError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "The show date \"14-06-2003?\" cannot be used in a file name: it may not contain control characters.");
    }
    // The show number is padded to five digits (12 becomes 00012), and the parts are joined by
    // dashes.
    EXPECT_EQ(m.Show_FileKey("KCC", 12, "14/06/2003"), "KCC-00012-14-06-2003");
    EXPECT_EQ(m.Entries_Path("KCC-00012-14-06-2003"), path("shows/KCC-00012-14-06-2003.dbf"));
}

TEST_F(TdmodTest, EntriesFileOpensWithItsSixTagsInNameOrder)
{
    m.dmodCreate(root);
    const std::string file = m.Entries_Path(m.Show_FileKey("KCC", 12, "14/06/2003"));
    // Makes an empty entries file at that path with the Show table's layout.
    m.Show.copyStructure(file);
    m.Open_ShowEntries(file);
    EXPECT_EQ(m.TzDbf1.currentTag(), "NAME");
    Strings tags;
    for (const xbase::TagDef& t : m.TzDbf1.tags()) tags.push_back(t.name);
    EXPECT_EQ(tags, (Strings{"NAME", "DOGNAME", "REGNUM", "ARMBAND", "CLASSNUM", "CLNUMLAST"}));
    EXPECT_TRUE(fs::exists(path("indexs/KCC-00012-14-06-2003.mdx")));

    // Equal owner names keep input order; a non-numeric armband sorts as 0.
    for (const char* arm : {"12", "X", "3"}) {
        m.TzDbf1.append();
        m.TzDbf1.setField("last", "Smith");
        m.TzDbf1.setField("arm", arm);
        m.TzDbf1.post();
    }
    // Closing and reopening reads the rows back through the index just built.
    m.Close_ShowTables();
    m.Open_ShowEntries(file);
    Strings order;
    for (m.TzDbf1.first(); !m.TzDbf1.eof(); m.TzDbf1.next()) order.push_back(m.TzDbf1.text("arm"));
    EXPECT_EQ(order, (Strings{"12", "X", "3"}));
    m.TzDbf1.setOrder("ARMBAND");
    order.clear();
    for (m.TzDbf1.first(); !m.TzDbf1.eof(); m.TzDbf1.next()) order.push_back(m.TzDbf1.text("arm"));
    // The ARMBAND order is numeric, so X counts as 0 and comes before 3 and 12.
    EXPECT_EQ(order, (Strings{"X", "3", "12"}));
}

TEST_F(TdmodTest, OwnerOrderOfTheDogMasterPutsTheFirstNameRightAfterTheLastName)
{
    m.dmodCreate(root);
    m.Dogs.append();
    m.Dogs.setField("last", "Lee");
    m.Dogs.setField("first", "Ann");
    m.Dogs.post();
    m.Dogs.setOrder("OWNERNAME");
    // The 20-wide last name is trimmed in the key, so Lee and Ann give LEEANN rather than LEE
    // followed by 17 blanks.
    EXPECT_TRUE(m.Dogs.seek("LEEANN"));
    EXPECT_EQ(m.Dogs.currentKey().substr(0, 6), "LEEANN");
}

namespace {

// Writes a table with the given fields, one record of x's, then retypes the fields
// named in retype (a width no program would give a date, say, is made by writing a
// character field and changing its type letter in the field descriptor).
void writeTable(const std::string& file, const xbase::FieldList& fields,
                const std::map<std::string, char>& retype = {})
{
    {
        xbase::Table t(fields);
        t.setFileName(file);
        t.open();
        t.append();
        for (const xbase::FieldDef& f : fields)
            if (f.type == xbase::FieldType::Character) t.setField(f.name, std::string(size_t(f.length), 'x'));
        t.post();
        t.close();
    }
    std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
    // Walks the descriptors after the 32-byte header and rewrites the type letter at offset 11 of
    // each one named in retype.
    for (std::streamoff pos = 32;; pos += 32) {
        char d[32];
        // Seeking before each read is needed because the put below moves the stream position.
        io.seekg(pos);
        if (!io.read(d, 32) || d[0] == 0x0d) break;
        // strnlen stops at 11, so a name filling all 11 bytes without a NUL is still read whole.
        auto it = retype.find(std::string(d, strnlen(d, 11)));
        if (it == retype.end()) continue;
        io.seekp(pos + 11);
        io.put(it->second);
    }
}

// The layout with one field changed (or removed, when change gives nothing).
xbase::FieldList changed(const xbase::FieldList& fields, const std::string& name,
                         std::optional<xbase::FieldDef> change)
{
    xbase::FieldList out;
    // Fields keep their order, and the changed field stays in place.
    for (const xbase::FieldDef& f : fields)
        if (f.name != name) out.push_back(f);
        else if (change) out.push_back(*change);
    return out;
}

} // namespace

TEST_F(TdmodTest, AnOwnTableLaidOutOtherwiseIsRefusedNamingTheFileAndTheField)
{
    using namespace xbase;
    struct Case {
        const char* file;
        FieldList fields;
        std::map<std::string, char> retype;
        const char* field;      // named in the refusal
        const char* expected;   // what the refusal says of it
    } cases[] = {
        // A date field declared 24 wide once wrote past its key while the index was built.
        {"userdata/shwdates.dbf", changed(bw::layouts::ShowDates().fields, "show_date", C("show_date", 24)),
         {{"show_date", 'D'}}, "show_date", "is a date field 24 characters wide; this program expects a date field 8"},
        {"userdata/shwdates.dbf", changed(bw::layouts::ShowDates().fields, "show_date", C("show_date", 9)),
         {{"show_date", 'D'}}, "show_date", "is a date field 9 characters wide"},
        {"userdata/masterdb.dbf", changed(bw::layouts::Dogs().fields, "last", C("last", 40)), {}, "last",
         "is a character field 40 characters wide; this program expects a character field 20"},
        {"userdata/breeds.dbf", changed(bw::layouts::Breeds().fields, "grpsort", std::nullopt), {}, "grpsort",
         "has no field grpsort (a character field 1 character wide)"},
        {"userdata/Sections.dbf", changed(bw::layouts::Sections().fields, "full", C("full", 1)), {}, "full",
         "is a character field 1 character wide; this program expects a logical field"},
        {"userdata/catgroup.dbf", {C("name", 10), N("amount", 8, 2)}, {}, "cat_group", "has no field cat_group"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + std::string(" ") + c.field);
        // Each case gets its own root and module, so a refusal in one case leaves nothing open or
        // built for the next.
        bwtest::TempDir d;
        bw::Tdmod dm;
        const std::string dataRoot = d.path().string();
        fs::create_directories(dataRoot + "/userdata");
        const std::string file = dataRoot + "/" + c.file;
        writeTable(file, c.fields, c.retype);
        // The file's write time is taken before opening, to prove that a refusal does not write to
        // it.
        const auto before = fs::last_write_time(file);
        try {
            dm.dmodCreate(dataRoot);
            ADD_FAILURE() << "opened";
        } catch (const bw::DataError& e) {
            const std::string text = e.what();
            // The refusal must name the full path of the file, the field, and what was found
            // against what is expected.
            EXPECT_NE(text.find(file), std::string::npos) << text;
            EXPECT_NE(text.find(c.field), std::string::npos) << text;
            EXPECT_NE(text.find(c.expected), std::string::npos) << text;
        }
        // Refused before anything was built from it or written to it.
        EXPECT_EQ(fs::last_write_time(file), before);
        // No index named after the file's stem may have been built.
        EXPECT_FALSE(fs::exists(dataRoot + "/indexs/" + fs::path(c.file).stem().string() + ".mdx"));
    }
}

TEST_F(TdmodTest, ATableWithItsFieldsInAnotherOrderOrWithAFieldOfItsOwnIsUsed)
{
    fs::create_directories(path("userdata"));
    xbase::FieldList fields = bw::layouts::Judges().fields;
    std::reverse(fields.begin(), fields.end());
    // An extra field that the layout does not know.
    fields.push_back(xbase::C("remarks", 20));
    writeTable(path("userdata/judges.dbf"), fields);
    m.dmodCreate(root);
    m.Open_Judges();
    EXPECT_TRUE(m.Judges.isOpen());
    EXPECT_EQ(m.Judges.recordCount(), 1u);
    // checkLayout reports no problems for reordered fields or for an extra field.
    EXPECT_TRUE(bw::checkLayout(m.Judges, bw::layouts::Judges()).empty());
}

TEST_F(TdmodTest, ARecordOfTheSchemaReadsAndWritesEveryFieldOfItsTable)
{
    // The judges register with its fields in reverse: the typed fields follow the file.
    fs::create_directories(path("userdata"));
    xbase::FieldList fields = bw::layouts::Judges().fields;
    std::reverse(fields.begin(), fields.end());
    writeTable(path("userdata/judges.dbf"), fields);
    m.dmodCreate(root);
    m.Open_Judges();
    using J = bw::tables::Judges;
    // Fields are read by name, so the record comes out right whatever the field order in the file.
    J::Record judge = J::read(m.Judges);
    EXPECT_EQ(judge.first, std::string(25, 'x'));
    // The numeric field was left blank by writeTable and reads as 0.
    EXPECT_EQ(judge.judge_num, 0);  // blank
    judge.judge_num = 7;
    judge.first = "Ann";
    judge.address4 = "";
    J::write(m.Judges, judge);
    m.Judges.post();
    // fieldText gives the stored five-wide padded text; text gives it trimmed.
    EXPECT_EQ(m.Judges.fieldText("judge_num"), "    7");
    EXPECT_EQ(m.Judges.text("first"), "Ann");
    EXPECT_EQ(m.Judges.text("address4"), "");
    // A field the record did not change keeps its 20 x's.
    EXPECT_EQ(m.Judges.text("last"), std::string(20, 'x'));

    // Numbers, flags and dates of the entries as the record holds them.
    using E = bw::tables::Entries;
    xbase::Table entries(E::fieldList());
    entries.setFileName(path("entries.dbf"));
    entries.open();
    E::Record entry;
    entry.dog = "Rex";
    // firstclass is three wide, so 12 is stored as " 12".
    entry.firstclass = 12;
    entry.bdate = "20240229";
    entry.printit = true;
    entries.append();
    E::write(entries, entry);
    entries.post();
    EXPECT_EQ(entries.fieldText("firstclass"), " 12");
    EXPECT_EQ(entries.fieldText("printit"), "T");
    // A flag left at its default is written as F.
    EXPECT_EQ(entries.fieldText("prepaidcat"), "F");
    const E::Record back = E::read(entries);
    EXPECT_EQ(back.dog, "Rex");
    EXPECT_EQ(back.firstclass, 12);
    EXPECT_EQ(back.bdate, "20240229");
    EXPECT_TRUE(back.printit);
    EXPECT_FALSE(back.prepaidcat);
    EXPECT_EQ(back.note, "");
}
