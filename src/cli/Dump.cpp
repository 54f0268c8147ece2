// brindlewick-cli dump: a dBase table as text, one line per record.
#include "cli/Command.h"

#include "xbase/Table.h"

namespace bwcli {

// Text that "brindlewick-cli help dump" prints. The escaping and trimming it describes are done by
// writeEscaped and by the padded and numeric flags in runDump.
const char* const kDumpHelp =
    "Prints every record of a dBase table (.dbf), one line per record, in the order of\n"
    "the file. Each line is the deletion mark (\"*\" for a record marked deleted, empty\n"
    "for a live one) followed by every field, all separated by \"|\":\n"
    "\n"
    "    |Rex|Smith|12|20030614|T\n"
    "    *|Ajax|Jones|||\n"
    "\n"
    "Fields are written in UTF-8, converted from the table's code page (named by its\n"
    "language driver; one the program does not know is read as CP850). By field type:\n"
    "\n"
    "    C, V       the text, trailing blanks removed\n"
    "    N, F       the number as stored, without the blanks that align it\n"
    "    D          YYYYMMDD\n"
    "    L          T or F\n"
    "    M          the memo's text from the memo file beside the table (.dbt, .fpt)\n"
    "    I, +       the whole number\n"
    "    Y          the amount with 4 decimals, e.g. 12.5000\n"
    "    B, O       the number (B in Visual FoxPro; elsewhere B is a binary memo)\n"
    "    T, @       the date and time, YYYY-MM-DD HH:MM:SS\n"
    "    G, P, W, Q and binary memos\n"
    "               a stand-in such as <binary 1234 bytes>\n"
    "\n"
    "An empty field (blank text, number or date, unset logical, no memo, a Visual\n"
    "FoxPro null) is written as nothing. A \"|\" inside a text is written \"\\|\", a\n"
    "backslash \"\\\\\", and a line break \"\\n\", so every record stays on one line.\n"
    "Tables from dBase III, IV and 7, FoxPro and Visual FoxPro are read. What the\n"
    "program cannot show as the writing program would (a missing memo file, binary\n"
    "fields, an unknown code page) is said on standard error; the records still print.\n"
    "\n"
    "  --header   first print \"# \" + what the table is (version, memo file, code\n"
    "             page), one \"# \" line per remark, then one line \"#|\" + the field\n"
    "             names separated by \"|\"\n"
    "\n"
    "The table is opened for reading only; a table open in the program is refused.\n"
    "Exit status: 0 when the table was printed, 1 when it cannot be read (the reason goes\n"
    "to standard error), 2 for a wrong command line.\n";

namespace {

// Escapes so that every record stays on one line and "|" keeps separating fields. For example,
// "a|b" becomes "a\|b" and a line break becomes "\n". A carriage return is written "\r" as well.
void writeEscaped(std::ostream& out, const std::string& text)
{
    for (char c : text) {
        switch (c) {
        case '|': out << "\\|"; break;
        case '\\': out << "\\\\"; break;
        case '\n': out << "\\n"; break;
        case '\r': out << "\\r"; break;
        default: out << c;
        }
    }
}

} // namespace

// Parses the arguments and opens the table read-only and shared. It prints an optional header and
// then each record as its deletion mark plus the trimmed, escaped fields.
int runDump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    bool header = false;
    std::string path;
    // "--header" may stand anywhere. Any other argument starting with '-' (a lone "-" too) is
    // refused, and a second path is refused as well.
    for (const std::string& a : args) {
        if (a == "--header") {
            header = true;
        } else if (!a.empty() && a[0] == '-') {
            err << "brindlewick-cli dump: unknown option " << a << "\n";
            return kExitUsage;
        } else if (path.empty()) {
            path = a;
        } else {
            err << "brindlewick-cli dump: one table at a time\n";
            return kExitUsage;
        }
    }
    if (path.empty()) {
        err << "usage: brindlewick-cli dump [--header] FILE.dbf\n";
        return kExitUsage;
    }

    try {
        xbase::Table t;
        t.setFileName(path);
        // Read-only and non-exclusive, so nothing is written to the table.
        t.setReadOnly(true);
        t.setExclusive(false);
        t.open();
        // Fields are numbered from 1. Field 0 is read below as the record's deletion mark.
        const int fields = t.fieldCount();
        // Fixed-width fields lose the blanks that pad them; numbers also those that
        // align them. Every other type comes without padding (a memo keeps its blanks).
        std::vector<bool> padded, numeric;
        // One flag pair per field, in field order, so field f's flags sit at index f - 1.
        for (const xbase::FieldDef& f : t.fields()) {
            using xbase::FieldType;
            bool number = f.type == FieldType::Numeric || f.type == FieldType::Float;
            numeric.push_back(number);
            padded.push_back(number || f.type == FieldType::Character || f.type == FieldType::Date ||
                             f.type == FieldType::Logical || f.type == FieldType::Varchar);
        }
        // Remarks about the table always go to standard error. With --header they are repeated on
        // the "# " lines as well.
        for (const std::string& note : t.notes()) err << "brindlewick-cli: The table " << path << " " << note << ".\n";
        if (header) {
            out << "# " << t.description() << "\n";
            for (const std::string& note : t.notes()) out << "# " << note << "\n";
            out << "#";
            for (int f = 1; f <= fields; ++f) out << "|" << t.fieldName(f);
            out << "\n";
        }
        // Records are numbered from 1 to recordCount, in file order, deleted ones included.
        for (uint32_t r = 1; r <= t.recordCount(); ++r) {
            // A deleted record starts with "*". A live one starts with nothing, so its line begins
            // with "|".
            out << (t.peek(0, r) == "*" ? "*" : "");
            for (int f = 1; f <= fields; ++f) {
                std::string value = t.peek(f, r);
                if (padded[size_t(f - 1)])
                    while (!value.empty() && value.back() == ' ') value.pop_back();
                // Numbers also lose the blanks that right-align them, so "   12" becomes "12". For
                // an empty value find_first_not_of returns npos and the erase leaves it empty.
                if (numeric[size_t(f - 1)]) value.erase(0, value.find_first_not_of(' '));
                out << "|";
                writeEscaped(out, value);
            }
            out << "\n";
        }
        // Flushing and then testing the stream turns a failed write, such as a closed pipe, into
        // status 1 instead of a silent success.
        out.flush();
        if (!out) {
            err << "brindlewick-cli dump: could not write the output\n";
            return kExitFailed;
        }
    } catch (const xbase::DbfError& e) {
        err << "brindlewick-cli: " << e.what() << "\n";
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace bwcli
