/*
 * Holds the rules of a show's results. It parses place names and exhibit numbers and gathers what
 * the show holds from the class, catalogue and entry tables (ShowEntries). AwardPlan decides which
 * breed and group awards are due after which class. The checks return an error sentence, or ""
 * when a result is acceptable. The breed awards of each section are kept in the settings file,
 * with "-" standing for none and a missing key meaning the defaults. ShowEntries caches the breed
 * of each class, and add() clears that cache.
 */
#include "results/Results.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "data/IniFile.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "xbase/Table.h"

namespace bw::results {

// There are five places, and their indices 0 to 4 are the ones placeIndex returns.
const std::array<const char*, kPlaces>& placeNames()
{
    static const std::array<const char*, kPlaces> names{"1st", "2nd", "3rd", "Reserve", "VHC"};
    return names;
}

// Input is trimmed and upper-cased first. For example, "3" gives 2, " reserve " gives 3, "V.H.C."
// gives 4, and "6" or "4th" gives no value.
std::optional<int> placeIndex(std::string_view text)
{
    const std::string t = upperAscii(trim(text));
    if (t.size() == 1 && t[0] >= '1' && t[0] <= '5') return t[0] - '1';
    // The rows of this table follow the order of placeNames, so the row index is the place.
    static const char* const spelled[][2] = {{"1ST", "FIRST"}, {"2ND", "SECOND"}, {"3RD", "THIRD"},
                                             {"RESERVE", "RES"}, {"VHC", "V.H.C."}};
    for (int i = 0; i < kPlaces; ++i)
        if (t == spelled[i][0] || t == spelled[i][1]) return i;
    return std::nullopt;
}

// Accepts only 1 to 5 digits and removes leading zeros: " 0042 " gives "42", while "000", "12a"
// and "123456" all give "" (no exhibit).
std::string exhibitNumber(std::string_view text)
{
    const std::string t = trim(text);
    if (t.empty() || t.size() > 5) return "";
    for (char c : t)
        if (!std::isdigit(static_cast<unsigned char>(c))) return "";
    const size_t nonZero = t.find_first_not_of('0');
    return nonZero == std::string::npos ? "" : t.substr(nonZero);
}

// A result is empty when it has no absentees and every place is blank.
bool ClassResult::empty() const
{
    return absent.empty() && std::all_of(placed.begin(), placed.end(), [](const std::string& a) { return a.empty(); });
}

// Returns null for a class that has no recorded result.
const ClassResult* ShowResults::of(long classNum) const
{
    auto it = classes.find(classNum);
    return it == classes.end() ? nullptr : &it->second;
}

// Returns the arm of the first award that matches both scope and name, or "" when that award is
// not given.
std::string ShowResults::award(const AwardScope& scope, const std::string& award) const
{
    for (const Award& a : awards)
        if (a.scope == scope && a.award == award) return a.arm;
    return "";
}

// Keeps at most one entry for each scope and award name: an empty arm removes it, an existing
// entry is updated, and otherwise a new entry is appended.
void ShowResults::setAward(const AwardScope& scope, const std::string& award, const std::string& arm)
{
    auto it = std::find_if(awards.begin(), awards.end(), [&](const Award& a) { return a.scope == scope && a.award == award; });
    if (arm.empty()) {
        if (it != awards.end()) awards.erase(it);
    } else if (it != awards.end()) {
        it->arm = arm;
    } else {
        awards.push_back({scope, award, arm});
    }
}

// ---- what the show holds -------------------------------------------------------------

ShowEntries::ShowEntries(Tdmod& m)
{
    using C = tables::ShowClasses;
    // Every ShowClasses record is read. Class numbers are parsed with strtol, so a non-numeric
    // field gives class 0, and a repeated number is overwritten by the later record.
    const xbase::Table& classes = m.ShowClasses;
    const int fNum = classes.fieldNumber(C::classnum), fGroup = classes.fieldNumber(C::catgroup),
              fName = classes.fieldNumber(C::classname), fDay = classes.fieldNumber(C::day),
              fSection = classes.fieldNumber(C::section);
    for (uint32_t r = 1; r <= classes.recordCount(); ++r) {
        // read without moving the window's cursor
        const long n = std::strtol(classes.peek(fNum, r).c_str(), nullptr, 10);
        groups_[n] = trim(classes.peek(fGroup, r));
        names_[n] = trim(classes.peek(fName, r));
        days_[n] = trim(classes.peek(fDay, r));
        classSections_[n] = trim(classes.peek(fSection, r));
        // emplace leaves an existing entry in place, so each group keeps the section of the first
        // class met in it.
        sections_.emplace(groups_[n], classSections_[n]);
    }
    using K = tables::Catalog;
    const xbase::Table& cat = m.Catalog;
    const xbase::Table& shown = m.TzDbf1;
    // A field number of 0 means the entries table is closed, which turns off the breed lookup
    // below.
    const int fBreed = shown.isOpen() ? shown.fieldNumber(tables::Entries::breed) : 0;
    const int fClass = cat.fieldNumber(K::classnum), fArm = cat.fieldNumber(K::arm), fCatGroup = cat.fieldNumber(K::catgroup),
              fRec = cat.fieldNumber(K::recnum), fSect = cat.fieldNumber(K::section);
    // Only visible catalogue records are read. A class found only in the catalogue takes its group
    // and section from the catalogue.
    for (uint32_t r : cat.visibleRecords()) {
        const long n = std::strtol(cat.peek(fClass, r).c_str(), nullptr, 10);
        const std::string arm = exhibitNumber(cat.peek(fArm, r));
        if (!groups_.count(n)) groups_[n] = trim(cat.peek(fCatGroup, r));
        if (!classSections_.count(n)) classSections_[n] = trim(cat.peek(fSect, r));
        // A record with no valid exhibit number still registers its class's group, but it adds no
        // arm.
        if (arm.empty()) continue;
        arms_[n].push_back(arm);
        // a junior handler's number is no dog's: no breed
        if (fBreed && upperAscii(groups_[n]) != "BJR" && !breeds_.count(arm)) {
            const long rec = std::strtol(cat.peek(fRec, r).c_str(), nullptr, 10);
            // The record number points to an entry record; numbers out of range are ignored, and
            // the first breed found for an arm is the one kept.
            if (rec > 0 && uint32_t(rec) <= shown.recordCount()) breeds_[arm] = trim(shown.peek(fBreed, uint32_t(rec)));
        }
    }
    // Each distinct group is asked for its footer lines, up to seven. Blank lines are dropped and
    // trailing spaces are cut.
    std::set<std::string> groups;
    for (const auto& [n, g] : groups_) groups.insert(g);
    for (const std::string& g : groups) {
        std::array<std::string, 7> lines;
        if (!m.Get_CatGroupFooters(g, lines)) continue;
        for (const std::string& l : lines)
            if (!trim(l).empty()) footers_[g].push_back(trimRight(l));
    }
}

// The cached class and shown breeds are cleared because a new arm can change which breed a class
// belongs to.
void ShowEntries::add(long classNum, const std::string& group, const std::string& arm, const std::string& breed,
                      const std::string& section)
{
    groups_[classNum] = group;
    arms_[classNum].push_back(arm);
    classBreeds_.clear();
    shownBreeds_.clear();
    if (!breed.empty()) breeds_[arm] = breed;
    // When no section is given, the class takes the section already known for its group.
    classSections_[classNum] = section.empty() ? sectionOf(group) : section;
    sections_.emplace(group, classSections_[classNum]);
}

const std::vector<std::string>& ShowEntries::arms(long classNum) const
{
    auto it = arms_.find(classNum);
    // Unknown classes get the shared empty none_, so the returned reference is always valid.
    return it == arms_.end() ? none_ : it->second;
}

bool ShowEntries::entered(long classNum, const std::string& arm) const
{
    const std::vector<std::string>& a = arms(classNum);
    return std::find(a.begin(), a.end(), arm) != a.end();
}

std::string ShowEntries::group(long classNum) const
{
    auto it = groups_.find(classNum);
    return it == groups_.end() ? "" : it->second;
}

std::string ShowEntries::className(long classNum) const
{
    auto it = names_.find(classNum);
    return it == names_.end() ? "" : it->second;
}

std::string ShowEntries::day(long classNum) const
{
    auto it = days_.find(classNum);
    return it == days_.end() ? "" : it->second;
}

std::string ShowEntries::sectionOf(const std::string& group) const
{
    auto it = sections_.find(group);
    return it == sections_.end() ? "" : it->second;
}

std::string ShowEntries::sectionOfClass(long classNum) const
{
    auto it = classSections_.find(classNum);
    // Falls back to the section of the class's group when the class has no section of its own.
    return it == classSections_.end() ? sectionOf(group(classNum)) : it->second;
}

std::string ShowEntries::breedOf(const std::string& arm) const
{
    auto it = breeds_.find(arm);
    return it == breeds_.end() ? "" : it->second;
}

std::string ShowEntries::classBreed(long classNum) const
{
    auto known = classBreeds_.find(classNum);
    if (known != classBreeds_.end()) return known->second;
    // The result, including "", is kept in classBreeds_ until the next add().
    return classBreeds_[classNum] = breedOfClass(classNum);
}

std::string ShowEntries::breedOfClass(long classNum) const
{
    // Decided in stages. A class whose group gives no breed awards has no breed. Otherwise the
    // longest breed of its exhibits that the class name begins with as a whole word wins:
    // "LABRADOR RETRIEVER PUPPY" with breeds "Labrador" and "Labrador Retriever" gives "Labrador
    // Retriever", while "LABRADORS" matches neither.
    if (groupWithoutBreedAwards(group(classNum))) return "";
    std::set<std::string> breeds;
    for (const std::string& arm : arms(classNum))
        if (std::string b = breedOf(arm); !b.empty()) breeds.insert(std::move(b));
    // named after a breed: a class of several breeds' dogs still belongs to it
    const std::string name = upperAscii(className(classNum));
    std::string named;
    for (const std::string& b : breeds) {
        const std::string u = upperAscii(b);
        if (name.rfind(u, 0) == 0 && (name.size() == u.size() || name[u.size()] == ' ') && b.size() > named.size())
            named = b;
    }
    if (!named.empty()) return named;
    // A class with exhibits whose name matches no breed gets a breed only when all of its exhibits
    // share a single breed.
    if (!arms(classNum).empty()) return breeds.size() == 1 ? *breeds.begin() : "";
    // no exhibits: named after a breed of the show, else the one breed of its group's classes
    if (shownBreeds_.empty())
        for (const auto& [arm, b] : breeds_)
            if (!b.empty()) shownBreeds_.insert(b);
    for (const std::string& b : shownBreeds_) {
        const std::string u = upperAscii(b);
        if (name.rfind(u, 0) == 0 && (name.size() == u.size() || name[u.size()] == ' ') && b.size() > named.size())
            named = b;
    }
    if (!named.empty()) return named;
    // As a last resort, the class takes the breed shared by the group's classes that have
    // exhibits. Those classes are settled at the line above, so this never recurses back into this
    // branch.
    std::set<std::string> inGroup;
    for (long n : classesOf(group(classNum)))
        if (!arms(n).empty())
            if (std::string b = classBreed(n); !b.empty()) inGroup.insert(std::move(b));
    return inGroup.size() == 1 ? *inGroup.begin() : "";
}

const std::vector<std::string>& ShowEntries::footers(const std::string& group) const
{
    auto it = footers_.find(group);
    return it == footers_.end() ? none_ : it->second;
}

std::vector<long> ShowEntries::classNumbers() const
{
    // Every known class number, in ascending order.
    std::vector<long> out;
    for (const auto& [n, g] : groups_) out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<long> ShowEntries::classesOf(const std::string& group) const
{
    std::vector<long> out;
    for (const auto& [n, g] : groups_)
        if (g == group) out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<long> ShowEntries::classesOf(const AwardScope& scope) const
{
    // A group scope gives the group's classes. A breed scope gives the classes, in any group,
    // whose section and class breed both match.
    if (!scope.isBreed()) return classesOf(scope.group);
    std::vector<long> out;
    for (const auto& [n, g] : groups_)
        if (sectionOfClass(n) == scope.section && classBreed(n) == scope.breed) out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}

bool groupWithoutBreedAwards(const std::string& group)
{
    // These three groups, compared after trimming and without regard to case, give no breed
    // awards.
    const std::string g = upperAscii(trim(group));
    return g == "BJR" || g == "NFC" || g == "BDN";
}

std::vector<FooterBlank> footerBlanks(const std::string& line)
{
    constexpr size_t kAwardWidth = 30;  // the award field of the results table
    std::vector<FooterBlank> blanks;
    // Each run of three or more underscores is a blank. Its label is the text since the previous
    // blank, with trailing colons and spaces removed, and its award name is cut to 30 characters.
    // For example, "BOB: ______  BOS: ____" gives blanks at 5 to 11 labelled "BOB" and at 18 to 22
    // labelled "BOS".
    size_t from = 0;
    for (size_t at = line.find("___"); at != std::string::npos; at = line.find("___", from)) {
        std::string label = trim(std::string_view(line).substr(from, at - from));
        while (!label.empty() && (label.back() == ':' || label.back() == ' ')) label.pop_back();
        std::string name = label.size() > kAwardWidth ? trim(label.substr(0, kAwardWidth)) : label;
        // from moves past the whole run of underscores, so a long run counts as one blank; a run
        // at the end of the line stops at its length.
        from = line.find_first_not_of('_', at);
        if (from == std::string::npos) from = line.size();
        blanks.push_back({at, from, std::move(name), std::move(label)});
    }
    return blanks;
}

std::vector<std::string> footerAwardNames(const std::vector<std::string>& footers)
{
    // Returns distinct award names in the order first seen; blanks with no label text are skipped.
    std::vector<std::string> names;
    for (const std::string& line : footers)
        for (FooterBlank& b : footerBlanks(line))
            if (!b.award.empty() && std::find(names.begin(), names.end(), b.award) == names.end())
                names.push_back(std::move(b.award));
    return names;
}

std::string footerLabel(const ShowEntries& entries, const std::string& group, const std::string& award)
{
    // Returns the full label of the first blank whose award name matches. With no match, the award
    // name itself serves as the label.
    for (const std::string& line : entries.footers(group))
        for (const FooterBlank& b : footerBlanks(line))
            if (b.award == award) return b.label;
    return award;
}

// ---- the awards due after each class ------------------------------------------------

AwardPlan::AwardPlan(const Tdmod& m, const ShowEntries& entries)
    : AwardPlan([&m](const std::string& section, const std::string& group) { return results::breedAwards(m, section, group); },
                entries)
{
}

// entries_ is held by reference, so the ShowEntries must outlive the plan.
AwardPlan::AwardPlan(SectionAwards sectionAwards, const ShowEntries& entries)
    : sectionAwards_(std::move(sectionAwards)), entries_(entries)
{
}

std::vector<std::string> AwardPlan::breedAwards(const std::string& section, const std::string& group) const
{
    if (groupWithoutBreedAwards(group)) return {};
    return sectionAwards_(section, group);
}

std::vector<std::string> AwardPlan::groupAwards(const std::string& group) const
{
    // A group's own awards are the footer blanks that are not among the breed awards of its
    // section (compared without case). This stops a breed award written in a footer from being
    // counted twice.
    const std::vector<std::string> breed = breedAwards(entries_.sectionOf(group), group);
    std::vector<std::string> own;
    for (std::string& name : footerAwardNames(entries_.footers(group))) {
        const bool isBreedAward =
            std::any_of(breed.begin(), breed.end(), [&](const std::string& b) { return equalsNoCase(b, name); });
        if (!isBreedAward) own.push_back(std::move(name));
    }
    return own;
}

std::string AwardPlan::awardNamed(const AwardScope& scope, const std::string& name) const
{
    // Returns the stored spelling of a name matched without case and after trimming, e.g. "best of
    // breed " gives "Best of Breed", or "" when the scope has no such award. For a breed, the
    // first of its classes whose group yields awards supplies the list.
    std::vector<std::string> names;
    if (scope.isBreed()) {
        // a breed's awards are those of its section, whichever group its classes are in
        for (long n : entries_.classesOf(scope)) {
            names = breedAwards(scope.section, entries_.group(n));
            if (!names.empty()) break;
        }
    } else {
        names = groupAwards(scope.group);
    }
    for (const std::string& a : names)
        if (equalsNoCase(a, trim(name))) return a;
    return "";
}

std::map<long, std::vector<AwardsDue>> AwardPlan::dueAfter(const std::vector<long>& order) const
{
    // The order is walked backwards, skipping classes with no exhibits, so each breed (by section
    // and breed) and each group has its awards due after its last judged class. For example, with
    // order 1, 2, 3 all in group G and breed B, class 3 carries both lists. The section awards are
    // looked up once for each section and group pair.
    std::map<long, std::vector<AwardsDue>> due;
    std::set<std::pair<std::string, std::string>> breedsSeen;  // (section, breed)
    std::set<std::string> groupsSeen;
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> sectionAwards;
    // walked from the end: the first class met of a breed or group is its last
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const long n = *it;
        if (entries_.arms(n).empty()) continue;  // nothing judged there
        const std::string group = entries_.group(n);
        if (const std::string breed = entries_.classBreed(n); !breed.empty()) {
            const std::string section = entries_.sectionOfClass(n);
            if (breedsSeen.insert({section, breed}).second) {
                auto [at, fresh] = sectionAwards.try_emplace(std::make_pair(section, group));
                if (fresh) at->second = breedAwards(section, group);
                // A breed whose section gives no awards is still marked as seen, so an earlier
                // class of that breed never takes its awards.
                if (!at->second.empty()) due[n].push_back({AwardScope::ofBreed(section, breed), at->second});
            }
        }
        if (groupsSeen.insert(group).second) {
            std::vector<std::string> own = groupAwards(group);
            if (!own.empty()) due[n].push_back({AwardScope::ofGroup(group), std::move(own)});
        }
    }
    return due;
}

// ---- checks -------------------------------------------------------------------------

namespace {

std::string classText(long classNum) { return "class " + std::to_string(classNum); }

bool isAbsent(const ClassResult& r, const std::string& arm)
{
    return std::find(r.absent.begin(), r.absent.end(), arm) != r.absent.end();
}

// What stops arm from standing in class classNum at all.
std::string notInClass(const ShowEntries& entries, long classNum, const std::string& arm)
{
    if (!entries.hasClass(classNum)) return "There is no class " + std::to_string(classNum) + " in this show.";
    if (!entries.entered(classNum, arm)) return "Exhibit " + arm + " is not entered in " + classText(classNum) + ".";
    return "";
}

} // namespace

std::string checkPlacing(const ShowEntries& entries, long classNum, const ClassResult& current, int place,
                         const std::string& arm)
{
    // An empty arm clears the place and is always allowed. Otherwise the arm must be entered in
    // the class, not absent, and not placed at another place; it may be given again at the same
    // place.
    if (arm.empty()) return "";
    if (std::string why = notInClass(entries, classNum, arm); !why.empty()) return why;
    if (isAbsent(current, arm)) return "Exhibit " + arm + " is marked absent in " + classText(classNum) + ".";
    for (int i = 0; i < kPlaces; ++i)
        if (i != place && current.placed[size_t(i)] == arm)
            return "Exhibit " + arm + " is already placed " + placeNames()[size_t(i)] + " in " + classText(classNum) + ".";
    return "";
}

std::string checkAbsent(const ShowEntries& entries, long classNum, const ClassResult& current, const std::string& arm)
{
    // Repeated absence is not checked here; checkClass reports that case itself.
    if (std::string why = notInClass(entries, classNum, arm); !why.empty()) return why;
    for (int i = 0; i < kPlaces; ++i)
        if (current.placed[size_t(i)] == arm)
            return "Exhibit " + arm + " is placed " + placeNames()[size_t(i)] + " in " + classText(classNum) +
                   " and cannot be absent.";
    return "";
}

std::vector<std::string> checkClass(const ShowEntries& entries, long classNum, const ClassResult& result)
{
    std::vector<std::string> problems;
    // The result is replayed into seen, so each arm is checked only against those before it. A
    // repeat is reported once, at its later position; for example, "12" placed both 1st and 2nd
    // gives "already placed 1st". Absentees are replayed before places, so an arm both absent and
    // placed is reported as marked absent.
    ClassResult seen;
    for (const std::string& arm : result.absent) {
        std::string why = isAbsent(seen, arm) ? "Exhibit " + arm + " is marked absent twice in " + classText(classNum) + "."
                                              : checkAbsent(entries, classNum, seen, arm);
        if (!why.empty()) problems.push_back(std::move(why));
        seen.absent.push_back(arm);
    }
    for (int i = 0; i < kPlaces; ++i) {
        const std::string& arm = result.placed[size_t(i)];
        if (std::string why = checkPlacing(entries, classNum, seen, i, arm); !why.empty()) problems.push_back(std::move(why));
        seen.placed[size_t(i)] = arm;
    }
    // At most one gap message is added, from checkGap.
    if (std::string gap = checkGap(classNum, result); !gap.empty()) problems.push_back(std::move(gap));
    return problems;
}

std::string checkGap(long classNum, const ClassResult& result)
{
    // Reports only the first empty place that has a filled place after it. For example, with 1st
    // and 3rd filled and 2nd empty, the message is "2nd is empty in class 7 while 3rd is filled."
    for (int i = 0; i + 1 < kPlaces; ++i) {
        if (!result.placed[size_t(i)].empty()) continue;
        for (int j = i + 1; j < kPlaces; ++j)
            if (!result.placed[size_t(j)].empty())
                return std::string(placeNames()[size_t(i)]) + " is empty in " + classText(classNum) + " while " +
                       placeNames()[size_t(j)] + " is filled.";
    }
    return "";
}

namespace {

// One dog cannot hold both awards: Best of Breed and Best Opposite Sex, and an award and
// its reserve ("Best of Breed" and "Reserve Best of Breed", whatever the club calls it).
bool awardsExcludeEachOther(const std::string& a, const std::string& b)
{
    // Compared after trimming and upper-casing. For example, "Reserve Best of Breed" excludes
    // "best of breed" because the first equals "RESERVE " followed by the second.
    const std::string x = upperAscii(trim(a)), y = upperAscii(trim(b));
    auto pair = [&](const std::string& one, const std::string& two) {
        return (x == one && y == two) || (x == two && y == one);
    };
    return pair("BEST OF BREED", "BEST OPPOSITE SEX") || x == "RESERVE " + y || y == "RESERVE " + x;
}

} // namespace

std::string checkAward(const ShowEntries& entries, const ShowResults& results, const Award& award)
{
    // A class of the scope with no recorded result counts as present. The award fails if the arm
    // is entered in no class of the scope, or is absent in every one of them.
    bool entered = false, present = false;
    for (long n : entries.classesOf(award.scope)) {
        if (!entries.entered(n, award.arm)) continue;
        entered = true;
        const ClassResult* r = results.of(n);
        if (!r || !isAbsent(*r, award.arm)) present = true;
    }
    const std::string of = award.scope.text();
    if (!entered) return "Exhibit " + award.arm + " is not entered in a class of " + of + ".";
    if (!present) return "Exhibit " + award.arm + " is marked absent in every class of " + of + ".";
    // An award conflicts only with a different award of the same scope held by the same arm.
    for (const Award& other : results.awards)
        if (other.scope == award.scope && other.award != award.award && other.arm == award.arm &&
            awardsExcludeEachOther(award.award, other.award))
            return "Exhibit " + award.arm + " is " + other.award + " and cannot be " + award.award + ".";
    return "";
}

// Used when the settings hold no entry for a section.
std::vector<std::string> defaultBreedAwards() { return {"Best of Breed", "Best Opposite Sex", "Best Puppy"}; }

std::vector<std::string> awardSections(Tdmod& m)
{
    // Sections is opened first. Records whose first field is "*" (dBase's mark for a deleted
    // record) are skipped, and trimmed names are kept once each, in record order.
    m.Open_Sections();
    std::vector<std::string> names;
    const xbase::Table& t = m.Sections;
    const int name = t.fieldNumber(tables::Sections::name);
    for (uint32_t r = 1, n = t.recordCount(); r <= n; ++r) {
        if (t.peek(0, r) == "*") continue;
        std::string s = trim(t.peek(name, r));
        if (!s.empty() && std::find(names.begin(), names.end(), s) == names.end()) names.push_back(std::move(s));
    }
    return names;
}

std::string setBreedAwards(Tdmod& m, const std::string& section, const std::vector<std::string>& awards)
{
    constexpr size_t kAwardWidth = 30;  // the award field of the results table
    // Names are trimmed and empty ones skipped. A name holding "|", one over 30 characters, or a
    // repeat (compared without case) returns an error, and nothing is written.
    std::vector<std::string> kept;
    for (const std::string& a : awards) {
        std::string name = trim(a);
        if (name.empty()) continue;
        if (name.find('|') != std::string::npos) return "An award's name cannot hold \"|\": " + name;
        if (name.size() > kAwardWidth)
            return "The award " + name + " is longer than " + std::to_string(kAwardWidth) + " characters.";
        for (const std::string& k : kept)
            if (equalsNoCase(k, name)) return "The award " + name + " is given twice.";
        kept.push_back(std::move(name));
    }
    std::string value;
    // The names are joined with "|": " Best of Breed ", "" and "BOS" are stored as "Best of
    // Breed|BOS". An empty list is stored as "-", which means no breed awards, unlike a missing
    // key.
    for (const std::string& k : kept) value += (value.empty() ? "" : "|") + k;
    IniFile ini(m.SettingsPath());
    ini.writeString(kBreedAwardsSection, trim(section), kept.empty() ? "-" : value);
    ini.save();
    return "";
}

void resetBreedAwards(Tdmod& m, const std::string& section)
{
    IniFile ini(m.SettingsPath());
    // Removing the key brings the default awards back for the section.
    ini.deleteKey(kBreedAwardsSection, trim(section));
    ini.save();
}

std::vector<std::string> breedAwards(const Tdmod& m, const std::string& section, const std::string& group)
{
    if (groupWithoutBreedAwards(group)) return {};
    IniFile ini(m.SettingsPath());
    // "-" gives no awards, and a missing or empty value gives the defaults. Otherwise the value is
    // split at "|", trimmed and stripped of empty pieces, so "Best of Breed||BOS|" gives two
    // awards.
    const std::string value = ini.readString(kBreedAwardsSection, trim(section), "");
    if (value == "-") return {};  // the club gives no breed awards in the section
    if (value.empty()) return defaultBreedAwards();
    std::vector<std::string> awards;
    size_t start = 0;
    // Using <= lets the last piece after the final "|" be read; the loop ends when start passes
    // the value's size.
    while (start <= value.size()) {
        const size_t bar = std::min(value.find('|', start), value.size());
        std::string a = trim(std::string_view(value).substr(start, bar - start));
        if (!a.empty()) awards.push_back(std::move(a));
        start = bar + 1;
    }
    return awards;
}

std::vector<std::string> breedAwards(const Tdmod& m, const ShowEntries& entries, const std::string& group)
{
    // Uses the section recorded for the group in the show's entries.
    return breedAwards(m, entries.sectionOf(group), group);
}

} // namespace bw::results
