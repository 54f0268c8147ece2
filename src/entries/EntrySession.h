#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "eligibility/Eligibility.h"
#include "eligibility/KeptEntries.h"
#include "entries/DogMaster.h"
#include "entries/EntryRules.h"

namespace bw {

class Tdmod;

// One entry of the open show (TzDbf1) as the entry window works on it, without the
// window: Add (the owner of the entry shown remembered for Fill-In), the dog's name picked
// from the master or typed, Save (the derived fields, the exhibit number when numbers are
// given as entries are input, the dog master written), Cancel, Edit and Delete. Questions
// and refusals go to the data module's prompter in the program's own sentences; what the
// window shows afterwards comes back in the results.
//
//   EntrySession s(m);
//   s.readClubSettings(); s.readDogList(); s.readJuniorClasses();
//   s.add();
//   s.leaveDogName(nullptr, "Brindle Boy");      // a new dog
//   m.TzDbf1.setField(E::classes, "1,3");        // typed into the boxes
//   s.save("Dog");
class EntrySession {
public:
    explicit EntrySession(Tdmod& m);

    // ---- the open show ---------------------------------------------------------------
    // What a show just opened needs, each read on its own so that one failing (thrown)
    // leaves the others: the club's settings with the show's own club ID (from its file
    // name), the dog master's names for the pick list (again after a new dog or an
    // import; cleared when the master cannot be read), the show's junior classes.
    void readClubSettings();
    void readDogList();
    void clearDogList() { dogList_.clear(); }
    const std::vector<DogListItem>& dogList() const { return dogList_; }
    void readJuniorClasses();
    const std::vector<JuniorClass>& juniorClasses() const { return juniorClasses_; }

    // ---- one entry --------------------------------------------------------------------
    // Starts a new entry with the club's default breed and country; remembers the owner
    // of the entry shown. True when Fill-In is offered (there was an entry to remember).
    bool add();
    // Copies the remembered owner into the entry being added; false (nothing done) when
    // no entry is being added. Fill-In is offered once per Add.
    bool fillIn();
    bool fillInOffered() const { return fillInOffered_; }
    // Leaving the dog's name during Add: picked is the pick list's item, or nullptr when
    // the name was typed. A dog the show has already asks "Entry Found!"; going to that
    // entry drops the new one (EditExisting, the existing entry is then current).
    DogPickResult leaveDogName(const DogListItem* picked, const std::string& typed);
    // The junior class chosen in the list for the entry shown.
    void chooseJuniorClass(const std::string& allkey) { chosenJuniorKey_ = allkey; }
    // Starts editing the entry shown; false when there is none.
    bool edit();
    // Leaving the exhibit number's box while an entry is added or edited: the warning that
    // another entry holds the number typed; "" when none holds it, or when it was told for
    // this number already (Save does not tell it again).
    std::string leaveExhibitNumber();

    struct SaveResult {
        bool saved = false;
        // Not saved because the owner's name or address is missing and the secretary
        // chose to complete it: the box to go to.
        enum class Box { None, LastName, Address } completeBox = Box::None;
        std::string warning;          // told after a save, e.g. a number another entry holds
        bool dogListChanged = false;  // a new or renamed dog: the pick list was read again
    };
    // Saves the entry being added or edited (sexText: the sex as the box shows it). An
    // entry without the owner's name or address asks first; classes that cannot be
    // entered are refused with their message. A class the club's rules do not let the
    // dog enter (and it is not kept in already) is told with the rules' sentence, and
    // the secretary transfers it to the class offered, keeps it with a reason (kept
    // beside the entry once it is saved) or goes back to the entry. Saved: first class,
    // section, catalogue group (and the number, numbering as inputted) derived, the dog
    // master written.
    SaveResult save(const std::string& sexText);
    // The classes of the entry as typed that the rules do not let its dog enter, and
    // that it is not kept in: what the window tells as soon as the classes are typed.
    std::vector<Refusal> refusals(const std::string& sexText);
    void cancel();
    // Delete: marks the entry shown after "Delete Record ?", or takes the mark off a marked
    // one. False when nothing changed (no entry, or the question was answered Cancel).
    bool toggleDeleted();

    // ---- following the table ------------------------------------------------------------
    // Another entry is shown (or the shown one again after a save): its dog's name is what
    // the master record to update is found by; the junior class choice is forgotten.
    void entryShown();
    const std::string& capturedDogName() const { return capturedDog_; }
    bool newDog() const { return newDog_; }

private:
    const ShowRules& showRules();
    // Asks about each refusal; false when the secretary went back to the entry. Classes
    // transferred are changed in the entry; kept ones are added to keep.
    bool settleRefusals(const std::string& sexText, std::vector<KeptEntry>& keep);

    Tdmod& m_;
    // The open show's rules, read on first use and again when the show, its classes or
    // the club's rules change.
    ShowRules rules_;
    std::string rulesStamp_;
    OwnerDetails remembered_;
    bool fillInOffered_ = false;
    std::vector<DogListItem> dogList_;
    std::vector<JuniorClass> juniorClasses_;
    std::optional<std::string> chosenJuniorKey_;
    std::string capturedDog_;
    bool newDog_ = false;
    std::string toldNumber_;  // the number another entry holds, told as its box was left
};

} // namespace bw
