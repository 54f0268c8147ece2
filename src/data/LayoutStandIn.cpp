// Throwaway stand-in for the layout check that lands with the table-opening work;
// removed when that lands.
#include "data/Tables.h"

#include "xbase/Table.h"

namespace bw {

std::vector<std::string> checkLayout(const xbase::Table& table, const TableLayout& expected)
{
    std::vector<std::string> out;
    for (const xbase::FieldDef& f : expected.fields) {
        const int n = table.fieldNumber(f.name);
        if (n == 0) out.push_back("The table " + table.fileName() + " has no field " + f.name + ".");
    }
    return out;
}

} // namespace bw
