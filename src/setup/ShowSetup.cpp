/*
 * Creates shows and reads and writes their class files. createShow checks the whole request first,
 * and each refusal returns before anything is changed. It then appends the show dates record,
 * copies the entries template into a new entries file, writes the numbered classes through
 * WriteShowClasses and fills dm.show, so the new show becomes the data module's open show. A class
 * file is read through the module's ShowClasses table when that table already holds the file;
 * otherwise a separate read-only table is used. Helpers that move a shared table's cursor hold a
 * CursorKeeper for the duration.
 */
#include "setup/ShowSetup.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "data/CursorKeeper.h"
#include "data/DataRoot.h"
#include "data/Settings.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "setup/ClassLines.h"

namespace fs = std::filesystem;

namespace bw::setup {

namespace {

using AC = tables::AllClasses;
using SC = tables::ShowClasses;
using SD = tables::ShowDates;

// Two paths count as one file when the filesystem reports them as the same entry. If that check
// fails, for example because a path does not exist yet, the error goes into ec and the strings are
// compared exactly.
bool sameFile(const std::string& a, const std::string& b)
{
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    return a == b;
}

// Any filesystem error is held in ec and reads as "does not exist".
bool fileExists(const std::string& path)
{
    std::error_code ec;
    return fs::exists(path, ec);
}

// The index lives in IndexsPath. Its name is the club ID, then the five-digit show number, then
// the layout's index name. For example, club KCC and show 12 give KCC00012 followed by that name.
std::string classesIndexPath(const Tdmod& dm, const std::string& clubId, const std::string& nnnnn)
{
    return dm.IndexsPath + "/" + clubId + nnnnn + layouts::ShowClasses().indexName;
}

std::vector<ShowClass> readClassRecords(const xbase::Table& t)
{
    // Each field number is looked up once. A number of 0 is read as empty text instead of being
    // peeked, because peek with 0 reads the deletion flag.
    const int fDay = t.fieldNumber(SC::day), fNum = t.fieldNumber(SC::classnum),
              fName = t.fieldNumber(SC::classname), fSection = t.fieldNumber(SC::section),
              fGroup = t.fieldNumber(SC::catgroup), fKey = t.fieldNumber(SC::allkey);
    auto get = [&](int field, uint32_t rec) { return field ? trimRight(t.peek(field, rec)) : std::string(); };
    std::vector<ShowClass> out;
    // Records are visited 1..recordCount in physical order. Deleted ones are kept and flagged
    // rather than skipped.
    for (uint32_t rec = 1; rec <= t.recordCount(); ++rec) {
        ShowClass c;
        c.day = get(fDay, rec);
        // The classnum text is trimmed on both sides before Lenient_Int parses it.
        c.classNum = Lenient_Int(trim(get(fNum, rec)));
        c.className = get(fName, rec);
        c.section = get(fSection, rec);
        c.catGroup = get(fGroup, rec);
        c.allKey = get(fKey, rec);
        // Field 0 holds the xbase deletion flag, which is "*" for a marked record.
        c.deleted = t.peek(0, rec) == "*";
        out.push_back(std::move(c));
    }
    // A stable sort keeps equal numbers in file order. For example, numbers 3, 1, 3 in records 1
    // to 3 come out as 1, then 3 (record 1), then 3 (record 3).
    std::stable_sort(out.begin(), out.end(),
                     [](const ShowClass& a, const ShowClass& b) { return a.classNum < b.classNum; });
    return out;
}

int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: 2000 and 2024 are leap years and 1900 is not. month must be 1..12;
    // storedDate checks this before it calls here.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

NewShowResult refused(std::string caption, std::string icon, std::string message)
{
    NewShowResult r;
    r.status = NewShowResult::Status::Refused;
    r.caption = std::move(caption);
    r.icon = std::move(icon);
    r.message = std::move(message);
    return r;
}

} // namespace

// Seeks the first SHOWNUM key of the club, then walks forward while the club matches and keeps the
// largest show_num. For example, club KCC with shows 3 and 12 gives 13. A failed seek leaves
// highest at 0 and gives 1.
int NextShowNumber(Tdmod& dm, const std::string& clubId)
{
    dm.Open_ShowDates();
    xbase::Table& t = dm.ShowDates;
    CursorKeeper keep(t);
    t.setOrder("SHOWNUM");
    const std::string club = upperAscii(trimRight(padChars(clubId, 8)));
    long highest = 0;
    // The seek key is padded to 8 characters to line up with the club part of the key. The loop
    // compares against the club ID without its trailing blanks.
    if (t.seek(upperAscii(padChars(clubId, 8)))) {
        while (!t.eof() && upperAscii(t.text(SD::clubid)) == club) {
            highest = std::max(highest, t.fieldInt(SD::show_num));
            t.next();
        }
    }
    return static_cast<int>(highest) + 1;
}

std::vector<std::string> chosenSections(const Tdmod& dm, int clubSlot)
{
    // Reads the settings INI file on every call, so recent changes to the club's sections are
    // seen.
    return readClub(IniFile(dm.SettingsPath()), clubSlot).sections;
}

bool sectionOffered(std::string_view section, const std::vector<std::string>& chosen)
{
    if (chosen.empty()) return true;
    // Only trailing blanks are removed, and the match is case-sensitive.
    const std::string s = trimRight(section);
    return std::find(chosen.begin(), chosen.end(), s) != chosen.end();
}

std::vector<std::string> libraryClassLines(Tdmod& dm, const std::vector<std::string>& chosen,
                                           const std::set<std::string>& leaveOut)
{
    dm.Open_AllClasses();
    xbase::Table& t = dm.AllClasses;
    CursorKeeper keep(t);
    t.setOrder("SRTKEY");
    std::vector<std::string> lines;
    // A record number of 0 also ends the walk, the same as eof.
    for (t.first(); !t.eof() && t.recNo() != 0; t.next()) {
        if (t.deleted()) continue;
        ClassLine c{t.text(AC::section), t.text(AC::classname), t.text(AC::cat_group), t.text(AC::allkey)};
        if (!sectionOffered(c.section, chosen)) continue;
        // leaveOut drops classes by exact allkey text, for example classes the caller has already
        // selected.
        if (leaveOut.count(c.allKey)) continue;
        lines.push_back(availableClassLine(c));
    }
    return lines;
}

std::vector<ShowClass> readShowClasses(Tdmod& dm, const std::string& clubId, int showNum)
{
    // The club ID becomes part of a file path, so it is checked before the path is built.
    requireSafeName("club ID", clubId);
    const std::string path = dm.ShowClasses_Path(clubId, Zero_Pad(showNum, 5));
    // When the module's table already has this file open, the classes are read through that table
    // rather than by opening the file a second time.
    if (dm.ShowClasses.isOpen() && sameFile(dm.ShowClasses.fileName(), path))
        return readClassRecords(dm.ShowClasses);
    // A show without a class file has no classes. That is an empty result, not an error.
    if (!fileExists(path)) return {};
    xbase::Table t;
    t.setFileName(path);
    t.setReadOnly(true);
    t.open();
    return readClassRecords(t);
}

std::vector<std::string> priorShowClassLines(Tdmod& dm, const std::string& clubId, int showNum)
{
    std::vector<std::string> lines;
    for (const ShowClass& c : readShowClasses(dm, clubId, showNum))
        if (c.day == "1") lines.push_back(availableClassLine({c.section, c.className, c.catGroup, c.allKey}));
    return lines;
}

std::set<std::string> allKeysOf(const std::vector<std::string>& lines)
{
    std::set<std::string> keys;
    // Each line is parsed back to its allkey. Lines with the same allkey give one set entry.
    for (const std::string& l : lines) keys.insert(parseClassLine(l).allKey);
    return keys;
}

void WriteShowClasses(Tdmod& dm, const std::string& clubId, int showNum,
                      const std::vector<std::string>& lines, int numDays)
{
    requireSafeName("club ID", clubId);
    // Numbering runs before any file is touched, so a numbering error leaves the old class file as
    // it was.
    const Numbering numbering = numberShowClasses(lines, numDays);
    if (!numbering.error.empty()) throw DataError(numbering.error);

    const std::string nnnnn = Zero_Pad(showNum, 5);
    ensureFolder(dm.CatDataPath);
    const std::string path = dm.ShowClasses_Path(clubId, nnnnn);
    // The new classes go into <path>.new. A leftover from an earlier run is removed first, and any
    // error from that removal is ignored.
    const std::string fresh = path + ".new";
    std::error_code ec;
    fs::remove(fresh, ec);
    {
        // The inner block ends the table's scope, so the .new file is closed before the rename.
        xbase::Table t(layouts::ShowClasses().fields);
        t.setFileName(fresh);
        t.setExclusive(true);
        t.open();
        for (const NumberedClass& n : numbering.classes) {
            t.append();
            t.setField(SC::day, std::to_string(n.day));
            t.setFieldInt(SC::classnum, n.classNum);
            t.setField(SC::classname, n.cls.className);
            t.setField(SC::section, n.cls.section);
            t.setField(SC::catgroup, n.cls.catGroup);
            t.setField(SC::allkey, n.cls.allKey);
            t.post();
        }
        t.flush();
        t.close();
    }

    // The module's table is closed before the rename so that no open handle refers to the file
    // being replaced. It is reopened afterwards.
    const bool heldByModule = dm.ShowClasses.isOpen() && sameFile(dm.ShowClasses.fileName(), path);
    if (heldByModule) dm.ShowClasses.close();
    // On failure, .new is removed and the module table is reopened on the old file before the
    // throw, so the show keeps its old classes.
    fs::rename(fresh, path, ec);
    if (ec) {
        fs::remove(fresh, ec);
        if (heldByModule) dm.Open_ShowClasses(clubId, nnnnn);
        throw DataError("Cannot write " + path);
    }
    if (heldByModule) {
        dm.Open_ShowClasses(clubId, nnnnn);  // builds the index anew
    } else {
        // When no module table holds the file, its index is rebuilt here with a short exclusive
        // open.
        xbase::Table t(layouts::ShowClasses().fields);
        t.setFileName(path);
        t.setExclusive(true);
        t.open();
        t.makeIndex(classesIndexPath(dm, clubId, nnnnn), layouts::ShowClasses().tags);
        t.close();
    }
}

// Splits the space-trimmed text into three digit runs at "/", "-" or ".". British order reads
// day/month/year; otherwise month/day/year. For example, "6-14-2003" American gives 20030614, and
// "14.06.03" British gives 20030614 because a one- or two-digit year gets 2000 added.
std::string storedDate(std::string_view typed, DateFormat format)
{
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int k = 0;
    std::string_view t = typed;
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    for (char c : t) {
        if (c >= '0' && c <= '9') {
            // A fifth digit in one part refuses the date. This also keeps each part well within
            // int.
            if (digits[k] >= 4) return "";
            parts[k] = parts[k] * 10 + (c - '0');
            ++digits[k];
        } else if (c == '/' || c == '-' || c == '.') {
            // k counts separators, and a third separator refuses. Two separators in a row leave an
            // empty part, which the check below catches.
            if (++k > 2) return "";
        } else {
            return "";
        }
    }
    if (k != 2 || !digits[0] || !digits[1] || !digits[2]) return "";
    int day = format == DateFormat::British ? parts[0] : parts[1];
    int month = format == DateFormat::British ? parts[1] : parts[0];
    int year = parts[2];
    if (digits[2] <= 2) year += 2000;
    // A three- or four-digit year below 1000, such as 999, is refused. So is 31/02 in British
    // order, since February has 28 or 29 days.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || year < 1000) return "";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", year % 10000, month, day);
    return buf;
}

ShowFiles showFiles(const Tdmod& dm, const std::string& clubId, int showNum, const std::string& dateText)
{
    ShowFiles f;
    f.fileKey = dm.Show_FileKey(clubId, showNum, dateText);
    f.entriesPath = dm.Entries_Path(f.fileKey);
    // Uses the same five-digit show number as WriteShowClasses and readShowClasses, so all three
    // name the same class file.
    f.classesPath = dm.ShowClasses_Path(clubId, Zero_Pad(showNum, 5));
    return f;
}

std::string clubCodeProblem(std::string_view code)
{
    // The general file-name checks run first, and "-" is refused on top of them.
    std::string problem = nameProblem("club code", code);
    if (!problem.empty()) return problem;
    if (code.find('-') != std::string_view::npos)
        return "A club code cannot hold \"-\": the show's file name is club code, \"-\", show "
               "number, so the club would not be found again when the show is opened.";
    return "";
}

NewShowResult createShow(Tdmod& dm, const NewShow& rq)
{
    // The checks run in this order, so the user sees the first problem found. Each refusal returns
    // before any table or file changes.
    if (rq.lines.empty())
        return refused("", "I", "You must Select some Classes before a show can be created!");
    if (trim(rq.dateText).empty()) {
        NewShowResult r;
        // An empty date gives NoDate with no caption or message.
        r.status = NewShowResult::Status::NoDate;
        return r;
    }

    // Everything is checked before the first file is touched.
    const std::string dateText = trim(rq.dateText);
    const char* pattern = rq.dateFormat == DateFormat::British ? "dd/mm/yyyy" : "mm/dd/yyyy";
    const std::string showDate = storedDate(dateText, rq.dateFormat);
    if (showDate.empty())
        return refused("Show Date", "!", "\"" + dateText + "\" is not a date.;Please type the show date as " + pattern + ".");
    std::string lastDate;
    if (!trim(rq.lastDateText).empty()) {
        lastDate = storedDate(rq.lastDateText, rq.dateFormat);
        if (lastDate.empty())
            return refused("Last Date", "!", "\"" + trim(rq.lastDateText) + "\" is not a date.;Please type the last date as " + pattern + " or leave it empty.");
    }
    const std::string clubId = trimRight(rq.clubId);
    // The unknown-club marker is compared without regard to case.
    if (clubId.empty() || equalsNoCase(clubId, ini::kUnknown))
        return refused("Club Code", "!", "The club has no club code.;Enter it under Tools\\Club Defaults first.");
    if (std::string problem = clubCodeProblem(clubId); !problem.empty())
        return refused("Club Code", "!", problem);
    if (rq.showNum < 1)
        return refused("Show Number", "!", "The show number must be 1 or more.");
    // This runs after the character checks. A code longer than 8 characters does not come back
    // unchanged from padding to 8 and trimming, so it is refused.
    if (trimRight(padChars(clubId, 8)) != clubId)
        return refused("Club Code Too Long", "!", "Maximum number of chars is 8;; Please revise Club Code.");

    // This numbering is only a trial, to catch errors before writing. WriteShowClasses numbers the
    // lines again when it writes them.
    const Numbering numbering = numberShowClasses(rq.lines, 1);
    if (!numbering.error.empty())
        return refused("Class Numbers", "H", numbering.error +
                       ";;A junior handling class (group BJR) takes its class number from;characters 2 to 4 of its AllClass Key (J901 gives class 901).;Correct the class in the class library; nothing was saved.");

    const ShowFiles files = showFiles(dm, clubId, rq.showNum, dateText);
    if (fileExists(files.entriesPath))
        return refused("Show Already Exists", "!",
                       "This show already exists: " + files.fileKey + ".dbf;;Its entries file is kept as it is.;"
                       "Open it with Open Existing Show, or choose another show number or date.");
    dm.Open_ShowDates();
    // next is worked out only so the refusal message can suggest a free number.
    const int next = NextShowNumber(dm, clubId);
    // A show number counts as used if its class file has records, or if the dates table has a
    // SHOWNUM key for the club and number.
    bool numberUsed = !readShowClasses(dm, clubId, rq.showNum).empty();
    if (!numberUsed) {
        CursorKeeper keep(dm.ShowDates);
        dm.ShowDates.setOrder("SHOWNUM");
        char num[8];
        // %5d right-aligns the number in 5 characters. For example, club KCC and show 12 seek
        // "KCC" padded to 8, followed by "   12".
        std::snprintf(num, sizeof num, "%5d", rq.showNum);
        numberUsed = dm.ShowDates.seek(upperAscii(padChars(clubId, 8)) + num);
    }
    if (numberUsed)
        return refused("Show Number Already Used", "!",
                       "Club " + clubId + " already has a show number " + std::to_string(rq.showNum) +
                       ".;Saving would replace the classes of that show.;;Please choose another show number (the next free one is " +
                       std::to_string(next) + ").");

    // The previous show's tables are let go; the new show becomes the open show.
    dm.Close_ShowTables();

    // The dates record is posted before any file is made. num_days is 1, matching the single day
    // the classes are written for.
    dm.ShowDates.append();
    dm.ShowDates.setField(SD::clubid, clubId);
    dm.ShowDates.setFieldInt(SD::show_num, rq.showNum);
    dm.ShowDates.setField(SD::show_date, showDate);
    dm.ShowDates.setFieldInt(SD::num_days, 1);
    dm.ShowDates.setField(SD::last_date, lastDate);
    dm.ShowDates.post();

    ensureFolder(dm.ShowsPath);
    dm.Open_ShowTemplate();
    // The entries file gets the template's structure only; it starts with no records.
    dm.Show.copyStructure(files.entriesPath);
    dm.Open_ShowEntries(files.entriesPath);
    dm.Set_LastShow(files.entriesPath);

    WriteShowClasses(dm, clubId, rq.showNum, rq.lines, 1);
    // The class table is reopened on the file just written, so it becomes the module's open show
    // class table.
    dm.Open_ShowClasses(clubId, Zero_Pad(rq.showNum, 5));

    dm.show.clubSlot = rq.clubSlot;
    // clubSlot is set first, so Read_ClubSettings runs with the requested slot in place.
    dm.Read_ClubSettings();
    dm.show.clubId = clubId;
    dm.show.showNum = rq.showNum;
    std::string dashed = dateText;
    // The date is kept as typed, but with "/" turned into "-": 14/06/2003 becomes 14-06-2003. "."
    // and "-" are left as they are.
    std::replace(dashed.begin(), dashed.end(), '/', '-');
    dm.show.showDateText = dashed;
    dm.show.entriesPath = files.entriesPath;

    NewShowResult r;
    r.status = NewShowResult::Status::Created;
    r.entriesPath = files.entriesPath;
    return r;
}

} // namespace bw::setup
