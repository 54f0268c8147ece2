/*
 * Turns a loaded judging plan into what is handed out at a show: a printed schedule and ring
 * cards, a CSV file and an iCalendar file. Each output first takes the timetable from schedule()
 * and the per-ring totals from ringLoads(), then walks the loads and picks out each load's slots
 * by day and ring. Both printouts go through a PrintFrame whose page header lambda reads a local
 * string. The string is set while a ring's rows print and cleared after, so a page break only
 * repeats a heading in the middle of a ring. Classes without a ring come after the timetable in
 * the schedule printout and the CSV file, and the calendar leaves them out.
 */
#include "judging/JudgingSchedule.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <set>

#include "data/DataRoot.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "entries/CsvReader.h"
#include "judging/PrintFrame.h"

namespace bw::judging {

using print::Align;
using print::Font;

namespace {

const Font kTitle{"Arial", 14, true};
const Font kSubtitle{"Arial", 12, true};
const Font kDay{"Arial", 12, true};
const Font kRing{"Arial", 11, true};
const Font kText{"Arial", 9};
const Font kTextBold{"Arial", 9, true};

// Joins a count with the right noun: "1 entry", "3 entries", and "0 entries" for zero.
std::string plural(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// The judges of a ring on a day, in the order they first judge there.
std::vector<int> judgesOf(const std::vector<Slot>& slots, const std::string& day, int ring)
{
    // Slots come in running order, so the first slot seen for a judge is where the judge first
    // judges. Slots with judge 0 or below are skipped, so a ring with no judge gives an empty
    // list.
    std::vector<int> judges;
    for (const Slot& s : slots)
        if (s.day == day && s.ring == ring && s.judge > 0 &&
            std::find(judges.begin(), judges.end(), s.judge) == judges.end())
            judges.push_back(s.judge);
    return judges;
}

std::string judgesText(const Plan& plan, const std::vector<int>& judges)
{
    std::string text;
    for (int j : judges) text += (text.empty() ? "" : ", ") + plan.judgeName(j);
    // An empty list gives "no judge yet", so the ring heading never ends in a bare colon.
    return text.empty() ? "no judge yet" : text;
}

// Five columns, one for each of the five cells that columnHeads() and each class row pass to
// f.row.
const std::vector<Column> kScheduleColumns = {
    {0, 14}, {15, 12, Align::Right}, {30, 78}, {110, 52}, {163, 17, Align::Right}};

} // namespace

ShowTitles showTitles(Tdmod& m)
{
    ShowTitles t;
    t.clubName = m.Get_ClubName();
    t.showDate = m.Get_ShowDateText();
    // Club id and show number joined by a dash; scheduleIcs uses this as the start of every event
    // UID.
    t.showId = m.show.clubId + "-" + std::to_string(m.show.showNum);
    t.dateFormat = m.prefs.dateFormat;
    return t;
}

std::string dayHeading(const Plan& plan, const std::string& day, DateFormat format)
{
    const std::string date = plan.dateOf(day);
    std::string text = "Day " + day;
    // Without a known first date the heading is just "Day N", with no weekday.
    if (date.empty()) return text;
    // The weekday, worked out from the date (Zeller's rule on the Gregorian calendar).
    int y = Lenient_Int(date.substr(0, 4)), mo = Lenient_Int(date.substr(4, 2));
    const int d = Lenient_Int(date.substr(6, 2));
    // January and February count as months 13 and 14 of the year before, as the rule needs. The
    // result h is then 0 for Saturday, which is why kDays starts there.
    if (mo < 3) mo += 12, --y;
    const int h = (d + 13 * (mo + 1) / 5 + y + y / 4 - y / 100 + y / 400) % 7;
    static const char* const kDays[] = {"Saturday", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday"};
    return text + ", " + kDays[h] + " " + trim(Long_Date(date, format));
}

int printSchedule(print::Canvas& canvas, const Plan& plan, const ShowTitles& titles, print::PaperSize paper)
{
    PrintFrame f(canvas, paper, "Judging Schedule");
    if (!f.ok()) return 0;
    const std::vector<Slot> slots = schedule(plan);
    // heading is what the page header lambda repeats. It stays empty between rings and at day
    // breaks, so a break there prints no "(continued)" line.
    std::string day, heading;
    int ring = 0;
    const int textLine = f.lineHeight(kText);
    auto columnHeads = [&] {
        f.row(kScheduleColumns, {"Time", "Class", "Class name", "Judge", "Entries"}, kTextBold);
        f.rule();
        f.advance(f.mmY(0.8));
    };
    // A ring carried on to a new page says so above its column heads.
    f.setPageHeader([&] {
        if (heading.empty()) return;
        f.line(heading + " (continued)", kRing);
        columnHeads();
    });
    f.need(0);
    f.line(titles.clubName, kTitle, Align::Center);
    f.line("Judging Schedule", kSubtitle, Align::Center);
    f.line(titles.showDate, kText, Align::Center);

    for (const Load& load : ringLoads(plan)) {
        // A day heading is printed only when the loads move on to a new day; ringLoads gives the
        // loads ordered by day and ring.
        if (load.day != day) {
            day = load.day;
            heading.clear();
            f.advance(f.mmY(3));
            f.need(f.lineHeight(kDay) + f.lineHeight(kRing) * 2 + textLine * 4);
            f.line(dayHeading(plan, day, titles.dateFormat), kDay);
        }
        ring = load.ring;
        heading.clear();
        f.advance(f.mmY(2));
        f.need(f.lineHeight(kRing) * 2 + textLine * 4);
        f.line("Ring " + std::to_string(ring) + ":  " + judgesText(plan, judgesOf(slots, day, ring)), kRing);
        // heading is set only after the ring line is out, so a page break during the ring's own
        // heading does not print a continued heading for it.
        heading = dayHeading(plan, day, titles.dateFormat) + ", Ring " + std::to_string(ring);
        columnHeads();
        for (const Slot& s : slots) {
            if (s.day != day || s.ring != ring) continue;
            const PlanClass* c = plan.find(s.classNumber);
            f.row(kScheduleColumns,
                  {timeText(s.start), std::to_string(s.classNumber), c ? c->name : "", plan.judgeName(s.judge),
                   std::to_string(s.count)},
                  kText);
        }
        f.row({{0, 180}},
              {plural(load.exhibits, "entry", "entries") + " in " + plural(load.classes, "class", "classes") +
               ", judging from " + timeText(load.start) + " to about " + timeText(load.end)},
              kTextBold);
        // Cleared again so the space before the next ring's heading cannot trigger a repeat of
        // this ring's heading.
        heading.clear();
    }

    std::vector<const PlanClass*> waiting;
    for (const PlanClass& c : plan.classes)
        if (c.ring <= 0 && !c.notForCompetition()) waiting.push_back(&c);
    if (!waiting.empty()) {
        f.advance(f.mmY(3));
        f.need(f.lineHeight(kDay) + textLine * 3);
        f.line("Classes without a ring", kDay);
        heading = "Classes without a ring";
        columnHeads();
        for (const PlanClass* c : waiting)
            f.row(kScheduleColumns, {"", std::to_string(c->number), c->name, plan.judgeName(c->judge), std::to_string(c->count)},
                  kText);
        heading.clear();
    }
    return f.finish();
}

int printRingCards(print::Canvas& canvas, const Plan& plan, const ShowTitles& titles, print::PaperSize paper)
{
    PrintFrame f(canvas, paper, "Ring Cards");
    if (!f.ok()) return 0;
    const Font big{"Arial", 48, true};
    const Font judgeFont{"Arial", 16, true};
    const Font info{"Arial", 12};
    const Font rowFont{"Arial", 12};
    const Font rowBold{"Arial", 12, true};
    const std::vector<Column> columns = {{0, 20}, {22, 16, Align::Right}, {42, 110}, {155, 25, Align::Right}};
    const std::vector<Slot> slots = schedule(plan);
    // first stays true only when ringLoads gives nothing; the placeholder page at the end depends
    // on this.
    bool first = true;
    std::string carried;
    f.setPageHeader([&] {
        if (carried.empty()) return;
        f.line(carried, judgeFont, Align::Center);
        f.advance(f.mmY(3));
        f.row(columns, {"Time", "Class", "Class name", "Entries"}, rowBold);
        f.rule();
        f.advance(f.mmY(1));
    });
    for (const Load& load : ringLoads(plan)) {
        // Cleared before the page break so the new card's first page does not get the previous
        // ring's continued heading.
        carried.clear();
        // Each ring card starts on its own page, except the first, which opens the document.
        if (!first) f.newPage();
        else f.need(0);
        first = false;
        f.line(titles.clubName, info, Align::Center);
        f.line("RING " + std::to_string(load.ring), big, Align::Center);
        f.line(dayHeading(plan, load.day, titles.dateFormat), judgeFont, Align::Center);
        f.advance(f.mmY(3));
        const std::vector<int> judges = judgesOf(slots, load.day, load.ring);
        f.line(judges.size() == 1 ? "Judge" : "Judges", info, Align::Center);
        if (judges.empty()) f.line("no judge yet", judgeFont, Align::Center);
        for (int j : judges) f.line(plan.judgeName(j), judgeFont, Align::Center);
        f.advance(f.mmY(2));
        f.line("Judging starts at " + timeText(load.start) + "   " + plural(load.exhibits, "entry", "entries") +
                   ", ends about " + timeText(load.end),
               info, Align::Center);
        f.advance(f.mmY(5));
        f.row(columns, {"Time", "Class", "Class name", "Entries"}, rowBold);
        f.rule();
        f.advance(f.mmY(1));
        // Set after the card's own column heads, so only later pages of this card repeat the ring,
        // day and heads.
        carried = "Ring " + std::to_string(load.ring) + ", " + dayHeading(plan, load.day, titles.dateFormat) + " (continued)";
        for (const Slot& s : slots) {
            if (s.day != load.day || s.ring != load.ring) continue;
            const PlanClass* c = plan.find(s.classNumber);
            f.row(columns, {timeText(s.start), std::to_string(s.classNumber), c ? c->name : "", std::to_string(s.count)},
                  rowFont);
        }
    }
    if (first) {
        f.need(0);
        f.line(titles.clubName, info, Align::Center);
        f.line("No class has a ring yet.", judgeFont, Align::Center);
    }
    return f.finish();
}

// ---- files ---------------------------------------------------------------------------

std::string scheduleCsv(const Plan& plan, DateFormat format)
{
    // Starts with the UTF-8 byte order mark. Each row ends with CRLF and each cell goes through
    // csvField.
    std::string out = "\xEF\xBB\xBF";
    auto row = [&](const std::vector<std::string>& cells) {
        for (size_t i = 0; i < cells.size(); ++i) out += (i ? "," : "") + csvField(cells[i]);
        out += "\r\n";
    };
    row({"Day", "Date", "Ring", "Order", "Start", "End", "Class", "Class name", "Entries", "Judge"});
    for (const Slot& s : schedule(plan)) {
        const PlanClass* c = plan.find(s.classNumber);
        const PlanClass& pc = *c;
        row({s.day, trim(Long_Date(plan.dateOf(s.day), format)), std::to_string(s.ring), std::to_string(pc.order),
             timeText(s.start), timeText(s.end), std::to_string(s.classNumber), pc.name, std::to_string(s.count),
             plan.judgeName(s.judge)});
    }
    // Every class with no ring follows, with the time and order cells left empty, including the
    // Not For Competition class.
    for (const PlanClass& c : plan.classes)
        if (c.ring <= 0)
            row({c.day, trim(Long_Date(plan.dateOf(c.day), format)), "", "", "", "", std::to_string(c.number), c.name,
                 std::to_string(c.count), plan.judgeName(c.judge)});
    return out;
}

namespace {

// Text of an iCalendar property value: backslash, semicolon, comma and line ends escaped.
std::string icsText(const std::string& text)
{
    std::string out;
    for (char c : text) {
        // Backslash, semicolon and comma each get a backslash before them. A newline becomes the
        // two characters \n, and a carriage return is dropped so CRLF text gives one escape.
        if (c == '\\' || c == ';' || c == ',') out += '\\', out += c;
        else if (c == '\n') out += "\\n";
        else if (c != '\r') out += c;
    }
    return out;
}

// A content line folded at 75 octets (a continuation starts with a blank), never inside
// a UTF-8 character, ended by CRLF.
std::string icsLine(const std::string& line)
{
    std::string out;
    // The first line holds 75 octets; each continuation holds 74 after its leading blank. A
    // 200-octet line splits into 75, 74 and 51 octets.
    size_t at = 0, room = 75;
    while (line.size() - at > room) {
        size_t cut = at + room;
        while (cut > at && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
        out += line.substr(at, cut - at) + "\r\n ";
        at = cut;
        room = 74;
    }
    return out + line.substr(at) + "\r\n";
}

std::string icsTime(const std::string& date, double minutes)
{
    // Rounds to whole minutes: 570.4 gives 093000. An estimate of 1455 minutes is held at 1439,
    // giving 235900.
    const long m = std::lround(minutes);
    // An estimate past midnight stays on the day's date at 23:59.
    const long capped = std::min(m, 23L * 60 + 59);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%sT%02ld%02ld00", date.c_str(), capped / 60, capped % 60);
    return buf;
}

std::string classList(const std::vector<int>& numbers)
{
    std::string text;
    for (int n : numbers) text += (text.empty() ? "" : ", ") + std::to_string(n);
    return text;
}

} // namespace

std::string scheduleIcs(const Plan& plan, const ShowTitles& titles, const std::string& stampUtc)
{
    // The calendar needs real dates, so a plan whose first date is unknown is refused with a
    // DataError rather than given undated events.
    if (plan.dateOf("1").empty()) throw DataError("The show's date is not known, so the schedule has no days for a calendar.");
    std::string out;
    auto put = [&](const std::string& line) { out += icsLine(line); };
    put("BEGIN:VCALENDAR");
    put("VERSION:2.0");
    put("PRODID:-//Brindlewick Manager//Judging Schedule//EN");
    put("CALSCALE:GREGORIAN");
    put("X-WR-CALNAME:" + icsText(titles.clubName + " judging"));
    const std::vector<Slot> slots = schedule(plan);
    // There is one event per day, ring and judge. The set makes sure a judge who has several
    // classes in a ring gets that event once, from the first of their slots.
    std::set<std::tuple<std::string, int, int>> done;
    for (const Slot& first : slots) {
        // Slots with no judge get no event.
        if (first.judge <= 0 || !done.insert({first.day, first.ring, first.judge}).second) continue;
        double start = first.start, end = first.end;
        int exhibits = 0;
        std::vector<int> numbers;
        for (const Slot& s : slots) {
            if (s.day != first.day || s.ring != first.ring || s.judge != first.judge) continue;
            // The event spans from the earliest start to the latest end of the judge's classes in
            // that ring, and adds up their entries.
            start = std::min(start, s.start);
            end = std::max(end, s.end);
            exhibits += s.count;
            numbers.push_back(s.classNumber);
        }
        const std::string date = plan.dateOf(first.day);
        const std::string judge = plan.judgeName(first.judge);
        put("BEGIN:VEVENT");
        // The UID is built only from the show id, day, ring and judge, so exporting the same plan
        // again gives the same UIDs.
        put("UID:" + icsText(titles.showId + "-day" + first.day + "-ring" + std::to_string(first.ring) + "-judge" +
                             std::to_string(first.judge) + "@brindlewick"));
        put("DTSTAMP:" + stampUtc);
        put("DTSTART:" + icsTime(date, start));
        // A ring with no exhibits yet still shows as a short event.
        put("DTEND:" + icsTime(date, std::max(end, start + 1)));
        put("SUMMARY:" + icsText("Ring " + std::to_string(first.ring) + ": " + judge));
        put("LOCATION:" + icsText(titles.clubName + ", Ring " + std::to_string(first.ring)));
        put("DESCRIPTION:" + icsText(judge + " judges " + (numbers.size() == 1 ? "class " : "classes ") +
                                     classList(numbers) + " (" + plural(exhibits, "entry", "entries") + ")."));
        put("END:VEVENT");
    }
    put("END:VCALENDAR");
    return out;
}

std::string utcStamp()
{
    // gmtime_r is the POSIX re-entrant form of gmtime. The format gives the UTC form iCalendar
    // expects for DTSTAMP, with the trailing Z.
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
    return buf;
}

} // namespace bw::judging
