// The entry grid's columns and their keeping in gendefs.ini.
#include <gtest/gtest.h>

#include "data/IniFile.h"
#include "entries/GridLayout.h"
#include "support/TempDir.h"

namespace {

using bw::GridColumn;

// Only num_cls carries the third value, true; the first test expects its column, and no other, to
// be right-aligned.
const std::vector<bw::FieldInfo> kFields = {{"last", 20}, {"first", 15}, {"dog", 40}, {"arm", 5}, {"num_cls", 3, true}};

// Reduces a layout to its field names in column order, so that a whole layout compares as one
// list; a column with no field gives an empty string.
std::vector<std::string> fieldsOf(const std::vector<GridColumn>& columns)
{
    std::vector<std::string> out;
    for (const GridColumn& c : columns) out.push_back(c.field);
    return out;
}

// With an empty gendefs.ini, Load_GridLayout falls back to one column per entry of kFields, in
// kFields order, names upper-cased.
TEST(GridLayout, FirstUseShowsEveryFieldInFieldOrder)
{
    bwtest::TempDir dir;
    bw::IniFile ini(dir.file("gendefs.ini"));
    const std::vector<GridColumn> columns = bw::Load_GridLayout(ini, kFields);
    EXPECT_EQ(fieldsOf(columns), (std::vector<std::string>{"LAST", "FIRST", "DOG", "ARM", "NUM_CLS"}));
    EXPECT_EQ(columns[2].title, "DOG");
    // Only the order is checked: DOG, declared 40 wide, must come out wider than ARM, declared 5.
    EXPECT_GT(columns[2].width, columns[3].width);
    EXPECT_EQ(columns[4].alignment, 'R');
    const bw::GridFieldLists lists = bw::Grid_FieldLists(columns, kFields);
    EXPECT_EQ(lists.shown.size(), 5u);
    EXPECT_TRUE(lists.available.empty());
}

TEST(GridLayout, AMovedColumnAndFewerFieldsAreKept)
{
    bwtest::TempDir dir;
    const std::string path = dir.file("gendefs.ini");
    std::vector<GridColumn> columns = bw::Default_GridLayout(kFields);
    // Rotating the range [0, 3) about index 2 turns LAST FIRST DOG into DOG LAST FIRST; ARM and
    // NUM_CLS keep their places.
    std::rotate(columns.begin(), columns.begin() + 2, columns.begin() + 3);  // DOG first
    columns[0].width = 222;
    columns[0].alignment = 'C';
    {
        bw::IniFile ini(path);
        bw::Save_GridLayout(ini, columns);
        ini.save();
    }
    bw::IniFile ini(path);
    EXPECT_EQ(ini.readString("ShowGridFields", "TzGrid1[0]", ""), "DOG");
    // Entries are keyed TzGrid1[i] by column position, and the alignment 'C' is written as the
    // word "Center".
    EXPECT_EQ(ini.readString("ShowGridAlignment", "TzGrid1[0]", ""), "Center");
    EXPECT_EQ(bw::Load_GridLayout(ini, kFields), columns);

    // Fewer fields chosen: the entries of the wider layout go, the lists follow.
    const std::vector<GridColumn> fewer = bw::Grid_ColumnsFromList({"ARM", "Untitled", "last"}, columns, kFields);
    // "Untitled" matches no field and becomes a column with an empty field; lower-case "last"
    // still resolves to LAST, and the chosen order is kept.
    EXPECT_EQ(fieldsOf(fewer), (std::vector<std::string>{"ARM", "", "LAST"}));
    bw::Save_GridLayout(ini, fewer);
    ini.save();
    bw::IniFile again(path);
    EXPECT_EQ(fieldsOf(bw::Load_GridLayout(again, kFields)), (std::vector<std::string>{"ARM", "", "LAST"}));
    // The five-column layout had a width at index 3; saving only three columns removes it.
    EXPECT_FALSE(again.valueExists("ShowGridWidths", "TzGrid1[3]"));
    const bw::GridFieldLists lists = bw::Grid_FieldLists(fewer, kFields);
    // The empty column is listed as "Untitled"; the unused fields come in kFields order with their
    // kFields spelling.
    EXPECT_EQ(lists.shown, (std::vector<std::string>{"ARM", "Untitled", "LAST"}));
    EXPECT_EQ(lists.available, (std::vector<std::string>{"first", "dog", "num_cls"}));
}

TEST(GridLayout, StoredEntriesReadWithTheirDefaults)
{
    bwtest::TempDir dir;
    bw::IniFile ini(dir.file("gendefs.ini"));
    ini.writeString("ShowGridFields", "TzGrid1[0]", "dog");
    ini.writeString("ShowGridFields", "TzGrid1[1]", "NOSUCH");
    ini.writeString("ShowGridAlignment", "TzGrid1[1]", "right");
    ini.writeString("ShowGridFields", "TzGrid1[3]", "ARM");  // after a gap: not read
    const std::vector<GridColumn> columns = bw::Load_GridLayout(ini, kFields);
    // Reading stops at the first missing index, so ARM at index 3, after the gap at index 2, is
    // dropped.
    ASSERT_EQ(columns.size(), 2u);
    // Lower-case "dog" is upper-cased; NOSUCH matches no field and leaves the field empty but
    // keeps its "right" alignment as 'R'; entries with no stored title or width get "Unknown" and
    // 1.
    EXPECT_EQ(columns[0], (GridColumn{"DOG", "Unknown", 1, 'L'}));
    EXPECT_EQ(columns[1], (GridColumn{"", "Unknown", 1, 'R'}));
}

} // namespace
