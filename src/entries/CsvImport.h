#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Dates.h"
#include "entries/CsvMapping.h"
#include "entries/CsvReader.h"

namespace bw {

class Journal;
class Tdmod;

// Entries taken from a spreadsheet (an online-entry service's export) into the open
// show: every row is read into the entry it would become and checked by the entry rules
// before anything is written; the rows marked for import are then saved through the
// same routines as a typed entry, all of them or none.

// The values one row gives an entry, as they will be stored (text in the entry's own
// form: the club's sex word, the breed as the breeds table spells it, the date of birth
// as YYYYMMDD, the classes text as "3,7,12").
struct EntryDraft {
    std::string dog, titles, breed, sex, bdate, atc_num, height, breeder, sire, dam;
    std::string salutation, first, last, owner2, address1, address2, address3, address4, zip, country,
        phone, email;
    std::string classes, agent, jr_name, jr_age, jr_class, jr_allkey, note, arm;
    bool printit = false, prepaidcat = false, noprintadd = false;
    int teamcode = 0;
    int64_t paid = 0;   // whole cents the row says the exhibitor paid: a payment of the show
};

// What can be wrong with a row.
enum class ImportProblem {
    NoDogName,        // the dog's name is empty
    UnknownClass,     // a class (or the junior class) the show does not have, or no class
    TooManyClasses,   // more than six classes: the entry rules refuse to save it
    BadDate,          // a date of birth that cannot be read
    BadSex,           // a sex word that is not one of the club's two
    AlreadyEntered,   // the dog is entered in the show already, or earlier in the file
                      // (the same name, and no ATC numbers or owners that differ)
    UnknownBreed,     // a breed the breeds table does not hold
    BadAmount,        // an amount paid that cannot be read (or is less than 0)
    Ineligible,       // the club's class rules do not let the dog enter a class: the row
                      // stays marked import, but nothing is imported until it is corrected
                      // or accepted (ImportOptions::acceptIneligible)
};
const char* problemName(ImportProblem kind);   // "Unknown class", ... for lists and summaries

struct RowProblem {
    ImportProblem kind;
    std::string text;   // e.g. "class 45 is not a class of this show"
    int classNum = 0;   // the class an Ineligible problem is about
};

struct ImportRow {
    int rowNumber = 0;                 // the row in the spreadsheet (the header is row 1)
    EntryDraft entry;
    std::vector<RowProblem> problems;
    bool import = true;                // the mark: import, or skip. Rows with a problem
                                       // start marked skip (not for Ineligible alone).
    bool importable = true;            // false when the entry rules would refuse it

    bool has(ImportProblem kind) const;
    std::string problemText() const;   // the problems joined with "; "
};

struct ImportPreview {
    std::vector<ImportRow> rows;
    // Not empty when nothing can be imported with this mapping (no column holds the
    // dog's name): the message for the user.
    std::string mappingProblem;

    int marked() const;                // rows marked import
    // The rows marked import whose dog the class rules keep out of a class.
    std::vector<const ImportRow*> ineligible() const;
};

// Reads every row of csv with the mapping and checks it against the open show: its
// classes, the club's sex words (Preferences SexFormat), the date format in use, the
// breeds table, the show's entries (dogs entered already, by name), the earlier rows and
// the club's class rules (one Ineligible problem per class, with the rules' sentence).
// Reads the tables only.
ImportPreview Preview_Import(Tdmod& m, const CsvTable& csv, const CsvMapping& mapping);

// A date of birth as services and spreadsheets write it: 2019-03-15 (also with a time
// after it), 20190315, 15/03/2019 or 03/15/2019 by the date format in use (also with "."
// or "-", and two-digit years), 15 Mar 2019, March 15, 2019. Nothing when it is not a
// real date; "" for an empty text.
std::optional<std::string> readDateOfBirth(std::string_view text, DateFormat format);

// The outcome of an import, as the summary tells it.
struct ImportSummary {
    struct Skipped {
        int rowNumber = 0;
        std::string dog;
        std::string reason;           // the problems, or "marked skip"
    };
    int added = 0;
    bool cancelled = false;            // nothing was written
    std::vector<Skipped> skipped;
    // What the entry rules said while saving rows imported despite a problem (the
    // invalid class message), each with its row.
    std::vector<std::string> messages;
    // Texts of the imported rows that the tables' code page cannot hold as they are
    // (e.g. "Ł" in CP850): each with its row, what was written and what is stored.
    std::vector<std::string> notHeld;
    // Rows marked import that the class rules keep out of a class, when they were not
    // accepted: nothing was written.
    std::vector<Skipped> ineligible;
    int kept = 0;             // entries kept in a class the rules do not allow (accepted)
    int payments = 0;         // rows whose amount paid became a payment
    int64_t paidTotal = 0;    // their sum, in cents

    // The summary as lines of text: how many were added, then every skipped row and why,
    // what the entry rules said, and the texts stored otherwise than written.
    std::string text(const std::string& fileName) const;
};

struct ImportOptions {
    std::string today;   // the master's modified date (YYYYMMDD); empty: today
    // Called before each row is written, with the rows done and the rows to do; false
    // cancels the import. It may also throw, which ends the import like any failure.
    std::function<bool(int done, int total)> progress;
    // Where the amounts paid of the rows go: called once every row is written, before
    // anything is replaced, with the journal that replaces the entries, so that the
    // payments are staged in it and come in together with the entries or not at all.
    // Without it, rows that carry an amount paid are refused before anything is written.
    struct Payment {
        int rowNumber = 0;
        std::string ownerKey;  // Owner_Key of the row's entry
        int64_t cents = 0;
    };
    std::function<void(Journal& journal, const std::vector<Payment>& payments)> stagePayments;
    // Rows the class rules keep out of a class are imported and kept there with this
    // reason; without it nothing is imported while such a row is marked import.
    bool acceptIneligible = false;
    std::string acceptReason = "accepted at an import";
};

// Saves the rows marked import into the open show, in file order, each as a typed entry
// is saved: New_Entry, the row's values, Complete_Entry (exhibit number of the numbering
// mode, first class, section, group) and Update_Master. All or nothing: the entries and
// the dog master are written as copies beside them, which replace them only when every
// row is in; a failure (thrown to the caller) or a cancel leaves both files as they were.
// Rows the class rules keep out of a class refuse the whole import (summary.ineligible)
// unless options accept them; accepted, each is kept in its classes with the reason.
// The entries table is open again afterwards (order NAME, on its first record), as is
// the dog master. Refused (DataError) while an entry or a master record is being edited.
ImportSummary Import_Entries(Tdmod& m, const ImportPreview& preview, const ImportOptions& options = {});

} // namespace bw
