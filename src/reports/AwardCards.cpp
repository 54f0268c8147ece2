/*
 * Gathers the classes and judges of the open show for award cards, writes one record per card into
 * a work table, and lays out the band report that prints those records two to a sheet.
 * Award_Classes reads the show class table, and Award_ClassesNumbered narrows that list to the
 * numbers asked for. Fill_Awards must run before the report is printed, because the report's
 * fields read placement, judge and class from the table's current record. The class and judge
 * readers open their show tables on first use through Tdmod.
 */
#include "reports/AwardCards.h"

#include <algorithm>

#include "data/Tables.h"
#include "print/Paper.h"

#include "data/CursorKeeper.h"
#include "data/DataRoot.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "reports/ReportTexts.h"
#include "xbase/Table.h"

namespace bw {

namespace {
// The award cards' work table: one record per card, printed in stored order. It is the
// command's own, made anew in the work folder for every run.
#define BW_AWARDCARDS_FIELDS(X) X(placement, C, 25) X(classname, C, 40) X(judgename, C, 40)
namespace detail = tables::detail;
// Declares the card table's fields from the list above: three character fields of 25, 40 and 40
// characters.
BW_TABLE_FIELDS(AwardCardFields, BW_AWARDCARDS_FIELDS)
using AW = AwardCardFields;
using SC = tables::ShowClasses;
using SJ = tables::ShwJudges;
} // namespace

std::vector<AwardClass> Award_Classes(Tdmod& m, int placement, bool showAll)
{
    // The show's tables are named by club ID and the show number padded to five digits.
    if (!m.ShowClasses.isOpen()) m.Open_ShowClasses(m.show.clubId, Zero_Pad(m.show.showNum, 5));
    xbase::Table& c = m.ShowClasses;
    CursorKeeper keep(c);
    c.setOrder("CLASSNO");
    std::vector<AwardClass> out;
    for (c.first(); !c.eof(); c.next()) {
        // NFC classes are matched after upper-casing, so any spelling of the group is left out.
        if (upperAscii(c.text(SC::catgroup)) == "NFC") continue;
        const int count = static_cast<int>(c.fieldInt(SC::count));
        // Tab p needs more than p entries: on placement 2 (Third), a class with 2 entries is
        // skipped and one with 3 is kept.
        if (!showAll && count <= placement) continue;
        out.push_back({c.text(SC::classname), c.fieldText(SC::allkey), count, static_cast<int>(c.fieldInt(SC::classnum))});
    }
    return out;
}

std::vector<AwardClass> Award_ClassesNumbered(Tdmod& m, const std::vector<int>& numbers, std::vector<int>& missing)
{
    // Takes every class, so a named class with few entries is still found. The result follows
    // class-number order, not the order of numbers. For example, numbers {5, 3, 99, 99} on a show
    // with classes 3 and 5 give classes 3, 5 and missing {99}. NFC numbers also land in missing.
    const std::vector<AwardClass> all = Award_Classes(m, 0, true);
    std::vector<AwardClass> out;
    missing.clear();
    for (int n : numbers)
        if (std::none_of(all.begin(), all.end(), [n](const AwardClass& c) { return c.number == n; }) &&
            std::find(missing.begin(), missing.end(), n) == missing.end())
            missing.push_back(n);
    for (const AwardClass& c : all)
        if (std::find(numbers.begin(), numbers.end(), c.number) != numbers.end()) out.push_back(c);
    return out;
}

std::vector<std::string> Breed_Judges(Tdmod& m)
{
    if (!m.ShwJudges.isOpen()) m.Open_ShwJudges(m.show.clubId, Zero_Pad(m.show.showNum, 5));
    const xbase::Table& j = m.ShwJudges;
    // Field numbers are looked up once. Records are then read by number, from 1 to the record
    // count, in stored order.
    const int juniors = j.fieldNumber(SJ::juniors), fullname = j.fieldNumber(SJ::fullname);
    std::vector<std::string> names;
    for (uint32_t r = 1, n = j.recordCount(); r <= n; ++r) {
        // Records with the juniors mark set are junior judges and are left out.
        if (Logical_Set(j.peek(juniors, r))) continue;
        names.push_back(trimRight(j.peek(fullname, r)));
    }
    return names;
}

std::vector<std::string> Distinct(const std::vector<std::string>& names)
{
    std::vector<std::string> out;
    for (const std::string& n : names)
        if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    return out;
}

xbase::FieldList AwardFields()
{
    return AW::fieldList();
}

std::string Awards_Path(Tdmod& m) { return m.WorkPath() + "/vawards.dbf"; }

std::string Placement_Caps(int placement)
{
    // An out-of-range placement gives an empty caption. trimRight drops the trailing blank that
    // "Second " carries in the table.
    if (placement < 0 || placement >= int(kPlacements.size())) return "";
    return upperAscii(trimRight(kPlacements[placement]));
}

int Fill_Awards(Tdmod& m, xbase::Table& awards, const AwardPrint& print)
{
    // The table is opened on first use with the card fields. It is exclusive because every run
    // empties it.
    if (!awards.isOpen()) {
        awards.setFields(AwardFields());
        awards.setFileName(Awards_Path(m));
        awards.setExclusive(true);
        awards.open();
    }
    // Emptied at every run, so cards of an earlier print never reach this one.
    awards.zap();
    int cards = 0;
    bool judgeWanted = false;
    for (const AwardClass& cls : print.classes) {
        const auto own = print.classJudges.find(cls.number);
        // A class's own judge wins over the print's judge.
        const std::string judge = own != print.classJudges.end() ? own->second : print.judge;
        // Only the several-judges case drops a card. With one judge and an empty name, the card is
        // still written with a blank judge.
        if (judge.empty() && print.severalJudges) {
            judgeWanted = true;
            continue;
        }
        awards.append();
        awards.clearRecord();
        awards.setField(AW::placement, Placement_Caps(print.placement));
        awards.setField(AW::classname, trimRight(cls.name));
        awards.setField(AW::judgename, judge);
        awards.post();
        ++cards;
    }
    // The message is shown once, after all classes, however many cards were dropped.
    if (judgeWanted) m.prompter().Show_Message("", "", kSeveralJudges);
    // Leaves the table on its first card so the report starts there.
    awards.first();
    return cards;
}

print::BandReportDef AwardCardReport(const xbase::Table& awards, const std::string& clubNameCaps,
                                     const std::string& showType, const std::string& showDate,
                                     print::PaperSize paper)
{
    using print::Align;
    using print::ReportItem;
    auto bold = [](double pt) { return print::Font{"Arial", pt, true}; };
    // Each field item reads the table when it is printed. The table is captured by reference, so
    // it must outlive the report definition.
    auto field = [&awards](xbase::FieldRef f) { return [&awards, f] { return awards.text(f); }; };

    print::BandReportDef d;
    d.title = "Award Cards";
    d.paper = paper;
    d.topMm = d.bottomMm = d.leftMm = d.rightMm = 6.35;
    // Two cards share the printable height, capped at 139.7 mm. On A4, (297 − 12.7) / 2 = 142.15
    // gives 139.7, and on A5, (210 − 12.7) / 2 gives 98.65.
    d.detail.heightMm = std::min(139.7, (paper.heightMm - d.topMm - d.bottomMm) / 2);
    auto& items = d.detail.items;
    // Club name, show type and show date are fixed text for the whole print. Only the placement,
    // judge and class items read the current card.
    items.push_back(ReportItem::label(16.404, 12.965, 170.127, 5.821, bold(14), clubNameCaps, Align::Center));
    items.push_back(ReportItem::label(28.046, 13.494, 169.334, 4.995, bold(12), showType, Align::Center));
    items.push_back(ReportItem::label(37.306, 13.229, 169.863, 4.233, bold(10), showDate, Align::Center));
    items.push_back(ReportItem::field(53.975, 12.700, 170.127, 6.646, bold(16), field(AW::placement), Align::Center));
    items.push_back(ReportItem::label(78.317, 47.784, 17.198, 4.995, bold(12), "JUDGE:   "));
    // judge and class names grow with their text: as wide as the rest of the card
    items.push_back(ReportItem::field(78.317, 67.469, 125.0, 4.995, bold(12), field(AW::judgename)));
    items.push_back(ReportItem::label(88.371, 48.154, 18.034, 4.995, bold(12), "CLASS:  "));
    items.push_back(ReportItem::field(88.371, 67.733, 125.0, 4.995, bold(12), field(AW::classname)));
    items.push_back(ReportItem::label(102.659, 33.602, 28.871, 4.657, bold(11), "AWARDED TO: "));
    // The ruled lines beside "AWARDED TO:" and "EXHIBIT NO.:" are printed empty.
    items.push_back(ReportItem::hline(102.923, 65.617, 86.784, 3.969));
    items.push_back(ReportItem::label(115.094, 35.190, 26.458, 4.657, bold(11), "EXHIBIT NO.:"));
    items.push_back(ReportItem::hline(115.094, 65.088, 26.194, 3.969));
    return d;
}

} // namespace bw
