#include "catalogue/Catalogue.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <vector>

#include "data/CursorKeeper.h"
#include "data/DataRoot.h"
#include "data/Journal.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "entries/EntryRules.h"
#include "print/Utf8.h"
#include "xbase/FieldValue.h"
#include "xbase/Table.h"

namespace bw {

namespace {

using AC = tables::AllClasses;
using CT = tables::Catalog;
using E = tables::Entries;
using SC = tables::ShowClasses;

constexpr const char* kClassKeyTag = "CLASSKEY";

// The value of a stored N field's text, as the table engine reads it (blank = 0).
long numberOf(const std::string& text) { return long(xbase::fieldvalue::parseNumber(text)); }

// n right-aligned in three characters, as the keys str(classnum,3) write it.
std::string classKey(long n)
{
    std::string s = std::to_string(n);
    if (s.size() < 3) s.insert(0, 3 - s.size(), ' ');
    return s;
}

// The classes of the show open (when the open show has a class file and it is closed).
void openShowClasses(Tdmod& m)
{
    if (!m.ShowClasses.isOpen()) m.Open_ShowClasses(m.show.clubId, Zero_Pad(m.show.showNum, 5));
}

// One catalogue record, appended at once.
struct CatalogRecord {
    uint32_t recnum = 0;
    long classnum = 0;
    const char* alsoEntry = "0";
    std::string arm, dogName, height;
    long teamcode = 0;
    const ClassPlaces::Place* place = nullptr;
};

void appendRecord(xbase::Table& cat, const CatalogRecord& c)
{
    cat.append();
    cat.setFieldInt(CT::recnum, long(c.recnum));
    cat.setFieldInt(CT::classnum, c.classnum);
    cat.setField(CT::also_entry, c.alsoEntry);
    cat.setField(CT::arm, c.arm);
    cat.setField(CT::dog_name, c.dogName);
    cat.setFieldInt(CT::teamcode, c.teamcode);
    cat.setField(CT::height, c.height);
    cat.setField(CT::section, c.place->section);
    cat.setField(CT::catgroup, c.place->catGroup);
    cat.post();
}

// The message naming the entries whose classes text names more than six classes.
std::string tooManyClassesNotice(const std::vector<std::pair<uint32_t, std::string>>& entries)
{
    constexpr size_t kListed = 10;
    std::string text = "These entries name more than " + std::to_string(kMaxClasses) +
                       " classes, and only their first " + std::to_string(kMaxClasses) +
                       " are in the catalogue:;";
    for (size_t i = 0; i < entries.size() && i < kListed; ++i)
        text += ";Rec # " + std::to_string(entries[i].first) + "  [" + entries[i].second + "]";
    if (entries.size() > kListed)
        text += ";... and " + std::to_string(entries.size() - kListed) + " more";
    return text + ";;Please correct their Classes Entered.";
}

// The count of every show class (record number, count text), from the catalogue cat:
// the number of its records of the class's number, given to the first class of the
// number in CLASSNO order (0 for a class without records). A class number of the
// catalogue that no show class bears is told, except the highest one of the catalogue.
// Leaves the show classes in CLASSNO order.
std::vector<std::pair<uint32_t, std::string>> classCounts(Tdmod& m, const xbase::Table& cat)
{
    openShowClasses(m);
    xbase::Table& classes = m.ShowClasses;
    std::vector<long> counts(classes.recordCount() + 1, 0);

    classes.setOrder("CLASSNO");
    auto store = [&](long classNum, long run, bool tell) {
        if (classes.seek(classKey(classNum))) {
            counts[classes.recNo()] = run;
        } else if (tell) {
            m.prompter().Show_Message("", "", "In Get_Class_Counts - Class Number " + std::to_string(classNum) +
                                                  " not found in Show Classes");
        }
    };

    // In CLASSKEY order the records of one class number stand together, one run per
    // number, the runs ordered by the key text str(classnum,3). The runs are counted in
    // one pass in record order and then taken in key order, as a walk would meet them.
    std::map<std::string, std::pair<long, long>> runs;  // key -> (class number, records)
    const int numField = cat.fieldNumber(CT::classnum);
    for (uint32_t r = 1; r <= cat.recordCount(); ++r) {
        const std::string key = cat.peek(numField, r);
        auto& run = runs[key];
        if (run.second++ == 0) run.first = numberOf(key);
    }
    size_t left = runs.size();
    for (const auto& [key, run] : runs) {
        // The last class of the catalogue is passed over silently when the show lacks it.
        --left;
        if (run.first != 0) store(run.first, run.second, left > 0);
    }
    std::vector<std::pair<uint32_t, std::string>> values;
    values.reserve(counts.size());
    for (uint32_t r = 1; r < counts.size(); ++r) values.emplace_back(r, std::to_string(counts[r]));
    return values;
}

// A copy of the class file at path (byte for byte), with the counts written into it,
// on the disk. An error removes the copy again.
void writeCounts(const std::string& classesPath, const std::string& path,
                 const std::vector<std::pair<uint32_t, std::string>>& counts)
{
    std::error_code ec;
    std::filesystem::copy_file(classesPath, path, ec);
    if (ec) throw DataError("Cannot copy " + classesPath + " to " + path + ": " + ec.message());
    try {
        xbase::Table copy;
        copy.setFileName(path);
        copy.setExclusive(true);
        copy.open();
        const int countField = copy.fieldNumber(SC::count);
        for (const auto& [recNo, text] : counts) copy.poke(text, countField, recNo);
        copy.close();
        if (!syncFile(path)) throw DataError("Cannot write " + path + ": " + std::strerror(errno));
    } catch (...) {
        std::filesystem::remove(path, ec);
        throw;
    }
}

} // namespace

// ---- class places -------------------------------------------------------------------------

ClassPlaces::ClassPlaces(const xbase::Table& showClasses)
{
    const int numField = showClasses.fieldNumber(SC::classnum);
    const int sectionField = showClasses.fieldNumber(SC::section);
    const int groupField = showClasses.fieldNumber(SC::catgroup);
    const uint32_t count = showClasses.recordCount();
    // Later records overwrite earlier ones: the last class bearing a number wins.
    for (uint32_t r = 1; r <= count; ++r)
        places_[numberOf(showClasses.peek(numField, r))] =
            Place{showClasses.peek(sectionField, r), showClasses.peek(groupField, r)};
}

const ClassPlaces::Place& ClassPlaces::of(long classNum) const
{
    const auto it = places_.find(classNum);
    return it == places_.end() ? blank_ : it->second;
}

const ClassPlaces::Place& ClassPlaces::junior(long classNum)
{
    // Junior records always form the group BJR, which the writers print as handler
    // lines; the section is the one the club gave its junior class ("Junior Handling"),
    // so that the section's printouts list them. A junior class the show lacks leaves
    // them in the breed section, where they were always put.
    const auto it = places_.find(classNum);
    const std::string section = it == places_.end() || trimRight(it->second.section).empty()
                                    ? std::string("Breed")
                                    : it->second.section;
    return juniors_.try_emplace(classNum, Place{section, "BJR"}).first->second;
}

// ---- the build ------------------------------------------------------------------------------

void Build_Catalog(Tdmod& m, const std::string& clubId, int showNum)
{
    const std::string nnnnn = Zero_Pad(showNum, 5);
    m.ShowClasses.close();
    m.Open_ShowClasses(clubId, nnnnn);
    xbase::Table& cat = m.Catalog;
    if (cat.isOpen() && cat.fileName() != m.Catalog_Path(clubId, nnnnn)) cat.close();
    m.Open_Catalog(clubId, nnnnn);

    ClassPlaces places(m.ShowClasses);
    const xbase::Table& entries = m.TzDbf1;
    std::vector<std::pair<uint32_t, std::string>> tooMany;
    // The new catalogue and the classes with their new counts are written beside their
    // files and put in place together by one journal: an interrupted build leaves the
    // previous catalogue and counts, never a part of the new ones nor a mix. The tag is
    // made once all records are in: one sort rather than an insertion for every record
    // appended.
    // (A command that only reads writes both into its work copies, journalled there.)
    Journal journal(m.readOnly() ? m.WorkPath() : m.ProgramFolder);
    const std::string catPath = cat.fileName();
    const std::string newCatalogue = journal.stage(catPath);
    xbase::writeFreshTable(cat, newCatalogue, [&](xbase::Table& fresh) {
        // The entry fields the build copies, looked up once.
        const int classesField = entries.fieldNumber(E::classes), armField = entries.fieldNumber(E::arm),
                  titlesField = entries.fieldNumber(E::titles), dogField = entries.fieldNumber(E::dog),
                  teamField = entries.fieldNumber(E::teamcode), heightField = entries.fieldNumber(E::height),
                  jrNameField = entries.fieldNumber(E::jr_name), jrKeyField = entries.fieldNumber(E::jr_allkey);
        const uint32_t count = entries.recordCount();
        for (uint32_t r = 1; r <= count; ++r) {
            if (entries.peek(0, r) == "*") continue;
            const std::string classesText = entries.peek(classesField, r);
            const ClassList list = Parse_Classes(classesText);
            if (list.tooMany()) tooMany.emplace_back(r, trimRight(classesText));

            CatalogRecord c;
            c.recnum = r;
            c.arm = entries.peek(armField, r);
            const std::string titles = trimRight(entries.peek(titlesField, r));
            const std::string dog = trimRight(entries.peek(dogField, r));
            c.dogName = titles.empty() ? dog : titles + " " + dog;
            c.teamcode = numberOf(entries.peek(teamField, r));
            c.height = entries.peek(heightField, r);
            for (size_t i = 0; i < list.numbers.size(); ++i) {
                c.classnum = list.numbers[i];
                c.alsoEntry = i == 0 ? "0" : "1";
                c.place = &places.of(c.classnum);
                appendRecord(fresh, c);
            }

            const std::string jrName = trimRight(entries.peek(jrNameField, r));
            if (!jrName.empty()) {
                // The junior class's number is characters 2 to 4 of its library key (J901: 901).
                const std::string allkey = entries.peek(jrKeyField, r);
                c.classnum = Lenient_Int(allkey.size() > 1 ? allkey.substr(1, 3) : std::string());
                c.alsoEntry = "0";
                c.dogName = jrName;
                c.height.clear();
                c.place = &places.junior(c.classnum);
                appendRecord(fresh, c);
            }
        }
    });
    if (!tooMany.empty()) m.prompter().Show_Message("Build Catalog", "!", tooManyClassesNotice(tooMany));

    // The counts, from the new catalogue, into a copy of the class file.
    std::vector<std::pair<uint32_t, std::string>> counts;
    {
        xbase::Table fresh;
        fresh.setFileName(newCatalogue);
        fresh.setExclusive(true);
        fresh.open();
        counts = classCounts(m, fresh);
    }
    const std::string classesPath = m.ShowClasses.fileName();
    const std::string newClasses = journal.stage(classesPath);
    writeCounts(classesPath, newClasses, counts);

    cat.close();
    m.ShowClasses.close();
    try {
        journal.commit();
    } catch (...) {
        m.Open_ShowClasses(clubId, nnnnn);
        m.Open_Catalog(clubId, nnnnn);
        throw;
    }
    m.Open_ShowClasses(clubId, nnnnn);
    m.ShowClasses.setOrder("CLASSNO");
    m.Open_Catalog(clubId, nnnnn);
    cat.setOrder(kClassKeyTag);
    cat.first();
}

void Get_Class_Counts(Tdmod& m)
{
    openShowClasses(m);
    if (!m.Catalog.isOpen()) m.Open_Catalog(m.show.clubId, Zero_Pad(m.show.showNum, 5));
    xbase::Table& classes = m.ShowClasses;
    // Every class's count is decided first and then written in one change of the file,
    // so an interrupted run leaves the previous counts rather than a mix.
    const std::vector<std::pair<uint32_t, std::string>> values = classCounts(m, m.Catalog);
    classes.pokeAll(classes.fieldNumber(SC::count), values);
    m.Catalog.setOrder(kClassKeyTag);
    m.Catalog.first();
}

// ---- services of the catalogue writers ---------------------------------------------------

bool Get_Also_Classes(Tdmod& m, uint32_t recNo, std::string& also)
{
    const xbase::Table& entries = m.TzDbf1;
    const ClassList list = Parse_Classes(entries.peek(entries.fieldNumber(E::classes), recNo));
    if (list.numbers.size() < 2) return false;
    also.clear();
    for (size_t i = 1; i < list.numbers.size(); ++i) {
        if (i > 1) also += ",";
        also += std::to_string(list.numbers[i]);
    }
    return true;
}

namespace {

// Walks the show classes in stored order and looks up the library key of each class
// whose number is wanted; decide(number, sex) is told each one the library knows, and
// its answer ends the walk when true. The library keeps its order and record for
// whoever shows it.
template <class Wants, class Decide>
void walkClassSexes(Tdmod& m, Wants&& wants, Decide&& decide)
{
    openShowClasses(m);
    m.Open_AllClasses();
    const xbase::Table& classes = m.ShowClasses;
    xbase::Table& library = m.AllClasses;
    const int numField = classes.fieldNumber(SC::classnum);
    const int keyField = classes.fieldNumber(SC::allkey);
    CursorKeeper keep(library);
    library.setOrder("SRTKEY");
    for (uint32_t r = 1; r <= classes.recordCount(); ++r) {
        const long n = numberOf(classes.peek(numField, r));
        if (!wants(n)) continue;
        if (library.seek(upperAscii(classes.peek(keyField, r))) && decide(n, library.fieldText(AC::sex))) break;
    }
}

// A library class open to both sexes has no sex.
bool openToBothSexes(const std::string& sex) { return trimRight(sex).empty(); }

} // namespace

bool Class_Shows_Sex(Tdmod& m, int classNum)
{
    bool result = true;
    walkClassSexes(
        m, [&](long n) { return n == classNum; },
        [&](long, const std::string& sex) {
            result = openToBothSexes(sex);
            return true;
        });
    return result;
}

ClassSexes::ClassSexes(Tdmod& m)
{
    // The first class of a number that the library knows decides it.
    walkClassSexes(
        m, [this](long n) { return !decided_.count(n); },
        [this](long n, const std::string& sex) {
            decided_.emplace(n, openToBothSexes(sex));
            return false;
        });
}

bool ClassSexes::showsSex(long classNum) const
{
    const auto it = decided_.find(classNum);
    return it == decided_.end() || it->second;
}

void Wrap_Text(std::string_view text, int width, std::string& line, std::string& rest)
{
    const std::u32string t = print::utf8Decode(std::string(text));
    const size_t w = width > 0 ? size_t(width) : 0;
    if (t.size() < w) {
        line = std::string(text);
        rest.clear();
        return;
    }
    auto isBreakChar = [](char32_t c) { return c == U' ' || c == U',' || c == U'-' || c == U'.'; };
    auto isDigit = [](char32_t c) { return c >= U'0' && c <= U'9'; };
    // A "." or "-" between two digits is inside a date (03.02.01, 2001-02-03) or a
    // number, never a place to break.
    auto isBreak = [&](size_t i) {
        if (!isBreakChar(t[i])) return false;
        if (t[i] != U'.' && t[i] != U'-') return true;
        return !(i > 0 && i + 1 < t.size() && isDigit(t[i - 1]) && isDigit(t[i + 1]));
    };
    size_t p = w;  // characters in the line
    while (p > 0 && !isBreak(p - 1)) --p;
    if (p == 0) p = w;  // nowhere to break: cut at the width
    if (p == 0) {
        line.clear();
        rest = std::string(text);
        return;
    }
    size_t restFrom = p;
    if (restFrom < t.size() && isBreakChar(t[restFrom]) && isBreakChar(t[p - 1])) ++restFrom;
    line = print::utf8Encode(t.substr(0, p));
    rest = print::utf8Encode(t.substr(restFrom));
}

} // namespace bw
