/*
 * Checks that importing a CSV file of entries into an open show does what typing each entry into
 * the entry window would. Rows are first previewed against the show, which checks classes, breeds,
 * dates, sex and dogs already entered, and are then written by Import_Entries. Before each test
 * the fixture opens a club show holding one entry. Helpers read every record field by field, so
 * the tables of a show filled by typing can be compared whole with those of a show filled by
 * import. Other tests cover reading dates of birth, leaving the show as it was after a thrown
 * error or a cancel, an export/import round trip, and the summary's notes on text that is cut or
 * stored differently.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "entries/CsvExport.h"
#include "entries/CsvImport.h"
#include "entries/DogMaster.h"
#include "support/ShowFixture.h"
#include "entries/ShowLifecycle.h"

using bw::ImportProblem;

namespace {

// Passed as today to Update_Master and to every import, so master records written by typing and by
// importing carry the same date and can compare equal.
constexpr const char* kToday = "20261212";

// Reads the whole file in binary so its bytes can be compared before and after an import that must
// leave it untouched.
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every field of every record, marks included, as the file holds them.
std::vector<std::string> records(const xbase::Table& t, const std::vector<std::string>& leaveOut = {})
{
    std::vector<std::string> out;
    for (uint32_t r = 1; r <= t.recordCount(); ++r) {
        // Field 0 starts each string, so a record's mark is compared along with its fields;
        // records are numbered from 1.
        std::string rec = t.peek(0, r);
        for (int f = 1; f <= t.fieldCount(); ++f) {
            // Named fields are skipped, for values such as show_num that differ between two shows
            // and would otherwise keep equal entries from comparing equal.
            if (std::find(leaveOut.begin(), leaveOut.end(), t.fieldName(f)) != leaveOut.end()) continue;
            rec += "|" + t.fieldName(f) + "=" + t.peek(f, r);
        }
        out.push_back(rec);
    }
    return out;
}

// Collects one field's raw value from each record in physical order, with padding kept, which is
// why the armband check expects "103  ".
std::vector<std::string> fieldOf(const xbase::Table& t, const char* field)
{
    std::vector<std::string> out;
    for (uint32_t r = 1; r <= t.recordCount(); ++r) out.push_back(t.peek(t.fieldNumber(field), r));
    return out;
}

using Fields = std::vector<std::pair<std::string, std::string>>;

// An entry saved as the entry window saves a typed one: New_Entry, the boxes filled,
// Complete_Entry (the sex box's text given apart), Update_Master for a new dog.
void typeEntry(bw::Tdmod& m, const Fields& fields, bool toMaster = true)
{
    // The show's junior classes are read before the entry starts and reach Complete_Entry through
    // a pointer in input; juniors outlives that call.
    const std::vector<bw::JuniorClass> juniors = bw::Junior_Classes(m);
    bw::OwnerDetails remembered;
    // Starts the record with the show's default breed, passing a fresh OwnerDetails on each call.
    bw::New_Entry(m.TzDbf1, m.show.defaultBreed, remembered);
    bw::SaveInput input;
    input.juniorClasses = &juniors;
    for (const auto& [name, value] : fields) {
        // The sex box's text goes to Complete_Entry in input.sexText, not into the record. Every
        // other name must be a field of the entries table: a logical field takes "T" as true and
        // anything else as false, and other fields take the text as given.
        if (name == "sex") input.sexText = value;
        else if (m.TzDbf1.fields()[size_t(m.TzDbf1.fieldNumber(name) - 1)].type == xbase::FieldType::Logical)
            m.TzDbf1.setFieldBool(name, value == "T");
        else m.TzDbf1.setField(name, value);
    }
    // A failed ASSERT in a void helper returns only from typeEntry, so a refused entry skips
    // Update_Master and the calling test fails later, at its own comparisons.
    ASSERT_TRUE(bw::Complete_Entry(m, input));
    // Passing false skips Update_Master, leaving the master table out of this entry's save.
    if (toMaster) bw::Update_Master(m, "", true, kToday);
}

// Each test starts with a club show open that holds the single entry in existing. preview and
// import run readCsv, proposeMapping, Preview_Import and Import_Entries in that order.
class CsvImportTest : public ::testing::Test {
protected:
    void SetUp() override { f.openClubShow(existing); }

    // Closes the current show before opening the other, then clears the prompter so the test sees
    // only what is prompted after the switch.
    void open(const std::string& path)
    {
        bw::Close_Show(f.m);
        ASSERT_EQ(bw::OpenShowResult::Opened, bw::Open_ExistingShow(f.m, path));
        f.prompter.clear();
    }

    // A second show with the standard classes and no entries given, used as the target of the
    // export round trip.
    std::string secondShow() { return f.makeShow("KCC", 13, "21/06/2003", bwtest::standardClasses(), {}); }

    bw::ImportPreview preview(const std::string& csv)
    {
        const bw::CsvTable t = bw::readCsv(csv);
        return bw::Preview_Import(f.m, t, bw::proposeMapping(t.header));
    }

    // options.today is overwritten even when the caller set it, so every import in these tests
    // dates its records kToday.
    bw::ImportSummary import(const std::string& csv, bw::ImportOptions options = {})
    {
        options.today = kToday;
        return bw::Import_Entries(f.m, preview(csv), options);
    }

    // The entry already in the show: Blue Moon in class 3 with exhibit number 103. This is why
    // automatic numbers pass over 103 and why a row naming Blue Moon is refused as already
    // entered.
    std::vector<bwtest::Entry> existing = {{"Blue Moon", "Smith", "Ann", "3", "103"}};
    bwtest::ShowFixture f;
};

// Labels as an entry service might write them; proposeMapping must map each to its field by name
// alone, with Catalogue going to the prepaid catalogue flag.
const std::string kHeader =
    "Dog's Name,Titles,Breed,Sex,DOB,Reg No,Breeder,Sire,Dam,Owner,Address,Town,County,Post Code,Country,"
    "Phone,Email,Classes,Handler,Junior Handler,Junior Age,Notes,Catalogue\r\n";

} // namespace

TEST_F(CsvImportTest, ARowBecomesTheEntryATypistWouldMake)
{
    // The first row carries what real files bring: a quoted two-line address that becomes two
    // address lines, a salutation before the owner's name, a lower-case breed and postcode, "7, 3"
    // quoted for its comma, and Yes for the catalogue. The second row is bare, so defaults and
    // other spellings fill it: D for the sex, an ISO date, an owner written "Last, First", and 0
    // for the catalogue.
    const bw::ImportPreview p = preview(
        kHeader +
        "Amber Glow,Ch,border terrier,bitch,15/03/2019,AT123,Mrs Breeder,Sire One,Dam One,"
        "\"Mrs Ann Smith-Jones\",\"1 High Street\nFlat 2\",Leeds,West Yorkshire,ls1 4ab,usa,"
        "0113 222,ann@example.org,\"7, 3\",Bob Handler,Tim Smith,11,\"Note, with comma\",Yes\r\n"
        "Rex,,,D,2020-01-05,,,,,\"Brown, Peter\",,,,,,,,NFC,,,,,0\r\n");
    ASSERT_EQ(2u, p.rows.size());
    const bw::ImportRow& r = p.rows[0];
    EXPECT_TRUE(r.problems.empty()) << r.problemText();
    EXPECT_TRUE(r.import);
    const bw::EntryDraft& e = r.entry;
    EXPECT_EQ("Amber Glow", e.dog);
    EXPECT_EQ("Border Terrier", e.breed);   // the breeds table's spelling
    EXPECT_EQ("Bitch", e.sex);
    EXPECT_EQ("20190315", e.bdate);
    EXPECT_EQ("AT123", e.atc_num);
    EXPECT_EQ("Mrs", e.salutation);
    EXPECT_EQ("Ann", e.first);
    EXPECT_EQ("Smith-Jones", e.last);
    EXPECT_EQ("1 High Street", e.address1);
    EXPECT_EQ("Flat 2", e.address2);
    EXPECT_EQ("Leeds", e.address3);
    EXPECT_EQ("West Yorkshire", e.address4);
    EXPECT_EQ("LS1 4AB", e.zip);
    EXPECT_EQ("USA", e.country);
    // The space after the comma is dropped and the classes keep the order they were given in.
    EXPECT_EQ("7,3", e.classes);
    EXPECT_EQ("Bob Handler", e.agent);
    EXPECT_EQ("Tim Smith", e.jr_name);
    EXPECT_EQ("11", e.jr_age);
    EXPECT_EQ("Junior Handling 6-11", e.jr_class);   // the show's one junior class
    EXPECT_EQ("J030", e.jr_allkey);
    EXPECT_EQ("Note, with comma", e.note);
    EXPECT_TRUE(e.prepaidcat);

    const bw::EntryDraft& e2 = p.rows[1].entry;
    EXPECT_TRUE(p.rows[1].problems.empty()) << p.rows[1].problemText();
    EXPECT_EQ("Border Terrier", e2.breed);   // the club's default breed
    EXPECT_EQ("Dog", e2.sex);
    EXPECT_EQ("Peter", e2.first);
    EXPECT_EQ("Brown", e2.last);
    EXPECT_EQ("NFC", e2.classes);
    EXPECT_FALSE(e2.prepaidcat);
}

TEST_F(CsvImportTest, EveryProblemKindIsReportedAndItsRowMarkedSkip)
{
    // Each bad row carries exactly one problem, so its kind and its text can be checked on their
    // own. Rows 0 and 10 are clean and stay marked for import.
    const bw::ImportPreview p = preview(
        "Dog,Breed,Sex,DOB,Classes,Reg No\n"
        "Good Dog,Whippet,Dog,01/02/2020,3,AT1\n"
        "Wrong Class,Whippet,Dog,,\"3;45;46\"\n"
        "Many Classes,Whippet,Dog,,\"1,3,7,12,1,3,7\"\n"
        "Bad Date,Whippet,Dog,31/02/2020,3\n"
        "Bad Sex,Whippet,Male,,3\n"
        "Blue Moon,Whippet,Dog,,3,AT9\n"
        "Good Dog,Whippet,Dog,,7,at1\n"
        "Odd Breed,Whipet,Bitch,,12\n"
        ",Whippet,Dog,,3\n"
        "No Classes,Whippet,Dog,,\n"
        "Good Dog,Whippet,Bitch,,12,AT2\n");   // another dog of that name
    struct Expect {
        ImportProblem kind;
        const char* text;
        bool importable;
    };
    // The keys are indexes into p.rows. The texts count file rows with the header as row 1, so the
    // first Good Dog is "row 2". The seventh row repeats that dog's name and sex with a
    // registration number differing only in case, so it is refused. The last row shares the name
    // but not the sex or the number, so it is taken as another dog. Only too many classes makes a
    // row unimportable, and repeated numbers still count toward the 7.
    const std::vector<std::pair<int, Expect>> expected = {
        {1, {ImportProblem::UnknownClass, "classes 45, 46 are not classes of this show", true}},
        {2, {ImportProblem::TooManyClasses, "7 classes given; an entry can be entered in at most 6", false}},
        {3, {ImportProblem::BadDate, "date of birth \"31/02/2020\" cannot be read", true}},
        {4, {ImportProblem::BadSex, "sex \"Male\" is neither Dog nor Bitch", true}},
        {5, {ImportProblem::AlreadyEntered, "Blue Moon is entered in this show already", true}},
        {6, {ImportProblem::AlreadyEntered, "Good Dog is in the file already (row 2)", true}},
        {7, {ImportProblem::UnknownBreed, "breed \"Whipet\" is not in the breeds list", true}},
        {8, {ImportProblem::NoDogName, "no dog's name", true}},
        {9, {ImportProblem::UnknownClass, "no class given", true}},
    };
    ASSERT_EQ(11u, p.rows.size());
    for (size_t i : {0, 10}) {
        EXPECT_TRUE(p.rows[i].problems.empty()) << p.rows[i].problemText();
        EXPECT_TRUE(p.rows[i].import);
    }
    for (const auto& [i, want] : expected) {
        const bw::ImportRow& r = p.rows[size_t(i)];
        ASSERT_EQ(1u, r.problems.size()) << "row " << r.rowNumber << ": " << r.problemText();
        EXPECT_EQ(want.kind, r.problems[0].kind) << r.rowNumber;
        EXPECT_EQ(want.text, r.problems[0].text) << r.rowNumber;
        EXPECT_FALSE(r.import) << r.rowNumber;
        EXPECT_EQ(want.importable, r.importable) << r.rowNumber;
    }
    // marked() counts the rows still set to import, which here are only the two clean ones.
    EXPECT_EQ(2, p.marked());
}

// readDateOfBirth gives YYYYMMDD, an empty string for empty text, and nullopt for text that is no
// real date. The format decides only between day-first and month-first numbers: "03/15/2019" reads
// in American order, but in British order 15 would be the month, so it fails. ISO forms, forms
// with a time, two-digit years and month names read alike in both formats, and 29/02/2019 fails
// because 2019 has no 29 February.
TEST(CsvDates, DatesOfBirthAsServicesWriteThem)
{
    using bw::DateFormat;
    struct Case {
        const char* text;
        DateFormat format;
        std::optional<std::string> date;
    };
    const Case cases[] = {
        {"", DateFormat::British, ""},
        {"2019-03-15", DateFormat::American, "20190315"},
        {"2019-03-15T00:00:00", DateFormat::British, "20190315"},
        {"20190315", DateFormat::British, "20190315"},
        {"15/03/2019", DateFormat::British, "20190315"},
        {"03/15/2019", DateFormat::American, "20190315"},
        {"03/15/2019", DateFormat::British, std::nullopt},
        {"5.3.2019", DateFormat::British, "20190305"},
        {"15-03-19", DateFormat::British, "20190315"},
        {"15/03/2019 00:00", DateFormat::British, "20190315"},
        {"15 Mar 2019", DateFormat::American, "20190315"},
        {"March 15, 2019", DateFormat::British, "20190315"},
        {"29/02/2020", DateFormat::British, "20200229"},
        {"29/02/2019", DateFormat::British, std::nullopt},
        {"soon", DateFormat::British, std::nullopt},
        {"15/03", DateFormat::British, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(c.date, bw::readDateOfBirth(c.text, c.format)) << c.text;
}

// Typing entries in the entry window and importing the same entries give the same
// records, the same master records and the same exhibit numbers.
TEST_F(CsvImportTest, AnImportEqualsTypingTheSameEntries)
{
    // With this preference, a number typed with an entry (107) is kept and the others are numbered
    // automatically; the same preference is set for the import below.
    f.setPreference(bw::ini::kArmbands, "InputAutomatic");
    struct Typed {
        std::string dog, breed, sex, bdate, first, last, classes, arm;
    };
    const std::vector<Typed> typed = {
        {"Amber Glow", "Whippet", "Bitch", "20190315", "Ann", "Adams", "12,7", ""},
        {"Zoë's Pride", "Border Terrier", "Dog", "", "Zoë", "Müller", "3", ""},   // gets 104: 103 is held
        {"Typed Number", "Whippet", "Dog", "20200101", "Tom", "Brown", "1", "107"},
        {"Late Comer", "Whippet", "Bitch", "", "Eve", "Young", "NFC", ""},
    };
    for (const Typed& e : typed) {
        Fields fields = {{"dog", e.dog},     {"breed", e.breed},     {"sex", e.sex}, {"bdate", e.bdate},
                         {"first", e.first}, {"last", e.last}, {"classes", e.classes}};
        if (!e.arm.empty()) fields.push_back({"arm", e.arm});
        typeEntry(f.m, fields);
    }
    const std::vector<std::string> typedEntries = records(f.m.TzDbf1);
    const std::vector<std::string> typedMaster = records(f.m.Dogs);
    // Record order is the existing entry and then the four typed ones. The numbers chosen are
    // fixed here, so the import is shown to reproduce them, not just to agree with itself.
    EXPECT_EQ(std::vector<std::string>({"103  ", "102  ", "104  ", "107  ", "105  "}), fieldOf(f.m.TzDbf1, "arm"));

    // The same entries, imported into the same show as it was before.
    bwtest::ShowFixture g;
    // An independent fixture that starts from the same single-entry show, so its tables can be
    // compared with those filled by typing.
    g.setPreference(bw::ini::kArmbands, "InputAutomatic");
    g.openClubShow(existing);
    // The Exhibit Number column carries 107 and is empty for the others. Classes are quoted
    // because "12,7" holds the separator.
    std::string csv = "Dog's Name,Breed,Sex,Date of Birth,First Name,Last Name,Classes,Exhibit Number\n";
    for (const Typed& e : typed)
        csv += e.dog + "," + e.breed + "," + e.sex + "," + e.bdate + "," + e.first + "," + e.last + ",\"" + e.classes +
               "\"," + e.arm + "\n";
    const bw::CsvTable table = bw::readCsv(csv);
    bw::ImportOptions options;
    options.today = kToday;
    const bw::ImportSummary s =
        bw::Import_Entries(g.m, bw::Preview_Import(g.m, table, bw::proposeMapping(table.header)), options);
    EXPECT_EQ(4, s.added);
    EXPECT_TRUE(s.skipped.empty());
    // Whole records, marks and padding included, must match, and so must the master table, so the
    // import fills every field the entry window would.
    EXPECT_EQ(typedEntries, records(g.m.TzDbf1));
    EXPECT_EQ(typedMaster, records(g.m.Dogs));
    // After the import the entries table is open with the NAME tag current.
    EXPECT_TRUE(g.m.TzDbf1.isOpen());
    EXPECT_EQ("NAME", g.m.TzDbf1.currentTag());
}

TEST_F(CsvImportTest, AFailureOrACancelHalfWayLeavesTheShowAsItWas)
{
    // The paths are taken while the show is open, so the same files can be reread byte for byte
    // after the failed and the cancelled import.
    const std::string entriesPath = f.m.TzDbf1.fileName();
    const std::string masterPath = f.m.Dogs.fileName();
    const std::string entriesBefore = fileBytes(entriesPath), masterBefore = fileBytes(masterPath);
    const std::string csv = "Dog,Sex,Classes\nOne,Dog,3\nTwo,Dog,7\nThree,Bitch,12\n";

    bw::ImportOptions failing;
    // The callback throws once two rows are done. The error must pass out of Import_Entries, and
    // both files must still hold their old bytes, so nothing written before the throw may remain.
    failing.progress = [](int done, int) {
        if (done == 2) throw xbase::DbfError("shows/x.dbf", "The disk is full.");
        return true;
    };
    EXPECT_THROW(import(csv, failing), xbase::DbfError);
    EXPECT_EQ(entriesBefore, fileBytes(entriesPath));
    EXPECT_EQ(masterBefore, fileBytes(masterPath));

    bw::ImportOptions cancelling;
    // Returning false cancels: the callback gives true while no row is done and false after the
    // first. The summary must then report a cancel with nothing added.
    cancelling.progress = [](int done, int) { return done < 1; };
    const bw::ImportSummary s = import(csv, cancelling);
    EXPECT_TRUE(s.cancelled);
    EXPECT_EQ(0, s.added);
    EXPECT_EQ(entriesBefore, fileBytes(entriesPath));
    EXPECT_EQ(masterBefore, fileBytes(masterPath));

    // The show is open as before, and nothing is left beside its files.
    EXPECT_TRUE(f.m.TzDbf1.isOpen());
    // Still only the entry from SetUp.
    EXPECT_EQ(1u, f.m.TzDbf1.recordCount());
    // No file whose path contains ".import" may remain in the show's folder after either outcome.
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(entriesPath).parent_path()))
        EXPECT_EQ(std::string::npos, file.path().string().find(".import")) << file.path();
    // A plain import afterwards still works, adding all three rows to the one existing entry.
    EXPECT_EQ(3, import(csv).added);
    EXPECT_EQ(4u, f.m.TzDbf1.recordCount());
}

TEST_F(CsvImportTest, ExportThenImportIntoAnEmptyShowReproducesTheEntries)
{
    // Entries with what a CSV file must carry whole: commas, quotes, accents, flags.
    const Fields extra[] = {
        {{"dog", "Zoë's \"Best\", Ever"}, {"first", "José"}, {"last", "Núñez"}, {"classes", "7,3"},
         {"bdate", "20190315"}, {"sex", "Bitch"}, {"breed", "Whippet"}, {"address1", "1 Rue de l'Église"},
         {"address3", "Besançon"}, {"zip", "F77 8AB"}, {"prepaidcat", "T"}, {"note", "Bring; a crate"},
         {"jr_name", "Tim Núñez"}, {"jr_age", "9"}, {"jr_class", "Junior Handling 6-11"}, {"teamcode", "4"},
         {"arm", "17"}},
        {{"dog", "Withdrawn Dog"}, {"classes", "12"}, {"sex", "Dog"}},
        {{"dog", "Plain Rex"}, {"classes", "NFC"}, {"sex", "Dog"}, {"noprintadd", "T"}, {"printit", "T"}},
    };
    for (const Fields& fields : extra) {
        typeEntry(f.m, fields, false);
        // deleteRecord acts on the entry just typed, so the table still holds it but the export
        // must leave it out.
        if (fields[0].second == "Withdrawn Dog") f.m.TzDbf1.deleteRecord();
    }
    // The entry already in the show was written without the entry rules: save it as
    // the entry window would, with a sex and a breed.
    f.m.TzDbf1.setOrder("");
    f.m.TzDbf1.go(1);
    f.m.TzDbf1.setField("breed", "Border Terrier");
    bw::SaveInput input;
    input.sexText = "Dog";
    ASSERT_TRUE(bw::Complete_Entry(f.m, input));

    const std::string csvPath = f.dir.file("entries.csv");
    // Three of the four records are exported: the existing one and the two not deleted.
    EXPECT_EQ(3, bw::Export_Entries(f.m, csvPath));
    const std::vector<std::string> leaveOut = {"show_num"};
    // show_num is left out because the second show's number differs. The deleted record is third
    // in physical order, so index 2 is erased.
    std::vector<std::string> before = records(f.m.TzDbf1, leaveOut);
    before.erase(before.begin() + 2);   // the deleted entry is not exported

    open(secondShow());
    const bw::CsvTable table = bw::readCsvFile(csvPath);
    // readCsvFile reports the byte-order mark that the export wrote at the start of the file.
    EXPECT_TRUE(table.byteOrderMark);
    const bw::ImportPreview p = bw::Preview_Import(f.m, table, bw::proposeMapping(table.header));
    for (const bw::ImportRow& r : p.rows) EXPECT_TRUE(r.problems.empty()) << r.rowNumber << ": " << r.problemText();
    EXPECT_EQ(3, bw::Import_Entries(f.m, p).added);
    // Every imported record, mark and fields alike, equals its exported one, so accents, quotes,
    // commas, flags and the exhibit number 17 all survive the trip.
    EXPECT_EQ(before, records(f.m.TzDbf1, leaveOut));
}

TEST_F(CsvImportTest, ATextLongerThanItsFieldIsToldInTheSummary)
{
    const std::string sire = std::string(55, 'S') + " Junior";  // 62 characters; the field holds 60
    // The row is still added. The cut is reported in notHeld with the row number counted from the
    // header, the dog's name, the full text and the stored text.
    const bw::ImportSummary s = import("Dog,Sex,Classes,Owner,Sire\nRex,Dog,3,Ann Smith," + sire + "\n");
    EXPECT_EQ(1, s.added);
    EXPECT_EQ(s.notHeld, std::vector<std::string>{"row 2 (Rex): sire \"" + sire + "\" is cut to \"" + sire.substr(0, 60) +
                                                  "\": the field holds 60 characters"});
}

TEST_F(CsvImportTest, ATextTheTablesCannotHoldIsToldInTheSummary)
{
    // CP850 has no "Ł" nor "ő": the names are stored as near as the code page allows, and
    // the summary says so, row by row, instead of leaving a "?" to be found in the catalogue.
    const bw::ImportSummary s =
        import("Dog,Sex,Classes,Owner\n\xC5\x81ukasz Star,Dog,3,Ann Smith\nPlain,Dog,7,Erd\xC5\x91s P\xC3\xA1l\n");
    // Both rows are added, and each gets one note in notHeld.
    EXPECT_EQ(2, s.added);
    ASSERT_EQ(2u, s.notHeld.size());
    // Only the start of the note is checked. What the name is stored as is taken from the note
    // itself further down.
    EXPECT_NE(std::string::npos, s.notHeld[0].find("row 2 (\xC5\x81ukasz Star): dog \"\xC5\x81ukasz Star\" is stored as"))
        << s.notHeld[0];
    EXPECT_NE(std::string::npos, s.notHeld[1].find("row 3 (Plain): first \"Erd\xC5\x91s\" is stored as \"Erdos\""))
        << s.notHeld[1];
    // text() lists the notes under a heading, each on its own line indented by two spaces.
    const std::string text = s.text("entries.csv");
    EXPECT_NE(std::string::npos, text.find("Stored otherwise than written:\n  " + s.notHeld[0] + "\n")) << text;
    // What is stored is what the summary says.
    const size_t from = s.notHeld[0].find("is stored as \"") + 14;
    const std::string stored = s.notHeld[0].substr(from, s.notHeld[0].find('"', from) - from);
    bool found = false;
    for (uint32_t r = 1; r <= f.m.TzDbf1.recordCount(); ++r)
        found = found || bw::trimRight(f.m.TzDbf1.peek(f.m.TzDbf1.fieldNumber("dog"), r)) == stored;
    EXPECT_TRUE(found) << stored;
}
