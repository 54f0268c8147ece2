#pragma once

// What the judging plan gives out: the judging schedule (per day and ring: judges,
// classes, counts, estimated times), a ring card for each ring, and the schedule as a
// spreadsheet (CSV) or a calendar file (iCalendar, an event per ring and judge).

#include <string>

#include "data/Dates.h"
#include "judging/JudgingPlan.h"
#include "print/Canvas.h"

namespace bw {
class Tdmod;
}

namespace bw::judging {

// The show as the printouts name it.
struct ShowTitles {
    std::string clubName;
    std::string showDate;    // the show's date text
    std::string showId;      // club ID + "-" + show number, for calendar event ids
    DateFormat dateFormat = DateFormat::British;
};

ShowTitles showTitles(Tdmod& m);

// "Day 1, Saturday 13 June 2026" (the date as the DateFormat gives it), "Day 2" when
// the show's dates are unknown.
std::string dayHeading(const Plan& plan, const std::string& day, DateFormat format);

// The schedule: a heading with the club, "Judging Schedule" and the show date, then day
// by day each ring with its judges, a line per class (estimated start, class number and
// name, judge, entries) and the ring's exhibits and estimated end. Classes without a
// ring are listed at the end. Returns the pages printed (0: the device failed).
int printSchedule(print::Canvas& canvas, const Plan& plan, const ShowTitles& titles, print::PaperSize paper);

// A card for each ring on each day, to hang at the ring: the ring in large letters, the
// day, its judges and start, and its classes with times and counts; a ring whose classes
// do not fit goes on to a second card. Returns the pages printed.
int printRingCards(print::Canvas& canvas, const Plan& plan, const ShowTitles& titles, print::PaperSize paper);

// The schedule as CSV (UTF-8 with a byte-order mark, CRLF): a header row, then a row per
// class in plan order: day, date, ring, place, start, end, class, class name, entries,
// judge. Classes without a ring come last with those cells empty.
std::string scheduleCsv(const Plan& plan, DateFormat format);

// The schedule as an iCalendar file: one event per ring and judge on each day, from the
// start of the judge's first class in the ring to the end of the last, in local time,
// naming the classes and exhibits. stampUtc is the file's time stamp (YYYYMMDDTHHMMSSZ).
// Throws DataError when the show's first date is not known.
std::string scheduleIcs(const Plan& plan, const ShowTitles& titles, const std::string& stampUtc);
// The time now as an iCalendar time stamp in UTC.
std::string utcStamp();

} // namespace bw::judging
