#pragma once

// Bringing a club's mailing list up to date from a show's entries: every exhibitor is
// looked up in the list; a new one gets a record, a known one the entry's address,
// telephone, e-mail and salutation, and the show's number is added to the record's
// history of shows entered.
//
// The update is all or nothing: the new list is written beside the old one and renamed
// over it only when the run has gone through, so a run that is stopped, fails, or is
// killed leaves the list as it was.

#include <functional>
#include <optional>
#include <string>

namespace xbase {
class Table;
}

namespace bw {
class Prompter;
class Tdmod;
}

namespace bw::mail {

// Which of the second owner and the first address line an update takes from the show
// (true) rather than keeping the list's (false). The second-owner dialog sets them; they
// are kept as last chosen for the rest of the program's run and apply to every known
// exhibitor, also those for whom the dialog is not shown.
struct ReplaceChoices {
    bool owner2 = true;
    bool address1 = true;
};

// The exhibitor the second-owner dialog asks about: the list's side as the list stood
// before the run, the show's side from the entry.
struct SecondOwnerCase {
    std::string name;  // the entry's first and last name, trimmed, joined by a blank
    std::string listOwner2, listAddress1;
    std::string showOwner2, showAddress1;
};

// The answer to the second-owner dialog: the two choices, and what the run does next.
struct SecondOwnerAnswer {
    enum class Then {
        AskAgain,        // ask about the next exhibitor whose second owner differs
        SameForTheRest,  // the choices stand for every later exhibitor of this run, unasked
        Stop,            // stop the run here: the exhibitors handled before are kept
    };
    ReplaceChoices choices;
    Then then = Then::AskAgain;
};

// What an update asks while it runs. Missing answers take the rules given with each.
struct UpdateQuestions {
    // The second-owner dialog, asked once per exhibitor and second owner of the show that
    // is not the one the list held before the run (a person the run itself added to the
    // list is not asked about: the list keeps the first entry's second owner and
    // address). Without it the choices stand as they are.
    std::function<SecondOwnerAnswer(const SecondOwnerCase&, const ReplaceChoices& current)> secondOwner;
    // A history longer than 20 characters, offered for editing: the text to store, or
    // nothing to store it as it is (cut to the field). Without it, the prompter's
    // "Too Much Data for this record" question.
    std::function<std::optional<std::string>(const std::string& name, const std::string& history)> longHistory;
    // Asked before each entry with the entries handled so far and their number in all;
    // true stops the run and leaves the list untouched.
    std::function<bool(size_t done, size_t total)> stop;
};

struct UpdateResult {
    int added = 0;     // new list records
    int updated = 0;   // updates of known exhibitors
    int repeated = 0;  // entries passed over: same exhibitor and second owner as the last
    bool stopped = false;   // the run did not go through (the show is not marked processed)
    bool keptPart = false;  // stopped at the second-owner dialog: what was done before is written
    std::string stoppedAt;  // the exhibitor the run stopped at (the dialog's name)
};

// The history of shows entered grows by ", " + the show number (the number alone on an
// empty history); a history that already lists the show is left as it is, so processing
// a show again, or the same exhibitor with another second owner, does not list it twice.
std::string appendShow(const std::string& history, int showNum);
// The rule for a history that has grown too long when nobody is asked: the oldest shows
// are dropped until it fits in `limit` characters.
std::string crunchHistory(const std::string& history, size_t limit = 20);

// The list key of a person: the list's NAME key (last name in 20 characters, then the
// first name in 25, upper-cased) made from the names of an entry or a list record, so
// that the entries' wider last names meet the list's.
std::string personKey(const std::string& last, const std::string& first);

// Updates the open list (m.Mail) from the entries table, walked in its current order and
// hiding, records marked deleted included when it shows them. Throws DataError when the
// new list cannot be written (the old one stays). The list is open again afterwards, in
// the order, filter and hiding it had, on its first record.
UpdateResult Update_MailList(Tdmod& m, xbase::Table& entries, int showNum, ReplaceChoices& choices,
                             const UpdateQuestions& questions);

// The last show processed ([LastShow] LastShow in gendefs.ini), read as a whole number.
int lastShowProcessed(const Tdmod& m);
void setLastShowProcessed(const Tdmod& m, int showNum);

// "The current Mailing List is NOT VALID ..." when the list's club is not the show's;
// empty when they agree.
std::string clubMismatch(const std::string& listClub, const std::string& showClub);

// Processes a show's entries table (already open) into the open list: the question
// "already processed" when the show is not above the last one processed, the update, and
// the new last show processed. False when the user answered No or stopped the run.
bool Process_Entries(Tdmod& m, xbase::Table& entries, int showNum, ReplaceChoices& choices,
                     const UpdateQuestions& questions, UpdateResult* result = nullptr);

enum class ProcessOutcome { Done, Cancelled, ClubMismatch, NotAgain, Stopped };

// "Process A Show" of the mailing list window: the current show (after asking), or a
// show chosen in the open-file dialog; the show that was open is open again afterwards.
// result, when given, receives the run's figures (Stopped: how it stopped).
ProcessOutcome Process_Show(Tdmod& m, ReplaceChoices& choices, const UpdateQuestions& questions,
                            UpdateResult* result = nullptr);

// What the secretary is told when a run stopped at the second-owner dialog.
std::string stoppedPartMessage(const UpdateResult& result);

} // namespace bw::mail
