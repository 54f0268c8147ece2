#pragma once

// Texts several show reports build the same way: the settings they read, the owner and
// address texts of an entry, the secretary's lines, and the class lines of an entry.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/Settings.h"

namespace xbase {
class Table;
}

namespace bw {

class Tdmod;

// The settings the slips, the confirmation and the card and index printouts read from
// gendefs.ini, each with trailing blanks removed and "Unknown" when missing.
struct ReportSettings {
    std::string clubName;
    SecretaryInfo secretary;
    std::string line1;       // Preferences/Line1, the error line
    std::string dateFormat;  // Preferences/DateFormat as written
    bool oneBreed = false;   // the club of the open show is a one-breed club
    // Preferences/PrintAmountOwed: the printed confirmation and the slips carry the
    // exhibitor's fees, payments and amount owed (when the show takes fees); default on.
    bool printOwed = true;
};
ReportSettings Read_ReportSettings(const Tdmod& m);

// True when the club name or the secretary's name is still "Unknown": the slips and the
// confirmation refuse to start then.
bool ClubOrSecretaryMissing(const ReportSettings& s);
inline constexpr const char* kClubAndSecretaryFirst = "Enter Club Info and Secretary Info under Options first";

// The error line: Line1, or the program's own when Line1 is "Unknown" (the slips' text
// has two blanks before "as").
std::string ErrorLine(const ReportSettings& s, bool onSlip);
// Name, Address1 to Address4 and Zip, each that is not empty set off by "  ", then
// "   " + Phone.
std::string SecretaryLine(const SecretaryInfo& s);
// "Email: " + Email.
std::string SecretaryEmailLine(const SecretaryInfo& s);

// A logical field's stored text read as the table engine reads it: T, t, Y or y.
bool Logical_Set(std::string_view stored);

// Salutation + " " + first + " " + last, or first + " " + last without a salutation.
std::string Owner_Names(const xbase::Table& entry);
// The address lines that are not empty, joined by ", ", then "  " + zip (when there is one).
std::string Address_Text(const xbase::Table& entry);
// The birth date as the entry window shows it in the DateFormat setting (dd/mm/yyyy or
// mm/dd/yyyy); empty when no date is stored.
std::string Shown_BirthDate(const xbase::Table& entry, std::string_view dateFormat);

// Today's date as the reports print it ("Printed On:"), in the DateFormat setting.
std::string Print_Date(const Tdmod& m);

// The full class name ("Name (12)", "Name (No Entries)") of every class number of the
// open show, read in one walk of the show class file, so that reports naming thousands
// of classes need no walk per name. A number the file lacks gets the data module's
// answer (its message included) the first time it is asked for.
class ClassNames {
public:
    explicit ClassNames(Tdmod& m);
    const std::string& fullName(int classNum);

private:
    Tdmod& m_;
    std::unordered_map<int, std::string> names_;
};

// The amount-owed line of exhibitors of the open show (Owed_Text): for a run over many
// exhibitors (the slips, the confirmations by e-mail) the fees of the whole show are
// worked out once, at the first line asked for; otherwise each line works out the
// exhibitor's own.
class OwedLines {
public:
    OwedLines(Tdmod& m, bool wholeShow);
    ~OwedLines();
    std::string line(const std::string& ownerKey);

private:
    Tdmod& m_;
    bool wholeShow_;
    struct Ledger;
    std::unique_ptr<Ledger> ledger_;
};

// The class lines of a classes text (at most six, ascending): each full class name cut
// before its first "("; "NOT FOR COM" classes by that name alone, others as
// "Class " + n + ".  " + name.
std::vector<std::string> Class_Lines(ClassNames& names, std::string_view classesText);

} // namespace bw
