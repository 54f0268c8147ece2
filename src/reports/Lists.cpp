/*
 * Builds the show's lists. Two band report definitions, the class list and the verify-input list,
 * come with record cursors that step the table each definition reads. Two rich-text listings cover
 * entries with notes and prepaid catalogues, and Prepaid_Total counts the prepaid ones. Report
 * fields are callbacks that read the current record of a table held by reference when a band
 * prints, so the Tdmod tables must outlive the report run. Report positions are given as top,
 * left, width and height in millimetres. Both listings walk the entries table and leave it on its
 * first record.
 */
#include "reports/Lists.h"

#include "catalogue/Catalogue.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "print/Paper.h"
#include "print/RichDoc.h"
#include "print/Utf8.h"
#include "reports/ReportTexts.h"
#include "xbase/Table.h"

namespace bw {

namespace {

using E = tables::Entries;
using SC = tables::ShowClasses;

using print::Align;
using print::ReportItem;

print::Font arial(double pt, bool bold = false) { return print::Font{"Arial", pt, bold}; }

// text padded with blanks to at least n characters
std::string padTo(std::string text, size_t n)
{
    // Length is counted in decoded characters rather than bytes, so "Émile" counts as 5 and gets
    // one blank fewer than its byte length would suggest.
    const size_t len = print::utf8Decode(text).size();
    if (len < n) text.append(n - len, ' ');
    return text;
}

// "Printed On:" with the print date, at the foot of both reports.
void printedOn(print::ReportBand& footer)
{
    footer.items.push_back(ReportItem::label(1.058, 5.292, 19, 4.5, arial(10), "Printed On:"));
    ReportItem date = ReportItem::label(1.058, 24.606, 30, 4.5, arial(10), "");
    // The label starts empty; its text is filled in on each page from the page's print date.
    date.pageValue = [](const print::ReportPageInfo& p) { return p.printDate; };
    footer.items.push_back(date);
}

} // namespace

std::string Club_Name(const Tdmod& m) { return m.Get_ClubName(); }

print::ReportRecords ClassListRecords(Tdmod& m)
{
    // The class table is opened for the current club, with the show number padded by Zero_Pad to
    // five characters.
    if (!m.ShowClasses.isOpen()) m.Open_ShowClasses(m.show.clubId, Zero_Pad(m.show.showNum, 5));
    xbase::Table& c = m.ShowClasses;
    // The counts of the entries as they are now, not as a class count run last left them;
    // the list keeps the order it was given.
    if (m.TzDbf1.isOpen()) {
        const std::string order = c.currentTag();
        Build_Catalog(m, m.show.clubId, m.show.showNum);
        c.setOrder(order);
    }
    c.first();
    // The cursor lambdas hold a reference to m.ShowClasses, which ClassListReport's fields also
    // read, so both walk the same records.
    return {[&c] { return c.eof(); }, [&c] { c.next(); }};
}

print::BandReportDef ClassListReport(Tdmod& m)
{
    if (!m.ShowClasses.isOpen()) m.Open_ShowClasses(m.show.clubId, Zero_Pad(m.show.showNum, 5));
    const xbase::Table& c = m.ShowClasses;
    auto field = [&c](xbase::FieldRef f) { return [&c, f] { return c.text(f); }; };
    print::BandReportDef d;
    d.title = "Selected Show Classes for this Show";
    d.paper = print::paperNamed(m.prefs.paper);
    // The usable width leaves 6.35 mm on each side: 210 mm A4 gives 197.3 mm.
    const double width = d.paper.widthMm - 2 * 6.35;

    d.titleBand.heightMm = 13.229;
    d.titleBand.items.push_back(
        ReportItem::label(1.058, 0, width, 5, arial(12, true), "Selected Show Classes for this Show", Align::Center));
    d.titleBand.items.push_back(ReportItem::label(
        7.408, 0, width, 5, arial(12, true),
        Club_Name(m) + " - Show # " + std::to_string(m.show.showNum) + "  " + m.Get_ShowDateText(), Align::Center));

    d.pageHeader.heightMm = 6.35;
    auto caption = [&](double left, double w, const char* text, Align a = Align::Left) {
        d.pageHeader.items.push_back(ReportItem::label(1.058, left, w, 4.5, arial(10, true), text, a));
    };
    caption(13.494, 24, "Class Number", Align::Center);
    caption(45.773, 70, "Class Description", Align::Center);
    caption(121.709, 18, "Section");
    caption(140.494, 18, "Cat Group");
    caption(159.809, 13, "AllKey");
    caption(172.773, 28, "Exhibit Counts");

    d.detail.heightMm = 6.35;
    auto& items = d.detail.items;
    items.push_back(ReportItem::field(1.058, 15.61, 20, 4.5, arial(10), field(SC::classnum), Align::Center));
    items.push_back(ReportItem::field(1.058, 45.508, 75, 4.5, arial(10), field(SC::classname)));
    items.push_back(ReportItem::field(1.058, 121.709, 20, 4.5, arial(10), field(SC::section)));
    items.push_back(ReportItem::field(1.058, 142.346, 16, 4.5, arial(10), field(SC::catgroup)));
    items.push_back(ReportItem::field(1.058, 159.809, 15, 4.5, arial(10), field(SC::allkey)));
    // A count of zero prints blank, not "0".
    items.push_back(ReportItem::field(
        1.058, 176.742, 18, 4.5, arial(10),
        [&c] { return c.fieldInt(SC::count) == 0 ? std::string() : std::to_string(c.fieldInt(SC::count)); },
        Align::Center));

    d.pageFooter.heightMm = 13.229;
    printedOn(d.pageFooter);
    d.pageFooter.items.push_back(ReportItem::label(
        1.058, 47.096, 150, 4.5, arial(10),
        "Note:   Exhibit Counts are those of the entries when this list was printed."));
    return d;
}

print::ReportRecords EntryRecords(xbase::Table& e)
{
    e.first();
    return {[&e] { return e.eof(); }, [&e] { e.next(); }};
}

VerifyOrder::VerifyOrder(xbase::Table& entries, bool byName) : keep_(entries)
{
    // An empty order name is passed when byName is false; the report's title for that case calls
    // it input record order.
    entries.setOrder(byName ? "NAME" : "");
    entries.first();
}

print::BandReportDef VerifyReport(Tdmod& m, bool byName)
{
    if (!m.ShowDates.isOpen()) m.Open_ShowDates();
    if (!m.ShowClasses.isOpen()) m.Open_ShowClasses(m.show.clubId, Zero_Pad(m.show.showNum, 5));
    const xbase::Table& e = m.TzDbf1;
    auto field = [&e](xbase::FieldRef f) { return [&e, f] { return e.text(f); }; };
    print::BandReportDef d;
    d.title = "Verify Data Input";
    d.paper = print::paperNamed(m.prefs.paper);
    d.topMm = d.bottomMm = 7.62;
    d.leftMm = 12.7;
    d.rightMm = 6.35;
    // For A4 this gives 210 - 12.7 - 6.35 = 190.95 mm.
    const double width = d.paper.widthMm - 12.7 - 6.35;

    d.titleBand.heightMm = 12.965;
    d.titleBand.items.push_back(ReportItem::label(
        1.588, 0, width, 5, arial(12, true),
        byName ? "Verify Data Input of Entries - Sort Order is by Owner's Last Name"
               : "Verify Data Input of Entries - Sort Order is by Input Record #",
        Align::Center));
    d.titleBand.items.push_back(ReportItem::label(7.673, 0, width, 5, arial(11, true),
                                                  Club_Name(m) + " - " + m.Get_ShowDateText(), Align::Center));

    d.pageHeader.heightMm = 7.408;
    const std::pair<double, const char*> captions[] = {
        {0, "Rec #"}, {14.552, "Dog Info"}, {86.254, "Sex"}, {99.484, "Birthdate"}, {122.238, "Breed (Variety)"}};
    for (const auto& [left, text] : captions)
        d.pageHeader.items.push_back(ReportItem::label(2.646, left, 35, 4.5, arial(10, true), text));

    d.detail.heightMm = 44.715;
    // The detail band can grow beyond 44.715 mm to fit its contents.
    d.detail.grows = true;
    auto& items = d.detail.items;
    items.push_back(ReportItem::hline(0, 0, width, 0.794, print::LineStyle::Dotted, 0.75));
    auto value = [&](double top, double left, double w, std::function<std::string()> v) {
        items.push_back(ReportItem::field(top, left, w, 4.2, arial(10), std::move(v)));
    };
    // The date format is read once, when the definition is built, and copied into the birth-date
    // callback.
    const std::string dateFormat = Read_ReportSettings(m).dateFormat;
    value(1.588, 0, 14, [&e] { return std::to_string(e.recNo()); });
    value(1.588, 14.552, 70, [&e] {
        const std::string titles = e.text(E::titles);
        // Titles, when present, go before the dog's name with one blank between.
        return titles.empty() ? e.text(E::dog) : titles + " " + e.text(E::dog);
    });
    value(1.588, 85.196, 13, field(E::sex));
    value(1.588, 98.954, 22, [&e, dateFormat] { return Shown_BirthDate(e, dateFormat); });
    value(1.588, 121.973, 75, field(E::breed));
    // captioned fields: top, caption left, caption, value left, value width, field
    struct Captioned {
        double top, left;
        const char* caption;
        double valueLeft, width;
        xbase::FieldRef field;
    };
    // An entry with an empty caption prints its value alone, at the caption's left.
    const Captioned captioned[] = {
        {5.821, 14.552, "ATC No. :", 31.75, 29, E::atc_num},   {5.821, 61.383, "Shldr Ht:", 76.2, 20, E::height},
        {9.79, 14.288, "Sire:", 23.283, 76, E::sire},          {9.79, 100.277, "Dam:", 110.861, 86, E::dam},
        {14.288, 14.288, "Breeder:", 29.104, 160, E::breeder}, {18.785, 113.771, "", 113.771, 83, E::owner2},
        {23.548, 22.754, "", 22.754, 76, E::address1},         {27.517, 22.754, "", 22.754, 76, E::address2},
        {31.485, 22.754, "", 22.754, 76, E::address3},         {35.454, 22.754, "", 22.754, 76, E::address4},
        {23.813, 99.484, "Handler:", 114.036, 82, E::agent},   {29.369, 99.484, "Postal Code: ", 121.709, 25, E::zip},
        {29.369, 146.844, "Phone: ", 159.544, 37, E::phone},   {33.867, 99.484, "Country: ", 114.3, 82, E::country},
        {39.423, 8.731, "Classes Entered:", 36.513, 62, E::classes}, {39.423, 99.484, "Email: ", 111.39, 85, E::email},
    };
    for (const Captioned& c : captioned) {
        // The caption's width runs from its own left to the value's left, so the caption ends
        // where the value begins.
        if (*c.caption) items.push_back(ReportItem::label(c.top, c.left, c.valueLeft - c.left, 4.2, arial(10), c.caption));
        value(c.top, c.valueLeft, c.width, field(c.field));
    }
    items.push_back(ReportItem::label(18.785, 14.023, 17, 4.2, arial(10), "Owner (s):"));
    value(18.785, 31.75, 81, [&e] { return Owner_Names(e); });

    d.pageFooter.heightMm = 9.79;
    printedOn(d.pageFooter);
    ReportItem pages = ReportItem::label(1.058, 171.186, 25, 4.5, arial(10), "");
    // This footer item takes its text per page from print::pageOfPages.
    pages.pageValue = print::pageOfPages;
    d.pageFooter.items.push_back(pages);
    return d;
}

long Prepaid_Total(const xbase::Table& e)
{
    // Records are read raw by number, from 1 to recordCount, so the table's order, position and
    // hide-deleted setting play no part. Field 0 holds the deletion mark, and "*" marks a deleted
    // record.
    const int field = e.fieldNumber(E::prepaidcat);
    long total = 0;
    for (uint32_t r = 1, n = e.recordCount(); r <= n; ++r)
        if (e.peek(0, r) != "*" && Logical_Set(e.peek(field, r))) ++total;
    return total;
}

namespace {
// first name (trimmed) + " " + last name as stored, its full width
std::string fullName(const xbase::Table& e) { return e.text(E::first) + " " + e.fieldText(E::last); }
} // namespace

void Build_NotesListing(Tdmod& m, print::RichDoc& doc)
{
    xbase::Table& e = m.TzDbf1;
    doc.clear();
    // Three tab stops separate the exhibit number, catalogue and note columns that follow the
    // padded name.
    doc.setTabStops({175, 195, 225});
    doc.setFont("Arial", 12, true);
    doc.addLine("Special Notes in Database");
    doc.setFont("Arial", 10, true);
    doc.addLine(" ");
    doc.addLine("   " + Club_Name(m) + "  --  " + m.Get_ShowDateText());
    doc.addLine(" ");
    doc.addLine(padTo("Full Name", 40) + "\tExhibit #\tCatalog?\tNote");
    // The heading lines print even for an empty table; the body and its blank lines come only when
    // there are records.
    if (e.recordCount() > 0) {
        doc.setFont("Arial", 10);
        doc.addLine(" ");
        for (e.first(); !e.eof(); e.next()) {
            const std::string note = e.text(E::note);
            // Entries whose note is blank are left out.
            if (note.empty()) continue;
            // The arm is trimmed and then padded to five characters, so "7" becomes "7" followed
            // by four blanks.
            doc.addLine(padTo(fullName(e), 40) + "\t" + padTo(trim(e.fieldText(E::arm)), 5) + "\t" +
                        padTo(e.fieldBool(E::printit) ? "Yes" : "No", 10) + "\t" + note);
        }
        doc.addLine(" ");
    }
    // The table is left on its first record after the walk.
    e.first();
}

void Build_PrepaidListing(Tdmod& m, print::RichDoc& doc)
{
    xbase::Table& e = m.TzDbf1;
    doc.clear();
    doc.setTabStops({225, 275, 325});
    doc.setFont("Arial", 14, true);
    // The total in the heading comes from Prepaid_Total's raw count by record number, not from the
    // lines listed below it.
    doc.addLine("Pre-Paid Catalogs Ordered   ***  Total = " + std::to_string(Prepaid_Total(e)) + "  ***");
    doc.setFont("Arial", 10, true);
    doc.addLine(" ");
    doc.addLine(" " + Club_Name(m) + "  --  " + m.Get_ShowDateText());
    doc.addLine(" ");
    doc.setFont("Arial", 12, true);
    doc.addLine("Full Name\tExhibit #");
    if (e.recordCount() > 0) {
        doc.setFont("Arial", 12);
        doc.addLine(" ");
        for (e.first(); !e.eof(); e.next())
            if (e.fieldBool(E::prepaidcat)) doc.addLine(fullName(e) + "\t" + padTo(trim(e.fieldText(E::arm)), 5));
    }
    e.first();
}

} // namespace bw
