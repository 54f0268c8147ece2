/*
 * Collects everything the catalogue writers read into one CatalogueSource, read once in the
 * constructor. That covers the catalogue records grouped by catalogue group, the show's class
 * numbers and names per group, breed, junior and class judge lines, class rings from the judging
 * plan, the date format, club name, show date and section totals. Compile_Catalogue rebuilds the
 * catalogue table first and only then builds the source, so the records follow the current
 * entries. The free functions answer per-section questions from the tables: a section's catalogue
 * format, the sections present in catalogue order, and a section's groups ordered by their first
 * class. Lookups by group trim trailing blanks, and an unknown group yields a shared empty vector.
 */
#include "catalogue/CatalogueSource.h"

#include <algorithm>
#include <set>

#include "data/CursorKeeper.h"
#include "data/Dates.h"
#include "data/IniFile.h"
#include "data/Settings.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "judges/Judges.h"
#include "print/Utf8.h"
#include "xbase/FieldValue.h"
#include "xbase/Table.h"

namespace bw {

namespace {

using CG = tables::CatGroups;
using CT = tables::Catalog;
using E = tables::Entries;
using SC = tables::ShowClasses;
using SE = tables::Sections;

// The parsed value is truncated to long, so "12.7" gives 12.
long numberOf(const std::string& text) { return long(xbase::fieldvalue::parseNumber(text)); }

// A logical field counts as true when its first character is T, t, Y or y. An empty text is false.
bool isTrue(const std::string& logical)
{
    return !logical.empty() && std::string("TtYy").find(logical[0]) != std::string::npos;
}

// These shared empties let lookups return a reference even for an absent group.
const std::vector<CatalogueRecord> kNoRecords;
const std::vector<long> kNoClasses;

// The result refers either into the map or to the given empty, so it lives as long as both do.
template <class Map>
const typename Map::mapped_type& orEmpty(const Map& map, const std::string& key,
                                         const typename Map::mapped_type& empty)
{
    const auto it = map.find(key);
    return it == map.end() ? empty : it->second;
}

} // namespace

CatalogueFormat Catalogue_Format(Tdmod& m, const std::string& section)
{
    m.Open_Sections();
    const xbase::Table& t = m.Sections;
    const std::string wanted = trimRight(section);
    const int name = t.fieldNumber(SE::name), full = t.fieldNumber(SE::full), brief = t.fieldNumber(SE::brief),
              score = t.fieldNumber(SE::with_score);
    // The first record with the section's name and a set flag decides. Full wins over brief, which
    // wins over score. A record of that name with no flag set leaves the search going.
    for (uint32_t r = 1, n = t.recordCount(); r <= n; ++r) {
        if (trimRight(t.peek(name, r)) != wanted) continue;
        if (isTrue(t.peek(full, r))) return CatalogueFormat::Breed;
        if (isTrue(t.peek(brief, r))) return CatalogueFormat::Brief;
        if (isTrue(t.peek(score, r))) return CatalogueFormat::Score;
    }
    return CatalogueFormat::None;
}

std::vector<std::string> Catalogue_Tabs(Tdmod& m)
{
    xbase::Table& cat = m.Catalog;
    std::vector<std::string> tabs;
    std::set<std::string> seen;
    // The walk follows the table's current order, which is CLASSKEY after Build_Catalog. Sections
    // are compared trimmed, but their stored text is kept, and the cursor is left on the first
    // record.
    for (cat.first(); !cat.eof(); cat.next()) {
        std::string section = cat.fieldText(CT::section);
        if (seen.insert(trimRight(section)).second) tabs.push_back(std::move(section));
    }
    cat.first();
    return tabs;
}

namespace {

// The number of the first class of each group of a section: its lowest show class, or,
// for a group the show's classes do not name in that section, its lowest catalogue record.
std::map<std::string, long> firstClasses(Tdmod& m, const std::string& section)
{
    std::map<std::string, long> first;
    auto lower = [&](const std::string& group, long n) {
        const auto [it, added] = first.emplace(group, n);
        if (!added) it->second = std::min(it->second, n);
    };
    // The show classes of the current show are opened here if needed, with the show number
    // zero-padded to five digits.
    if (!m.ShowClasses.isOpen()) m.Open_ShowClasses(m.show.clubId, Zero_Pad(m.show.showNum, 5));
    const xbase::Table& classes = m.ShowClasses;
    const int num = classes.fieldNumber(SC::classnum), sec = classes.fieldNumber(SC::section),
              cg = classes.fieldNumber(SC::catgroup);
    for (uint32_t r = 1, n = classes.recordCount(); r <= n; ++r)
        if (trimRight(classes.peek(sec, r)) == section) lower(trimRight(classes.peek(cg, r)), numberOf(classes.peek(num, r)));
    std::map<std::string, long> fromRecords;
    const xbase::Table& cat = m.Catalog;
    const int group = cat.fieldNumber(CT::catgroup), classnum = cat.fieldNumber(CT::classnum);
    for (uint32_t r = 1, n = cat.recordCount(); r <= n; ++r) {
        const std::string g = trimRight(cat.peek(group, r));
        // Groups that have show classes in the section are skipped. For example, a group absent
        // there whose catalogue records carry classes 14 and 9 gets 9.
        if (first.count(g)) continue;
        const long c = numberOf(cat.peek(classnum, r));
        const auto [it, added] = fromRecords.emplace(g, c);
        if (!added) it->second = std::min(it->second, c);
    }
    // insert never overwrites, so a first class taken from the show classes always wins.
    first.insert(fromRecords.begin(), fromRecords.end());
    return first;
}

} // namespace

std::vector<CatalogueGroup> Catalogue_Groups(Tdmod& m, const std::string& section)
{
    std::set<std::string> present;
    {
        const xbase::Table& cat = m.Catalog;
        const int group = cat.fieldNumber(CT::catgroup);
        // Only groups with at least one catalogue record are offered, in any section.
        for (uint32_t r = 1, n = cat.recordCount(); r <= n; ++r) present.insert(trimRight(cat.peek(group, r)));
    }
    m.Open_CatGroups();
    xbase::Table& g = m.CatGroups;
    const std::string wanted = trimRight(section);
    std::vector<CatalogueGroup> out;
    CursorKeeper keep(g);
    g.setHideDeleted(true);
    g.setOrder("Section");
    // The group table is walked in Section order with deleted records hidden. Codes that are empty
    // or without records are skipped, and a code repeated on consecutive records is kept once.
    for (g.first(); !g.eof(); g.next()) {
        if (trimRight(g.fieldText(CG::section)) != wanted) continue;
        const std::string code = g.text(CG::cat_group);
        if (code.empty() || !present.count(code)) continue;
        if (!out.empty() && out.back().code == code) continue;
        out.push_back({code, g.text(CG::descript)});
    }
    // In the order of the show's classes: a group comes where its first class stands (the
    // regular classes before the veterans, Not For Competition last), groups with the
    // same first class in the order of the groups table.
    const std::map<std::string, long> first = firstClasses(m, wanted);
    // Every kept code has catalogue records, and firstClasses covers every catalogue group, so
    // at() finds each code.
    std::stable_sort(out.begin(), out.end(), [&](const CatalogueGroup& a, const CatalogueGroup& b) {
        return first.at(a.code) < first.at(b.code);
    });
    return out;
}

std::string EntryDetails::ownerText() const
{
    // For example: "Mrs Ann Lee & John Lee", or "Ann Lee" without salutation or second owner.
    std::string owner = salutation.empty() ? first + " " + last : salutation + " " + first + " " + last;
    if (!owner2.empty()) owner += " & " + owner2;
    return owner;
}

std::string Breeding_Text(const EntryDetails& e, const BreedingWords& w)
{
    std::string text;
    // With the words {"  Br: ", "  By ", " x ", "  Dam: "}, breeder Smith, sire Rex and dam Bess
    // give "  Br: Smith.  By Rex x Bess."; a dam alone gives "  Dam: Bess.".
    if (!e.breeder.empty()) text += w.breeder + e.breeder + ".";
    if (!e.sire.empty()) text += w.sire + e.sire + (e.dam.empty() ? "" : w.join + e.dam) + ".";
    else if (!e.dam.empty()) text += w.damOnly + e.dam + ".";
    return text;
}

CatalogueSource::CatalogueSource(Tdmod& m) : m_(m), sexes_(m)
{
    xbase::Table& cat = m.Catalog;
    const int recnum = cat.fieldNumber(CT::recnum), classnum = cat.fieldNumber(CT::classnum),
              also = cat.fieldNumber(CT::also_entry), arm = cat.fieldNumber(CT::arm), dog = cat.fieldNumber(CT::dog_name),
              group = cat.fieldNumber(CT::catgroup);
    const xbase::Table& entries = m.TzDbf1;
    // Field numbers count from 1, so 0 marks the entries table as closed and turns off the fuller
    // dog names below.
    const int titles = entries.isOpen() ? entries.fieldNumber(E::titles) : 0,
              dogs = entries.isOpen() ? entries.fieldNumber(E::dog) : 0;
    const size_t width = size_t(cat.fields()[size_t(dog - 1)].length);
    // Records are appended in the table's visible order, so each group's list keeps catalogue
    // order.
    for (const uint32_t r : cat.visibleRecords()) {
        CatalogueRecord rec;
        rec.recnum = uint32_t(numberOf(cat.peek(recnum, r)));
        rec.classnum = numberOf(cat.peek(classnum, r));
        rec.also = cat.peek(also, r) == "1";
        rec.arm = cat.peek(arm, r);
        rec.dogName = trimRight(cat.peek(dog, r));
        std::string code = trimRight(cat.peek(group, r));
        // Titles and name together may be longer than the catalogue's field: the whole of
        // them from the entry.
        if (titles && code != "BJR" && size_t(print::utf8Length(rec.dogName)) >= width && rec.recnum > 0 &&
            rec.recnum <= entries.recordCount()) {
            const std::string t = trimRight(entries.peek(titles, rec.recnum)), d = trimRight(entries.peek(dogs, rec.recnum));
            rec.dogName = t.empty() ? d : t + " " + d;
        }
        byGroup_[std::move(code)].push_back(std::move(rec));
    }

    if (!m.ShowClasses.isOpen()) m.Open_ShowClasses(m.show.clubId, Zero_Pad(m.show.showNum, 5));
    const xbase::Table& classes = m.ShowClasses;
    const int num = classes.fieldNumber(SC::classnum), name = classes.fieldNumber(SC::classname),
              count = classes.fieldNumber(SC::count), cg = classes.fieldNumber(SC::catgroup);
    for (uint32_t r = 1, n = classes.recordCount(); r <= n; ++r) {
        const long c = numberOf(classes.peek(num, r));
        // The first class of a number names it, as Get_FullClassName finds it.
        classNames_.emplace(c, FullClassName_Text(classes.peek(name, r), classes.peek(count, r)));
        stored_[trimRight(classes.peek(cg, r))].push_back(c);
    }
    for (const auto& [g, numbers] : stored_) {
        std::vector<long> sorted = numbers;
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        ascending_[g] = std::move(sorted);
    }

    if (!m.ShwJudges.isOpen()) m.Open_ShwJudges(m.show.clubId, Zero_Pad(m.show.showNum, 5));
    breedJudges_ = Judge_Lines(m.ShwJudges, false);
    juniorJudges_ = Judge_Lines(m.ShwJudges, true);
    classJudges_ = m.Get_ClassJudges();
    if (m.Plan.isOpen()) {  // Get_ClassJudges opened it when the show has a plan
        const xbase::Table& plan = m.Plan;
        const int pc = plan.fieldNumber(tables::JudgingPlan::classnum), pr = plan.fieldNumber(tables::JudgingPlan::ring);
        // Records whose column 0 reads "*" are skipped, as are rings of 0 or less. For a class
        // listed twice, the later ring wins.
        for (uint32_t r = 1, n = plan.recordCount(); r <= n; ++r)
            if (plan.peek(0, r) != "*")
                if (const int ring = int(numberOf(plan.peek(pr, r))); ring > 0) classRings_[int(numberOf(plan.peek(pc, r)))] = ring;
    }
    // The date format comes from the preferences in the settings file, defaulting to kUnknown.
    dateFormat_ = IniFile(m.SettingsPath()).readString(ini::kPreferences, ini::kDateFormat, ini::kUnknown);
    clubName_ = m.Get_ClubName();
    showDate_ = m.Get_ShowDateText();
    totals_ = AllSectionTotals(m);
}

CatalogueSource Compile_Catalogue(Tdmod& m)
{
    // The catalogue table is rebuilt first, so the constructor reads fresh records and class
    // counts.
    Build_Catalog(m, m.show.clubId, m.show.showNum);
    return CatalogueSource(m);
}

const std::vector<CatalogueRecord>& CatalogueSource::records(const std::string& group) const
{
    return orEmpty(byGroup_, trimRight(group), kNoRecords);
}

size_t CatalogueSource::recordCount(const std::vector<std::string>& groups) const
{
    size_t n = 0;
    // Each group is looked up trimmed, and unknown groups add nothing.
    for (const std::string& g : groups) n += records(g).size();
    return n;
}

const std::vector<long>& CatalogueSource::classesAscending(const std::string& group) const
{
    return orEmpty(ascending_, trimRight(group), kNoClasses);
}

const std::vector<long>& CatalogueSource::classesStored(const std::string& group) const
{
    return orEmpty(stored_, trimRight(group), kNoClasses);
}

std::string CatalogueSource::fullClassName(long n)
{
    const auto it = classNames_.find(n);
    if (it != classNames_.end()) return it->second;
    // Numbers no show class bears are looked up once through Get_FullClassName and then cached.
    std::string name = m_.Get_FullClassName(int(n));
    classNames_.emplace(n, name);
    return name;
}

EntryDetails CatalogueSource::entry(uint32_t r) const
{
    const xbase::Table& t = m_.TzDbf1;
    // Each field is read from entry record r with trailing blanks removed, and its number is
    // looked up on every call.
    auto f = [&](const xbase::FieldRef& field) { return trimRight(t.peek(t.fieldNumber(field), r)); };
    EntryDetails e;
    e.salutation = f(E::salutation);
    e.first = f(E::first);
    e.last = f(E::last);
    e.owner2 = f(E::owner2);
    e.atcNum = f(E::atc_num);
    e.breed = f(E::breed);
    e.bdate = f(E::bdate);
    e.sex = f(E::sex);
    e.breeder = f(E::breeder);
    e.sire = f(E::sire);
    e.dam = f(E::dam);
    e.agent = f(E::agent);
    e.jrName = f(E::jr_name);
    return e;
}

bool CatalogueSource::alsoClasses(uint32_t recnum, std::string& list) const
{
    return Get_Also_Classes(m_, recnum, list);
}

std::string CatalogueSource::shortDate(const std::string& bdate) const
{
    return Short_Date(bdate, dateFormat_);
}

std::string CatalogueSource::header(const std::string& group)
{
    const auto it = headers_.find(group);
    // Headers are cached by the group text as passed, untrimmed, so each group reads the table
    // once.
    if (it != headers_.end()) return it->second;
    std::string h = trimRight(m_.Get_CatGroupHeader(group));
    headers_.emplace(group, h);
    return h;
}

std::vector<std::string> CatalogueSource::footers(const std::string& group)
{
    // Up to seven footer lines come back; blank ones are dropped and the rest trimmed.
    std::array<std::string, 7> all;
    m_.Get_CatGroupFooters(group, all);
    std::vector<std::string> out;
    for (const std::string& f : all)
        if (!trimRight(f).empty()) out.push_back(trimRight(f));
    return out;
}

bool CatalogueSource::oneBreed() const { return m_.show.oneBreed; }

} // namespace bw
