/*
 * Builds the texts shared by the show reports from the settings file, the data module and the
 * current entry record. Read_ReportSettings gathers the settings once, and the line builders
 * format from them or from the entry's fields. ClassNames reads every class's full name in one
 * pass over the show class table and asks the data module only for numbers that pass lacked;
 * Class_Lines reads names through it. OwedLines either works out one exhibitor's account on each
 * call or builds a whole-show fees ledger at the first call and reuses it.
 */
#include "reports/ReportTexts.h"

#include "data/Dates.h"
#include "data/IniFile.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "fees/Fees.h"
#include "data/Text.h"
#include "entries/DogMaster.h"
#include "entries/EntryRules.h"
#include "xbase/Table.h"

namespace bw {

namespace {
using E = tables::Entries;
using SC = tables::ShowClasses;
} // namespace

ReportSettings Read_ReportSettings(const Tdmod& m)
{
    IniFile ini(m.SettingsPath());
    ReportSettings s;
    // The club is read from the section of the open show's club slot, and trailing blanks are cut,
    // so a stored "Unknown" padded with blanks still matches the sentinel checked by
    // ClubOrSecretaryMissing.
    s.clubName = trimRight(ini.readString(clubSection(m.show.clubSlot), ini::kClubName, ini::kUnknown));
    s.secretary = readSecretary(ini);
    s.line1 = trimRight(ini.readString(ini::kPreferences, ini::kLine1, ini::kUnknown));
    s.dateFormat = ini.readString(ini::kPreferences, ini::kDateFormat, ini::kUnknown);
    s.oneBreed = m.show.oneBreed;
    // A missing key reads as true, so amounts owed print unless the preference is written as off.
    s.printOwed = ini.readBool(ini::kPreferences, ini::kPrintAmountOwed, true);
    return s;
}

bool ClubOrSecretaryMissing(const ReportSettings& s)
{
    // A missing key reads as the sentinel default given in Read_ReportSettings, so this test
    // catches a club name or secretary that was never entered.
    return s.clubName == ini::kUnknown || s.secretary.name == ini::kUnknown;
}

std::string ErrorLine(const ReportSettings& s, bool onSlip)
{
    if (s.line1 != ini::kUnknown) return s.line1;
    return onSlip ? "Any Errors?  Please CONTACT the Show Secretary  as soon as possible."
                  : "Any Errors?  Please CONTACT the Show Secretary as soon as possible.";
}

std::string SecretaryLine(const SecretaryInfo& s)
{
    // Every part set off by two blanks; an empty one leaves no gap of four.
    std::string line = s.name;
    // Example: name "J Smith", address1 "1 Road", address2 empty and zip "AB1" give "J Smith  1
    // Road  AB1", and phone "555" then adds "   555". When the name is empty, the first part that
    // is not empty starts the line with no leading blanks.
    for (const std::string* part : {&s.address1, &s.address2, &s.address3, &s.address4, &s.zip})
        if (!part->empty()) line += (line.empty() ? "" : "  ") + *part;
    return s.phone.empty() ? line : line + "   " + s.phone;
}

std::string SecretaryEmailLine(const SecretaryInfo& s) { return "Email: " + s.email; }

bool Logical_Set(std::string_view stored)
{
    // Only the first character counts, so "Yes" and "true" are set, while an empty value reads as
    // a blank and is not set.
    const char c = stored.empty() ? ' ' : stored[0];
    return c == 'T' || c == 't' || c == 'Y' || c == 'y';
}

std::string Owner_Names(const xbase::Table& e)
{
    const std::string salutation = e.text(E::salutation);
    const std::string names = e.text(E::first) + " " + e.text(E::last);
    // Example: "Mrs", "Ann" and "Lee" give "Mrs Ann Lee". An empty first name still leaves the
    // blank before the last name.
    return salutation.empty() ? names : salutation + " " + names;
}

std::string Address_Text(const xbase::Table& e)
{
    // An empty line leaves no ", , " behind, an empty address no stray blanks.
    std::string a;
    for (const xbase::FieldRef& f : {E::address1, E::address2, E::address3, E::address4})
        if (const std::string line = e.text(f); !line.empty()) a += (a.empty() ? "" : ", ") + line;
    const std::string zip = e.text(E::zip);
    if (zip.empty()) return a;
    return a.empty() ? zip : a + "  " + zip;
}

std::string Shown_BirthDate(const xbase::Table& e, std::string_view dateFormat)
{
    return shownDate(e.fieldText(E::bdate), dateFormatFrom(dateFormat));
}

// This takes the data module's prefs.dateFormat, whereas Shown_BirthDate converts the settings
// text it is given.
std::string Print_Date(const Tdmod& m) { return shownDate(Today_YYYYMMDD(), m.prefs.dateFormat); }

ClassNames::ClassNames(Tdmod& m) : m_(m)
{
    // The class file is opened for the club and the five-digit, zero-padded show number, and it
    // stays open afterwards.
    if (!m.ShowClasses.isOpen()) m.Open_ShowClasses(m.show.clubId, Zero_Pad(m.show.showNum, 5));
    const xbase::Table& c = m.ShowClasses;
    // The field numbers are looked up once, outside the per-record loop.
    const int numField = c.fieldNumber(SC::classnum), nameField = c.fieldNumber(SC::classname),
              countField = c.fieldNumber(SC::count);
    // The first record of a number wins, marked records included, as Get_FullClassName
    // reads them.
    for (uint32_t r = 1, n = c.recordCount(); r <= n; ++r) {
        const int num = Lenient_Int(c.peek(numField, r));
        if (names_.count(num)) continue;
        const std::string name = trimRight(c.peek(nameField, r));
        const std::string count = trim(c.peek(countField, r));
        // Example: name "Open Dog" with count " 12" gives "Open Dog (12)". A count of "0" gives
        // "Open Dog (No Entries)".
        names_[num] = Lenient_Int(count) != 0 ? name + " (" + count + ")" : name + " (No Entries)";
    }
}

const std::string& ClassNames::fullName(int classNum)
{
    auto it = names_.find(classNum);
    // The answer is stored, so each later call returns it from the map. The returned reference
    // stays valid because unordered_map keeps references to its elements across rehashing.
    if (it == names_.end()) it = names_.emplace(classNum, m_.Get_FullClassName(classNum)).first;
    return it->second;
}

std::vector<std::string> Class_Lines(ClassNames& names, std::string_view classesText)
{
    std::vector<std::string> lines;
    if (trim(classesText).empty()) return lines;  // no class entered: no line, no message
    for (int n : Parse_Classes(classesText).numbers) {
        const std::string& full = names.fullName(n);
        // The name is cut before its first "(", so "Open Dog (12)" becomes "Open Dog " with its
        // trailing blank. A name with no "(" is kept whole, because find returns npos. Class 3
        // then reads "Class 3.  Open Dog ".
        const std::string cut = full.substr(0, full.find('('));
        // The name is upper-cased before the search, so any letter case of "not for com" matches.
        if (upperAscii(cut).find("NOT FOR COM") != std::string::npos) lines.push_back(cut);
        else lines.push_back("Class " + std::to_string(n) + ".  " + cut);
    }
    return lines;
}

// Ledger wraps FeesLedger so that the header can hold it through a unique_ptr to a type it only
// declares.
struct OwedLines::Ledger {
    FeesLedger fees;
};

OwedLines::OwedLines(Tdmod& m, bool wholeShow) : m_(m), wholeShow_(wholeShow) {}
// The destructor is defaulted here, where Ledger is complete, so that unique_ptr can delete it.
OwedLines::~OwedLines() = default;

std::string OwedLines::line(const std::string& ownerKey)
{
    if (!wholeShow_) {
        // In this path the exhibitor's account and the fee schedule are both read again on every
        // call.
        const ExhibitorAccount a = Exhibitor_Account(m_, ownerKey);
        return Owed_Text(Read_FeeSchedule(m_, m_.show.clubId, m_.show.showNum), a);
    }
    if (!ledger_) ledger_ = std::make_unique<Ledger>(Ledger{Build_FeesLedger(m_)});
    const ExhibitorAccount* a = ledger_->fees.find(ownerKey);
    // An owner missing from the ledger gets the text of an empty account under the same schedule.
    return a ? Owed_Text(ledger_->fees.schedule, *a) : Owed_Text(ledger_->fees.schedule, ExhibitorAccount{});
}

} // namespace bw
