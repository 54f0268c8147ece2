#include "entries/EntrySession.h"

#include "data/Prompter.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "entries/ShowLifecycle.h"

namespace bw {

namespace {
using E = tables::Entries;
} // namespace

EntrySession::EntrySession(Tdmod& m) : m_(m) {}

// ---- the open show ---------------------------------------------------------------------------

void EntrySession::readClubSettings()
{
    m_.Read_ClubSettings();
    if (!m_.show.entriesPath.empty()) {
        // The show's own club ID comes from its file name.
        const ShowFileName file = Parse_ShowFileName(m_.show.entriesPath);
        if (!file.clubId.empty()) m_.show.clubId = file.clubId;
    }
}

void EntrySession::readDogList()
{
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
    fillInOffered_ = New_Entry(m_.TzDbf1, m_.show.defaultBreed, remembered_, m_.prefs.defaultCountry);
    newDog_ = false;
    toldNumber_.clear();
    chosenJuniorKey_.reset();
    capturedDog_.clear();
    return fillInOffered_;
}

bool EntrySession::fillIn()
{
    fillInOffered_ = false;
    if (m_.TzDbf1.state() != xbase::TableState::Insert) return false;
    Fill_FromPrevious(m_.TzDbf1, remembered_);
    return true;
}

DogPickResult EntrySession::leaveDogName(const DogListItem* picked, const std::string& typed)
{
    if (m_.TzDbf1.state() != xbase::TableState::Insert) return {DogPick::Filled, 0};
    const DogPickResult r = Leave_DogName(m_, picked, typed, newDog_);
    if (r.pick == DogPick::EditExisting) {
        cancel();
        m_.TzDbf1.go(r.existingRecNo);
    }
    return r;
}

bool EntrySession::edit()
{
    xbase::Table& t = m_.TzDbf1;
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
        result.completeBox = trim(t.fieldText(E::last)).empty() ? SaveResult::Box::LastName : SaveResult::Box::Address;
        return result;
    }
    const std::string captured = t.state() == xbase::TableState::Insert ? std::string() : capturedDog_;
    const std::string told = toldNumber_;  // the post shows the entry anew, which forgets it
    SaveInput input;
    input.sexText = sexText;
    input.chosenJuniorKey = chosenJuniorKey_;
    input.juniorClasses = &juniorClasses_;
    if (!Complete_Entry(m_, input)) return result;
    result.saved = true;
    if (const uint32_t other = Other_ArmHolder(t, t.recNo()); other && trim(t.fieldText(E::arm)) != told)
        result.warning = duplicateNumberWarning(t, other);
    const std::string dog = trimRight(t.fieldText(E::dog));
    const bool namesChange = newDog_ || (!trimRight(captured).empty() && trimRight(captured) != dog);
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
    if (t.state() == xbase::TableState::Browse) return "";
    const std::string arm = trim(t.fieldText(E::arm));
    const uint32_t self = t.state() == xbase::TableState::Insert ? 0 : t.recNo();
    const uint32_t other = Other_ArmHolder(t, self, arm);
    if (!other || arm == toldNumber_) return "";
    toldNumber_ = arm;
    return duplicateNumberWarning(t, other);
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
    capturedDog_ = t.recNo() != 0 && t.state() != xbase::TableState::Insert ? t.fieldText(E::dog) : std::string();
    chosenJuniorKey_.reset();
    toldNumber_.clear();
}

} // namespace bw
