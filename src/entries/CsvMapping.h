#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bw {

class IniFile;

// What a column of an entries spreadsheet holds: one of the entry's fields, or a piece
// the import puts together into fields (one owner-name column, town, county).
enum class CsvField {
    None,   // the column is not imported
    Dog, Titles, Breed, Sex, BirthDate, AtcNumber, Height, Breeder, Sire, Dam,
    Salutation, FirstName, LastName, OwnerName, SecondOwner,
    Address1, Address2, Address3, Address4, Town, County, Postcode, Country, Phone, Email,
    Classes, Handler, JuniorHandler, JuniorAge, JuniorClass,
    Note, PrintNote, PrepaidCatalogue, NoPrintAddress, ExhibitNumber, TeamCode,
    AmountPaid,  // what the exhibitor paid with the entry: a payment, not a field of the entry
};

struct CsvFieldInfo {
    CsvField field;
    const char* key;     // stable name, as remembered in gendefs.ini and written in map files
    const char* label;   // the column header the export writes and the window shows
};

// Every field a column can be mapped to, in the order the export writes them and the
// import window offers them (CsvField::None not included).
const std::vector<CsvFieldInfo>& csvFields();
const CsvFieldInfo& csvFieldInfo(CsvField field);
// The field named by its key or its label (letter case, blanks and punctuation ignored);
// CsvField::None when the text names none of them (an empty text, "-" and "skip" name
// None on purpose).
CsvField csvFieldNamed(std::string_view keyOrLabel, bool* known = nullptr);

// Which field each column of a file goes to. A field is given to one column at most.
struct CsvMapping {
    std::vector<CsvField> columns;

    int columnOf(CsvField field) const;   // -1 when no column holds it
    // Gives the column the field, taking it from the column that held it before.
    void assign(int column, CsvField field);
    bool operator==(const CsvMapping&) const = default;
};

// The mapping proposed from the header names: "Dog's Name", "Registered Name",
// "Owner Surname", "DOB", "Post Code", "Classes Entered", ... each recognised without
// regard to case, blanks, punctuation, a remark in brackets and a leading "Owner",
// "Exhibitor" or "Dog". When two columns name the same field the first one gets it.
CsvMapping proposeMapping(const std::vector<std::string>& header);

// The mapping remembered in gendefs.ini for files with exactly this header (made by an
// earlier import from the same service), else the proposal. remembered tells which.
CsvMapping mappingFor(const IniFile& settings, const std::vector<std::string>& header,
                      bool* remembered = nullptr);
// Remembers the mapping for files with this header (the caller saves the file): a
// section "CsvImport-" + a digest of the header, holding the header and one key per
// column.
void rememberMapping(IniFile& settings, const std::vector<std::string>& header, const CsvMapping& mapping);
std::string mappingSection(const std::vector<std::string>& header);

// A mapping file given by the user: section [Columns], one key per column to change,
// named by its header text (or "Column" + its number counted from 1), whose value is a
// field's key or label, or empty to leave the column out. Columns it does not name keep
// their place in base. Names it cannot place are added to problems.
CsvMapping applyMapFile(const IniFile& mapFile, const std::vector<std::string>& header, CsvMapping base,
                        std::vector<std::string>& problems);

} // namespace bw
