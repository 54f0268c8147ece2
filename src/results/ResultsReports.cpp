/*
 * Builds the post-show reports from the compiled catalogue and the results: the booklet marks, the
 * results list as a print document and as an HTML page, and the entry analysis as a document and
 * as CSV. groupsInOrder fixes the group order that every report walks, and catalogueClassOrder
 * flattens that order into classes for AwardPlan::dueAfter, which says after which class each
 * award falls. collectResults turns the results into BreedResults, naming dogs and owners through
 * Exhibits, and buildResultsDoc and resultsHtml only lay them out. analyseEntries feeds
 * buildAnalysisDoc and analysisCsv in the same way.
 */
#include "results/ResultsReports.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include "catalogue/CatalogueSource.h"
#include "data/Text.h"
#include "entries/CsvReader.h"

namespace bw::results {

namespace {

// The groups of the catalogue in catalogue order, each once.
std::vector<CatalogueGroup> groupsInOrder(CatalogueSource& source)
{
    std::vector<CatalogueGroup> groups;
    std::set<std::string> seen;
    // A group listed under several tabs is kept only where it first appears; seen holds the codes
    // already taken.
    for (const std::string& section : Catalogue_Tabs(source.dmod()))
        for (CatalogueGroup& g : Catalogue_Groups(source.dmod(), section))
            if (seen.insert(g.code).second) groups.push_back(std::move(g));
    return groups;
}

// Who stands behind each exhibit number: the dog (the handler in junior handling) and
// its owner, from the exhibit's record in any group, so that a dog placed in a class
// that is not its first is named too.
class Exhibits {
public:
    // Exhibits in BJR go to handlers_ and all others to dogs_, keyed on the trimmed exhibit
    // number. The first record for a number is kept unless it is marked also and a later one is
    // not, so the main record wins whichever group comes first.
    explicit Exhibits(CatalogueSource& source) : source_(source)
    {
        for (const CatalogueGroup& g : groupsInOrder(source))
            for (const CatalogueRecord& r : source.records(g.code)) {
                auto& at = g.code == "BJR" ? handlers_ : dogs_;
                auto [it, fresh] = at.emplace(trim(r.arm), &r);
                if (!fresh && it->second->also && !r.also) it->second = &r;  // the main record names the dog
            }
    }
    // Returns the place and number with an empty dog and owner when the number is unknown. In BJR
    // the dog field holds the handler's jrName and no owner is given; elsewhere it holds the
    // record's dog name and the entry's owner text. The number is looked up as given, without
    // trimming.
    PlacedExhibit placed(const std::string& place, const std::string& arm, const std::string& group) const
    {
        PlacedExhibit p{place, arm, "", ""};
        const bool junior = group == "BJR";
        const auto& at = junior ? handlers_ : dogs_;
        auto it = at.find(arm);
        if (it == at.end()) return p;
        const EntryDetails e = source_.entry(it->second->recnum);
        p.dog = junior ? e.jrName : it->second->dogName;
        if (!junior) p.owner = e.ownerText();
        return p;
    }

private:
    CatalogueSource& source_;
    std::unordered_map<std::string, const CatalogueRecord*> dogs_, handlers_;
};

// A group's footer line with the winners written in its blanks; nothing when the line
// names only breed awards and its group holds several breeds (they stand after each).
std::optional<std::string> filledFooter(const std::string& line, const std::string& group, const ShowEntries& entries,
                                        const AwardPlan& plan, const ShowResults& results,
                                        const std::set<std::string>& breeds)
{
    const std::vector<FooterBlank> blanks = footerBlanks(line);
    const std::vector<std::string> breedNames = plan.breedAwards(entries.sectionOf(group), group);
    std::string out;
    size_t from = 0;
    // onlyBreedAwards starts false when the line has no blanks, so a line without blanks is always
    // kept.
    bool filled = false, onlyBreedAwards = !blanks.empty();
    for (const FooterBlank& b : blanks) {
        // The line is rebuilt piece by piece: the text between blanks is copied, and each blank
        // becomes the winning exhibit number, or stays as written when there is no winner.
        out += line.substr(from, b.start - from);
        from = b.end;
        const bool breedAward = std::any_of(breedNames.begin(), breedNames.end(),
                                            [&](const std::string& n) { return equalsNoCase(n, b.award); });
        if (!breedAward) onlyBreedAwards = false;
        std::string arm;
        // A group award is looked up in the group's scope under the plan's spelling. A breed award
        // is filled only when the group holds exactly one breed, in that breed's scope in the
        // group's section. A blank with no award name is left as it stands.
        if (!b.award.empty() && !breedAward) {
            arm = results.award(AwardScope::ofGroup(group), plan.awardNamed(AwardScope::ofGroup(group), b.award));
        } else if (!b.award.empty() && breeds.size() == 1) {
            const AwardScope scope = AwardScope::ofBreed(entries.sectionOf(group), *breeds.begin());
            arm = results.award(scope, plan.awardNamed(scope, b.award));
        }
        if (arm.empty()) {
            out += line.substr(b.start, b.end - b.start);
        } else {
            out += arm;
            filled = true;
        }
    }
    out += line.substr(from);
    // In a group of several breeds, breed blanks are never filled, so a line of breed awards only
    // is always dropped there; in a group with no breed at all, such a line is kept with its
    // blanks.
    if (onlyBreedAwards && !filled && breeds.size() > 1) return std::nullopt;
    return out;
}

// The breeds of a group's classes.
std::set<std::string> breedsOf(const ShowEntries& entries, const std::string& group)
{
    // Classes with no breed add nothing, so a group made only of such classes gives an empty set.
    std::set<std::string> breeds;
    for (long n : entries.classesOf(group))
        if (std::string b = entries.classBreed(n); !b.empty()) breeds.insert(std::move(b));
    return breeds;
}

} // namespace

std::vector<long> catalogueClassOrder(CatalogueSource& source)
{
    std::vector<long> order;
    for (const CatalogueGroup& g : groupsInOrder(source))
        for (long n : source.classesAscending(g.code)) order.push_back(n);
    return order;
}

CatalogueMarks catalogueMarks(CatalogueSource& source, const ShowResults& results)
{
    CatalogueMarks marks;
    for (const auto& [n, cr] : results.classes) {
        std::string line;
        // Placings are joined with three spaces, as in "1st 123   2nd 145"; a class with only
        // absentees gets no placings line, but its absentees are still marked.
        for (int i = 0; i < kPlaces; ++i)
            if (!cr.placed[size_t(i)].empty())
                line += (line.empty() ? "" : "   ") + std::string(placeNames()[size_t(i)]) + " " + cr.placed[size_t(i)];
        if (!line.empty()) marks.placings[n] = line;
        for (const std::string& arm : cr.absent) marks.absent.insert({n, arm});
    }
    const ShowEntries entries(source.dmod());
    const AwardPlan plan(source.dmod(), entries);
    std::unordered_map<std::string, std::set<std::string>> groupBreeds;
    // Caches each group's breed set on first request; the returned reference stays valid as more
    // groups are added, because unordered_map does not move its elements.
    auto breeds = [&](const std::string& group) -> const std::set<std::string>& {
        auto [it, fresh] = groupBreeds.try_emplace(group);
        if (fresh) it->second = breedsOf(entries, group);
        return it->second;
    };
    // Only awards with a winner get a line, prefixed by the breed name when the class's group
    // holds several breeds, as in "Labrador Retriever  Best of Breed  123".
    for (const auto& [n, due] : plan.dueAfter(catalogueClassOrder(source)))
        for (const AwardsDue& d : due) {
            if (!d.scope.isBreed()) continue;  // a group's own awards go in its footer lines
            const bool named = breeds(entries.group(n)).size() > 1;
            for (const std::string& award : d.names)
                if (std::string arm = results.award(d.scope, award); !arm.empty())
                    marks.afterClass[n].push_back((named ? d.scope.breed + "  " : "") + award + "  " + arm);
        }
    for (const CatalogueGroup& g : groupsInOrder(source)) {
        // operator[] gives every group a footers entry, which stays empty when the group has no
        // footer lines or all of them are dropped.
        std::vector<std::string>& lines = marks.footers[g.code];
        for (const std::string& f : source.footers(g.code))
            if (std::optional<std::string> line = filledFooter(f, g.code, entries, plan, results, breeds(g.code)))
                lines.push_back(std::move(*line));
    }
    return marks;
}

std::vector<BreedResults> collectResults(CatalogueSource& source, const ShowResults& results)
{
    const ShowEntries entries(source.dmod());
    const AwardPlan plan(source.dmod(), entries);
    // The due map is worked out once for the whole catalogue order, and Exhibits is built once;
    // both serve every class below.
    const std::map<long, std::vector<AwardsDue>> due = plan.dueAfter(catalogueClassOrder(source));
    const Exhibits exhibits(source);
    std::vector<BreedResults> breeds;
    for (const CatalogueGroup& g : groupsInOrder(source)) {
        BreedResults b{g.code, g.description, {}, {}};
        for (long n : source.classesAscending(g.code)) {
            // Each class starts with its heading and no placings; placings follow in place order,
            // with dog and owner filled in.
            ClassResults c{n, Class_HeadingText(n, source.fullClassName(n), g.code), {}, "", {}};
            if (const ClassResult* cr = results.of(n))
                for (int i = 0; i < kPlaces; ++i)
                    if (!cr->placed[size_t(i)].empty())
                        c.placed.push_back(exhibits.placed(placeNames()[size_t(i)], cr->placed[size_t(i)], g.code));
            // Of the awards due after this class, only those with a winner are used. Breed awards
            // attach to the class under the breed's name. Group awards go to the group being
            // walked, labelled by footerLabel and looked up in the award's own group, so a BJR
            // award names the handler.
            if (auto it = due.find(n); it != due.end())
                for (const AwardsDue& d : it->second)
                    for (const std::string& award : d.names) {
                        const std::string arm = results.award(d.scope, award);
                        if (arm.empty()) continue;
                        if (d.scope.isBreed()) {
                            c.breed = d.scope.breed;
                            c.awards.push_back(exhibits.placed(award, arm, g.code));
                        } else {
                            b.awards.push_back(exhibits.placed(footerLabel(entries, d.scope.group, award), arm, d.scope.group));
                        }
                    }
            // Classes with neither placings nor awards, and groups left with nothing, do not
            // appear in the results.
            if (!c.placed.empty() || !c.awards.empty()) b.classes.push_back(std::move(c));
        }
        if (!b.classes.empty() || !b.awards.empty()) breeds.push_back(std::move(b));
    }
    return breeds;
}

namespace {

std::string exhibitText(const PlacedExhibit& p)
{
    // Place, number, dog and owner separated by two spaces, as in "1st  123  Dog (Owner)"; an
    // empty dog or owner is left out together with its separator.
    std::string t = p.place + "  " + p.arm;
    if (!p.dog.empty()) t += "  " + p.dog;
    if (!p.owner.empty()) t += " (" + p.owner + ")";
    return t;
}

// Escapes the five characters that matter in HTML text and attribute values; every other byte,
// multibyte UTF-8 included, passes through unchanged.
std::string html(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

// Writes the club name at size 14 bold and the show date at size 12 bold, each only when set, then
// the report name. A spacer line follows, which leaves the font at size 10 regular for the body.
void titleLines(print::RichDoc& doc, const std::string& what, const ReportTitle& title)
{
    doc.setFont("Arial", 14, true);
    if (!title.clubName.empty()) doc.addLine(title.clubName);
    doc.setFont("Arial", 12, true);
    if (!title.showDate.empty()) doc.addLine(title.showDate);
    doc.addLine(what);
    doc.setFont("Arial", 10);
    doc.addLine(" ");
}

} // namespace

// Each group is headed by its description, or by its code when that is empty. Placings and breed
// awards are indented 18 under their heading, with the indent reset afterwards; group awards
// follow in bold without indent, and a blank line closes each group.
void buildResultsDoc(print::RichDoc& doc, const std::vector<BreedResults>& breeds, const ReportTitle& title)
{
    titleLines(doc, "Results", title);
    for (const BreedResults& b : breeds) {
        doc.setFont("Arial", 12, true);
        doc.addLine(b.description.empty() ? b.group : b.description);
        for (const ClassResults& c : b.classes) {
            doc.setFont("Arial", 10, true);
            doc.addLine(c.heading);
            doc.setFont("Arial", 10);
            doc.setLeftIndent(18);
            for (const PlacedExhibit& p : c.placed) doc.addLine(exhibitText(p));
            doc.setLeftIndent(0);
            if (!c.awards.empty()) {
                doc.setFont("Arial", 10, true);
                doc.addLine(c.breed);
                doc.setLeftIndent(18);
                for (const PlacedExhibit& p : c.awards) doc.addLine(exhibitText(p));
                doc.setLeftIndent(0);
            }
        }
        if (!b.awards.empty()) {
            doc.setFont("Arial", 10, true);
            for (const PlacedExhibit& p : b.awards) doc.addLine(exhibitText(p));
        }
        doc.setFont("Arial", 10);
        doc.addLine(" ");
    }
}

std::string resultsHtml(const std::vector<BreedResults>& breeds, const ReportTitle& title)
{
    std::string out =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
        html("Results" + (title.clubName.empty() ? "" : " - " + title.clubName)) +
        "</title>\n<style>\n"
        "body{font-family:Arial,Helvetica,sans-serif;max-width:50em;margin:1em auto;padding:0 1em;color:#222}\n"
        "h1{font-size:1.5em}h2{font-size:1.25em;border-bottom:1px solid #999;margin-top:1.5em}\n"
        "h3{font-size:1em;margin:1em 0 .3em}table{border-collapse:collapse}td{padding:.1em .8em .1em 0;vertical-align:top}\n"
        "td.arm{text-align:right}.awards td{font-weight:bold}\n"
        "</style>\n</head>\n<body>\n";
    // The h1 is written even when the club name is empty.
    out += "<h1>" + html(title.clubName) + "</h1>\n";
    if (!title.showDate.empty()) out += "<p>" + html(title.showDate) + "</p>\n";
    // Writes one table, with a class attribute only when cls is non-empty; the "awards" class
    // makes its cells bold through the page's style.
    auto rows = [&](const std::vector<PlacedExhibit>& placed, const char* cls) {
        out += std::string("<table") + (*cls ? " class=\"" + std::string(cls) + "\"" : "") + ">\n";
        for (const PlacedExhibit& p : placed)
            out += "<tr><td>" + html(p.place) + "</td><td class=\"arm\">" + html(p.arm) + "</td><td>" + html(p.dog) +
                   "</td><td>" + html(p.owner) + "</td></tr>\n";
        out += "</table>\n";
    };
    for (const BreedResults& b : breeds) {
        out += "<h2>" + html(b.description.empty() ? b.group : b.description) + "</h2>\n";
        for (const ClassResults& c : b.classes) {
            out += "<h3>" + html(c.heading) + "</h3>\n";
            if (!c.placed.empty()) rows(c.placed, "");
            if (!c.awards.empty()) {
                out += "<h3>" + html(c.breed) + "</h3>\n";
                rows(c.awards, "awards");
            }
        }
        // A group's own awards form a last table with no heading of their own.
        if (!b.awards.empty()) rows(b.awards, "awards");
    }
    out += "</body>\n</html>\n";
    return out;
}

EntryAnalysis analyseEntries(CatalogueSource& source, const ShowEntries& entries, const ShowResults& results)
{
    EntryAnalysis a;
    std::unordered_map<std::string, std::string> descriptions;
    // Gathers every catalogue record by class number across all groups, one record per class
    // entry.
    std::unordered_map<long, std::vector<const CatalogueRecord*>> byClass;
    for (const CatalogueGroup& g : groupsInOrder(source)) {
        descriptions[g.code] = g.description;
        for (const CatalogueRecord& r : source.records(g.code)) byClass[r.classnum].push_back(&r);
    }
    // in counts an exhibit's entries and away those marked absent; recnum is the last record seen
    // for it, and handler says whether that record is in BJR.
    struct Exhibit {
        int in = 0, away = 0;
        uint32_t recnum = 0;
        bool handler = false;
    };
    std::map<std::string, size_t> rowOf;
    std::vector<std::map<std::string, Exhibit>> seen;  // per row: exhibit → its entries there
    std::map<std::string, Exhibit> show;
    for (long n : catalogueClassOrder(source)) {
        const std::string breed = entries.classBreed(n), group = entries.group(n);
        // Breed rows and no-breed group rows are keyed with different prefixes, so a breed and a
        // group of the same name stay apart; a row's index is fixed at the first class met, so
        // rows follow catalogue order.
        const std::string key = breed.empty() ? "G" + group : "B" + breed;
        auto [at, fresh] = rowOf.try_emplace(key, a.rows.size());
        if (fresh) {
            BreedAnalysis row;
            row.breed = breed;
            row.group = group;
            // Uses the breed, else the group's description when it is known and non-empty, else
            // the group code.
            row.description = !breed.empty() ? breed : descriptions.count(group) && !descriptions[group].empty() ? descriptions[group] : group;
            a.rows.push_back(std::move(row));
            // seen grows together with a.rows, so seen[i] always belongs to row i.
            seen.emplace_back();
        }
        BreedAnalysis& row = a.rows[at->second];
        ClassAnalysis c{n, entries.className(n), 0, 0};
        const ClassResult* cr = results.of(n);
        for (const CatalogueRecord* r : byClass[n]) {
            const std::string arm = trim(r->arm);
            // A record counts as absent when its trimmed number is among the class's absentees; a
            // class with no results counts everyone present.
            const bool absent = cr && std::find(cr->absent.begin(), cr->absent.end(), arm) != cr->absent.end();
            ++c.entered;
            if (!absent) ++c.present;
            // Each entry is counted in its row and in the show. The show prefixes handlers with H
            // and dogs with D, so a handler and a dog with the same number are two exhibits.
            for (Exhibit* e : {&seen[at->second][arm], &show[(group == "BJR" ? "H" : "D") + arm]}) {
                ++e->in;
                if (absent) ++e->away;
                e->recnum = r->recnum;
                e->handler = group == "BJR";
            }
        }
        row.entries += c.entered;
        a.totals.entries += c.entered;
        // A class with no records counts as a class without entries, both for its row and for the
        // show.
        if (c.entered == 0) {
            ++row.emptyClasses;
            ++a.totals.emptyClasses;
        }
        row.classes.push_back(c);
        a.totals.classes.push_back(c);
    }
    // An exhibit is an absentee when it was absent from every class of the row it entered; an
    // exhibit entered in classes 3 and 5 but absent only in 3 has in 2 and away 1, so it is not
    // counted. Handlers count towards absentees but not towards sex, and sex comes from the entry
    // of the last record seen.
    auto count = [&](BreedAnalysis& row, const std::map<std::string, Exhibit>& exhibits) {
        for (const auto& [arm, e] : exhibits) {
            if (e.in > 0 && e.away == e.in) ++row.absentees;
            if (e.handler) continue;
            const std::string sex = upperAscii(source.entry(e.recnum).sex);
            if (sex.rfind("D", 0) == 0) ++row.dogs;
            else if (sex.rfind("B", 0) == 0) ++row.bitches;
        }
    };
    for (size_t i = 0; i < a.rows.size(); ++i) {
        count(a.rows[i], seen[i]);
        // a breed's classes in the order of their numbers, whatever groups they are in
        std::stable_sort(a.rows[i].classes.begin(), a.rows[i].classes.end(),
                         [](const ClassAnalysis& x, const ClassAnalysis& y) { return x.classNum < y.classNum; });
    }
    // totals.classes stay in catalogue order; only the rows' class lists are sorted.
    count(a.totals, show);
    a.totals.description = "Show totals";
    return a;
}

namespace {

std::string summary(const BreedAnalysis& b)
{
    std::string s = "Dogs " + std::to_string(b.dogs) + "    Bitches " + std::to_string(b.bitches) + "    Entries " +
                    std::to_string(b.entries) + "    Absentees " + std::to_string(b.absentees);
    // The empty-classes figure is added only when it is non-zero.
    if (b.emptyClasses) s += "    Classes without entries " + std::to_string(b.emptyClasses);
    return s;
}

} // namespace

void buildAnalysisDoc(print::RichDoc& doc, const EntryAnalysis& analysis, const ReportTitle& title)
{
    titleLines(doc, "Entry Analysis", title);
    for (const BreedAnalysis& b : analysis.rows) {
        doc.setFont("Arial", 11, true);
        doc.addLine(b.description);
        doc.setFont("Arial", 10);
        doc.addLine(summary(b));
        // The tab stops set out the Name, Entered and Present columns of the class table and are
        // cleared afterwards, so later lines are not tabbed.
        doc.setTabStops({36, 300, 360});
        doc.setFont("Arial", 9, true);
        doc.addLine("Class\tName\tEntered\tPresent");
        doc.setFont("Arial", 9);
        for (const ClassAnalysis& c : b.classes)
            doc.addLine(std::to_string(c.classNum) + "\t" + c.name + "\t" + std::to_string(c.entered) + "\t" +
                        std::to_string(c.present));
        doc.setTabStops({});
        doc.addLine(" ");
    }
    const BreedAnalysis& t = analysis.totals;
    doc.setFont("Arial", 11, true);
    doc.addLine(t.description);
    doc.setFont("Arial", 10);
    // Exhibits adds dogs and bitches only, so handlers and exhibits whose sex starts with neither
    // letter are left out of it; Classes counts every class of the show.
    doc.addLine("Exhibits " + std::to_string(t.dogs + t.bitches) + "    " + summary(t) + "    Classes " +
                std::to_string(t.classes.size()));
}

std::string analysisCsv(const EntryAnalysis& analysis)
{
    std::string out = "Breed,Group,Class,Class name,Dogs,Bitches,Entries,Absentees,Classes without entries,Entered,Present\n";
    auto totals = [](const BreedAnalysis& b) {
        return std::to_string(b.dogs) + "," + std::to_string(b.bitches) + "," + std::to_string(b.entries) + "," +
               std::to_string(b.absentees) + "," + std::to_string(b.emptyClasses);
    };
    for (const BreedAnalysis& b : analysis.rows) {
        // A breed row leaves Class, Class name, Entered and Present empty; 2 + 2 + 5 + 2 fields
        // make up the 11 columns.
        out += csvField(b.description) + "," + csvField(b.group) + ",,," + totals(b) + ",,\n";
        // A class row fills Class, Class name, Entered and Present and leaves the five totals
        // empty; numbers are written without csvField.
        for (const ClassAnalysis& c : b.classes)
            out += csvField(b.description) + "," + csvField(b.group) + "," + std::to_string(c.classNum) + "," +
                   csvField(c.name) + ",,,,,," + std::to_string(c.entered) + "," + std::to_string(c.present) + "\n";
    }
    // The totals row fills only the first column and the five totals, so it also has 11 fields.
    out += csvField(analysis.totals.description) + ",,,," + totals(analysis.totals) + ",,\n";
    return out;
}

} // namespace bw::results
