#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "entries/EntryDates.h"
#include "xbase/Table.h"

namespace bw {

class Prompter;
class Tdmod;

// The rules that shape one entry of the open show's entries table (TzDbf1), apart from
// the window that edits it: the values a new entry starts with, the owner details copied
// from the previous entry, the fields derived on save, the classes text and the country
// rule. The typing aids of the edit boxes are in data/TypingAids.h.

// ---- classes text ---------------------------------------------------------------------

// An entry carries at most this many class numbers.
inline constexpr int kMaxClasses = 6;
// The highest class number; NFC (not for competition) entries bear it.
inline constexpr int kNfcClass = 999;

// A classes text read into its class numbers: "12,3,7" gives 3, 7, 12; "NFC" gives 999;
// an empty text gives 0. Each number is read with the lenient whole-number reading.
struct ClassList {
    std::vector<int> numbers;   // sorted ascending; never more than kMaxClasses
    int given = 0;              // how many numbers the text names (may exceed kMaxClasses)
    // The first number the text names (as typed) that is no class number, 1 to 999; a
    // blank piece is not counted here. Empty when there is none.
    std::string outOfRange;

    int firstClass() const { return numbers.empty() ? 0 : numbers.front(); }
    bool tooMany() const { return given > kMaxClasses; }
};
// A text naming more than six classes keeps its first six (as typed) in the list;
// given tells the caller that the rest was left out.
ClassList Parse_Classes(std::string_view classes);

// The message shown when a classes text names too many classes (";" starts a line).
std::string TooManyClassesMessage(std::string_view classes, int given);
// The message shown when a classes text names a number that is no class number.
std::string ClassOutOfRangeMessage(std::string_view classes, std::string_view number);

// ---- owner details an entry needs --------------------------------------------------------

// What an entry lacks to be printed: without the owner's last name its labels are blank
// and the exhibitor index and the catalogue show an empty name; without any address line
// its labels carry the name alone. Gives "no owner's last name", "no address", both
// joined by " and ", or "" when nothing is missing. The entry is read from record recNo
// without moving the table (0: the current record, as typed).
std::string Missing_OwnerDetails(const xbase::Table& entries, uint32_t recNo = 0);
// The question asked when an entry that lacks them is saved (";" starts a line).
std::string MissingOwnerQuestion(const std::string& missing);

// ---- owner details remembered for Fill-In -------------------------------------------------

struct OwnerDetails {
    bool remembered = false;    // false: nothing to fill in
    std::string first, last, owner2, address1, address2, address3, address4, zip, country,
        phone, email, salutation;
    bool noprintadd = false;
};

// Starts a new entry (the table browsing): remembers the owner details of the entry the
// table stands on (when the table has records; otherwise nothing is remembered), appends
// an empty record in insert state and gives it the club's default breed and the default
// country of the preferences (when one is set). Returns whether owner details were
// remembered (Fill-In is offered only then).
bool New_Entry(xbase::Table& entries, const std::string& defaultBreed, OwnerDetails& remembered,
               const std::string& defaultCountry = "");

// Copies the remembered owner details into the entry being added.
void Fill_FromPrevious(xbase::Table& entries, const OwnerDetails& remembered);

// ---- save -----------------------------------------------------------------------------------

// A junior handling class of the open show, as the junior class list offers it.
struct JuniorClass {
    std::string name;      // classname, trailing blanks removed
    std::string allkey;    // the class library key (4 characters)
};

// The exhibit numbers the entries of the show hold, for a caller that saves many new
// entries in a row (an import): each save reads only the records added since the last,
// instead of every entry's number. It follows appends only; a number changed in a
// record it has read already is not seen.
class HeldNumbers {
public:
    // Reads the numbers of the records it has not read yet.
    void catchUp(const xbase::Table& entries);
    bool held(long number) const { return number > 0 && size_t(number) < held_.size() && held_[size_t(number)]; }

private:
    std::vector<bool> held_;
    uint32_t read_ = 0;
};

// What the entry window adds to the record when it saves.
struct SaveInput {
    std::string sexText;                       // the text shown in the sex box
    // The key of the junior class chosen in the junior class list while this entry was
    // shown; nothing when no class was chosen.
    std::optional<std::string> chosenJuniorKey;
    const std::vector<JuniorClass>* juniorClasses = nullptr;  // the show's junior classes
    HeldNumbers* heldNumbers = nullptr;        // kept by a caller adding many entries
    // A new entry's date of entry: kept in the show's table of entry dates, or, when
    // given, added here for the caller to write (an import writes it with its copies).
    std::vector<EntryDate>* newEntries = nullptr;
    std::string today = {};                    // YYYYMMDD; empty: today
};

// Derives the computed fields of the entry being saved and posts it: the exhibit number
// (numbering "as inputted"), show_num, sex, firstclass, section and catgroup (with the
// invalid-class message of Get_SectionGroup), and for an entry with a junior handler the
// junior class key. A browsing entry is stored again. A classes text of more than six
// classes, or naming a number outside 1 to 999, is refused with a message and nothing is
// posted; returns false then. A new entry's date of entry is kept (see SaveInput).
bool Complete_Entry(Tdmod& m, const SaveInput& input);

// Gives the entry being saved its exhibit number when the numbering mode starts with "I"
// and its number is blank: 100 + its record number (for a new record, the number it will
// have). A number that another entry already holds (record numbers shift when the file
// is packed) is passed over for the next one that no entry holds. Returns the number
// given, or "" when nothing was done. With heldNumbers (only while adding a record) the
// numbers are taken from there.
std::string InputExhibitNumber(xbase::Table& entries, char numberingMode, HeldNumbers* heldNumbers = nullptr);

// ---- exhibit numbers held twice ----------------------------------------------------------
// The entry (not marked deleted, other than record recNo) that holds the exhibit number
// of record recNo too, numbers compared as typed with the blanks around them removed;
// 0 when there is none or the number is blank. Reads without moving the table.
uint32_t Other_ArmHolder(const xbase::Table& entries, uint32_t recNo);
// The same for the number arm, typed into record recNo (0: a record being added).
uint32_t Other_ArmHolder(const xbase::Table& entries, uint32_t recNo, const std::string& arm);
// The warning for a number typed that another entry, other, holds (";" starts a line).
std::string duplicateNumberWarning(const xbase::Table& entries, uint32_t other);

// ---- country ------------------------------------------------------------------------------

// "USA" when the text, trailing blanks removed and in capitals, is USA; else the text.
std::string Normalise_Country(std::string_view country);

} // namespace bw
