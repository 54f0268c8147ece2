#include "catalogue/ClassCounts.h"

#include <set>

#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "print/RichDoc.h"
#include "print/Utf8.h"
#include "xbase/FieldValue.h"

namespace bw {

namespace {

using CT = tables::Catalog;
using E = tables::Entries;
using SC = tables::ShowClasses;

// The value of a stored N field's text, as the table engine reads it (blank = 0).
long numberOf(const std::string& text) { return long(xbase::fieldvalue::parseNumber(text)); }

std::string rightAligned(long n, size_t width)
{
    std::string s = std::to_string(n);
    if (s.size() < width) s.insert(0, width - s.size(), ' ');
    return s;
}

// Text padded with blanks to width characters (not bytes: names may hold accents).
std::string padded(const std::string& text, size_t width)
{
    const size_t chars = print::utf8Decode(text).size();
    return chars < width ? text + std::string(width - chars, ' ') : text;
}

void openCatalogue(Tdmod& m)
{
    if (!m.Catalog.isOpen()) m.Open_Catalog(m.show.clubId, Zero_Pad(m.show.showNum, 5));
}

} // namespace

namespace {

// The section's name as an entry holds it: the entries keep fewer characters of it
// (10) than the class and catalogue files (15), so "Sweepstakes" is "Sweepstake" there.
std::string asEntryHolds(const std::string& section, size_t width)
{
    const std::u32string chars = print::utf8Decode(section);
    return chars.size() <= width ? trimRight(section) : trimRight(print::utf8Encode(chars.substr(0, width)));
}

constexpr size_t kEntrySectionWidth = 10;

size_t entrySectionWidth(const xbase::Table& entries)
{
    for (const xbase::FieldDef& f : entries.fields())
        if (f.name == E::section.name()) return size_t(f.length);
    return kEntrySectionWidth;
}

const SectionTotal* findSection(const std::map<std::string, SectionTotal>& totals, const std::string& section,
                                size_t width)
{
    auto it = totals.find(trimRight(section));
    if (it == totals.end()) it = totals.find(asEntryHolds(section, width));
    return it == totals.end() ? nullptr : &it->second;
}

} // namespace

std::map<std::string, SectionTotal> AllSectionTotals(Tdmod& m)
{
    std::map<std::string, SectionTotal> totals;
    openCatalogue(m);
    const xbase::Table& cat = m.Catalog;
    const int section = cat.fieldNumber(CT::section);
    const int group = cat.fieldNumber(CT::catgroup);
    for (uint32_t r = 1; r <= cat.recordCount(); ++r) {
        if (trimRight(cat.peek(group, r)) == "NFC") continue;
        ++totals[trimRight(cat.peek(section, r))].entries;
    }

    const xbase::Table& entries = m.TzDbf1;
    if (!entries.isOpen()) return totals;
    std::map<std::string, long> exhibits;  // by the section as the entries hold it
    const int entrySection = entries.fieldNumber(E::section);
    const int entryGroup = entries.fieldNumber(E::catgroup);
    for (uint32_t r = 1; r <= entries.recordCount(); ++r) {
        if (entries.peek(0, r) == "*" || trimRight(entries.peek(entryGroup, r)) == "NFC") continue;
        ++exhibits[trimRight(entries.peek(entrySection, r))];
    }
    // A section is compared with the entries' on the characters the entry holds.
    const size_t width = entrySectionWidth(entries);
    // A junior handler in a section of its own (the club's "Junior Handling") is an
    // exhibit there; one in the section of its dog's first class is counted already.
    const int recnum = cat.fieldNumber(CT::recnum);
    for (uint32_t r = 1; r <= cat.recordCount(); ++r) {
        if (trimRight(cat.peek(group, r)) != "BJR") continue;
        const std::string juniorSection = asEntryHolds(trimRight(cat.peek(section, r)), width);
        const long e = numberOf(cat.peek(recnum, r));
        if (e < 1 || uint32_t(e) > entries.recordCount()) continue;
        if (trimRight(entries.peek(entrySection, uint32_t(e))) != juniorSection) ++exhibits[juniorSection];
    }
    std::set<std::string> matched;
    for (auto& [name, t] : totals) {
        const auto it = exhibits.find(asEntryHolds(name, width));
        if (it == exhibits.end()) continue;
        t.exhibits = it->second;
        matched.insert(it->first);
    }
    for (const auto& [name, n] : exhibits)
        if (!matched.count(name)) totals[name].exhibits = n;
    return totals;
}

SectionTotal SectionTotals(Tdmod& m, const std::string& section)
{
    const auto totals = AllSectionTotals(m);
    const size_t width = m.TzDbf1.isOpen() ? entrySectionWidth(m.TzDbf1) : kEntrySectionWidth;
    const SectionTotal* t = findSection(totals, section, width);
    return t ? *t : SectionTotal{};
}

void Build_ClassCountsListing(Tdmod& m, print::RichDoc& doc)
{
    doc.clear();
    doc.setFont("Arial", 12, true);
    doc.addLine(m.Get_ClubName());
    doc.setFont("Arial", 10, true);
    doc.addLine(m.Get_ShowDateText());
    doc.setFont("Arial", 12);
    doc.addLine(" ");
    doc.setFont("Arial", 12, true);
    doc.addLine("Class #   Description    \tNumber of Entries");
    doc.setFont("Arial", 10);
    doc.setTabStops({50, 200});

    if (!m.ShowClasses.isOpen()) m.Open_ShowClasses(m.show.clubId, Zero_Pad(m.show.showNum, 5));
    const xbase::Table& classes = m.ShowClasses;
    const int numField = classes.fieldNumber(SC::classnum);
    const int nameField = classes.fieldNumber(SC::classname);
    const int sectionField = classes.fieldNumber(SC::section);
    const int groupField = classes.fieldNumber(SC::catgroup);
    const int countField = classes.fieldNumber(SC::count);
    const uint32_t count = classes.recordCount();

    // The NFC count belongs to the section of the NFC class, wherever that class stands
    // in the file; sections with no class of their own hand theirs to the closing totals.
    std::map<std::string, long> nfc;
    std::set<std::string> listed;
    for (uint32_t r = 1; r <= count; ++r) {
        const std::string section = trimRight(classes.peek(sectionField, r));
        if (trimRight(classes.peek(groupField, r)) == "NFC") nfc[section] += numberOf(classes.peek(countField, r));
        else listed.insert(section);
    }
    long unlisted = 0;
    for (const auto& [section, n] : nfc)
        if (!listed.count(section)) unlisted += n;

    const std::map<std::string, SectionTotal> totals = AllSectionTotals(m);
    const size_t width = m.TzDbf1.isOpen() ? entrySectionWidth(m.TzDbf1) : kEntrySectionWidth;
    auto addTotals = [&](const std::string& section, bool closing) {
        const SectionTotal* found = findSection(totals, section, width);
        const SectionTotal t = found ? *found : SectionTotal{};
        const char* gap = closing ? " " : "  ";
        doc.addLine(std::string("Total Exhibits =") + gap + rightAligned(t.exhibits, 5));
        doc.addLine(std::string("Total Entries =") + gap + rightAligned(t.entries, 5));
        long n = 0;
        if (auto f = nfc.find(section); f != nfc.end()) {
            n = f->second;
            nfc.erase(f);  // the line stands once per section
        }
        if (closing) n += unlisted;
        if (n > 0) {
            doc.addLine("");
            doc.addLine("Not For Competition Entries =  " + std::to_string(n));
        }
    };

    std::string prevSection, prevGroup;
    for (uint32_t r = 1; r <= count; ++r) {
        const std::string group = trimRight(classes.peek(groupField, r));
        if (group == "NFC") continue;
        const std::string section = trimRight(classes.peek(sectionField, r));
        if (section != prevSection || group != prevGroup) {
            doc.addLine(" ");
            if (section != prevSection && !prevSection.empty()) addTotals(prevSection, false);
            prevSection = section;
            prevGroup = group;
        }
        doc.addLine("  " + classes.peek(numField, r) + "\t" + padded(trimRight(classes.peek(nameField, r)), 40) +
                    "\t" + classes.peek(countField, r));
    }
    doc.addLine(" ");
    if (!prevSection.empty()) addTotals(prevSection, true);
}

} // namespace bw
