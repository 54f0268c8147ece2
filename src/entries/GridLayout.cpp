/*
 * Converts between the entry grid's columns and their keys in the ini file, and between columns
 * and the two lists of the field-selection dialog. Names are matched to the table's fields
 * ignoring case and stored in capitals. A name that matches no field becomes an empty column,
 * which is written back as "Untitled". Load reads keys in order until the first missing one, so
 * Save writes every column and deletes the keys left beyond them.
 */
#include "entries/GridLayout.h"

#include <algorithm>

#include "data/IniFile.h"
#include "data/Settings.h"
#include "data/Text.h"

namespace bw {

namespace {

const char* const kFields = ini::kShowGridFields;
const char* const kTitles = ini::kShowGridTitles;
const char* const kWidths = ini::kShowGridWidths;
const char* const kAlignment = ini::kShowGridAlignment;
const char* const kUntitled = "Untitled";

std::string key(size_t i) { return gridKey(int(i)); }

std::string lower(std::string s)
{
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Returns the first field whose name matches ignoring case, or nullptr when none does.
const FieldInfo* findField(const std::vector<FieldInfo>& fields, const std::string& name)
{
    for (const FieldInfo& f : fields)
        if (equalsNoCase(f.name, name)) return &f;
    return nullptr;
}

GridColumn columnFor(const FieldInfo& f)
{
    GridColumn c;
    c.field = upperAscii(f.name);
    c.title = c.field;
    // About 7 pixels a character, with room for the cell's margins; long texts are cut
    // rather than pushing the other columns out of sight.
    c.width = std::clamp(int(std::max(f.width, int(f.name.size()))) * 7 + 12, 40, 220);
    c.alignment = f.numeric ? 'R' : 'L';
    return c;
}

} // namespace

std::vector<GridColumn> Default_GridLayout(const std::vector<FieldInfo>& fields)
{
    std::vector<GridColumn> columns;
    for (const FieldInfo& f : fields) columns.push_back(columnFor(f));
    return columns;
}

std::vector<GridColumn> Load_GridLayout(const IniFile& ini, const std::vector<FieldInfo>& fields)
{
    if (!ini.valueExists(kFields, key(0))) return Default_GridLayout(fields);
    std::vector<GridColumn> columns;
    for (size_t i = 0; ini.valueExists(kFields, key(i)); ++i) {
        GridColumn c;
        const std::string name = ini.readString(kFields, key(i), "");
        // A name that is no field of the table (or "Untitled") gives an empty column.
        const FieldInfo* f = findField(fields, name);
        c.field = f ? upperAscii(f->name) : std::string();
        c.title = ini.readString(kTitles, key(i), "Unknown");
        // A missing width reads 1, not the struct's 64.
        c.width = int(ini.readInteger(kWidths, key(i), 1));
        const std::string align = upperAscii(ini.readString(kAlignment, key(i), "Left"));
        // Only the first letter counts after converting to capitals, so "center" gives 'C' and
        // "right" gives 'R'; an empty text or anything else gives 'L'.
        c.alignment = !align.empty() && (align[0] == 'C' || align[0] == 'R') ? align[0] : 'L';
        columns.push_back(c);
    }
    return columns;
}

void Save_GridLayout(IniFile& ini, const std::vector<GridColumn>& columns)
{
    for (size_t i = 0; i < columns.size(); ++i) {
        const GridColumn& c = columns[i];
        // An empty column is still written, as "Untitled", so that its key exists and Load keeps
        // reading past it.
        ini.writeString(kFields, key(i), c.field.empty() ? kUntitled : c.field);
        ini.writeString(kTitles, key(i), c.title);
        ini.writeInteger(kWidths, key(i), c.width);
        ini.writeString(kAlignment, key(i), c.alignment == 'R' ? "Right" : c.alignment == 'C' ? "Center" : "Left");
    }
    // For example, 8 stored columns saved as 5 removes keys 5 to 7 in all four sections; deleting
    // stops at the first index with no field key.
    for (size_t i = columns.size(); ini.valueExists(kFields, key(i)); ++i)
        for (const char* section : {kFields, kTitles, kWidths, kAlignment}) ini.deleteKey(section, key(i));
}

GridFieldLists Grid_FieldLists(const std::vector<GridColumn>& columns, const std::vector<FieldInfo>& fields)
{
    GridFieldLists lists;
    for (const GridColumn& c : columns) lists.shown.push_back(c.field.empty() ? kUntitled : c.field);
    for (const FieldInfo& f : fields) {
        const bool shown = std::any_of(columns.begin(), columns.end(),
                                       [&](const GridColumn& c) { return equalsNoCase(c.field, f.name); });
        if (!shown) lists.available.push_back(lower(f.name));
    }
    return lists;
}

std::vector<GridColumn> Grid_ColumnsFromList(const std::vector<std::string>& shown,
                                             const std::vector<GridColumn>& before,
                                             const std::vector<FieldInfo>& fields)
{
    std::vector<GridColumn> columns;
    for (const std::string& name : shown) {
        const FieldInfo* f = findField(fields, name);
        if (!f) {
            // An "Untitled" or unknown name gives a blank column with width 64 and left alignment.
            columns.push_back(GridColumn{"", "", 64, 'L'});
            continue;
        }
        auto kept = std::find_if(before.begin(), before.end(),
                                 [&](const GridColumn& c) { return equalsNoCase(c.field, f->name); });
        // Reusing the earlier column keeps its title, width and alignment; a newly shown field
        // gets the default sizing.
        columns.push_back(kept != before.end() ? *kept : columnFor(*f));
    }
    return columns;
}

} // namespace bw
