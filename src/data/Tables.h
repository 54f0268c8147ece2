#pragma once

#include <string>
#include <vector>

#include "xbase/Field.h"
#include "xbase/Table.h"

namespace xbase {
class Table;
}

namespace bw {

// The layout of every table of the data module, written down once: file name, folder,
// field list (used to create a missing file), index file, tags with their dBase key
// expressions, and the order chosen after opening ("" = natural order, no index).
// Per-show and per-club tables give only the part of the name after club ID (+ NNNNN);
// their folder and index names are built by the data module.
struct TableLayout {
    const char* fileName;    // "masterdb.dbf"; for per-show tables the suffix "classes.dbf"
    const char* folder;      // folders::k...
    xbase::FieldList fields;
    const char* indexName;   // "masterdb.mdx" ("" = no index); per-show: suffix "classes.mdx"
    xbase::TagList tags;
    const char* order;       // first-listed order after opening
};


// ---- the fields of every table, each list written once ------------------------------
// One line per field, in the order of the file: X(name, type letter, width). Each list
// yields the table's field list for its TableLayout (so stored files are laid out from
// it), and in namespace tables a struct of the same name with a typed handle per field
// (tables::Dogs::breed) and a Record of the values. A misspelt field does not compile.
#define BW_DOGS_FIELDS(X)                                                                     \
    X(dog, C, 60) X(titles, C, 30) X(breed, C, 45) X(sex, C, 6) X(first, C, 25) X(last, C, 20)  \
    X(owner2, C, 50) X(address1, C, 40) X(address2, C, 40) X(address3, C, 40) X(zip, C, 10)     \
    X(phone, C, 14) X(country, C, 20) X(breeder, C, 60) X(sire, C, 60) X(dam, C, 60)            \
    X(bdate, D, 8) X(email, C, 60) X(atc_num, C, 15) X(height, C, 5) X(salutation, C, 15)       \
    X(modified, D, 8) X(address4, C, 40)

// The entries of a show and the entries template: the dog master's fields (not all of
// the same width) and the entry's own.
#define BW_ENTRIES_FIELDS(X)                                                                  \
    X(dog, C, 60) X(titles, C, 30) X(breed, C, 45) X(sex, C, 6) X(salutation, C, 15)            \
    X(first, C, 25) X(last, C, 30) X(owner2, C, 30) X(address1, C, 40) X(address2, C, 40)       \
    X(address3, C, 40) X(zip, C, 10) X(country, C, 40) X(phone, C, 14) X(email, C, 60)          \
    X(classes, C, 30) X(firstclass, N, 3) X(arm, C, 5) X(agent, C, 50) X(breeder, C, 60)        \
    X(sire, C, 60) X(dam, C, 60) X(bdate, D, 8) X(atc_num, C, 15) X(teamcode, N, 2)             \
    X(show_num, N, 5) X(note, C, 80) X(printit, L, 1) X(prepaidcat, L, 1) X(noprintadd, L, 1)   \
    X(jr_name, C, 50) X(jr_age, C, 5) X(height, C, 5) X(section, C, 10) X(catgroup, C, 3)       \
    X(address4, C, 40) X(jr_class, C, 40) X(jr_allkey, C, 4)

#define BW_BREEDS_FIELDS(X) X(breed_name, C, 45) X(group, C, 10) X(breed_type, C, 12) X(grpsort, C, 1)

#define BW_SECTIONS_FIELDS(X) X(name, C, 15) X(full, L, 1) X(brief, L, 1) X(with_score, L, 1)

#define BW_ALLCLASSES_FIELDS(X) \
    X(section, C, 15) X(classname, C, 40) X(sex, C, 1) X(allkey, C, 4) X(cat_group, C, 3)

#define BW_SHOWDATES_FIELDS(X) \
    X(clubid, C, 8) X(show_num, N, 5) X(show_date, D, 8) X(num_days, N, 1) X(last_date, D, 8)

#define BW_CATGROUPS_FIELDS(X)                                                                \
    X(section, C, 15) X(cat_group, C, 3) X(descript, C, 30) X(header, C, 80) X(footer1, C, 80)  \
    X(footer2, C, 80) X(footer3, C, 80) X(footer4, C, 80) X(footer5, C, 80) X(footer6, C, 80)   \
    X(footer7, C, 80)

#define BW_JUDGES_FIELDS(X)                                                                   \
    X(judge_num, N, 5) X(salutation, C, 15) X(first, C, 25) X(last, C, 20) X(address1, C, 40)   \
    X(address2, C, 40) X(address3, C, 40) X(zip, C, 10) X(country, C, 20) X(phone, C, 14)       \
    X(workphone, C, 20) X(fax, C, 14) X(email, C, 60) X(notes, C, 60) X(address4, C, 40)

#define BW_SALUTATIONS_FIELDS(X) X(salutation, C, 15)

#define BW_SHOWCLASSES_FIELDS(X)                                                              \
    X(day, C, 1) X(classnum, N, 3) X(classname, C, 40) X(section, C, 15) X(catgroup, C, 3)      \
    X(allkey, C, 4) X(count, N, 5)

#define BW_SHWJUDGES_FIELDS(X) \
    X(judge_num, N, 5) X(fullname, C, 50) X(cat_desc, C, 50) X(srtkey, C, 3) X(juniors, L, 1)

// The show's catalogue and its template.
#define BW_CATALOG_FIELDS(X)                                                                  \
    X(recnum, N, 5) X(classnum, N, 3) X(also_entry, C, 1) X(arm, C, 5) X(dog_name, C, 60)       \
    X(teamcode, N, 2) X(height, C, 5) X(section, C, 15) X(catgroup, C, 3)

// The judging plan of a show and its times (minutes per exhibit kept as seconds).
#define BW_JUDGINGPLAN_FIELDS(X) \
    X(classnum, N, 3) X(day, C, 1) X(ring, N, 2) X(ringorder, N, 3) X(judge_num, N, 5)
#define BW_RINGTIMES_FIELDS(X) \
    X(day, C, 1) X(ring, N, 2) X(judge_num, N, 5) X(start, C, 5) X(seconds, N, 4)

// The results of a show: placings (kind P, placing 1 to 5), absentees (A), breed awards
// (B: the award of a breed in a section, by section, breed and award name) and a
// catalogue group's own awards (G: by group and award name). Tables written before the
// section and breed fields kept breed awards by catalogue group (ResultsTable reads them).
#define BW_RESULTS_FIELDS(X)                                                                  \
    X(kind, C, 1) X(classnum, N, 3) X(placing, N, 1) X(catgroup, C, 3) X(award, C, 30) X(arm, C, 5) \
    X(section, C, 15) X(breed, C, 45)

#define BW_MAIL_FIELDS(X)                                                                     \
    X(first, C, 25) X(last, C, 20) X(owner2, C, 50) X(lastshow, C, 30) X(address1, C, 40)       \
    X(address2, C, 40) X(address3, C, 40) X(zip, C, 10) X(country, C, 20) X(phone, C, 14)       \
    X(email, C, 60) X(salutation, C, 15) X(address4, C, 40) X(stored, L, 1)

// The sent log of a show: one record per confirmation message the mail server took
// (delivered) or refused (error: the server's words).
#define BW_SENTMAIL_FIELDS(X)                                                                 \
    X(ownerkey, C, 60) X(name, C, 60) X(email, C, 60) X(sentdate, D, 8) X(senttime, C, 8)      \
    X(delivered, L, 1) X(error, C, 200)

// When each entry of a show was first saved (its record number and dog at that moment):
// the entries table has no such field and keeps its layout for other programs. Only ever
// added to; a later record of the same number replaces an earlier one.
#define BW_ENTRYDATES_FIELDS(X) X(recno, N, 7) X(dog, C, 60) X(entered, D, 8)

// A show's fee schedule, one record; every amount in whole cents. closing: the closing
// date of entries (blank: no late fee).
#define BW_FEESCHEDULE_FIELDS(X)                                                              \
    X(firstdog, N, 9) X(addclass, N, 9) X(junior, N, 9) X(nfc, N, 9) X(catalogue, N, 9)         \
    X(late, N, 9) X(closing, D, 8)

// The payments of a show: whose (Owner_Key), when, how much (whole cents; a refund is
// negative), how (the method's name), the cheque number or transaction, a note.
#define BW_PAYMENTS_FIELDS(X)                                                                 \
    X(ownerkey, C, 60) X(paydate, D, 8) X(amount, N, 10) X(method, C, 15) X(reference, C, 30)  \
    X(note, C, 60)

// The club's class rules (userdata/classrul.dbf), one record per kind of class, in the
// order they are tried: the words of a class name that make a class of this kind (or
// "=" and one allkey), its ages in whole months (0: no bound; the upper bound is the age
// a dog must not have reached), the day the age is taken on (show, before, closing),
// a sex code, the titles that keep a dog out and those it needs (";" between them),
// what else it needs (bred: bred by its owner) and the kind an over-age dog moves to.
// A side table: the class library keeps the layout other programs read.
#define BW_CLASSRULES_FIELDS(X)                                                               \
    X(kind, C, 25) X(classes, C, 60) X(min_months, N, 3) X(max_months, N, 3) X(age_on, C, 8)    \
    X(sex, C, 1) X(not_titles, C, 60) X(titles, C, 60) X(needs, C, 20) X(transfer, C, 25)

// The entries of a show kept in a class the rules do not allow, with the secretary's
// reason: one record per entry and class (record number and dog as in the entry dates).
#define BW_KEPTENTRIES_FIELDS(X) \
    X(recno, N, 7) X(dog, C, 60) X(classnum, N, 3) X(reason, C, 80) X(kept, D, 8)

// The value a Record holds per type: text (dates as YYYYMMDD, "" when empty), a number
// (blank reads as 0), a flag.
namespace tables::detail {
template <char Type> struct Value { using type = std::string; };
template <> struct Value<'N'> { using type = long; };
template <> struct Value<'L'> { using type = bool; };
} // namespace tables::detail

#define BW_FIELD_NAME(name, kind, width) #name,
#define BW_FIELD_INDEX(name, kind, width) name##_index_,
#define BW_FIELD_HANDLE(name, kind, width) static constexpr xbase::FieldRef name{kNames, name##_index_};
#define BW_FIELD_MEMBER(name, kind, width) typename detail::Value<#kind[0]>::type name{};
#define BW_FIELD_READ_C(t, f) t.text(f)
#define BW_FIELD_READ_D(t, f) t.text(f)
#define BW_FIELD_READ_N(t, f) t.fieldInt(f)
#define BW_FIELD_READ_L(t, f) t.fieldBool(f)
#define BW_FIELD_WRITE_C(t, f, v) t.setField(f, v)
#define BW_FIELD_WRITE_D(t, f, v) t.setField(f, v)
#define BW_FIELD_WRITE_N(t, f, v) t.setFieldInt(f, v)
#define BW_FIELD_WRITE_L(t, f, v) t.setFieldBool(f, v)
#define BW_FIELD_READ(name, kind, width) r.name = BW_FIELD_READ_##kind(t, name);
#define BW_FIELD_WRITE(name, kind, width) BW_FIELD_WRITE_##kind(t, name, r.name);
#define BW_FIELD_DEF(name, kind, width) xbase::FieldDef{#name, xbase::FieldType(#kind[0]), width, 0},

// struct tables::NAME: kNames (the list a FieldRef points into), one handle per field,
// Record, read (the current record of an open table of this layout) and write (sets
// every field: starts an edit or an insert as setField does), fieldList (the layout's).
#define BW_TABLE_FIELDS(Name, LIST)                                                           \
    struct Name {                                                                             \
        static constexpr const char* kNames[] = {LIST(BW_FIELD_NAME)};                        \
        enum Index : int { LIST(BW_FIELD_INDEX) };                                            \
        LIST(BW_FIELD_HANDLE)                                                                 \
        struct Record {                                                                       \
            LIST(BW_FIELD_MEMBER)                                                             \
        };                                                                                    \
        static Record read(const xbase::Table& t)                                             \
        {                                                                                     \
            Record r;                                                                         \
            LIST(BW_FIELD_READ)                                                               \
            return r;                                                                         \
        }                                                                                     \
        static void write(xbase::Table& t, const Record& r) { LIST(BW_FIELD_WRITE) }          \
        static xbase::FieldList fieldList() { return {LIST(BW_FIELD_DEF)}; }                  \
    };

namespace tables {
BW_TABLE_FIELDS(Dogs, BW_DOGS_FIELDS)
BW_TABLE_FIELDS(Entries, BW_ENTRIES_FIELDS)
BW_TABLE_FIELDS(Breeds, BW_BREEDS_FIELDS)
BW_TABLE_FIELDS(Sections, BW_SECTIONS_FIELDS)
BW_TABLE_FIELDS(AllClasses, BW_ALLCLASSES_FIELDS)
BW_TABLE_FIELDS(ShowDates, BW_SHOWDATES_FIELDS)
BW_TABLE_FIELDS(CatGroups, BW_CATGROUPS_FIELDS)
BW_TABLE_FIELDS(Judges, BW_JUDGES_FIELDS)
BW_TABLE_FIELDS(Salutations, BW_SALUTATIONS_FIELDS)
BW_TABLE_FIELDS(ShowClasses, BW_SHOWCLASSES_FIELDS)
BW_TABLE_FIELDS(ShwJudges, BW_SHWJUDGES_FIELDS)
BW_TABLE_FIELDS(Catalog, BW_CATALOG_FIELDS)
BW_TABLE_FIELDS(Mail, BW_MAIL_FIELDS)
BW_TABLE_FIELDS(SentMail, BW_SENTMAIL_FIELDS)
BW_TABLE_FIELDS(JudgingPlan, BW_JUDGINGPLAN_FIELDS)
BW_TABLE_FIELDS(RingTimes, BW_RINGTIMES_FIELDS)
BW_TABLE_FIELDS(Results, BW_RESULTS_FIELDS)
BW_TABLE_FIELDS(EntryDates, BW_ENTRYDATES_FIELDS)
BW_TABLE_FIELDS(FeeSchedule, BW_FEESCHEDULE_FIELDS)
BW_TABLE_FIELDS(Payments, BW_PAYMENTS_FIELDS)
BW_TABLE_FIELDS(ClassRules, BW_CLASSRULES_FIELDS)
BW_TABLE_FIELDS(KeptEntries, BW_KEPTENTRIES_FIELDS)
} // namespace tables

namespace layouts {
const TableLayout& Dogs();         // userdata/masterdb.dbf
const TableLayout& Show();         // pgmdata/showdb.dbf, the entries template
const TableLayout& Entries();      // shows/<file key>.dbf (TzDbf1)
const TableLayout& Breeds();       // userdata/breeds.dbf
const TableLayout& Sections();     // userdata/Sections.dbf
const TableLayout& AllClasses();   // userdata/Allclass.dbf
const TableLayout& ShowDates();    // userdata/shwdates.dbf
const TableLayout& CatGroups();    // userdata/catgroup.dbf
const TableLayout& Judges();       // userdata/judges.dbf
const TableLayout& Salutations();  // userdata/saluts.dbf
const TableLayout& ShowClasses();  // catdata/<club><NNNNN>classes.dbf
const TableLayout& ShwJudges();    // catdata/<club><NNNNN>judges.dbf
const TableLayout& Catalog();      // catdata/<club><NNNNN>cat.dbf
const TableLayout& CatalogTemplate();  // pgmdata/catdb.dbf
const TableLayout& Mail();         // maildata/<club>Mail.dbf
const TableLayout& SentMail();     // catdata/<club><NNNNN>sent.dbf
const TableLayout& JudgingPlan();  // catdata/<club><NNNNN>plan.dbf
const TableLayout& RingTimes();    // catdata/<club><NNNNN>rings.dbf
const TableLayout& Results();      // catdata/<club><NNNNN>results.dbf
const TableLayout& EntryDates();   // catdata/<club><NNNNN>entered.dbf
const TableLayout& FeeSchedule();  // catdata/<club><NNNNN>fees.dbf
const TableLayout& Payments();     // catdata/<club><NNNNN>paid.dbf
const TableLayout& ClassRules();   // userdata/classrul.dbf
const TableLayout& KeptEntries();  // catdata/<club><NNNNN>kept.dbf

// The per-show tables that belong to a show besides its entries, classes and judge
// assignment (the catalogue is derived and not among them): what a show is made of
// when it travels to another computer. A new per-show table is added here.
const std::vector<const TableLayout*>& ShowOwnTables();
} // namespace layouts

// The problems of an open table's fields against the layout the program expects of it,
// one sentence each naming the file and the field; empty when the table fits. A field
// that is missing, or of another type, width or decimals, is a problem: keys and
// records are laid out from these widths, and a table that differs would be read and
// written wrongly. The order of the fields, and fields the program does not know (a
// dBase tool may add some), are not.
std::vector<std::string> checkLayout(const xbase::Table& table, const TableLayout& expected);

// Throws DataError with checkLayout's sentences when the open table does not fit; the
// table is closed first, so that nothing reads or writes it.
void requireLayout(xbase::Table& table, const TableLayout& expected);

} // namespace bw
