/*
 * Turns rows of a CSV file into entries of the open show in two steps. Preview_Import reads the
 * show's facts once and passes each row through RowReader into an EntryDraft with a list of
 * problems. It also flags dogs already entered in the show or named earlier in the file, and marks
 * a row for import when its only problems are class-rule refusals. Import_Entries takes the rows
 * still marked and importable, and stops while any of them breaks a class rule unless such rows
 * are accepted. It then writes the rows into journal-staged copies of the entries, dog master,
 * entry dates and kept entries, and commits them together.
 */
#include "entries/CsvImport.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "data/DataRoot.h"
#include "data/Journal.h"
#include "data/Money.h"
#include "entries/OwnerKey.h"
#include "data/Prompter.h"
#include "data/Settings.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "eligibility/Eligibility.h"
#include "eligibility/KeptEntries.h"
#include "entries/DogMaster.h"
#include "entries/EntryRules.h"
#include "entries/ShowLifecycle.h"
#include "xbase/CodePage.h"

namespace fs = std::filesystem;

namespace bw {

namespace {

using E = tables::Entries;

using F = CsvField;

// The text fields of an entry a row fills, with where the draft keeps them.
struct DraftText {
    // Pairs a table field with a draft member. writeRow copies each non-empty member into its
    // field, and tellNotHeld checks each against its field's width and code page.
    xbase::FieldRef field;
    std::string EntryDraft::*member;
};
constexpr DraftText kDraftTexts[] = {
    {E::dog, &EntryDraft::dog},           {E::titles, &EntryDraft::titles},
    {E::breed, &EntryDraft::breed},       {E::bdate, &EntryDraft::bdate},
    {E::atc_num, &EntryDraft::atc_num},   {E::height, &EntryDraft::height},
    {E::breeder, &EntryDraft::breeder},   {E::sire, &EntryDraft::sire},
    {E::dam, &EntryDraft::dam},           {E::salutation, &EntryDraft::salutation},
    {E::first, &EntryDraft::first},       {E::last, &EntryDraft::last},
    {E::owner2, &EntryDraft::owner2},     {E::address1, &EntryDraft::address1},
    {E::address2, &EntryDraft::address2}, {E::address3, &EntryDraft::address3},
    {E::address4, &EntryDraft::address4}, {E::zip, &EntryDraft::zip},
    {E::country, &EntryDraft::country},   {E::phone, &EntryDraft::phone},
    {E::email, &EntryDraft::email},       {E::classes, &EntryDraft::classes},
    {E::agent, &EntryDraft::agent},       {E::jr_name, &EntryDraft::jr_name},
    {E::jr_age, &EntryDraft::jr_age},     {E::jr_class, &EntryDraft::jr_class},
    {E::note, &EntryDraft::note},         {E::arm, &EntryDraft::arm},
};

// Fields that come straight from one column, as one line of text.
struct PlainColumn {
    CsvField field;
    std::string EntryDraft::*member;
};
// These columns are copied through oneLine with no further checks. The owner name, address,
// postcode, flags, classes, dates, sex and breed are read by their own steps in RowReader::read.
constexpr PlainColumn kPlainColumns[] = {
    {F::Dog, &EntryDraft::dog},
    {F::Titles, &EntryDraft::titles},
    {F::AtcNumber, &EntryDraft::atc_num},
    {F::Height, &EntryDraft::height},
    {F::Breeder, &EntryDraft::breeder},
    {F::Sire, &EntryDraft::sire},
    {F::Dam, &EntryDraft::dam},
    {F::Salutation, &EntryDraft::salutation},
    {F::FirstName, &EntryDraft::first},
    {F::LastName, &EntryDraft::last},
    {F::SecondOwner, &EntryDraft::owner2},
    {F::Country, &EntryDraft::country},
    {F::Phone, &EntryDraft::phone},
    {F::Email, &EntryDraft::email},
    {F::Handler, &EntryDraft::agent},
    {F::JuniorHandler, &EntryDraft::jr_name},
    {F::JuniorAge, &EntryDraft::jr_age},
    {F::Note, &EntryDraft::note},
    {F::ExhibitNumber, &EntryDraft::arm},
};

// A cell's text on one line: line breaks (an address typed on several lines into one
// cell) become ", ", runs of blanks one blank, and blanks at the ends go.
std::string oneLine(std::string_view text)
{
    std::string out;
    bool blank = false;
    for (char c : text) {
        // A line break drops the blanks before it and adds a comma unless the text already ends in
        // one. "12 High St \r\nFlat 2" gives "12 High St, Flat 2", and an empty line adds no
        // second comma.
        if (c == '\n') {
            while (!out.empty() && out.back() == ' ') out.pop_back();
            if (!out.empty() && out.back() != ',') out += ',';
            blank = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            blank = true;
        } else {
            // A pending blank is written only before the next visible character, and never at the
            // start. This collapses runs of blanks and drops leading ones.
            if (blank && !out.empty()) out += ' ';
            blank = false;
            out += c;
        }
    }
    while (!out.empty() && (out.back() == ',' || out.back() == ' ')) out.pop_back();
    return out;
}

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // Each line of the cell is cleaned on its own and empty lines are dropped, so "1 High
    // St\n\nYork" gives two lines. The <= test lets a text without a final line break end with its
    // last line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line = oneLine(text.substr(start, end - start));
        if (!line.empty()) lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::string lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

// A yes/no cell: empty, "No", "False", "0" and the like are no; a number is yes when it
// is not zero (a count of catalogues, a price paid); any other text is yes.
bool readFlag(std::string_view text)
{
    const std::string t = lower(trim(text));
    if (t.empty()) return false;
    for (const char* no : {"n", "no", "false", "f", "none", "-", "off", "nil"})
        if (t == no) return false;
    bool digits = false, nonZero = false, letters = false;
    for (char c : t) {
        if (c >= '0' && c <= '9') digits = true, nonZero = nonZero || c != '0';
        else if (c >= 'a' && c <= 'z') letters = true;
    }
    // Digits without letters decide by value: "0" and "0.00" are no, while "2" and "12.50" are
    // yes. Any letter, as in "Yes" or "Paid", makes it yes.
    if (digits && !letters) return nonZero;
    return true;
}

// ---- dates ---------------------------------------------------------------------------

bool realDate(int y, int m, int d)
{
    // Years outside 1900 to 2100 are refused, as well as impossible days. February has 29 days in
    // years divisible by 4, except centuries not divisible by 400.
    if (y < 1900 || y > 2100 || m < 1 || m > 12 || d < 1) return false;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= days[m - 1] + (m == 2 && leap ? 1 : 0);
}

std::string yyyymmdd(int y, int m, int d)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", y, m, d);
    return buf;
}

int fullYear(int y, size_t digits)
{
    if (digits != 2) return y;
    // Two-digit years of a date of birth are in the past: up to this year's two digits
    // they are this century's, above them the last century's.
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    // localtime_r fills tm for the local time zone; only its year is used.
    localtime_r(&now, &tm);
    const int thisYear = tm.tm_year + 1900;
    const int century = thisYear / 100 * 100;
    // If this year's last two digits were 30, a year of 30 or less would go to this century and 31
    // or more to the last.
    return y <= thisYear % 100 ? century + y : century - 100 + y;
}

int monthNamed(std::string_view word)
{
    static const char* names[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                  "jul", "aug", "sep", "oct", "nov", "dec"};
    const std::string w = lower(word);
    // The first three letters decide, so "Sept", "September" and "SEP" all give 9. Shorter or
    // unknown words give 0.
    if (w.size() < 3) return 0;
    for (int i = 0; i < 12; ++i)
        if (w.compare(0, 3, names[i]) == 0) return i + 1;
    return 0;
}

bool allDigits(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::optional<std::string> readDateOfBirth(std::string_view text, DateFormat format)
{
    std::string t = trim(text);
    // An empty cell is not an error: it gives "" for an unknown date, which birthDate stores as it
    // is.
    if (t.empty()) return std::string();
    // A time after the date (2019-03-15T00:00:00, 15/03/2019 00:00) is left out.
    if (const size_t tpos = t.find('T'); tpos == 10 && allDigits(t.substr(0, 4))) t.resize(10);
    if (const size_t blank = t.find(' '); blank != std::string::npos && t.find(':') != std::string::npos)
        t.resize(blank);

    // Eight digits are read as YYYYMMDD, and no other order is tried.
    if (t.size() == 8 && allDigits(t)) {
        const int y = std::stoi(t.substr(0, 4)), m = std::stoi(t.substr(4, 2)), d = std::stoi(t.substr(6, 2));
        if (realDate(y, m, d)) return yyyymmdd(y, m, d);
        return std::nullopt;
    }

    std::vector<std::string> parts;
    std::string part;
    for (char c : t) {
        // Slashes, dots, hyphens, blanks and commas all separate, and a run of them counts once,
        // so "March 15, 2019" gives three parts.
        if (c == '/' || c == '.' || c == '-' || c == ' ' || c == ',') {
            if (!part.empty()) parts.push_back(std::move(part));
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(std::move(part));
    if (parts.size() != 3) return std::nullopt;

    int y = 0, m = 0, d = 0;
    // A non-digit first or second part means a month name; in both forms the year must be the
    // third part.
    const bool named = !allDigits(parts[0]) || !allDigits(parts[1]);
    if (named) {
        // 15 Mar 2019, 15-March-2019, March 15, 2019
        int nameAt = -1;
        // nameAt ends on the last of the first two parts that names a month, and the other part
        // must be the day. "15 Mar 2019" has the name at 1 and day 15.
        for (int i = 0; i < 2; ++i)
            if (monthNamed(parts[size_t(i)])) nameAt = i;
        if (nameAt < 0 || !allDigits(parts[size_t(1 - nameAt)]) || !allDigits(parts[2])) return std::nullopt;
        m = monthNamed(parts[size_t(nameAt)]);
        d = std::stoi(parts[size_t(1 - nameAt)]);
        y = fullYear(std::stoi(parts[2]), parts[2].size());
    } else {
        for (const std::string& p : parts)
            if (!allDigits(p) || p.size() > 4) return std::nullopt;
        // A four-digit first part is read as year, month, day. Otherwise the date format decides
        // which of day and month comes first: "03/04/19" is 3 April in British and March 4 in
        // American, with the year passed through fullYear.
        if (parts[0].size() == 4) {
            y = std::stoi(parts[0]), m = std::stoi(parts[1]), d = std::stoi(parts[2]);
        } else {
            if (parts[2].size() != 4 && parts[2].size() != 2) return std::nullopt;
            const int a = std::stoi(parts[0]), b = std::stoi(parts[1]);
            d = format == DateFormat::British ? a : b;
            m = format == DateFormat::British ? b : a;
            y = fullYear(std::stoi(parts[2]), parts[2].size());
        }
    }
    // Every path ends in realDate, so 31/02/2019 gives nothing rather than a shifted day.
    if (!realDate(y, m, d)) return std::nullopt;
    return yyyymmdd(y, m, d);
}

namespace {

// ---- what a row is checked against -----------------------------------------------------

// What tells two dogs of the same name apart: registered names repeat, registration
// numbers do not, and one dog is not entered by two owners. Two dogs of one name are
// the same dog unless both carry ATC numbers that differ, or owners' last names that do.
struct DogIdentity {
    std::string atc;     // in capitals, blanks around removed
    std::string owner;   // last name in capitals
    int rowNumber = 0;   // the row of the file that names it; 0 for an entry of the show

    DogIdentity(std::string_view atcNum, std::string_view last, int row = 0)
        : atc(upperAscii(trim(atcNum))), owner(upperAscii(trim(last))), rowNumber(row) {}
    bool sameDogAs(const DogIdentity& o) const
    {
        // An empty value on either side matches anything, so "AB1"/SMITH and ""/SMITH are the same
        // dog, but "AB1" and "AB2" are not, nor are SMITH and JONES. The relation is not
        // transitive, so findSame reports the first match in list order.
        return (atc.empty() || o.atc.empty() || atc == o.atc) && (owner.empty() || o.owner.empty() || owner == o.owner);
    }
};

const DogIdentity* findSame(const std::vector<DogIdentity>& dogs, const DogIdentity& dog)
{
    for (const DogIdentity& d : dogs)
        if (d.sameDogAs(dog)) return &d;
    return nullptr;
}

// Holds everything a row is checked against. readShowFacts reads it once per preview, so RowReader
// does no table reads.
struct ShowFacts {
    SexWords sex;
    DateFormat dateFormat = DateFormat::American;
    std::string defaultBreed;
    bool oneBreed = false;
    std::unordered_map<std::string, std::string> breeds;   // upper case -> as the table spells it
    std::unordered_set<int> classes;
    std::vector<JuniorClass> juniors;
    // The show's dogs by name (trailing blanks removed).
    std::unordered_map<std::string, std::vector<DogIdentity>> enteredDogs;
    ShowRules rules;
};

ShowFacts readShowFacts(Tdmod& m)
{
    ShowFacts f;
    f.sex = sexWords(m.prefs.sexFormat);
    f.dateFormat = m.prefs.dateFormat;
    f.defaultBreed = m.show.defaultBreed;
    f.oneBreed = m.show.oneBreed;
    for (const std::string& b : Breed_Names(m)) f.breeds.emplace(upperAscii(b), b);

    m.Open_ShowClasses(m.show.clubId, Zero_Pad(m.show.showNum, 5));
    const xbase::Table& c = m.ShowClasses;
    const int num = c.fieldNumber(tables::ShowClasses::classnum);
    for (uint32_t r = 1; r <= c.recordCount(); ++r)
        if (c.peek(0, r) != "*") f.classes.insert(Lenient_Int(trim(c.peek(num, r))));
    f.juniors = Junior_Classes(m);
    // forOpenShow reads the class table again for the rules. An inactive result leaves the rows
    // unchecked by the class rules.
    f.rules = ShowRules::forOpenShow(m);

    const xbase::Table& e = m.TzDbf1;
    // Without an open entries table there are no entered dogs to compare with.
    if (e.isOpen()) {
        const int dog = e.fieldNumber(E::dog), atc = e.fieldNumber(E::atc_num), last = e.fieldNumber(E::last);
        for (uint32_t r = 1; r <= e.recordCount(); ++r)
            f.enteredDogs[trimRight(e.peek(dog, r))].emplace_back(e.peek(atc, r), e.peek(last, r));
    }
    return f;
}

// ---- a row read into an entry ---------------------------------------------------------

class RowReader {
public:
    // Holds references to the facts and the mapping, which must outlive the reader; one reader
    // serves every row of a preview.
    RowReader(const ShowFacts& facts, const CsvMapping& mapping) : f_(facts), map_(mapping) {}

    ImportRow read(const std::vector<std::string>& cells, int rowNumber)
    {
        // cells_ points at this row's cells only for the duration of read; cell() reads through
        // it.
        cells_ = &cells;
        ImportRow row;
        row.rowNumber = rowNumber;
        EntryDraft& e = row.entry;
        // Plain columns come first because owner() needs to know whether first and last names were
        // given, and country is normalised only after it has been read.
        for (const PlainColumn& p : kPlainColumns) e.*p.member = oneLine(cell(p.field));
        owner(e);
        address(e);
        e.zip = upperAscii(oneLine(cell(F::Postcode)));
        e.country = Normalise_Country(e.country);
        e.printit = readFlag(cell(F::PrintNote));
        e.prepaidcat = readFlag(cell(F::PrepaidCatalogue));
        e.noprintadd = readFlag(cell(F::NoPrintAddress));
        // A team code that cannot be read becomes 0; any other value is held within 0 to 99.
        e.teamcode = std::clamp(Lenient_Int(trim(cell(F::TeamCode))), 0, 99);

        if (e.dog.empty()) add(row, ImportProblem::NoDogName, "no dog's name");
        // The checks run in this order because eligibility needs the sex, date of birth and
        // classes already read, and looks for BadDate and BadSex among the problems.
        amountPaid(row);
        classes(row);
        juniorClass(row);
        birthDate(row);
        sex(row);
        breed(row);
        eligibility(row);
        return row;
    }

private:
    std::string_view cell(CsvField field) const
    {
        const int c = map_.columnOf(field);
        // An unmapped field, or a row shorter than the mapped column, reads as empty. The view
        // points into the row's cell and is valid only as long as that cell.
        return c < 0 || size_t(c) >= cells_->size() ? std::string_view() : std::string_view((*cells_)[size_t(c)]);
    }
    bool mapped(CsvField field) const { return map_.columnOf(field) >= 0; }

    static void add(ImportRow& row, ImportProblem kind, std::string text)
    {
        row.problems.push_back({kind, std::move(text)});
    }

    // One name column ("Mrs Ann Smith", "Smith, Ann") when the first and last names are
    // not given apart: the last word is the last name, a leading "Mr", "Mrs", ... the
    // salutation when no salutation is given.
    void owner(EntryDraft& e) const
    {
        const std::string name = oneLine(cell(F::OwnerName));
        // Used only when neither the first nor the last name came from its own column.
        if (name.empty() || !e.first.empty() || !e.last.empty()) return;
        static const char* const titles[] = {"mr", "mrs", "ms", "miss", "mx", "dr", "prof", "rev", "sir", "lady", "lord"};
        auto isTitle = [](std::string w) {
            w = lower(w);
            if (!w.empty() && w.back() == '.') w.pop_back();
            return std::find_if(std::begin(titles), std::end(titles), [&](const char* t) { return w == t; }) !=
                   std::end(titles);
        };
        auto words = [](const std::string& s) {
            std::vector<std::string> out;
            size_t i = 0;
            while (i < s.size()) {
                const size_t j = std::min(s.find(' ', i), s.size());
                if (j > i) out.push_back(s.substr(i, j - i));
                i = j + 1;
            }
            return out;
        };
        auto join = [](const std::vector<std::string>& w, size_t from, size_t to) {
            std::string s;
            for (size_t i = from; i < to; ++i) s += (s.empty() ? "" : " ") + w[i];
            return s;
        };
        std::vector<std::string> given;
        std::string last;
        // A comma puts the last name first: "Smith, Ann" gives last name Smith and given name Ann.
        // Without a comma the last word is the last name, unless the whole name is a single title
        // such as "Mrs", which leaves the last name empty.
        if (const size_t comma = name.find(','); comma != std::string::npos) {
            last = trim(name.substr(0, comma));
            given = words(trim(name.substr(comma + 1)));
        } else {
            given = words(name);
            if (given.size() > 1 || !isTitle(given.front())) {
                last = given.back();
                given.pop_back();
            }
        }
        // "Mr", "Mr & Mrs", "Dr and Mrs" in front of the given names.
        size_t t = 0;
        // Titles joined by "&" or "and" are taken together: "Mr & Mrs John Smith" gives salutation
        // "Mr & Mrs", first name John and last name Smith. A salutation from its own column is
        // kept, but the title words are still removed from the first name.
        while (t < given.size() && isTitle(given[t])) {
            ++t;
            if (t + 1 < given.size() && (given[t] == "&" || lower(given[t]) == "and") && isTitle(given[t + 1])) t += 1;
            else break;
        }
        if (t > 0 && e.salutation.empty()) e.salutation = join(given, 0, t);
        e.first = join(given, t, given.size());
        e.last = last;
    }

    // Address lines in their own columns keep their places; lines typed into one cell
    // are spread over the following lines; town and county follow the last line used.
    // More than four lines: empty ones are dropped, then the rest shares the fourth.
    void address(EntryDraft& e) const
    {
        std::vector<std::string> lines;
        for (CsvField a : {F::Address1, F::Address2, F::Address3, F::Address4}) {
            // An unmapped column adds nothing, but a mapped empty one adds an empty line so later
            // columns keep their places.
            if (!mapped(a)) continue;
            std::vector<std::string> parts = splitLines(cell(a));
            if (parts.empty()) lines.emplace_back();
            for (std::string& p : parts) lines.push_back(std::move(p));
        }
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        for (CsvField a : {F::Town, F::County})
            if (std::string v = oneLine(cell(a)); !v.empty()) lines.push_back(std::move(v));
        // Four address lines and a town make five lines. Empty ones are removed first, then every
        // line past the fourth is joined to it with ", ".
        if (lines.size() > 4) lines.erase(std::remove(lines.begin(), lines.end(), std::string()), lines.end());
        while (lines.size() > 4) {
            lines[3] += ", " + lines[4];
            lines.erase(lines.begin() + 4);
        }
        // resize pads to exactly four lines, filling any missing with "".
        lines.resize(4);
        e.address1 = lines[0], e.address2 = lines[1], e.address3 = lines[2], e.address4 = lines[3];
    }

    // The classes as the entry's classes text: numbers separated by commas (the file may
    // separate them by commas, semicolons, slashes or blanks), or NFC.
    void classes(ImportRow& row) const
    {
        const std::string text = trim(cell(F::Classes));
        // NFC is kept as text and is known only when the show has class 999.
        if (equalsNoCase(text, "NFC")) {
            row.entry.classes = "NFC";
            if (!f_.classes.count(999)) add(row, ImportProblem::UnknownClass, "the show has no Not For Competition class");
            return;
        }
        std::vector<std::string> tokens;
        std::string token;
        // The appended blank ends the last token. '+' and '&' also separate, so "1+3 & 5" gives
        // three tokens.
        for (char c : text + " ") {
            if (c == ',' || c == ';' || c == '/' || c == ' ' || c == '\t' || c == '\n' || c == '+' || c == '&') {
                if (!token.empty()) tokens.push_back(std::move(token));
                token.clear();
            } else {
                token += c;
            }
        }
        if (tokens.empty()) {
            add(row, ImportProblem::UnknownClass, "no class given");
            return;
        }
        std::string joined, unreadable, missing;
        int missingCount = 0;
        for (const std::string& tk : tokens) {
            // A leading '#' is allowed, and numbers are rewritten without leading zeros, so "#03,
            // 5" becomes "3,5". More than five digits counts as unreadable, which also keeps stoi
            // within range.
            std::string digits = tk.front() == '#' ? tk.substr(1) : tk;
            if (!allDigits(digits) || digits.size() > 5) {
                unreadable += (unreadable.empty() ? "\"" : ", \"") + tk + "\"";
                continue;
            }
            const int n = std::stoi(digits);
            joined += (joined.empty() ? "" : ",") + std::to_string(n);
            // Numbers the show has no class for stay in the text but are listed together in one
            // problem.
            if (!f_.classes.count(n)) {
                missing += (missing.empty() ? "" : ", ") + std::to_string(n);
                ++missingCount;
            }
        }
        row.entry.classes = joined;
        if (!unreadable.empty()) add(row, ImportProblem::UnknownClass, unreadable + " is not a class number");
        if (missingCount == 1) add(row, ImportProblem::UnknownClass, "class " + missing + " is not a class of this show");
        if (missingCount > 1) add(row, ImportProblem::UnknownClass, "classes " + missing + " are not classes of this show");
        // The count includes every token, unreadable ones too. A row over the limit can never be
        // marked for import.
        if (tokens.size() > size_t(kMaxClasses)) {
            add(row, ImportProblem::TooManyClasses, std::to_string(tokens.size()) +
                                                        " classes given; an entry can be entered in at most " +
                                                        std::to_string(kMaxClasses));
            row.importable = false;
        }
    }

    // The junior class by its name or its number; a show with one junior class gives it
    // to every junior handler without one.
    void juniorClass(ImportRow& row) const
    {
        EntryDraft& e = row.entry;
        const std::string given = oneLine(cell(F::JuniorClass));
        if (given.empty()) {
            // A junior handler named without a class gets the show's only junior class; with no
            // junior class or several, the class stays empty.
            if (!e.jr_name.empty() && f_.juniors.size() == 1) {
                e.jr_class = f_.juniors.front().name;
                e.jr_allkey = f_.juniors.front().allkey;
            }
            return;
        }
        for (const JuniorClass& j : f_.juniors) {
            // A number given is compared, through Lenient_Int, with characters 1 to 3 of the
            // class's allkey.
            const bool byNumber = allDigits(given) && j.allkey.size() >= 4 &&
                                  Lenient_Int(j.allkey.substr(1, 3)) == Lenient_Int(given);
            if (equalsNoCase(j.name, given) || byNumber) {
                e.jr_class = j.name;
                e.jr_allkey = j.allkey;
                return;
            }
        }
        // An unknown junior class keeps the text given, with no allkey.
        e.jr_class = given;
        add(row, ImportProblem::UnknownClass, "junior class \"" + given + "\" is not a class of this show");
    }

    // What the exhibitor paid with the entry (the online-entry services' exports carry
    // it): an amount of money, never less than 0.
    void amountPaid(ImportRow& row) const
    {
        const MoneyReading paid = parseMoney(oneLine(cell(F::AmountPaid)));
        // parseMoney gives either cents or a problem text. A readable amount is stored; otherwise
        // the row carries BadAmount and paid keeps its default.
        if (paid.cents) row.entry.paid = *paid.cents;
        else add(row, ImportProblem::BadAmount, "amount paid " + paid.problem);
    }

    void birthDate(ImportRow& row) const
    {
        const std::string given = oneLine(cell(F::BirthDate));
        // An empty cell reads as "" and is not a problem; only unreadable text is.
        if (std::optional<std::string> d = readDateOfBirth(given, f_.dateFormat)) {
            row.entry.bdate = *d;
        } else {
            add(row, ImportProblem::BadDate, "date of birth \"" + given + "\" cannot be read");
        }
    }

    // One of the club's two words, in any letter case, also cut to the six characters
    // the entry keeps, or its first letter when the two words' first letters differ.
    void sex(ImportRow& row) const
    {
        const std::string given = oneLine(cell(F::Sex));
        const std::string words[2] = {f_.sex.first, f_.sex.second};
        // Single letters count only when the two words start with different letters: with Dog and
        // Bitch, "d" gives Dog and "b" gives Bitch.
        const bool initials = !words[0].empty() && !words[1].empty() &&
                              !equalsNoCase(words[0].substr(0, 1), words[1].substr(0, 1));
        for (const std::string& w : words) {
            if (w.empty() || given.empty()) continue;
            // A word longer than six characters also matches its first six characters, the form
            // the entry stores.
            if (equalsNoCase(given, w) || (w.size() > 6 && equalsNoCase(given, w.substr(0, 6))) ||
                (initials && given.size() == 1 && equalsNoCase(given, w.substr(0, 1)))) {
                row.entry.sex = w;
                return;
            }
        }
        // An unmatched value is kept as given, so the preview can show it.
        row.entry.sex = given;
        add(row, ImportProblem::BadSex,
            given.empty() ? "no sex given" : "sex \"" + given + "\" is neither " + words[0] + " nor " + words[1]);
    }

    void breed(ImportRow& row) const
    {
        EntryDraft& e = row.entry;
        const std::string given = oneLine(cell(F::Breed));
        if (given.empty()) {
            e.breed = f_.defaultBreed;
        } else if (f_.oneBreed) {
            e.breed = f_.defaultBreed;
            if (!equalsNoCase(given, f_.defaultBreed))
                add(row, ImportProblem::UnknownBreed, "the club shows " + f_.defaultBreed + " only, not " + given);
        } else if (auto it = f_.breeds.find(upperAscii(given)); it != f_.breeds.end()) {
            e.breed = it->second;
        } else {
            e.breed = given;
            add(row, ImportProblem::UnknownBreed, "breed \"" + given + "\" is not in the breeds list");
        }
    }

    // The class rules, for a row whose date of birth and sex could be read.
    void eligibility(ImportRow& row) const
    {
        // Without a readable date and sex the rules would refuse for the wrong reason, so the row
        // is left with its other problems.
        if (!f_.rules.active() || row.has(ImportProblem::BadDate) || row.has(ImportProblem::BadSex)) return;
        const EntryDraft& e = row.entry;
        const DogFacts dog{e.dog, e.sex, e.bdate, e.titles, e.breeder, e.last};
        // Each refused class becomes an Ineligible problem carrying its class number, which
        // writeRow uses to keep the entry in that class.
        for (const Refusal& r : f_.rules.check(dog, Parse_Classes(e.classes).numbers))
            row.problems.push_back({ImportProblem::Ineligible, r.sentence, r.classNum});
    }

    const ShowFacts& f_;
    const CsvMapping& map_;
    const std::vector<std::string>* cells_ = nullptr;
};

} // namespace

const char* problemName(ImportProblem kind)
{
    switch (kind) {
    case ImportProblem::NoDogName: return "No dog's name";
    case ImportProblem::UnknownClass: return "Class not in this show";
    case ImportProblem::TooManyClasses: return "More than six classes";
    case ImportProblem::BadDate: return "Unreadable date";
    case ImportProblem::BadSex: return "Sex not the club's";
    case ImportProblem::AlreadyEntered: return "Dog already entered";
    case ImportProblem::UnknownBreed: return "Breed not in the breeds list";
    case ImportProblem::BadAmount: return "Unreadable amount paid";
    case ImportProblem::Ineligible: return "Not allowed in a class";
    }
    // Reached only for a value outside the named kinds.
    return "";
}

bool ImportRow::has(ImportProblem kind) const
{
    return std::any_of(problems.begin(), problems.end(), [&](const RowProblem& p) { return p.kind == kind; });
}

std::string ImportRow::problemText() const
{
    std::string s;
    for (const RowProblem& p : problems) s += (s.empty() ? "" : "; ") + p.text;
    return s;
}

int ImportPreview::marked() const
{
    // import is the mark the user can change; importable is false for a row that can never be
    // written, such as one with too many classes.
    return int(std::count_if(rows.begin(), rows.end(), [](const ImportRow& r) { return r.import && r.importable; }));
}

std::vector<const ImportRow*> ImportPreview::ineligible() const
{
    std::vector<const ImportRow*> out;
    for (const ImportRow& r : rows)
        if (r.import && r.importable && r.has(ImportProblem::Ineligible)) out.push_back(&r);
    return out;
}

ImportPreview Preview_Import(Tdmod& m, const CsvTable& csv, const CsvMapping& mapping)
{
    ImportPreview preview;
    // Without a column for the dog's name no row is read, and the preview carries only this
    // message.
    if (mapping.columnOf(F::Dog) < 0) {
        preview.mappingProblem = "No column is chosen for the dog's name.";
        return preview;
    }
    const ShowFacts facts = readShowFacts(m);
    RowReader reader(facts, mapping);
    // Names are compared exactly, after oneLine's cleaning, and each name keeps the identities of
    // all earlier rows.
    std::unordered_map<std::string, std::vector<DogIdentity>> earlier;   // the dogs of the earlier rows
    preview.rows.reserve(csv.rows.size());
    for (size_t i = 0; i < csv.rows.size(); ++i) {
        ImportRow row = reader.read(csv.rows[i], csv.rowNumbers[i]);
        const std::string& dog = row.entry.dog;
        if (!dog.empty()) {
            const DogIdentity id(row.entry.atc_num, row.entry.last, row.rowNumber);
            std::vector<DogIdentity>& before = earlier[dog];
            const auto entered = facts.enteredDogs.find(dog);
            // A dog already in the show is checked before a repeat within the file, and only one
            // of the two is reported.
            if (entered != facts.enteredDogs.end() && findSame(entered->second, id)) {
                row.problems.push_back({ImportProblem::AlreadyEntered, dog + " is entered in this show already"});
            } else if (const DogIdentity* same = findSame(before, id)) {
                row.problems.push_back({ImportProblem::AlreadyEntered, dog + " is in the file already (row " +
                                                                           std::to_string(same->rowNumber) + ")"});
            }
            // Every named row joins the list, repeats included, so a third copy is reported
            // against the first matching row.
            before.push_back(id);
        }
        // Rows with no problems, or with only class-rule refusals, start marked. Import_Entries
        // then stops on the refusals unless they are accepted.
        row.import = std::all_of(row.problems.begin(), row.problems.end(),
                                 [](const RowProblem& p) { return p.kind == ImportProblem::Ineligible; });
        preview.rows.push_back(std::move(row));
    }
    return preview;
}

// ---- the summary ------------------------------------------------------------------------

std::string ImportSummary::text(const std::string& fileName) const
{
    std::string s = "Import of " + fileName + "\n";
    // A cancelled import reports no counts, only the sections that follow.
    if (cancelled) {
        s += "Cancelled: no entry was added.\n";
    } else {
        s += std::to_string(added) + (added == 1 ? " entry added, " : " entries added, ") +
             std::to_string(skipped.size()) + (skipped.size() == 1 ? " row skipped.\n" : " rows skipped.\n");
    }
    if (payments > 0)
        s += std::to_string(payments) + (payments == 1 ? " payment" : " payments") + " recorded, " +
             formatMoney(paidTotal) + " in all.\n";
    if (kept > 0)
        s += std::to_string(kept) + (kept == 1 ? " entry" : " entries") +
             " kept in a class the class rules do not allow, as accepted.\n";
    if (!ineligible.empty())
        s += "\nNothing was imported: the class rules do not let these dogs enter their classes. Correct the rows, "
             "mark them skip, or accept them:\n";
    for (const Skipped& k : ineligible)
        s += "  row " + std::to_string(k.rowNumber) + (k.dog.empty() ? "" : " (" + k.dog + ")") + ": " + k.reason + "\n";
    if (!skipped.empty()) s += "\nSkipped rows:\n";
    for (const Skipped& k : skipped)
        s += "  row " + std::to_string(k.rowNumber) + (k.dog.empty() ? "" : " (" + k.dog + ")") + ": " + k.reason + "\n";
    if (!messages.empty()) s += "\nSaid while saving:\n";
    for (const std::string& msg : messages) s += "  " + msg + "\n";
    if (!notHeld.empty()) s += "\nStored otherwise than written:\n";
    for (const std::string& msg : notHeld) s += "  " + msg + "\n";
    return s;
}

// ---- the import ---------------------------------------------------------------------------

namespace {

// Takes the messages the entry rules give while the rows are saved (one dialog per row
// would stop the import a thousand times), with the row they belong to.
class CollectingPrompter : public SilentPrompter {
public:
    // Must be set before any message arrives; Import_Entries points it at the summary's messages.
    std::vector<std::string>* out = nullptr;
    int rowNumber = 0;
    char Show_Message(const std::string& caption, const std::string& icon, const std::string& text,
                      const std::string& buttons) override
    {
        std::string line = "row " + std::to_string(rowNumber) + ": ";
        bool gap = false;
        // Semicolons and blanks, in any run, become one blank: "Owner changed;  address kept" from
        // row 12 gives "row 12: Owner changed address kept".
        for (char c : text) {
            if (c == ';' || c == ' ') {
                gap = true;
                continue;
            }
            if (gap && line.back() != ' ') line += ' ';
            gap = false;
            line += c;
        }
        out->push_back(line);
        // The answer is left to SilentPrompter, so saving carries on without anyone being asked.
        return SilentPrompter::Show_Message(caption, icon, text, buttons);
    }
};

// Thrown when the progress callback asks to stop, to leave the write loop by the discard path.
struct Cancelled {};

void copyFile(const std::string& from, const std::string& to)
{
    std::error_code ec;
    // An existing target is overwritten; any error becomes a DataError, which aborts the import.
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) throw DataError("Cannot copy " + from + " to " + to + ": " + ec.message());
}

void openCopy(xbase::Table& t, const std::string& path)
{
    // The copy is opened in the program's own table object, so writeRow and the saving routines it
    // calls reach the copy through m.
    t.setFileName(path);
    t.setExclusive(true);
    t.open();
}

void writeRow(Tdmod& m, const ImportRow& row, const std::vector<JuniorClass>& juniors, HeldNumbers& held,
              const std::string& today, std::vector<EntryDate>& dates, std::vector<KeptEntry>& kept,
              const std::string& keptReason)
{
    xbase::Table& t = m.TzDbf1;
    const EntryDraft& e = row.entry;
    OwnerDetails unused;
    New_Entry(t, m.show.defaultBreed, unused);
    for (const DraftText& d : kDraftTexts)
        if (!(e.*d.member).empty()) t.setField(d.field, e.*d.member);
    if (e.printit) t.setFieldBool(E::printit, true);
    if (e.prepaidcat) t.setFieldBool(E::prepaidcat, true);
    if (e.noprintadd) t.setFieldBool(E::noprintadd, true);
    if (e.teamcode) t.setFieldInt(E::teamcode, e.teamcode);

    SaveInput input;
    input.sexText = e.sex;
    input.juniorClasses = &juniors;
    if (!e.jr_allkey.empty()) input.chosenJuniorKey = e.jr_allkey;
    input.heldNumbers = &held;
    input.newEntries = &dates;
    input.today = today;
    // A refused row throws, and every copy is then discarded, so no row of the file is added.
    if (!Complete_Entry(m, input)) throw DataError("Row " + std::to_string(row.rowNumber) + " was refused.");
    for (const RowProblem& p : row.problems)
        if (p.kind == ImportProblem::Ineligible)
            kept.push_back({t.recNo(), e.dog, p.classNum, keptReason.substr(0, 80), today});
    // Runs after Complete_Entry has saved the entry.
    Update_Master(m, "", true, today);
}

// The texts of a row that a table's code page cannot hold as they are, or that are
// longer than their field, each told with what is stored instead, so that no name turns
// into "?" or loses its end unseen.
void tellNotHeld(const ImportRow& row, const xbase::Table& table, std::vector<std::string>& out)
{
    // Each text is converted to the table's code page. The width is that of the field with the
    // same name, letter case ignored; when no field matches, the width is the converted length, so
    // no cut is reported.
    const xbase::CodePage cp = table.codePage();
    for (const DraftText& d : kDraftTexts) {
        const std::string& text = row.entry.*d.member;
        if (text.empty()) continue;
        const std::string bytes = xbase::fromUtf8(text, cp);
        size_t width = bytes.size();
        for (const xbase::FieldDef& f : table.fields())
            if (equalsNoCase(f.name, d.field.name())) width = size_t(f.length);
        // For a text that is too long, the message shows the part kept, converted back, and the
        // code-page check is skipped for that field.
        if (bytes.size() > width) {
            out.push_back("row " + std::to_string(row.rowNumber) + (row.entry.dog.empty() ? "" : " (" + row.entry.dog + ")") +
                          ": " + d.field.name() + " \"" + text + "\" is cut to \"" +
                          xbase::toUtf8(bytes.substr(0, width), cp) + "\": the field holds " + std::to_string(width) +
                          " characters");
            continue;
        }
        const std::string stored = xbase::toUtf8(bytes, cp);
        // A text that comes back unchanged from the round trip is held as written.
        if (stored == text) continue;
        out.push_back("row " + std::to_string(row.rowNumber) + (row.entry.dog.empty() ? "" : " (" + row.entry.dog + ")") +
                      ": " + d.field.name() + " \"" + text + "\" is stored as \"" + stored + "\": the show's tables (code page " +
                      xbase::codePageName(cp) + ") cannot hold it as it is");
    }
}

} // namespace

ImportSummary Import_Entries(Tdmod& m, const ImportPreview& preview, const ImportOptions& options)
{
    ImportSummary summary;
    // Rows that are not both marked and importable are listed as skipped, with their problems or
    // "marked skip".
    int toDo = 0;
    for (const ImportRow& r : preview.rows) {
        if (r.import && r.importable) {
            ++toDo;
            continue;
        }
        summary.skipped.push_back({r.rowNumber, r.entry.dog, r.problems.empty() ? "marked skip" : r.problemText()});
    }
    // With nothing to write, the summary lists only the skipped rows and no file is touched.
    if (toDo == 0) return summary;
    if (!options.acceptIneligible) {
        for (const ImportRow* r : preview.ineligible()) {
            std::string why;
            for (const RowProblem& p : r->problems)
                if (p.kind == ImportProblem::Ineligible) why += (why.empty() ? "" : "; ") + p.text;
            summary.ineligible.push_back({r->rowNumber, r->entry.dog, why});
        }
        // Any marked row a class rule refuses stops the import before a file is touched. The
        // skipped list is cleared so the summary shows only these rows.
        if (!summary.ineligible.empty()) {
            summary.skipped.clear();
            return summary;
        }
    }
    if (!m.TzDbf1.isOpen()) throw DataError("No show is open.");
    // An entry being edited would be lost when the table is closed below.
    if (m.TzDbf1.state() != xbase::TableState::Browse)
        throw DataError("The entry being edited must be saved or cancelled before an import.");
    // The import closes the master to write it: a dog being edited in the dog master
    // window would be lost.
    if (m.Dogs.isOpen() && m.Dogs.state() != xbase::TableState::Browse)
        throw DataError("The dog being edited in the dog master must be saved or cancelled before an import.");

    std::vector<ImportOptions::Payment> payments;
    for (const ImportRow& r : preview.rows)
        if (r.import && r.importable && r.entry.paid > 0)
            payments.push_back({r.rowNumber, Owner_Key(r.entry.last, r.entry.first), r.entry.paid});
    // Without a callback to stage payments, a file with amounts paid imports nothing.
    if (!payments.empty() && !options.stagePayments)
        throw DataError("The amounts paid of this file cannot be recorded here: nothing was imported.");

    for (const ImportRow& r : preview.rows)
        if (r.import && r.importable) tellNotHeld(r, m.TzDbf1, summary.notHeld);
    m.beforeBulkWrite("Import");

    const std::vector<JuniorClass> juniors = Junior_Classes(m);
    // options.today, when given, sets the date used for the entry dates, the kept records and the
    // master.
    const std::string today = options.today.empty() ? Today_YYYYMMDD() : options.today;
    // The entries and the dog master are written as copies beside them, put in place
    // together by one journal: a kill at any moment leaves both old or both new.
    Journal journal(m.ProgramFolder);
    const std::string entriesPath = m.TzDbf1.fileName();
    const std::string entriesCopy = journal.stage(entriesPath);
    // The master is opened here so its file name is known before it is staged.
    m.Open_Dogs();
    const std::string masterPath = m.Dogs.fileName();
    const std::string masterCopy = journal.stage(masterPath);
    // The dates of the new entries go into a copy of the show's entry dates, put in place
    // with the entries (the same record numbers).
    const std::string datesPath = EntryDates_Path(m, m.show.clubId, m.show.showNum);
    // The dates file may not exist yet. It is copied only when it does, and Append_EntryDates
    // writes to the copy either way.
    const std::string datesCopy = journal.stage(datesPath);
    std::vector<EntryDate> dates;
    // Accepted rows are kept in their classes, in a copy put in place with the entries.
    const std::string keptPath = KeptEntries_Path(m, m.show.clubId, m.show.showNum);
    std::vector<KeptEntry> kept;
    std::string keptCopy;

    Prompter& previousPrompter = m.prompter();
    CollectingPrompter collector;
    collector.out = &summary.messages;

    // The originals are closed while the copies are written and opened again after,
    // replaced or not; their index files are built anew then, as at every opening.
    auto reopen = [&] {
        m.setPrompter(&previousPrompter);
        m.TzDbf1.close();
        m.Dogs.close();
        m.Open_ShowEntries(entriesPath);
        m.Open_Dogs();
    };
    // Closes the copies before the journal drops them.
    auto discardCopies = [&] {
        m.TzDbf1.close();
        m.Dogs.close();
        journal.discard();
    };

    // The originals are closed before they are copied and stay closed until reopen.
    m.TzDbf1.close();
    m.Dogs.close();
    try {
        copyFile(entriesPath, entriesCopy);
        copyFile(masterPath, masterCopy);
        if (std::error_code ec; fs::exists(datesPath, ec)) copyFile(datesPath, datesCopy);
        // The copies are written without index tags: nothing the saving routines do
        // needs an order, and the tags are built in one pass when the files reopen.
        openCopy(m.TzDbf1, entriesCopy);
        openCopy(m.Dogs, masterCopy);
        m.setPrompter(&collector);
        HeldNumbers held;
        int done = 0;
        for (const ImportRow& r : preview.rows) {
            if (!r.import || !r.importable) continue;
            // The callback receives the rows done and the rows to do; returning false cancels.
            if (options.progress && !options.progress(done, toDo)) throw Cancelled();
            collector.rowNumber = r.rowNumber;
            writeRow(m, r, juniors, held, today, dates, kept, options.acceptReason);
            ++done;
        }
        m.TzDbf1.close();
        m.Dogs.close();
        // The copies are closed before the dates and kept records are appended, and everything is
        // in the journal before commit.
        Append_EntryDates(datesCopy, dates);
        if (!kept.empty()) {
            // Kept entries are staged only when some row was accepted; an existing table is copied
            // first so its records are kept.
            keptCopy = journal.stage(keptPath);
            if (std::error_code ec; fs::exists(keptPath, ec)) copyFile(keptPath, keptCopy);
            Append_KeptEntries(keptCopy, kept);
        }
        if (!payments.empty()) options.stagePayments(journal, payments);
        // commit puts every staged copy in place together, and the counts are filled in only after
        // it succeeds.
        journal.commit();
        summary.added = done;
        std::set<uint32_t> keptRows;
        for (const KeptEntry& k : kept) keptRows.insert(k.recno);
        // Counted by record number, so an entry kept in two classes counts once.
        summary.kept = int(keptRows.size());
        summary.payments = int(payments.size());
        for (const ImportOptions::Payment& p : payments) summary.paidTotal += p.cents;
    } catch (const Cancelled&) {
        discardCopies();
        reopen();
        summary.cancelled = true;
        // A cancel drops the messages and the notHeld warnings, since no row was added.
        summary.messages.clear();
        summary.notHeld.clear();
        return summary;
    } catch (...) {
        discardCopies();
        reopen();
        // Any other failure leaves the originals in place and passes the error on.
        throw;
    }
    reopen();
    // A final call reports all the work as done.
    if (options.progress) options.progress(toDo, toDo);
    return summary;
}

} // namespace bw
