/*
 * Carries one entry of the open show's entries table through add, fill-in, the dog-name check,
 * edit, save, cancel and delete, and keeps what the window's calls share between them: the
 * remembered owner, the new-dog flag, the number already warned about, the chosen junior class and
 * the dog name captured when the entry was shown. Save works in a fixed order: the owner question,
 * then the class-rule refusals (transfer, or keep with a reason), then Complete_Entry, then the
 * kept entries recorded under the saved record number, the duplicate-number warning and the master
 * update. The show's rules are cached and read again only when a stamp changes; it is built from
 * the show path, the club and show number, and the write times of the two rule files.
 */
#include "entries/EntrySession.h"

#include <algorithm>
#include <filesystem>

#include "data/Prompter.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "entries/ShowLifecycle.h"

namespace bw {

namespace {
using E = tables::Entries;

// When a file was last written, as text ("" when missing): what says the rules must be
// read again.
std::string stampOf(const std::string& path)
{
    // The error_code overload turns a missing or unreadable file into "" instead of throwing;
    // otherwise the text is the clock's tick count, which changes whenever the file is written
    // again.
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(path, ec);
    return ec ? std::string() : std::to_string(time.time_since_epoch().count());
}

// The classes text with class from replaced by class to (dropped when the text names
// to already), the other pieces as typed.
std::string transferredClasses(const std::string& text, int from, int to)
{
    // Splitting goes on while start <= size, so an empty text gives one empty piece and a trailing
    // comma gives a trailing empty piece; find's npos is clamped to size, and start passing size
    // ends the loop.
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(',', start), text.size());
        pieces.push_back(trim(text.substr(start, end - start)));
        start = end + 1;
    }
    // hasTo is decided before any piece is replaced. For example, "1,3,7" moving 3 to 7 gives
    // "1,7" (3 is dropped), and "1,3" gives "1,7" (3 is renamed).
    const bool hasTo = std::any_of(pieces.begin(), pieces.end(), [&](const std::string& p) { return Lenient_Int(p) == to; });
    std::string out;
    for (const std::string& p : pieces) {
        std::string piece = p;
        if (Lenient_Int(p) == from) {
            if (hasTo) continue;
            piece = std::to_string(to);
        }
        // A comma is added only once out holds text, so a blank first piece leaves no leading
        // comma: ",3" gives "3".
        out += (out.empty() ? "" : ",") + piece;
    }
    return out;
}

} // namespace

EntrySession::EntrySession(Tdmod& m) : m_(m) {}

// ---- the open show ---------------------------------------------------------------------------

void EntrySession::readClubSettings()
{
    m_.Read_ClubSettings();
    // The file name's club ID replaces the one just read, but only when there is a path and the
    // name yields an ID.
    if (!m_.show.entriesPath.empty()) {
        // The show's own club ID comes from its file name.
        const ShowFileName file = Parse_ShowFileName(m_.show.entriesPath);
        if (!file.clubId.empty()) m_.show.clubId = file.clubId;
    }
}

void EntrySession::readDogList()
{
    // Clearing first means that if Fill_DogList throws, the list stays empty rather than holding
    // the previous show's names.
    dogList_.clear();
    dogList_ = Fill_DogList(m_.Dogs);
}

void EntrySession::readJuniorClasses()
{
    juniorClasses_.clear();
    juniorClasses_ = Junior_Classes(m_);
}

// ---- one entry ---------------------------------------------------------------------------------

bool EntrySession::add()
{
    // Every per-entry value is reset, so a number warning or junior choice made for the previous
    // entry does not carry over to the new one.
    fillInOffered_ = New_Entry(m_.TzDbf1, m_.show.defaultBreed, remembered_, m_.prefs.defaultCountry);
    newDog_ = false;
    toldNumber_.clear();
    chosenJuniorKey_.reset();
    capturedDog_.clear();
    return fillInOffered_;
}

bool EntrySession::fillIn()
{
    // The offer is withdrawn before the state check, so Fill-In is used at most once per Add even
    // when it does nothing.
    fillInOffered_ = false;
    if (m_.TzDbf1.state() != xbase::TableState::Insert) return false;
    Fill_FromPrevious(m_.TzDbf1, remembered_);
    return true;
}

DogPickResult EntrySession::leaveDogName(const DogListItem* picked, const std::string& typed)
{
    // Outside Insert the typed name is not looked up at all.
    if (m_.TzDbf1.state() != xbase::TableState::Insert) return {DogPick::Filled, 0};
    const DogPickResult r = Leave_DogName(m_, picked, typed, newDog_);
    if (r.pick == DogPick::EditExisting) {
        // The appended record is cancelled before moving, so the table leaves insert state and the
        // existing entry becomes current.
        cancel();
        m_.TzDbf1.go(r.existingRecNo);
    }
    return r;
}

bool EntrySession::edit()
{
    xbase::Table& t = m_.TzDbf1;
    // A record number of 0 means no entry is shown.
    if (t.recNo() == 0) return false;
    newDog_ = false;
    t.edit();
    return true;
}

EntrySession::SaveResult EntrySession::save(const std::string& sexText)
{
    xbase::Table& t = m_.TzDbf1;
    SaveResult result;
    fillInOffered_ = false;
    // An entry without the owner's name or address prints blank: the secretary is asked
    // and may still save it. Classes that refuse the save are told first, alone.
    const ClassList classes = Parse_Classes(t.fieldText(E::classes));
    const std::string missing = classes.tooMany() || !classes.outOfRange.empty() ? "" : Missing_OwnerDetails(t);
    if (!missing.empty() &&
        m_.prompter().Show_Message("Owner Details", "!", MissingOwnerQuestion(missing), "Yes No") != 'Y') {
        // The last name's box is chosen when it is empty; otherwise the name is present, so the
        // address must be what was missing.
        result.completeBox = trim(t.fieldText(E::last)).empty() ? SaveResult::Box::LastName : SaveResult::Box::Address;
        return result;
    }
    std::vector<KeptEntry> keep;
    // Refusals are settled before Complete_Entry because a transfer rewrites the classes field
    // that Complete_Entry reads.
    if (!settleRefusals(sexText, keep)) return result;
    // An added entry has no earlier dog name to find in the master, so the name captured when it
    // was shown is ignored.
    const std::string captured = t.state() == xbase::TableState::Insert ? std::string() : capturedDog_;
    const std::string told = toldNumber_;  // the post shows the entry anew, which forgets it
    SaveInput input;
    input.sexText = sexText;
    input.chosenJuniorKey = chosenJuniorKey_;
    input.juniorClasses = &juniorClasses_;
    // On a refusal here, the reasons gathered in keep are dropped; nothing has been recorded yet.
    if (!Complete_Entry(m_, input)) return result;
    result.saved = true;
    for (KeptEntry& k : keep) {
        // The record number is read only after posting, because a new record's number is fixed
        // only then.
        k.recno = t.recNo();
        Record_KeptEntry(m_, m_.show.clubId, m_.show.showNum, k);
    }
    // No warning is given when this same number was already warned about as its box was left.
    if (const uint32_t other = Other_ArmHolder(t, t.recNo()); other && trim(t.fieldText(E::arm)) != told)
        result.warning = duplicateNumberWarning(t, other);
    const std::string dog = trimRight(t.fieldText(E::dog));
    const bool namesChange = newDog_ || (!trimRight(captured).empty() && trimRight(captured) != dog);
    // The captured (earlier) name lets Update_Master find the master record even when the dog was
    // renamed in the entry.
    Update_Master(m_, captured, newDog_, Today_YYYYMMDD());
    newDog_ = false;
    chosenJuniorKey_.reset();
    // A new dog (or a renamed one) is offered by the pick list from the next entry on.
    result.dogListChanged = namesChange;
    return result;
}

std::string EntrySession::leaveExhibitNumber()
{
    const xbase::Table& t = m_.TzDbf1;
    // In browse state nothing has been typed, so there is nothing to check.
    if (t.state() == xbase::TableState::Browse) return "";
    const std::string arm = trim(t.fieldText(E::arm));
    // Passing 0 while inserting excludes no record from the search for another holder.
    const uint32_t self = t.state() == xbase::TableState::Insert ? 0 : t.recNo();
    const uint32_t other = Other_ArmHolder(t, self, arm);
    // The number is recorded once warned, so leaving the box again, or saving, does not repeat the
    // warning for it.
    if (!other || arm == toldNumber_) return "";
    toldNumber_ = arm;
    return duplicateNumberWarning(t, other);
}

const ShowRules& EntrySession::showRules()
{
    // For example, show number 42 gives "00042", which is used both in the stamp and in the show
    // classes file path.
    const std::string nnnnn = Zero_Pad(m_.show.showNum, 5);
    const std::string stamp = m_.show.entriesPath + "|" + m_.show.clubId + nnnnn + "|" + stampOf(ClassRules_Path(m_)) +
                              "|" + stampOf(m_.ShowClasses_Path(m_.show.clubId, nnnnn));
    if (stamp != rulesStamp_) {
        rules_ = ShowRules::forOpenShow(m_);
        rulesStamp_ = stamp;
    }
    return rules_;
}

std::vector<Refusal> EntrySession::refusals(const std::string& sexText)
{
    const xbase::Table& t = m_.TzDbf1;
    if (!t.isOpen() || m_.show.clubId.empty()) return {};
    const ShowRules& rules = showRules();
    if (!rules.active()) return {};
    DogFacts dog = entryFacts(t);
    dog.sex = sexText;
    std::vector<Refusal> out = rules.check(dog, Parse_Classes(t.fieldText(E::classes)).numbers);
    if (out.empty()) return out;
    // Kept in a class already (an entry edited again): not asked again.
    const uint32_t recno = t.state() == xbase::TableState::Insert ? 0 : t.recNo();
    const KeptEntries kept = KeptEntries::read(m_, m_.show.clubId, m_.show.showNum);
    out.erase(std::remove_if(out.begin(), out.end(),
                             [&](const Refusal& r) { return recno != 0 && kept.find(recno, dog.name, r.classNum); }),
              out.end());
    return out;
}

bool EntrySession::settleRefusals(const std::string& sexText, std::vector<KeptEntry>& keep)
{
    xbase::Table& t = m_.TzDbf1;
    for (const Refusal& r : refusals(sexText)) {
        const std::string cls = "class " + std::to_string(r.classNum);
        // The dialog puts each part of the sentence on a line of its own.
        std::string text = r.sentence + ".;;";
        for (size_t at = text.find("; "); at != std::string::npos; at = text.find("; ")) text.erase(at + 1, 1);
        if (r.transferTo) text += "Transfer it to class " + std::to_string(r.transferTo) + " (" + r.transferName + "), ";
        // "keep" is lower case after the transfer clause, so that the two choices read as one
        // sentence.
        text += std::string(r.transferTo ? "keep" : "Keep") + " it in " + cls + " with a reason, or go back to the entry?";
        const char answer = m_.prompter().Show_Message("Class Rules", "!", text,
                                                       r.transferTo ? "&Transfer &Keep &Cancel" : "&Keep &Cancel");
        // A transfer rewrites the classes and goes on to the next refusal without asking for a
        // reason; all refusals were found before the loop began.
        if (answer == 'T' && r.transferTo) {
            t.setField(E::classes, transferredClasses(trimRight(t.fieldText(E::classes)), r.classNum, r.transferTo));
            continue;
        }
        // Cancel, or any other answer, returns to the entry with nothing kept.
        if (answer != 'K') return false;
        const std::optional<std::string> reason =
            m_.prompter().Ask_Text("Class Rules", "Why is " + trimRight(t.fieldText(E::dog)) + " kept in " + cls + "?");
        // A cancelled or blank reason also returns to the entry.
        if (!reason || trim(*reason).empty()) return false;
        // The record number 0 is only a placeholder here; save sets it after the entry is posted.
        keep.push_back({0, trimRight(t.fieldText(E::dog)), r.classNum, trim(*reason), Today_YYYYMMDD()});
    }
    return true;
}

void EntrySession::cancel()
{
    fillInOffered_ = false;
    newDog_ = false;
    toldNumber_.clear();
    m_.TzDbf1.cancel();
}

bool EntrySession::toggleDeleted()
{
    xbase::Table& t = m_.TzDbf1;
    if (!t.isOpen() || t.recNo() == 0) return false;
    // A marked record is recalled without asking; only marking asks for confirmation.
    if (t.deleted()) {
        t.recall();
        return true;
    }
    if (m_.prompter().Message_Box(BoxKind::Confirmation, "", "Delete Record ?", {BoxButton::Ok, BoxButton::Cancel}) !=
        BoxButton::Ok)
        return false;
    t.deleteRecord();
    return true;
}

// ---- following the table --------------------------------------------------------------------------

void EntrySession::entryShown()
{
    const xbase::Table& t = m_.TzDbf1;
    // A name is captured only for an existing record that is shown; while inserting it is empty.
    capturedDog_ = t.recNo() != 0 && t.state() != xbase::TableState::Insert ? t.fieldText(E::dog) : std::string();
    chosenJuniorKey_.reset();
    toldNumber_.clear();
}

} // namespace bw
