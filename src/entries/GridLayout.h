#pragma once

#include <string>
#include <vector>

namespace bw {

class IniFile;

// The columns of the entry grid and how they are kept in gendefs.ini: for column i
// (from 0) the key "TzGrid1[i]" in the sections ShowGridFields (field name),
// ShowGridTitles, ShowGridWidths (pixels) and ShowGridAlignment ("Left", "Right",
// "Center").
struct GridColumn {
    std::string field;  // the entries table's field name in capitals; "" for an empty column
    std::string title;
    int width = 64;
    char alignment = 'L';  // 'L', 'R' or 'C'

    bool operator==(const GridColumn&) const = default;
};

// One column per field, in the table's field order, titled with the field name; the
// width fits the field's width or its name, whichever is wider.
struct FieldInfo {
    std::string name;  // as the table gives it (any case)
    int width = 10;    // characters
    bool numeric = false;
};
std::vector<GridColumn> Default_GridLayout(const std::vector<FieldInfo>& fields);

// The stored layout, read in column order up to the first column without a field name;
// the default layout when nothing is stored for column 0. A missing width reads 1, a
// missing title "Unknown", a missing alignment "Left".
std::vector<GridColumn> Load_GridLayout(const IniFile& ini, const std::vector<FieldInfo>& fields);

// Writes every column, and removes the entries of columns beyond the last one that an
// earlier, wider layout left, so that fewer columns stay fewer. The caller saves the file.
void Save_GridLayout(IniFile& ini, const std::vector<GridColumn>& columns);

// The two lists of "Select Fields to View": the shown list (each column's field name,
// "Untitled" for an empty column) and the available list (the fields without a column,
// in field order, in small letters).
struct GridFieldLists {
    std::vector<std::string> shown;
    std::vector<std::string> available;
};
GridFieldLists Grid_FieldLists(const std::vector<GridColumn>& columns, const std::vector<FieldInfo>& fields);

// The columns rebuilt from a shown list: a column titled with the field name for each
// field, an empty column for each "Untitled". A column of the same field keeps its
// title, width and alignment.
std::vector<GridColumn> Grid_ColumnsFromList(const std::vector<std::string>& shown,
                                             const std::vector<GridColumn>& before,
                                             const std::vector<FieldInfo>& fields);

} // namespace bw
