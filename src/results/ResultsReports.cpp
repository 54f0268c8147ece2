#include "results/ResultsReports.h"

#include <map>
#include <set>
#include <unordered_map>

#include "catalogue/CatalogueSource.h"
#include "data/Text.h"
#include "entries/CsvReader.h"

namespace bw::results {

CatalogueMarks catalogueMarks(const ShowResults& results)
{
    CatalogueMarks marks;
    for (const auto& [n, cr] : results.classes) {
        std::string line;
        for (int i = 0; i < kPlaces; ++i)
            if (!cr.placed[size_t(i)].empty())
                line += (line.empty() ? "" : "   ") + std::string(placeNames()[size_t(i)]) + " " + cr.placed[size_t(i)];
        if (!line.empty()) marks.placings[n] = line;
        for (const std::string& arm : cr.absent) marks.absent.insert({n, arm});
    }
    for (const BreedAward& a : results.awards) marks.groupAwards[a.group].push_back(a.award + "  " + a.arm);
    return marks;
}

namespace {

// The groups of the catalogue in catalogue order, each once.
std::vector<CatalogueGroup> groupsInOrder(CatalogueSource& source)
{
    std::vector<CatalogueGroup> groups;
    std::set<std::string> seen;
    for (const std::string& section : Catalogue_Tabs(source.dmod()))
        for (CatalogueGroup& g : Catalogue_Groups(source.dmod(), section))
            if (seen.insert(g.code).second) groups.push_back(std::move(g));
    return groups;
}

// Who stands behind each exhibit number of a group: the dog (the handler in junior
// handling) and its owner.
class Exhibits {
public:
    Exhibits(CatalogueSource& source, const std::string& group) : source_(source), junior_(group == "BJR")
    {
        for (const CatalogueRecord& r : source.records(group))
            if (!r.also) records_.emplace(trim(r.arm), &r);
    }
    PlacedExhibit placed(const std::string& place, const std::string& arm) const
    {
        PlacedExhibit p{place, arm, "", ""};
        auto it = records_.find(arm);
        if (it == records_.end()) return p;
        const EntryDetails e = source_.entry(it->second->recnum);
        p.dog = junior_ ? e.jrName : it->second->dogName;
        if (!junior_) p.owner = e.ownerText();
        return p;
    }

private:
    CatalogueSource& source_;
    bool junior_;
    std::unordered_map<std::string, const CatalogueRecord*> records_;
};

} // namespace

std::vector<BreedResults> collectResults(CatalogueSource& source, const ShowResults& results)
{
    std::vector<BreedResults> breeds;
    for (const CatalogueGroup& g : groupsInOrder(source)) {
        BreedResults b{g.code, g.description, {}, {}};
        const Exhibits exhibits(source, g.code);
        for (long n : source.classesAscending(g.code)) {
            const ClassResult* cr = results.of(n);
            if (!cr) continue;
            ClassResults c{n, Class_HeadingText(n, source.fullClassName(n), g.code), {}};
            for (int i = 0; i < kPlaces; ++i)
                if (!cr->placed[size_t(i)].empty()) c.placed.push_back(exhibits.placed(placeNames()[size_t(i)], cr->placed[size_t(i)]));
            if (!c.placed.empty()) b.classes.push_back(std::move(c));
        }
        for (const BreedAward& a : results.awards)
            if (a.group == g.code) b.awards.push_back(exhibits.placed(a.award, a.arm));
        if (!b.classes.empty() || !b.awards.empty()) breeds.push_back(std::move(b));
    }
    return breeds;
}

namespace {

std::string exhibitText(const PlacedExhibit& p)
{
    std::string t = p.place + "  " + p.arm;
    if (!p.dog.empty()) t += "  " + p.dog;
    if (!p.owner.empty()) t += " (" + p.owner + ")";
    return t;
}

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
    out += "<h1>" + html(title.clubName) + "</h1>\n";
    if (!title.showDate.empty()) out += "<p>" + html(title.showDate) + "</p>\n";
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
            rows(c.placed, "");
        }
        if (!b.awards.empty()) rows(b.awards, "awards");
    }
    out += "</body>\n</html>\n";
    return out;
}

std::vector<BreedAnalysis> analyseEntries(CatalogueSource& source, const ShowEntries& entries,
                                          const ShowResults& results)
{
    std::vector<BreedAnalysis> breeds;
    for (const CatalogueGroup& g : groupsInOrder(source)) {
        BreedAnalysis b{g.code, g.description, 0, 0, 0, 0, {}};
        std::map<long, ClassAnalysis> classes;
        std::map<std::string, std::pair<int, int>> inClasses;  // exhibit → (classes, absent from)
        for (const CatalogueRecord& r : source.records(g.code)) {
            const std::string arm = trim(r.arm);
            ClassAnalysis& c = classes[r.classnum];
            c.classNum = r.classnum;
            ++c.entered;
            ++b.entries;
            const ClassResult* cr = results.of(r.classnum);
            const bool absent = cr && std::find(cr->absent.begin(), cr->absent.end(), arm) != cr->absent.end();
            if (!absent) ++c.present;
            auto& [in, away] = inClasses[arm];
            ++in;
            if (absent) ++away;
            if (!r.also && g.code != "BJR") {
                const std::string sex = upperAscii(source.entry(r.recnum).sex);
                if (sex.rfind("D", 0) == 0) ++b.dogs;
                else if (sex.rfind("B", 0) == 0) ++b.bitches;
            }
        }
        for (const auto& [arm, counts] : inClasses)
            if (counts.first > 0 && counts.second == counts.first) ++b.absentees;
        for (auto& [n, c] : classes) {
            c.name = entries.className(n);
            b.classes.push_back(c);
        }
        if (b.entries > 0) breeds.push_back(std::move(b));
    }
    return breeds;
}

void buildAnalysisDoc(print::RichDoc& doc, const std::vector<BreedAnalysis>& breeds, const ReportTitle& title)
{
    titleLines(doc, "Entry Analysis", title);
    for (const BreedAnalysis& b : breeds) {
        doc.setFont("Arial", 11, true);
        doc.addLine(b.description.empty() ? b.group : b.description);
        doc.setFont("Arial", 10);
        doc.addLine("Dogs " + std::to_string(b.dogs) + "    Bitches " + std::to_string(b.bitches) + "    Entries " +
                    std::to_string(b.entries) + "    Absentees " + std::to_string(b.absentees));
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
}

std::string analysisCsv(const std::vector<BreedAnalysis>& breeds)
{
    std::string out = "Group,Breed,Class,Class name,Dogs,Bitches,Entries,Absentees,Entered,Present\n";
    for (const BreedAnalysis& b : breeds) {
        out += csvField(b.group) + "," + csvField(b.description) + ",,," + std::to_string(b.dogs) + "," +
               std::to_string(b.bitches) + "," + std::to_string(b.entries) + "," + std::to_string(b.absentees) + ",,\n";
        for (const ClassAnalysis& c : b.classes)
            out += csvField(b.group) + "," + csvField(b.description) + "," + std::to_string(c.classNum) + "," +
                   csvField(c.name) + ",,,,," + std::to_string(c.entered) + "," + std::to_string(c.present) + "\n";
    }
    return out;
}

} // namespace bw::results
