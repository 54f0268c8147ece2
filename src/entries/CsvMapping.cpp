/*
 * Assigns entry fields to a spreadsheet's columns and remembers those assignments. Each header is
 * normalised to lower-case letters and digits, then looked up in a synonym table, then among the
 * fields' own keys and labels, and finally again with one leading owner or dog word removed. A
 * proposal gives each field to the first column that names it. A chosen mapping is stored in a
 * settings section named by an FNV-1a digest of the header line, with the header text kept beside
 * it. A user's map file can then move single columns, named by header text or by "Column" and a
 * number.
 */
#include "entries/CsvMapping.h"

#include <cstdint>
#include <cstdio>

#include "data/IniFile.h"
#include "data/Text.h"

namespace bw {

namespace {

using F = CsvField;

// The order here is the order csvFields returns. Each key is what rememberMapping writes and what
// csvFieldNamed reads back. If a key is renamed, a remembered mapping that used it gets that
// column back as None.
const std::vector<CsvFieldInfo> kFields = {
    {F::ExhibitNumber, "arm", "Exhibit Number"},
    {F::Dog, "dog", "Dog's Name"},
    {F::Titles, "titles", "Titles"},
    {F::Breed, "breed", "Breed"},
    {F::Sex, "sex", "Sex"},
    {F::BirthDate, "bdate", "Date of Birth"},
    {F::AtcNumber, "atc_num", "ATC Number"},
    {F::Height, "height", "Height"},
    {F::Breeder, "breeder", "Breeder"},
    {F::Sire, "sire", "Sire"},
    {F::Dam, "dam", "Dam"},
    {F::Salutation, "salutation", "Salutation"},
    {F::FirstName, "first", "Owner First Name"},
    {F::LastName, "last", "Owner Last Name"},
    {F::OwnerName, "owner", "Owner Name"},
    {F::SecondOwner, "owner2", "Second Owner"},
    {F::Address1, "address1", "Address 1"},
    {F::Address2, "address2", "Address 2"},
    {F::Address3, "address3", "Address 3"},
    {F::Address4, "address4", "Address 4"},
    {F::Town, "town", "Town"},
    {F::County, "county", "County"},
    {F::Postcode, "zip", "Postcode"},
    {F::Country, "country", "Country"},
    {F::Phone, "phone", "Phone"},
    {F::Email, "email", "E-mail"},
    {F::Classes, "classes", "Classes"},
    {F::Handler, "agent", "Handler"},
    {F::JuniorHandler, "jr_name", "Junior Handler"},
    {F::JuniorAge, "jr_age", "Junior Handler Age"},
    {F::JuniorClass, "jr_class", "Junior Class"},
    {F::Note, "note", "Note"},
    {F::PrintNote, "printit", "Print Note"},
    {F::PrepaidCatalogue, "prepaidcat", "Pre-paid Catalogue"},
    {F::NoPrintAddress, "noprintadd", "No Address in Catalogue"},
    {F::TeamCode, "teamcode", "Team Code"},
    {F::AmountPaid, "paid", "Amount Paid"},
};

// Returned by csvFieldInfo for CsvField::None, or for any field this table does not list.
const CsvFieldInfo kNone{F::None, "", ""};

// Header names the services and spreadsheets use, written as normalise() leaves them.
struct Synonyms {
    CsvField field;
    std::vector<const char*> names;
};
// Every name must already be in normalise()'s form, because bySynonym compares them as they stand.
// The table is searched from the top, so a name listed under two fields goes to the earlier one.
const std::vector<Synonyms> kSynonyms = {
    {F::Dog, {"dog", "dogname", "dogsname", "registeredname", "regname", "nameofdog", "kcname",
              "registereddogname", "dogregisteredname", "fullregisteredname", "kennelname", "petname"}},
    {F::Titles, {"titles", "dogtitle", "dogstitle", "chtitles", "championtitles", "awards", "dogtitles"}},
    {F::Breed, {"breed", "breedvariety", "variety", "breedname", "dogbreed"}},
    {F::Sex, {"sex", "gender", "dogbitch", "dogorbitch", "sexdb", "sexmf"}},
    {F::BirthDate, {"dateofbirth", "dob", "birthdate", "born", "birthday", "bdate", "dateborn",
                    "whelped", "datewhelped", "whelpingdate"}},
    {F::AtcNumber, {"atcnumber", "atcnum", "atcno", "atc", "registrationnumber", "regnumber", "regno",
                    "registrationno", "registration", "kcnumber", "kcregno", "kcregistrationnumber",
                    "kcregistration", "studbooknumber", "studbookno", "authoritytocompete", "regnum"}},
    {F::Height, {"height", "heightcm", "heightinches", "measurement"}},
    {F::Breeder, {"breeder", "breedername", "bredby", "breeders"}},
    {F::Sire, {"sire", "father", "siresname", "sirename"}},
    {F::Dam, {"dam", "mother", "damsname", "damname"}},
    {F::Salutation, {"salutation", "title", "ownertitle", "ownerstitle", "exhibitortitle", "honorific", "mrmrs", "prefix"}},
    {F::FirstName, {"firstname", "forename", "forenames", "givenname", "first", "christianname",
                    "ownerfirstname", "ownersfirstname"}},
    {F::LastName, {"lastname", "surname", "familyname", "last", "ownerlastname", "ownersurname",
                   "ownerslastname", "ownerssurname"}},
    {F::OwnerName, {"owner", "ownername", "ownersname", "owners", "exhibitor", "exhibitorname",
                    "exhibitorsname", "name", "fullname", "ownerfullname", "contactname"}},
    {F::SecondOwner, {"secondowner", "owner2", "coowner", "coowners", "jointowner", "jointowners",
                      "otherowner", "otherowners", "additionalowner", "additionalowners",
                      "secondownername", "secondexhibitor"}},
    {F::Address1, {"address1", "addressline1", "address", "street", "streetaddress", "addr1", "line1",
                   "houseandstreet", "address11"}},
    {F::Address2, {"address2", "addressline2", "street2", "addr2", "line2", "district", "address12"}},
    {F::Address3, {"address3", "addressline3", "addr3", "line3"}},
    {F::Address4, {"address4", "addressline4", "addr4", "line4"}},
    {F::Town, {"town", "city", "towncity", "citytown", "posttown", "locality", "suburb"}},
    {F::County, {"county", "state", "region", "province", "countystate", "stateprovince", "statecounty",
                 "countyregion"}},
    {F::Postcode, {"postcode", "zip", "zipcode", "postalcode", "postcodezip", "zippostcode", "pcode",
                   "postzipcode", "zippostalcode", "eircode"}},
    {F::Country, {"country", "nation", "countryofresidence"}},
    {F::Phone, {"phone", "telephone", "tel", "phonenumber", "telephonenumber", "mobile", "mobilephone",
                "mobilenumber", "phoneno", "telno", "contactnumber", "cellphone", "cell"}},
    {F::Email, {"email", "emailaddress", "mail", "eaddress", "emailaddr"}},
    {F::Classes, {"classes", "classesentered", "class", "classnumbers", "classnos", "classno",
                  "classnumber", "entries", "classnumbersentered", "enteredin"}},
    {F::Handler, {"handler", "agent", "handlername", "handledby"}},
    {F::JuniorHandler, {"juniorhandler", "juniorhandlername", "jrhandler", "jrname", "junior",
                        "younghandler", "younghandlername", "jrhandlername"}},
    {F::JuniorAge, {"juniorhandlerage", "jrage", "juniorage", "handlerage", "younghandlerage",
                    "jrhandlerage", "ageofjuniorhandler"}},
    {F::JuniorClass, {"juniorclass", "jrclass", "juniorhandlingclass", "younghandlerclass",
                      "juniorhandlerclass"}},
    {F::Note, {"note", "notes", "specialnote", "comments", "comment", "remarks", "specialrequests",
               "message", "notetosecretary"}},
    {F::PrintNote, {"printnote", "printit", "printnoteonslip"}},
    {F::PrepaidCatalogue, {"prepaidcatalogue", "prepaidcatalog", "prepaidcat", "catalogue", "catalog",
                           "catalogueprepaid", "cataloguepaid", "catalogueordered", "catalogues",
                           "cataloguerequired", "advancecatalogue", "catalogueinadvance"}},
    {F::NoPrintAddress, {"noaddressincatalogue", "noprintaddress", "noprintadd", "withholdaddress",
                         "donotprintaddress", "addresswithheld", "withholdaddressfromcatalogue",
                         "noaddressincatalog"}},
    {F::ExhibitNumber, {"exhibitnumber", "exhibitno", "exhibit", "armband", "armbandnumber",
                        "armbandno", "ringnumber", "ringno", "arm", "benchnumber", "catalognumber",
                        "cataloguenumber"}},
    {F::TeamCode, {"teamcode", "team"}},
    {F::AmountPaid, {"amountpaid", "paid", "totalpaid", "payment", "paymentamount", "feespaid", "feepaid",
                     "amountreceived", "paidamount", "totalfeespaid", "paymentreceived"}},
};

// Words in front of a field's name that say whose field it is ("Owner Postcode").
const char* const kOwnerWords[] = {"owners", "owner", "exhibitors", "exhibitor", "dogs", "dog", "the"};

// Lower-case ASCII letters and digits only; a remark in brackets is left out.
std::string normalise(std::string_view text)
{
    // Brackets are counted by depth, so "Dog (name [reg])" gives "dog". A closing bracket with
    // nothing open is simply dropped. A bracket never closed drops the rest of the header. Bytes
    // outside ASCII are always dropped, so "Dog's Name (as registered)" becomes "dogsname".
    std::string out;
    int depth = 0;
    for (char c : text) {
        if (c == '(' || c == '[') ++depth;
        else if ((c == ')' || c == ']') && depth > 0) --depth;
        else if (depth == 0 && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) out += c;
        else if (depth == 0 && c >= 'A' && c <= 'Z') out += char(c - 'A' + 'a');
    }
    return out;
}

// An empty name arises from a header of only punctuation, blanks or a bracketed remark; it matches
// nothing. After the synonyms, each field's label and key are normalised and compared, so "Owner
// First Name" and "ownerfirstname" both reach FirstName.
CsvField bySynonym(const std::string& name)
{
    if (name.empty()) return F::None;
    for (const Synonyms& s : kSynonyms)
        for (const char* n : s.names)
            if (name == n) return s.field;
    for (const CsvFieldInfo& f : kFields)
        if (name == normalise(f.label) || name == normalise(f.key)) return f.field;
    return F::None;
}

// The whole name is tried first, so "Owner Name" stays OwnerName and is not cut down to "name".
CsvField recognise(std::string_view header)
{
    const std::string name = normalise(header);
    if (CsvField f = bySynonym(name); f != F::None) return f;
    // Only one word is removed, and the first word in kOwnerWords that prefixes the name is the
    // one that counts. That is why "owners" comes before "owner". For "Owner Postcode", the name
    // "ownerpostcode" fails, "owners" does not prefix it, and "owner" leaves "postcode", giving
    // Postcode. "The Owner Town" fails, because the rest, "ownertown", is looked up without
    // removing a second word.
    for (const char* w : kOwnerWords) {
        const std::string_view word(w);
        // The strict ">" keeps the rest from being empty, so a header that is just "Owner" is
        // never stripped to nothing.
        if (name.size() > word.size() && name.compare(0, word.size(), word) == 0)
            if (CsvField f = bySynonym(name.substr(word.size())); f != F::None) return f;
    }
    return F::None;
}

// Line breaks inside a quoted header become spaces. This keeps the line on one line, both as the
// stored Header value and as the text the digest is taken over.
std::string headerLine(const std::vector<std::string>& header)
{
    std::string line;
    for (size_t i = 0; i < header.size(); ++i) {
        if (i) line += " | ";
        for (char c : trim(header[i])) line += (c == '\n' || c == '\r') ? ' ' : c;
    }
    return line;
}

// Counts from 1, as map files name columns, so index 0 is "Column1".
std::string columnKey(size_t column) { return "Column" + std::to_string(column + 1); }

} // namespace

const std::vector<CsvFieldInfo>& csvFields() { return kFields; }

// A linear search of kFields. A field that kFields does not list gets kNone.
const CsvFieldInfo& csvFieldInfo(CsvField field)
{
    for (const CsvFieldInfo& f : kFields)
        if (f.field == field) return f;
    return kNone;
}

// known is false only when the text is not empty and not one of the skip words, and names no key
// or label. Synonyms are not consulted here, so stored settings and map files must use a key or
// label.
CsvField csvFieldNamed(std::string_view keyOrLabel, bool* known)
{
    const std::string name = normalise(keyOrLabel);
    if (known) *known = true;
    if (name.empty() || name == "skip" || name == "none" || name == "ignore") return F::None;
    for (const CsvFieldInfo& f : kFields)
        if (name == normalise(f.key) || name == normalise(f.label)) return f.field;
    if (known) *known = false;
    return F::None;
}

// None gives -1 even though many columns hold it, so callers cannot use it to find an unmapped
// column.
int CsvMapping::columnOf(CsvField field) const
{
    if (field == F::None) return -1;
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i] == field) return int(i);
    return -1;
}

// A column out of range is ignored. Clearing the field's earlier column keeps each field on one
// column at most.
void CsvMapping::assign(int column, CsvField field)
{
    if (column < 0 || size_t(column) >= columns.size()) return;
    if (const int before = columnOf(field); before >= 0) columns[size_t(before)] = F::None;
    columns[size_t(column)] = field;
}

// Columns start as None. A column whose field an earlier column already holds stays None, so for
// "Surname, Last Name" only the first column becomes LastName.
CsvMapping proposeMapping(const std::vector<std::string>& header)
{
    CsvMapping m;
    m.columns.assign(header.size(), F::None);
    for (size_t i = 0; i < header.size(); ++i) {
        const CsvField f = recognise(header[i]);
        if (f != F::None && m.columnOf(f) < 0) m.columns[i] = f;
    }
    return m;
}

std::string mappingSection(const std::vector<std::string>& header)
{
    // FNV-1a over the header line: short, stable, and the same for every export of a
    // service whose columns stay the same.
    uint32_t h = 2166136261u;
    for (unsigned char c : headerLine(header)) h = (h ^ c) * 16777619u;
    char buf[32];
    // %08X always gives eight hexadecimal digits, so every section name has the same length.
    std::snprintf(buf, sizeof buf, "CsvImport-%08X", h);
    return buf;
}

// Each stored key is read back through csvFieldNamed. A key that names no field, or a field an
// earlier column already took, leaves its column None. remembered is still set true in those
// cases.
CsvMapping mappingFor(const IniFile& settings, const std::vector<std::string>& header, bool* remembered)
{
    const std::string section = mappingSection(header);
    if (remembered) *remembered = false;
    // The header is kept beside the columns, so that two headers with the same digest
    // never share a mapping.
    if (settings.readString(section, "Header", "") != trim(headerLine(header))) return proposeMapping(header);
    CsvMapping m;
    m.columns.assign(header.size(), F::None);
    for (size_t i = 0; i < header.size(); ++i) {
        const CsvField f = csvFieldNamed(settings.readString(section, columnKey(i), ""));
        if (f != F::None && m.columnOf(f) < 0) m.columns[i] = f;
    }
    if (remembered) *remembered = true;
    return m;
}

void rememberMapping(IniFile& settings, const std::vector<std::string>& header, const CsvMapping& mapping)
{
    const std::string section = mappingSection(header);
    // Erasing first means no column key from an earlier save stays behind in the section.
    settings.eraseSection(section);
    settings.writeString(section, "Header", headerLine(header));
    for (size_t i = 0; i < header.size(); ++i) {
        // Header columns beyond the mapping's length are stored as None.
        const CsvField f = i < mapping.columns.size() ? mapping.columns[i] : F::None;
        settings.writeString(section, columnKey(i), csvFieldInfo(f).key);
    }
}

// base is first fitted to the header's width: a shorter base is padded with None and a longer one
// is cut.
CsvMapping applyMapFile(const IniFile& mapFile, const std::vector<std::string>& header, CsvMapping base,
                        std::vector<std::string>& problems)
{
    base.columns.resize(header.size(), F::None);
    for (const std::string& key : mapFile.keys("Columns")) {
        int column = -1;
        // Header text is matched before position, so a header literally named "Column3" wins over
        // the third column.
        for (size_t i = 0; i < header.size() && column < 0; ++i)
            if (equalsNoCase(trim(header[i]), trim(key))) column = int(i);
        // Only when no header matches is a "ColumnN" key read as a position. A number outside 1 to
        // the header's width falls through to the problem below. The length check in equalsNoCase
        // comes first, so substr(6) is only reached for keys at least six long.
        if (column < 0 && equalsNoCase(key.substr(0, 6), "Column")) {
            const int n = Lenient_Int(key.substr(6));
            if (n >= 1 && size_t(n) <= header.size()) column = n - 1;
        }
        if (column < 0) {
            problems.push_back("The file has no column named " + key + ".");
            continue;
        }
        bool known = false;
        const std::string value = mapFile.readString("Columns", key, "");
        const CsvField f = csvFieldNamed(value, &known);
        if (!known) {
            problems.push_back("No field is named " + value + " (for the column " + key + ").");
            continue;
        }
        // A field given through assign leaves the column that held it. A later key can therefore
        // take a field that an earlier key placed, or that base held.
        if (f == F::None) base.columns[size_t(column)] = F::None;
        else base.assign(column, f);
    }
    return base;
}

} // namespace bw
