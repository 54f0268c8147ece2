/*
 * Writes the open show's entries to a CSV file: a header row of labels, then one row per live
 * record. The whole text is built in memory and written in one call to writeOutputFile. The
 * columns are the CSV fields the entries table has, in csvFields order, and each value is
 * converted from its stored form according to the field's type.
 */
#include "entries/CsvExport.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "data/DataRoot.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "entries/CsvMapping.h"
#include "entries/CsvReader.h"
#include "print/OutputFile.h"

namespace fs = std::filesystem;

namespace bw {

int Export_Entries(Tdmod& m, const std::string& path)
{
    const xbase::Table& t = m.TzDbf1;
    if (!t.isOpen()) throw DataError("No show is open.");
    if (const std::string problem = print::outputFileProblem(path, ".csv"); !problem.empty()) throw DataError(problem);
    struct Column {
        const CsvFieldInfo* info;
        int field;
        xbase::FieldType type;
    };
    std::vector<Column> columns;
    for (const CsvFieldInfo& info : csvFields()) {
        // Owner name, town and county are left out even when the table has a field for their key.
        if (info.field == CsvField::OwnerName || info.field == CsvField::Town || info.field == CsvField::County) continue;
        const int n = t.fieldNumber(info.key);
        if (n > 0) columns.push_back({&info, n, t.fields()[size_t(n - 1)].type});
    }

    // The UTF-8 byte-order mark, written before the header.
    std::string out = "\xEF\xBB\xBF";
    for (size_t c = 0; c < columns.size(); ++c) out += (c ? "," : "") + csvField(columns[c].info->label);
    out += "\r\n";
    int written = 0;
    for (uint32_t r = 1; r <= t.recordCount(); ++r) {
        if (t.peek(0, r) == "*") continue;
        for (size_t c = 0; c < columns.size(); ++c) {
            const std::string raw = trim(t.peek(columns[c].field, r));
            std::string value = raw;
            // A date "20190315" becomes "2019-03-15", and any other stored date becomes an empty
            // cell. Logical T or Y, in either case, reads "Yes" and anything else "No". A number
            // that Lenient_Int reads as 0 is left empty.
            if (columns[c].type == xbase::FieldType::Date)
                value = raw.size() == 8 ? raw.substr(0, 4) + "-" + raw.substr(4, 2) + "-" + raw.substr(6, 2) : "";
            else if (columns[c].type == xbase::FieldType::Logical)
                value = (raw == "T" || raw == "t" || raw == "Y" || raw == "y") ? "Yes" : "No";
            else if (columns[c].type == xbase::FieldType::Numeric && Lenient_Int(raw) == 0)
                value.clear();
            if (c) out += ',';
            out += csvField(value);
        }
        out += "\r\n";
        ++written;
    }

    std::string error;
    if (!print::writeOutputFile(path, out, &error, ".csv")) throw DataError(error);
    return written;
}

} // namespace bw
