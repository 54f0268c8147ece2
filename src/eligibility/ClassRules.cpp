/*
 * Converts class rules between three forms: CSV text, records of the class rules table, and
 * ClassRule values used for matching. parseRuleSet checks each CSV line in the table's record form
 * before fromRecord builds the rule, and ruleSetCsv and Write_ClassRules go back through toRecord,
 * so both stored forms carry the same fields. RuleSet::ruleFor picks the first rule, in stored
 * order, whose class words or allkey fit a class; titles are compared after normalTitle.
 */
#include "eligibility/ClassRules.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "data/DataRoot.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "xbase/Table.h"

namespace bw {

namespace {

using R = tables::ClassRules;

// Keeps empty parts and returns at least one: "a;" gives "a" and "", and "" gives one empty part;
// each part is trimmed.
std::vector<std::string> split(std::string_view text, char sep)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(sep, start), text.size());
        parts.push_back(trim(text.substr(start, end - start)));
        start = end + 1;
    }
    return parts;
}

std::vector<std::string> titleList(std::string_view text)
{
    std::vector<std::string> out;
    for (const std::string& t : split(text, ';'))
        if (const std::string n = normalTitle(t); !n.empty()) out.push_back(n);
    return out;
}

std::string joinTitles(const std::vector<std::string>& titles)
{
    std::string s;
    for (const std::string& t : titles) s += (s.empty() ? "" : ";") + t;
    return s;
}

const char* ageOnWord(AgeOn on)
{
    switch (on) {
    case AgeOn::DayBefore: return "before";
    case AgeOn::ClosingDate: return "closing";
    default: return "show";
    }
}

bool readAgeOn(std::string_view word, AgeOn& on)
{
    const std::string w = upperAscii(trim(word));
    // Empty means the show day; an unknown word returns false and leaves on unchanged.
    if (w.empty() || w == "SHOW") on = AgeOn::ShowDay;
    else if (w == "BEFORE") on = AgeOn::DayBefore;
    else if (w == "CLOSING") on = AgeOn::ClosingDate;
    else return false;
    return true;
}

// One CSV line into its cells; a cell may be quoted ("a, b") with "" for a quote.
std::vector<std::string> csvCells(std::string_view line)
{
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Inside quotes a doubled quote is one quote and commas are kept; cells are trimmed
            // afterwards, so the line a, "b, ""c""" gives the cells a and b, "c".
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') cells.back() += '"', ++i;
            else if (c == '"') quoted = false;
            else cells.back() += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            cells.emplace_back();
        } else {
            cells.back() += c;
        }
    }
    for (std::string& cell : cells) cell = trim(cell);
    return cells;
}

std::string csvCell(const std::string& text)
{
    // Quotes only text holding a comma or a quote, doubling each quote inside, which csvCells
    // undoes.
    if (text.find_first_of(",\"") == std::string::npos) return text;
    std::string s = "\"";
    for (char c : text) s += c == '"' ? std::string("\"\"") : std::string(1, c);
    return s + "\"";
}

// A rule as the table's record holds it, and back.
ClassRule fromRecord(const R::Record& r)
{
    ClassRule rule;
    rule.kind = trim(r.kind);
    rule.classes = trim(r.classes);
    rule.minMonths = int(std::max(0L, r.min_months));
    rule.maxMonths = int(std::max(0L, r.max_months));
    // An unknown age_on word in the table falls back to the show day rather than failing.
    if (!readAgeOn(r.age_on, rule.ageOn)) rule.ageOn = AgeOn::ShowDay;
    rule.sex = upperAscii(trim(r.sex));
    rule.notTitles = titleList(r.not_titles);
    rule.titles = titleList(r.titles);
    // Any needs text containing BRED in any case, such as "bred" or "Bred by", sets the flag.
    rule.bredByExhibitor = upperAscii(r.needs).find("BRED") != std::string::npos;
    rule.transfer = trim(r.transfer);
    return rule;
}

R::Record toRecord(const ClassRule& rule)
{
    R::Record r;
    r.kind = rule.kind;
    r.classes = rule.classes;
    r.min_months = rule.minMonths;
    r.max_months = rule.maxMonths;
    r.age_on = ageOnWord(rule.ageOn);
    r.sex = rule.sex;
    r.not_titles = joinTitles(rule.notTitles);
    r.titles = joinTitles(rule.titles);
    r.needs = rule.bredByExhibitor ? "bred" : "";
    r.transfer = rule.transfer;
    return r;
}

} // namespace

bool containsWords(std::string_view upperText, std::string_view upperWords)
{
    // An empty word list never matches, so an empty alternative such as the second part of
    // "Puppy|" matches nothing.
    if (upperWords.empty()) return false;
    auto wordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    // Each occurrence is tried, since an early one may sit inside a longer word: "PUPPY" in
    // "PUPPYISH PUPPY" fails at 0 (followed by I) and matches at 9; only letters and digits join
    // words.
    for (size_t at = upperText.find(upperWords); at != std::string::npos; at = upperText.find(upperWords, at + 1)) {
        const size_t end = at + upperWords.size();
        if ((at == 0 || !wordChar(upperText[at - 1])) && (end == upperText.size() || !wordChar(upperText[end])))
            return true;
    }
    return false;
}

const ClassRule* RuleSet::ruleFor(std::string_view className, std::string_view allkey) const
{
    const std::string name = upperAscii(trimRight(className));
    const std::string key = upperAscii(trim(allkey));
    for (const ClassRule& rule : rules) {
        // An "=" rule is matched by allkey alone, never by name, and an empty allkey matches none:
        // "=B010" fits allkey "b010".
        if (!rule.classes.empty() && rule.classes.front() == '=') {
            if (!key.empty() && upperAscii(trim(rule.classes.substr(1))) == key) return &rule;
            continue;
        }
        // Alternatives are split on "|" and trimmed: "Puppy|Junior" fits "BEAGLE JUNIOR DOG"; the
        // first rule in order that fits wins.
        for (const std::string& words : split(rule.classes, '|'))
            if (containsWords(name, upperAscii(words))) return &rule;
    }
    return nullptr;
}

const ClassRule* RuleSet::byKind(std::string_view kind) const
{
    for (const ClassRule& rule : rules)
        if (equalsNoCase(rule.kind, trim(kind))) return &rule;
    return nullptr;
}

std::string normalTitle(std::string_view title)
{
    std::string out;
    for (char c : title) {
        // Points are dropped, runs of blanks and tabs fold to one blank, and leading and trailing
        // blanks go: "  Sh.  Ch. " gives "SH CH".
        if (c == '.') continue;
        if (c == ' ' || c == '\t') {
            if (!out.empty() && out.back() != ' ') out += ' ';
            continue;
        }
        out += char(std::toupper(static_cast<unsigned char>(c)));
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::vector<std::string> titlesOf(std::string_view titles)
{
    std::string text = upperAscii(titles);
    // Runs after upper-casing, so "and" in any case separates; the search restarts from the front
    // since each replacement shortens the text.
    for (size_t at = text.find(" AND "); at != std::string::npos; at = text.find(" AND ")) text.replace(at, 5, "&");
    std::vector<std::string> out;
    std::string piece;
    // The appended "&" flushes the last piece: "Ch & Sh. Ch/Ir Ch" gives CH, SH CH and IR CH.
    for (char c : text + "&") {
        if (c == '&' || c == ',' || c == ';' || c == '/' || c == '+') {
            if (const std::string n = normalTitle(piece); !n.empty()) out.push_back(n);
            piece.clear();
        } else {
            piece += c;
        }
    }
    return out;
}

RuleSet parseRuleSet(std::string_view csv, std::vector<std::string>& problems)
{
    RuleSet set;
    std::vector<std::string> header;
    // lineNumber counts every physical line, blank ones included, so each message points at the
    // line in the file.
    int lineNumber = 0;
    size_t start = 0;
    while (start < csv.size()) {
        size_t end = csv.find('\n', start);
        if (end == std::string_view::npos) end = csv.size();
        std::string_view line = csv.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Drops a UTF-8 byte-order mark from the first line so the first header name still
        // compares.
        if (lineNumber == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
        if (trim(line).empty()) continue;
        const std::vector<std::string> cells = csvCells(line);
        // The first non-blank line is the header, upper-cased, so columns are found by name in any
        // order and any case.
        if (header.empty()) {
            for (const std::string& c : cells) header.push_back(upperAscii(c));
            continue;
        }
        auto cell = [&](const char* name) {
            // A column the header lacks, or that a short line does not reach, reads as empty.
            for (size_t i = 0; i < header.size() && i < cells.size(); ++i)
                if (header[i] == upperAscii(name)) return cells[i];
            return std::string();
        };
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        R::Record r;
        r.kind = cell("kind");
        r.classes = cell("classes");
        if (r.kind.empty() || r.classes.empty()) {
            problems.push_back(where + "a rule needs its kind and the words of its classes");
            continue;
        }
        bool ok = true;
        for (const auto& [name, value] : {std::pair{"min_months", &r.min_months}, std::pair{"max_months", &r.max_months}}) {
            const std::string text = cell(name);
            const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            // Up to three digits are accepted: "12" gives 12, while "1a" or "1000" is reported and
            // stored as 0.
            if (!text.empty() && (!digits || text.size() > 3)) {
                problems.push_back(where + name + " \"" + text + "\" is not a number of months");
                ok = false;
            }
            *value = digits && text.size() <= 3 ? std::stol(text) : 0;
        }
        AgeOn on;
        r.age_on = cell("age_on");
        if (!readAgeOn(r.age_on, on)) {
            problems.push_back(where + "age_on \"" + r.age_on + "\" is none of show, before, closing");
            ok = false;
        }
        r.sex = cell("sex");
        if (r.sex.size() > 1) {
            problems.push_back(where + "sex \"" + r.sex + "\" is not a sex code of one letter");
            ok = false;
        }
        // With min 6 and max 6 the rule is refused; max 0 means no upper bound and is never
        // compared.
        if (r.max_months > 0 && r.max_months <= r.min_months) {
            problems.push_back(where + "max_months " + std::to_string(r.max_months) + " is not above min_months " +
                               std::to_string(r.min_months));
            ok = false;
        }
        r.not_titles = cell("not_titles");
        r.titles = cell("titles");
        r.needs = cell("needs");
        r.transfer = cell("transfer");
        // A rule with any problem is left out, yet each of its problems has been reported.
        if (ok) set.rules.push_back(fromRecord(r));
    }
    // Transfers are checked after all lines, so a rule may name a kind defined later; a dangling
    // transfer is reported but the rule is kept.
    for (const ClassRule& rule : set.rules)
        if (!rule.transfer.empty() && !set.byKind(rule.transfer))
            problems.push_back("the rule " + rule.kind + " transfers to " + rule.transfer + ", which no rule is");
    return set;
}

std::string ruleSetCsv(const RuleSet& rules)
{
    // The header names are the ones parseRuleSet looks up, so the text reads back to the same
    // rules; zero months are written empty and read back as 0.
    std::string s = "kind,classes,min_months,max_months,age_on,sex,not_titles,titles,needs,transfer\n";
    for (const ClassRule& rule : rules.rules) {
        const R::Record r = toRecord(rule);
        auto months = [](long n) { return n > 0 ? std::to_string(n) : std::string(); };
        s += csvCell(r.kind) + "," + csvCell(r.classes) + "," + months(r.min_months) + "," + months(r.max_months) + "," +
             r.age_on + "," + r.sex + "," + csvCell(r.not_titles) + "," + csvCell(r.titles) + "," + r.needs + "," +
             csvCell(r.transfer) + "\n";
    }
    return s;
}

const ShippedRuleSet* findShippedRuleSet(std::string_view name)
{
    const std::string wanted = upperAscii(trim(name));
    for (const ShippedRuleSet& set : shippedRuleSets()) {
        const std::string full = upperAscii(set.name);
        // Case and surrounding blanks are ignored and "-style" may be left off: "UK" finds
        // "uk-style".
        if (full == wanted || full == wanted + "-STYLE") return &set;
    }
    return nullptr;
}

std::string ClassRules_Path(const Tdmod& m)
{
    return findFile(m.UserDataPath, layouts::ClassRules().fileName);
}

RuleSet Read_ClassRules(Tdmod& m)
{
    RuleSet set;
    const std::string path = ClassRules_Path(m);
    std::error_code ec;
    // No file means no rules, not an error; the error_code overload keeps a failing check from
    // throwing.
    if (!std::filesystem::exists(path, ec)) return set;
    xbase::Table t(layouts::ClassRules().fields);
    m.openTable(t, layouts::ClassRules(), path, "");
    for (uint32_t r = 1; r <= t.recordCount(); ++r) {
        t.go(r);
        // Deleted records are skipped, and so are records without kind or classes, silently rather
        // than reported as the CSV path does.
        if (t.deleted()) continue;
        const R::Record rec = R::read(t);
        if (!trim(rec.kind).empty() && !trim(rec.classes).empty()) set.rules.push_back(fromRecord(rec));
    }
    return set;
}

void Write_ClassRules(Tdmod& m, const RuleSet& rules)
{
    if (m.readOnly()) throw DataError("The class rules cannot be written by a command that only reads.");
    m.beforeBulkWrite("Class Rules");
    ensureFolder(m.UserDataPath);
    const std::string path = ClassRules_Path(m);
    xbase::Table t(layouts::ClassRules().fields);
    m.openTable(t, layouts::ClassRules(), path, "");
    // The table is emptied and refilled in the set's order, which Read_ClassRules keeps and
    // ruleFor tries rules in.
    t.zap();
    for (const ClassRule& rule : rules.rules) {
        t.append();
        R::write(t, toRecord(rule));
        t.post();
    }
    t.close();
}

} // namespace bw
