/*
 * Holds the rules for the judges register and for a show's judge assignments, working directly on
 * xbase tables. Some functions walk the records with first/next and move the cursor, leaving it
 * where each one says. The others read by record number with peek, so every record, marked ones
 * included, is seen without moving the cursor. The highest judge number and the highest sort key
 * feed the numbering of new records.
 */
#include "judges/Judges.h"

#include <algorithm>

#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "xbase/Table.h"

namespace bw {

namespace {

using J = tables::Judges;
using SJ = tables::ShwJudges;

// The largest value of a field read leniently over every record by number.
int highestOf(const xbase::Table& t, const xbase::FieldRef& field)
{
    // Records are numbered 1 to recordCount, so the loop is inclusive. Because it peeks and does
    // not move the cursor, it can take a const table.
    const int f = t.fieldNumber(field);
    int highest = 0;
    for (uint32_t r = 1, n = t.recordCount(); r <= n; ++r) highest = std::max(highest, Lenient_Int(t.peek(f, r)));
    return highest;
}

} // namespace

int Highest_JudgeNum(const xbase::Table& judges)
{
    return highestOf(judges, J::judge_num);
}

std::string JudgeNum_Text(int n)
{
    std::string s = std::to_string(n);
    // Numbers shorter than five characters are padded with leading spaces: 42 becomes "   42".
    // Longer ones, such as 123456, come back unchanged.
    return s.size() < 5 ? std::string(5 - s.size(), ' ') + s : s;
}

std::string Normalize_JudgeNum(std::string_view typed)
{
    return JudgeNum_Text(Lenient_Int(typed));
}

std::vector<std::string> Judge_ListLines(xbase::Table& t)
{
    // The list starts with a line holding one blank, before any judge.
    std::vector<std::string> lines{" "};
    for (t.first(); !t.eof(); t.next()) {
        if (t.deleted()) continue;
        std::string address = t.text(J::address1) + ", " + t.text(J::address2);
        for (const xbase::FieldRef& more : {J::address3, J::address4})
            if (!t.text(more).empty()) address += ", " + t.text(more);
        lines.push_back(t.text(J::first) + " " + t.text(J::last) + "  \t" + t.text(J::phone) + "\t" + address +
                        "\t  " + t.text(J::zip) + "\t" + t.text(J::email));
    }
    // The walk ends at eof, so the cursor is put back on the first record for whoever shows the
    // table next.
    t.first();
    return lines;
}

int Highest_SortKey(const xbase::Table& shwJudges)
{
    return highestOf(shwJudges, SJ::srtkey);
}

std::vector<JudgeChoice> Judge_Choices(xbase::Table& t)
{
    std::vector<JudgeChoice> out;
    for (t.first(); !t.eof(); t.next())
        out.push_back({t.text(J::last) + ", " + t.text(J::first), int(t.fieldInt(J::judge_num))});
    // The sort is stable, so judges with the same "Last, First" text keep the register's current
    // order between them.
    std::stable_sort(out.begin(), out.end(), [](const JudgeChoice& a, const JudgeChoice& b) { return a.text < b.text; });
    return out;
}

void Add_JudgeAssignment(Tdmod& m, int judgeNum, int& highest)
{
    xbase::Table& t = m.ShwJudges;
    const std::string name = m.Get_JudgeName(judgeNum);
    t.append();
    t.setFieldInt(SJ::judge_num, judgeNum);
    t.setField(SJ::fullname, name);
    // The counter is raised before the key is written, so with highest at 7 the new record gets
    // key 8, padded to three digits. The caller's counter stays raised even if the record is later
    // cancelled.
    ++highest;
    t.setField(SJ::srtkey, Zero_Pad(highest, 3));
}

std::vector<std::string> Judge_Lines(const xbase::Table& t, bool juniors)
{
    const int juniorsField = t.fieldNumber(SJ::juniors);
    const int nameField = t.fieldNumber(SJ::fullname);
    const int descField = t.fieldNumber(SJ::cat_desc);
    std::vector<std::string> names;
    for (uint32_t r = 1, n = t.recordCount(); r <= n; ++r) {
        const std::string mark = t.peek(juniorsField, r);
        // A record counts as a junior handling judge when the first character of its mark is T, t,
        // Y or y; an empty mark means breed.
        const bool isJunior = !mark.empty() && std::string("TtYy").find(mark[0]) != std::string::npos;
        if (isJunior != juniors) continue;
        std::string line = trimRight(t.peek(nameField, r));
        const std::string desc = trimRight(t.peek(descField, r));
        if (!desc.empty()) line += " - " + desc;
        names.push_back(std::move(line));
    }
    std::vector<std::string> lines;
    for (size_t i = 0; i < names.size(); ++i)
        lines.push_back((i > 0 ? "\t" : names.size() == 1 ? "Judge: " : "Judges: ") + names[i]);
    return lines;
}

} // namespace bw
