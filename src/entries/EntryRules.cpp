/*
 * Applies the checks and derived fields of saving an entry. Complete_Entry parses the Classes
 * Entered text and rejects too many classes or a number out of range. It then gives an exhibit
 * number in 'I' numbering, sets the show, sex, first class, section, group and junior key, posts,
 * and keeps the date of a new entry. New_Entry remembers the current record's owner details before
 * appending, and Fill_FromPrevious copies them into the new record. Other_ArmHolder and
 * duplicateNumberWarning find and describe another entry with the same exhibit number.
 */
#include "entries/EntryRules.h"

#include <algorithm>

#include "data/Prompter.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "entries/DogMaster.h"

namespace bw {

namespace {
using E = tables::Entries;
} // namespace

// ---- classes text -------------------------------------------------------------------------

ClassList Parse_Classes(std::string_view classes)
{
    // given counts every comma-separated piece, numbers keeps at most kMaxClasses, and outOfRange
    // holds the first bad piece.
    ClassList list;
    const std::string text = trimRight(classes);
    // The text NFC alone stands for class 999, counted as one class.
    if (text == "NFC") {
        list.numbers = {999};
        list.given = 1;
        return list;
    }
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string_view piece =
            std::string_view(text).substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // Empty text still passes through once, as one empty piece, so given is 1.
        ++list.given;
        const int n = Lenient_Int(piece);
        // Pieces past kMaxClasses are counted in given but not stored, so the message can name the
        // full count.
        if (int(list.numbers.size()) < kMaxClasses) list.numbers.push_back(n);
        // A blank piece, as after a trailing comma, is never reported as out of range.
        if ((n < 1 || n > kNfcClass) && list.outOfRange.empty() && !trim(piece).empty()) list.outOfRange = trim(piece);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Numbers end in ascending order.
    std::stable_sort(list.numbers.begin(), list.numbers.end());
    return list;
}

std::string TooManyClassesMessage(std::string_view classes, int given)
{
    // given is the full count, including pieces not kept in numbers.
    return "The Classes Entered [" + trimRight(classes) + "] name " + std::to_string(given) +
           " classes;but an entry can be entered in at most " + std::to_string(kMaxClasses) +
           " classes.;;Please correct the Classes Entered and Save again.";
}

std::string ClassOutOfRangeMessage(std::string_view classes, std::string_view number)
{
    return "The Classes Entered [" + trimRight(classes) + "] name the class " + std::string(number) +
           ";but class numbers run from 1 to 999.;;Please correct the Classes Entered and Save again.";
}

// ---- owner details ------------------------------------------------------------------------

namespace {

struct OwnerText {
    xbase::FieldRef field;
    std::string OwnerDetails::*member;
};

// The owner fields in the order Fill-In writes them.
constexpr OwnerText kOwnerTexts[] = {
    {E::first, &OwnerDetails::first},       {E::last, &OwnerDetails::last},
    {E::address1, &OwnerDetails::address1}, {E::address2, &OwnerDetails::address2},
    {E::address3, &OwnerDetails::address3}, {E::address4, &OwnerDetails::address4},
    {E::zip, &OwnerDetails::zip},           {E::owner2, &OwnerDetails::owner2},
    {E::country, &OwnerDetails::country},   {E::phone, &OwnerDetails::phone},
    {E::email, &OwnerDetails::email},       {E::salutation, &OwnerDetails::salutation},
};

} // namespace

bool New_Entry(xbase::Table& entries, const std::string& defaultBreed, OwnerDetails& remembered,
               const std::string& defaultCountry)
{
    // Cleared first, so details from an earlier call never carry over when the table has no
    // current record.
    remembered = OwnerDetails();
    // Must be read before append, which moves the table to the new record. An empty table or no
    // current record remembers nothing.
    if (entries.recordCount() > 0 && entries.recNo() != 0) {
        for (const OwnerText& o : kOwnerTexts) remembered.*o.member = entries.text(o.field);
        remembered.noprintadd = entries.fieldBool(E::noprintadd);
        remembered.remembered = true;
    }
    entries.append();
    entries.setField(E::breed, defaultBreed);
    // An empty default leaves the country as append made it.
    if (!defaultCountry.empty()) entries.setField(E::country, defaultCountry);
    return remembered.remembered;
}

void Fill_FromPrevious(xbase::Table& entries, const OwnerDetails& remembered)
{
    // With nothing remembered, the record keeps what New_Entry set.
    if (!remembered.remembered) return;
    for (const OwnerText& o : kOwnerTexts) entries.setField(o.field, remembered.*o.member);
    entries.setFieldBool(E::noprintadd, remembered.noprintadd);
}

// ---- owner details an entry needs --------------------------------------------------------

std::string Missing_OwnerDetails(const xbase::Table& entries, uint32_t recNo)
{
    auto blank = [&](const xbase::FieldRef& field) {
        // recNo 0 reads the record being edited. Any other number is read in place, without moving
        // the cursor.
        const std::string text = recNo == 0 ? entries.fieldText(field) : entries.peek(entries.fieldNumber(field), recNo);
        return trim(text).empty();
    };
    std::vector<std::string> missing;
    if (blank(E::last)) missing.push_back("no owner's last name");
    // An address is missing only when all four lines are blank.
    if (blank(E::address1) && blank(E::address2) && blank(E::address3) && blank(E::address4))
        missing.push_back("no address");
    std::string out;
    // Both missing gives "no owner's last name and no address". Nothing missing gives "".
    for (const std::string& m : missing) out += (out.empty() ? "" : " and ") + m;
    return out;
}

std::string MissingOwnerQuestion(const std::string& missing)
{
    return "This entry has " + missing + ".;Its labels, the exhibitor index and the catalogue will print it "
           "blank.;;Save it as it is?";
}

// ---- save -------------------------------------------------------------------------------------

namespace {

// The leading whole number of an exhibit number as the ARMBAND tag reads it (val(arm)).
long armValue(std::string_view arm)
{
    // Leading blanks are skipped and digits read up to the first non-digit: "  123A" gives 123,
    // "A12" and "" give 0. Reading stops once the value passes 99999, so it stays at most 999999.
    size_t i = 0;
    while (i < arm.size() && arm[i] == ' ') ++i;
    long v = 0;
    bool any = false;
    for (; i < arm.size() && arm[i] >= '0' && arm[i] <= '9'; ++i) {
        v = v * 10 + (arm[i] - '0');
        any = true;
        if (v > 99999) break;
    }
    return any ? v : 0;
}

} // namespace

void HeldNumbers::catchUp(const xbase::Table& entries)
{
    // read_ counts records already scanned, so each call reads only records added since. Marked
    // records count too, and values of 0 or less are skipped.
    const int armField = entries.fieldNumber(E::arm);
    for (const uint32_t count = entries.recordCount(); read_ < count;) {
        const long v = armValue(entries.peek(armField, ++read_));
        if (v <= 0) continue;
        if (size_t(v) >= held_.size()) held_.resize(size_t(v) + 1, false);
        held_[size_t(v)] = true;
    }
}

std::string InputExhibitNumber(xbase::Table& entries, char numberingMode, HeldNumbers* heldNumbers)
{
    // Only 'I' numbering assigns numbers, and only when the exhibit number is still blank.
    // Otherwise the result is "".
    if (numberingMode != 'I' && numberingMode != 'i') return {};
    if (!trimRight(entries.fieldText(E::arm)).empty()) return {};
    const bool adding = entries.state() == xbase::TableState::Insert;
    const uint32_t self = adding ? 0 : entries.recNo();
    const uint32_t count = entries.recordCount();
    // Adding with 40 records starts at 141. Editing record 7 starts at 107. The loops below then
    // step past held numbers: with 141 and 142 held, 141 becomes 143.
    long number = adding ? long(count) + 101 : long(self) + 100;

    // Every number another entry holds (marked ones too: they may be undeleted).
    if (heldNumbers && adding) {
        heldNumbers->catchUp(entries);
        while (heldNumbers->held(number)) ++number;
    } else {
        const int armField = entries.fieldNumber(E::arm);
        std::vector<bool> held;
        for (uint32_t r = 1; r <= count; ++r) {
            if (r == self) continue;
            const long v = armValue(entries.peek(armField, r));
            if (v <= 0) continue;
            if (size_t(v) >= held.size()) held.resize(size_t(v) + 1, false);
            held[size_t(v)] = true;
        }
        while (size_t(number) < held.size() && held[size_t(number)]) ++number;
    }

    // The number is both written to the field and returned.
    const std::string text = std::to_string(number);
    entries.setField(E::arm, text);
    return text;
}

namespace {

// The date a new entry was made, for the late-entry fee. The entry is saved already: a
// date that cannot be kept is told, and the entry counts as entered on time.
void keepEntryDate(Tdmod& m, const SaveInput& input)
{
    const xbase::Table& entries = m.TzDbf1;
    // Called after post, so recNo is the new record's number. A blank today takes the clock's
    // date.
    const EntryDate date{entries.recNo(), entries.text(E::dog), input.today.empty() ? Today_YYYYMMDD() : input.today};
    // When the caller collects new entries, the date goes to that list and no table is written.
    if (input.newEntries) {
        input.newEntries->push_back(date);
        return;
    }
    if (m.show.clubId.empty()) return;  // no show to keep it for
    // A failure is shown and not rethrown, since the entry is already posted.
    try {
        Record_EntryDate(m, m.show.clubId, m.show.showNum, date);
    } catch (const std::exception& e) {
        m.prompter().Show_Message("Entry Date", "!",
                                  "The date of this entry could not be kept:;" + std::string(e.what()) +
                                      ";;The entry is saved, and counts as entered on time.");
    }
}

} // namespace

bool Complete_Entry(Tdmod& m, const SaveInput& input)
{
    xbase::Table& entries = m.TzDbf1;
    // Both checks run before any field changes. A false result leaves the record unposted in its
    // edit state.
    const ClassList classes = Parse_Classes(entries.fieldText(E::classes));
    if (classes.tooMany()) {
        m.prompter().Show_Message("Classes Entered", "!",
                                  TooManyClassesMessage(entries.fieldText(E::classes), classes.given));
        return false;
    }
    if (!classes.outOfRange.empty()) {
        m.prompter().Show_Message("Classes Entered", "!",
                                  ClassOutOfRangeMessage(entries.fieldText(E::classes), classes.outOfRange));
        return false;
    }

    // Read before post, which ends the insert state.
    const bool adding = entries.state() == xbase::TableState::Insert;
    InputExhibitNumber(entries, m.prefs.numberingMode(), input.heldNumbers);
    entries.setFieldInt(E::show_num, m.show.showNum);
    entries.setField(E::sex, input.sexText);
    entries.setFieldInt(E::firstclass, classes.firstClass());
    // Section and catalogue group follow the lowest class entered.
    const Tdmod::SectionGroup sg = m.Get_SectionGroup(classes.firstClass());
    entries.setField(E::section, sg.section);
    entries.setField(E::catgroup, sg.catGroup);

    // A junior class key is set only when a junior handler name is given.
    if (!trimRight(entries.fieldText(E::jr_name)).empty()) {
        // The class chosen in the list for this entry; without a choice, the key of the
        // class the entry names, so that an entry never gets another entry's class key.
        if (input.chosenJuniorKey) {
            entries.setField(E::jr_allkey, *input.chosenJuniorKey);
        } else if (input.juniorClasses) {
            const std::string name = trimRight(entries.fieldText(E::jr_class));
            for (const JuniorClass& j : *input.juniorClasses)
                if (j.name == name) {
                    entries.setField(E::jr_allkey, j.allkey);
                    break;
                }
        }
    }
    // Posting first gives the new record its number for the entry date.
    entries.post();
    if (adding) keepEntryDate(m, input);
    return true;
}

std::string Normalise_Country(std::string_view country)
{
    // Only "USA" in any letter case, with trailing blanks, is rewritten. Any other text returns
    // unchanged and untrimmed.
    if (upperAscii(trimRight(country)) == "USA") return "USA";
    return std::string(country);
}

uint32_t Other_ArmHolder(const xbase::Table& entries, uint32_t recNo)
{
    // A number outside the table has no holder to compare.
    if (recNo == 0 || recNo > entries.recordCount()) return 0;
    return Other_ArmHolder(entries, recNo, entries.peek(entries.fieldNumber(E::arm), recNo));
}

uint32_t Other_ArmHolder(const xbase::Table& entries, uint32_t recNo, const std::string& typed)
{
    const int armField = entries.fieldNumber(E::arm);
    const std::string arm = trim(typed);
    if (arm.empty()) return 0;
    // Marked records are skipped here, unlike in numbering. Texts match exactly after trimming, so
    // "0101" and "101" differ. The first other record matching wins.
    for (uint32_t r = 1; r <= entries.recordCount(); ++r)
        if (r != recNo && entries.peek(0, r) != "*" && trim(entries.peek(armField, r)) == arm) return r;
    return 0;
}

std::string duplicateNumberWarning(const xbase::Table& entries, uint32_t other)
{
    auto field = [&](const xbase::FieldRef& f, uint32_t r) { return trim(entries.peek(entries.fieldNumber(f), r)); };
    // The owner reads "Last, First", and the parentheses appear only when either name is present.
    std::string owner = field(E::last, other);
    if (!field(E::first, other).empty()) owner += (owner.empty() ? "" : ", ") + field(E::first, other);
    return "Exhibit # " + field(E::arm, other) + " is held by " + field(E::dog, other) +
           (owner.empty() ? "" : " (" + owner + ")") + " too, entry " + std::to_string(other) +
           ".;;Give one of the two dogs another number.";
}

} // namespace bw
