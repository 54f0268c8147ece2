/*
 * Checks the fields of an open xbase table against the layout the program expects, and defines
 * those layouts. checkLayout matches each expected field by name, ignoring case, and turns every
 * missing or differing field into a sentence built by describe. requireLayout runs that check,
 * closes a table that does not fit and throws the joined sentences as a DataError. Each layouts
 * function builds its TableLayout once, as a function-local static, on its first call. It returns
 * a reference that stays valid for the rest of the run, which is what lets ShowOwnTables keep
 * plain pointers to them.
 */
#include "data/Tables.h"

#include "data/DataRoot.h"
#include "data/Text.h"
#include "xbase/Table.h"

namespace bw {

namespace {

// "a date field 8 characters wide", "a numeric field 5 characters wide with 2 decimals".
std::string describe(const xbase::FieldDef& f)
{
    using xbase::FieldType;
    std::string kind;
    switch (f.type) {
    case FieldType::Character: kind = "a character field"; break;
    case FieldType::Numeric: kind = "a numeric field"; break;
    case FieldType::Date: kind = "a date field"; break;
    case FieldType::Logical: kind = "a logical field"; break;
    // Any other type is named by its own type letter.
    default: kind = std::string("a field of type ") + char(f.type); break;
    }
    // Width 1 takes the singular: a logical field of width 1 reads "a logical field 1 character
    // wide".
    std::string text = kind + " " + std::to_string(f.length) + (f.length == 1 ? " character" : " characters") + " wide";
    if (f.decimals > 0) text += " with " + std::to_string(f.decimals) + " decimals";
    return text;
}

} // namespace

std::vector<std::string> checkLayout(const xbase::Table& table, const TableLayout& expected)
{
    std::vector<std::string> problems;
    const std::string& file = table.fileName();
    const xbase::FieldList& actual = table.fields();
    // Only the expected fields are walked, so extra fields in the file and the order of the fields
    // never count as problems. Each expected field gives at most one sentence.
    for (const xbase::FieldDef& want : expected.fields) {
        const xbase::FieldDef* found = nullptr;
        for (const xbase::FieldDef& f : actual)
            if (upperAscii(f.name) == upperAscii(want.name)) found = &f;
        if (!found) {
            problems.push_back("The table " + file + " has no field " + want.name + " (" + describe(want) +
                               "), which this program needs.");
        } else if (found->type != want.type || found->length != want.length || found->decimals != want.decimals) {
            problems.push_back("The field " + want.name + " of the table " + file + " is " + describe(*found) +
                               "; this program expects " + describe(want) + ".");
        }
    }
    return problems;
}

void requireLayout(xbase::Table& table, const TableLayout& expected)
{
    const std::vector<std::string> problems = checkLayout(table, expected);
    if (problems.empty()) return;
    // The table is closed before the throw, so the caller is left with no open table that does not
    // fit.
    table.close();
    std::string text;
    // The sentences are joined with single spaces into one message, with no leading space before
    // the first.
    for (const std::string& p : problems) text += (text.empty() ? "" : " ") + p;
    throw DataError(text + " The table was not opened, so that nothing in it is read or written wrongly.");
}

} // namespace bw

namespace bw::layouts {

const TableLayout& Dogs()
{
    // The initializer fills, in order: file, folder, fields, index file, tags (each a name and a
    // dBase key expression) and the first order. Appending str(recno(),5) makes each key unique,
    // so records with the same dog name stay in record-number order.
    static const TableLayout t{
        "masterdb.dbf", folders::kUserData, tables::Dogs::fieldList(),
        "masterdb.mdx",
        {{"DOGNAME", "upper(dog)+str(recno(),5)"},
         {"OWNERNAME", "upper(last - first)+str(recno(),5)"},
         {"REGNUM", "upper(atc_num)+str(recno(),5)"}},
        "DOGNAME"};
    return t;
}

const TableLayout& Show()
{
    // With no index file, no tags and order "", the table is used in natural record order.
    static const TableLayout t{"showdb.dbf", folders::kPgmData, tables::Entries::fieldList(), "", {}, ""};
    return t;
}

const TableLayout& Entries()
{
    // The file and index names are left empty here, since they differ per show. The ARMBAND key
    // turns the text arm into a number padded to width 5, so "5" becomes "    5" and sorts before
    // "   10".
    static const TableLayout t{
        "", folders::kShows, tables::Entries::fieldList(), "",
        {{"NAME", "upper(last + first +substr(owner2,1,10))+str(recno(),5)"},
         {"DOGNAME", "upper(dog)+str(recno(),5)"},
         {"REGNUM", "atc_num+str(recno(),5)"},
         {"ARMBAND", "str(val(arm),5,0)"},
         {"CLASSNUM", "str(firstclass,3)+str(recno(),5)"},
         {"CLNUMLAST", "str(firstclass,3)+upper(last + first)"}},
        "NAME"};
    return t;
}

const TableLayout& Breeds()
{
    // SortNum orders breeds by the one-character grpsort first, then by name in capitals.
    static const TableLayout t{
        "breeds.dbf", folders::kUserData, tables::Breeds::fieldList(),
        "breeds.mdx",
        {{"BREEDNAME", "upper(breed_name)"},
         {"GroupNAME", "upper(group+breed_name)"},
         {"SortNum", "grpsort+upper(breed_name)"}},
        "BREEDNAME"};
    return t;
}

const TableLayout& Sections()
{
    static const TableLayout t{
        "Sections.dbf", folders::kUserData, tables::Sections::fieldList(),
        "sections.mdx", {{"NAME", "upper(name)"}}, "NAME"};
    return t;
}

const TableLayout& AllClasses()
{
    static const TableLayout t{
        "Allclass.dbf", folders::kUserData, tables::AllClasses::fieldList(),
        "Allclass.mdx",
        {{"SRTKEY", "upper(allkey)"},
         {"NAME", "upper(classname+section)"},
         {"COMBO", "upper(section+classname)"}},
        "SRTKEY"};
    return t;
}

const TableLayout& ShowDates()
{
    // dtos gives the date as YYYYMMDD, so within one club ID the SHOWDATE tag runs in date order.
    static const TableLayout t{
        "shwdates.dbf", folders::kUserData, tables::ShowDates::fieldList(),
        "shwdates.mdx",
        {{"SHOWNUM", "upper(clubid)+str(show_num,5)"},
         {"SHOWDATE", "upper(clubid)+dtos(show_date)"}},
        "SHOWNUM"};
    return t;
}

const TableLayout& CatGroups()
{
    static const TableLayout t{
        "catgroup.dbf", folders::kUserData, tables::CatGroups::fieldList(),
        "catgroup.mdx",
        {{"CODE", "upper(cat_group)"}, {"Section", "upper(section+cat_group)"}},
        "CODE"};
    return t;
}

const TableLayout& Judges()
{
    static const TableLayout t{
        "judges.dbf", folders::kUserData, tables::Judges::fieldList(),
        "judges.mdx",
        {{"NAME", "upper(last + first)"},
         {"JUDGENUM", "str(judge_num,5)"},
         {"ZIP", "upper(zip)+upper(last + first)"}},
        "NAME"};
    return t;
}

const TableLayout& Salutations()
{
    static const TableLayout t{"saluts.dbf", folders::kUserData, tables::Salutations::fieldList(), "", {}, ""};
    return t;
}

const TableLayout& ShowClasses()
{
    // CLASSNO pads the class number to width 3, so class 7 keys as "  7" and sorts before "  12".
    static const TableLayout t{
        "classes.dbf", folders::kCatData, tables::ShowClasses::fieldList(),
        "classes.mdx",
        {{"CLASSNO", "str(classnum,3)"}, {"ALLKEY", "allkey"}},
        "CLASSNO"};
    return t;
}

const TableLayout& ShwJudges()
{
    // This uses the same file name as the judges register but sits in the catdata folder and has
    // its own fields.
    static const TableLayout t{
        "judges.dbf", folders::kCatData, tables::ShwJudges::fieldList(),
        "judges.mdx", {{"SRTKEY", "srtkey"}}, "SRTKEY"};
    return t;
}

const TableLayout& Catalog()
{
    static const TableLayout t{
        "cat.dbf", folders::kCatData, tables::Catalog::fieldList(),
        // Exhibit numbers within a class in numeric order ("5" before "10"); the table is
        // the program's own, rebuilt from the entries by every command that reads it.
        "cat.mdx", {{"CLASSKEY", "str(classnum,3)+also_entry+str(val(arm),5,0)"}}, "CLASSKEY"};
    return t;
}

const TableLayout& CatalogTemplate()
{
    // This uses the Catalog field list, but sits in pgmdata and has no index.
    static const TableLayout t{"catdb.dbf", folders::kPgmData, tables::Catalog::fieldList(), "", {}, ""};
    return t;
}

const TableLayout& Mail()
{
    static const TableLayout t{
        "Mail.dbf", folders::kMailData, tables::Mail::fieldList(),
        "Mail.mdx",
        {{"NAME", "upper(last + first)"},
         {"ZIP", "upper(zip)+upper(last + first)"},
         {"emailsrt", "upper(email)+str(recno(),5)"}},
        "NAME"};
    return t;
}

const TableLayout& SentMail()
{
    // Read whole and only ever added to: no index.
    static const TableLayout t{"sent.dbf", folders::kCatData, tables::SentMail::fieldList(), "", {}, ""};
    return t;
}

// The judging plan: one record per class of the show with its day, ring, place in the
// ring and judge (a number of the judges register, as the judge assignment holds it).
// The RING tag gives the running order of every ring, day by day.
const TableLayout& JudgingPlan()
{
    // For day "1", ring 2, ring order 5 and class 12, the RING key is "1" + " 2" + "  5" + " 12",
    // so classes sort by day, then ring, then place in the ring.
    static const TableLayout t{
        "plan.dbf", folders::kCatData, tables::JudgingPlan::fieldList(),
        "plan.mdx",
        {{"CLASSNO", "str(classnum,3)"}, {"RING", "day+str(ring,2)+str(ringorder,3)+str(classnum,3)"}},
        "CLASSNO"};
    return t;
}

// The times of the judging plan: the show's start time and time per exhibit (ring 0,
// judge 0), a ring's own on one day (ring > 0) and a judge's own (judge > 0). A blank
// start or zero seconds takes the show's.
const TableLayout& RingTimes()
{
    // The key joins day, ring and judge number, so the show's row, a ring's row and a judge's row
    // on one day each get their own key.
    static const TableLayout t{
        "rings.dbf", folders::kCatData, tables::RingTimes::fieldList(),
        "rings.mdx", {{"RINGKEY", "day+str(ring,2)+str(judge_num,5)"}}, "RINGKEY"};
    return t;
}

const TableLayout& Results()
{
    // Kind P, class 7, placing 1 gives the key "P  71". The placing takes a single digit.
    static const TableLayout t{
        "results.dbf", folders::kCatData, tables::Results::fieldList(),
        "results.mdx", {{"RESULTS", "kind+str(classnum,3)+str(placing,1)"}}, "RESULTS"};
    return t;
}

const std::vector<const TableLayout*>& ShowOwnTables()
{
    // Calling this builds all eight layouts it lists. The pointers stay valid because each one
    // points to a function-local static. ClassRules is in userdata and is not among them.
    static const std::vector<const TableLayout*> list{&JudgingPlan(), &RingTimes(), &Results(), &SentMail(),
                                                      &FeeSchedule(), &Payments(), &EntryDates(),
                                                      &KeptEntries()};
    return list;
}

// The side tables of fees: read whole and small (one record per entry, per payment, one
// schedule): no index.
const TableLayout& EntryDates()
{
    static const TableLayout t{"entered.dbf", folders::kCatData, tables::EntryDates::fieldList(), "", {}, ""};
    return t;
}

const TableLayout& FeeSchedule()
{
    static const TableLayout t{"fees.dbf", folders::kCatData, tables::FeeSchedule::fieldList(), "", {}, ""};
    return t;
}

const TableLayout& Payments()
{
    static const TableLayout t{"paid.dbf", folders::kCatData, tables::Payments::fieldList(), "", {}, ""};
    return t;
}

// The class rules and the entries kept against them: small, read whole, no index.
const TableLayout& ClassRules()
{
    static const TableLayout t{"classrul.dbf", folders::kUserData, tables::ClassRules::fieldList(), "", {}, ""};
    return t;
}

const TableLayout& KeptEntries()
{
    static const TableLayout t{"kept.dbf", folders::kCatData, tables::KeptEntries::fieldList(), "", {}, ""};
    return t;
}

} // namespace bw::layouts
