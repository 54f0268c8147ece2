// The data module's small lookups and text builders (class names, catalogue groups,
// judges, show dates). Each miss is told to the user once and answered with a
// substitute text, so that printing can go on.
#include <filesystem>

#include "data/DataRoot.h"
#include "data/CatGroupFooters.h"
#include "data/Dates.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"

namespace bw {

namespace {

using CG = tables::CatGroups;
using J = tables::Judges;
using SC = tables::ShowClasses;
using SD = tables::ShowDates;

// n right-aligned in three characters, the way the class number key is written.
std::string classKey(int n)
{
    // Pads on the left only: 7 gives "  7", and 1234 stays "1234".
    std::string s = std::to_string(n);
    if (s.size() < 3) s.insert(0, 3 - s.size(), ' ');
    return s;
}

// The numeric value of a stored N field's text (blank = 0).
long numberOf(const std::string& text)
{
    std::string t = trim(text);
    if (t.empty()) return 0;
    // Blank or unreadable text and out-of-range values all read as 0, because std::stol throws on
    // them; "12x" reads as 12.
    try {
        return std::stol(t);
    } catch (...) {
        return 0;
    }
}

} // namespace

std::string FullClassName_Text(const std::string& classname, const std::string& count)
{
    const std::string name = trimRight(classname);
    const std::string entries = trim(count);
    // A count that is blank or reads as 0 gives "(No Entries)"; otherwise the trimmed count is
    // shown as stored, for example "Puppy (12)".
    if (numberOf(entries) != 0) return name + " (" + entries + ")";
    return name + " (No Entries)";
}

Tdmod::SectionGroup Tdmod::Get_SectionGroup(int n)
{
    // The CLASSNO order is chosen and the cursor is put at the top before the seek, so the seek
    // runs on the class-number key that classKey builds.
    if (!ShowClasses.isOpen()) Open_ShowClasses(show.clubId, Zero_Pad(show.showNum, 5));
    ShowClasses.setOrder("CLASSNO");
    ShowClasses.first();
    if (ShowClasses.seek(classKey(n)))
        return {ShowClasses.fieldText(SC::section), ShowClasses.fieldText(SC::catgroup)};
    // "!" is passed here as the caption, with an empty icon; the pair returned matches the
    // message: section UnKnown, group ZZ.
    prompter().Show_Message("!", "", "Invalid Class Number!;; [" + classKey(n) +
                                         "] using ZZ for CatGroup and Unknown for Section");
    return {"UnKnown", "ZZ"};
}

std::string Tdmod::Get_FullClassName(int n)
{
    if (!ShowClasses.isOpen()) {
        // A table that already has a file but is closed is reopened on that file, with the index
        // stem + ".mdx" placed by indexPath; only a table with no file is opened for the current
        // show.
        if (!ShowClasses.fileName().empty()) {
            // Reopened on the file it had, with its index built anew.
            const std::string file = ShowClasses.fileName();
            const std::string stem = std::filesystem::path(file).stem().string();
            openTable(ShowClasses, layouts::ShowClasses(), file, indexPath(stem + ".mdx"));
        } else {
            Open_ShowClasses(show.clubId, Zero_Pad(show.showNum, 5));
        }
    }
    // Walked in record order, marked records included: the first record of that number.
    const int numField = ShowClasses.fieldNumber(SC::classnum);
    const int nameField = ShowClasses.fieldNumber(SC::classname);
    const int countField = ShowClasses.fieldNumber(SC::count);
    const uint32_t count = ShowClasses.recordCount();
    // A pass over every record number compares the stored text as a number, so " 12" matches 12.
    for (uint32_t r = 1; r <= count; ++r) {
        if (numberOf(ShowClasses.peek(numField, r)) != n) continue;
        return FullClassName_Text(ShowClasses.peek(nameField, r), ShowClasses.peek(countField, r));
    }
    const std::string num = std::to_string(n);
    prompter().Show_Message("", "", "Unknown Class # in Get_FullClassName of [" + num + "];" +
                                        "Using -- Unknown Class -- for Description");
    return "Unknown Class [" + num + "]";
}

namespace {
// The record number of the first catalogue group whose code equals code (both with
// trailing blanks removed, letter case counting), marked records included; 0 if none.
uint32_t findCatGroup(const xbase::Table& groups, const std::string& code)
{
    const std::string wanted = trimRight(code);
    const int codeField = groups.fieldNumber(CG::cat_group);
    const uint32_t count = groups.recordCount();
    for (uint32_t r = 1; r <= count; ++r)
        if (trimRight(groups.peek(codeField, r)) == wanted) return r;
    return 0;
}
} // namespace

std::string Tdmod::Get_CatGroupHeader(const std::string& code)
{
    Open_CatGroups();
    // The header is returned as stored, trailing blanks included.
    if (uint32_t r = findCatGroup(CatGroups, code)) return CatGroups.peek(CatGroups.fieldNumber(CG::header), r);
    prompter().Show_Message("", "", "CatGroup key of [" + code + "] not found!;" +
                                        "Using -- Unknown Group -- for Description");
    return "Unknown Group " + code;
}

bool Tdmod::Get_CatGroupFooters(const std::string& code, std::array<std::string, 7>& footers)
{
    Open_CatGroups();
    const uint32_t r = findCatGroup(CatGroups, code);
    // A missing group returns false with footers untouched and, unlike the header, shows no
    // message.
    if (!r) return false;
    for (int i = 0; i < 7; ++i)
        footers[i] = CatGroups.peek(CatGroups.fieldNumber(tables::kCatGroupFooters[i]), r);
    return true;
}

std::string Tdmod::Get_JudgeName(int j)
{
    Open_Judges();
    const int numField = Judges.fieldNumber(J::judge_num);
    const uint32_t count = Judges.recordCount();
    for (uint32_t r = 1; r <= count; ++r) {
        if (numberOf(Judges.peek(numField, r)) != j) continue;
        auto field = [&](const xbase::FieldRef& f) { return trimRight(Judges.peek(Judges.fieldNumber(f), r)); };
        return field(J::salutation) + " " + field(J::first) + " " + field(J::last);
    }
    const std::string num = std::to_string(j);
    prompter().Show_Message("", "", "Judge Num of [" + num + "] not found in Judges database!;" +
                                        "Using -- Unknown Judge -- for Description");
    return "Unknown Judge " + num;
}

std::string Tdmod::Get_ShowDateText()
{
    // Without an open table or a current record, the text is Long_Date of an empty date in the
    // preferred format.
    if (!ShowDates.isOpen() || ShowDates.recNo() == 0) return Long_Date("", prefs.dateFormat);
    const std::string first = Long_Date(ShowDates.fieldText(SD::show_date), prefs.dateFormat);
    const std::string last = ShowDates.fieldText(SD::last_date);
    // A blank last date gives only the first date; otherwise the text is "first thru last".
    if (trim(last).empty()) return first;
    return first + " thru " + Long_Date(last, prefs.dateFormat);
}

std::string Tdmod::Get_ShortDate(const std::string& d) const
{
    // The date format is read from the settings file on every call, with ini::kUnknown when the
    // key is missing.
    IniFile settings(SettingsPath());
    return Short_Date(d, settings.readString(ini::kPreferences, ini::kDateFormat, ini::kUnknown));
}

bool Tdmod::Has_Junior_Class(const std::string& clubId, int showNum)
{
    // Opens the classes of the given club and show, with the show number padded to five digits (12
    // gives "00012").
    Open_ShowClasses(clubId, Zero_Pad(showNum, 5));
    const int groupField = ShowClasses.fieldNumber(SC::catgroup);
    const uint32_t count = ShowClasses.recordCount();
    for (uint32_t r = 1; r <= count; ++r)
        if (trimRight(ShowClasses.peek(groupField, r)) == "BJR") return true;
    return false;
}

std::string Tdmod::Get_AssignedJudgeName(int judgeNum)
{
    // A judge number of 0 or below gives an empty text.
    if (judgeNum <= 0) return "";
    if (ShwJudges.isOpen()) {
        const int numField = ShwJudges.fieldNumber(tables::ShwJudges::judge_num),
                  nameField = ShwJudges.fieldNumber(tables::ShwJudges::fullname);
        const uint32_t count = ShwJudges.recordCount();
        std::string marked;
        for (uint32_t r = 1; r <= count; ++r) {
            if (numberOf(ShwJudges.peek(numField, r)) != judgeNum) continue;
            const std::string name = trim(ShwJudges.peek(nameField, r));
            // A record whose field 0 is "*" is marked. An unmarked record's name is returned at
            // once; a marked one's name is used only when no unmarked record has that number.
            if (ShwJudges.peek(0, r) != "*") return name;
            if (marked.empty()) marked = name;
        }
        if (!marked.empty()) return marked;
    }
    // Falls back to the judges table when the show's judges are closed or name no such judge.
    Open_Judges();
    using J = tables::Judges;
    const int numField = Judges.fieldNumber(J::judge_num);
    const uint32_t count = Judges.recordCount();
    for (uint32_t r = 1; r <= count; ++r) {
        if (numberOf(Judges.peek(numField, r)) != judgeNum) continue;
        auto field = [&](xbase::FieldRef f) { return trim(Judges.peek(Judges.fieldNumber(f), r)); };
        std::string name = field(J::salutation);
        for (const std::string& part : {field(J::first), field(J::last)})
            if (!part.empty()) name += (name.empty() ? "" : " ") + part;
        return name;
    }
    // A judge found in neither table is named by number, for example "Judge 7", without a message.
    return "Judge " + std::to_string(judgeNum);
}

std::map<int, std::string> Tdmod::Get_ClassJudges()
{
    std::map<int, std::string> judges;
    // Without a club, no plan is looked for.
    if (show.clubId.empty()) return judges;
    const std::string nnnnn = Zero_Pad(show.showNum, 5);
    std::error_code ec;
    // When the plan is not open and its file does not exist, or cannot be checked (the error_code
    // form returns false rather than throwing), the map stays empty.
    if (!Plan.isOpen() && !std::filesystem::exists(Plan_Path(show.clubId, nnnnn), ec)) return judges;
    Open_Plan(show.clubId, nnnnn);
    Open_ShwJudges(show.clubId, nnnnn);
    const int classField = Plan.fieldNumber(tables::JudgingPlan::classnum),
              judgeField = Plan.fieldNumber(tables::JudgingPlan::judge_num);
    const uint32_t count = Plan.recordCount();
    std::map<int, std::string> names;
    for (uint32_t r = 1; r <= count; ++r) {
        // Records whose field 0 is "*" are skipped, as are rows with no judge number above 0.
        if (Plan.peek(0, r) == "*") continue;
        const int judge = int(numberOf(Plan.peek(judgeField, r)));
        if (judge <= 0) continue;
        auto known = names.find(judge);
        // Each judge number is looked up once, and its name is reused for every class that judge
        // has.
        if (known == names.end()) known = names.emplace(judge, Get_AssignedJudgeName(judge)).first;
        // When two rows give the same class, the later row's judge replaces the earlier one.
        judges[int(numberOf(Plan.peek(classField, r)))] = known->second;
    }
    return judges;
}

} // namespace bw
