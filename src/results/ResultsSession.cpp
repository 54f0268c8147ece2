/*
 * Turns the text a steward types into checked changes to a show's results. Each setter parses the
 * box, asks the matching check about the would-be result, and only when it passes hands the class
 * or award to the ResultsTable, which writes it at once. Results are read back from the table each
 * time through results(), so the session keeps nothing of its own beyond the filtered judging
 * order.
 */
#include "results/ResultsSession.h"

#include <algorithm>
#include <sstream>

#include "data/Tdmod.h"
#include "data/Text.h"

namespace bw::results {

ResultsSession::ResultsSession(Tdmod& m, std::vector<long> order) : m_(m), entries_(m), table_(m)
{
    // Keeps only classes the entries know, dropping those whose group reads NFC in any letter
    // case; the order given is kept as it is, duplicates included.
    for (long n : order)
        if (entries_.hasClass(n) && upperAscii(entries_.group(n)) != "NFC") order_.push_back(n);
}

ClassResult ResultsSession::classResult(long classNum) const
{
    const ClassResult* r = results().of(classNum);
    // A class with nothing saved yet gives an empty ClassResult, so callers never handle a missing
    // one.
    return r ? *r : ClassResult{};
}

std::string ResultsSession::heading(long classNum) const
{
    // The count is the exhibits entered in the class, e.g. class 3 "Puppy Dog" with 5 entered
    // gives "Class 3.   Puppy Dog (5)".
    const size_t entered = entries_.arms(classNum).size();
    return "Class " + std::to_string(classNum) + ".   " + entries_.className(classNum) + " (" + std::to_string(entered) +
           ")";
}

std::string ResultsSession::setPlacing(long classNum, int place, const std::string& text)
{
    const std::string arm = exhibitNumber(text);
    // Blank text gives an empty arm and so clears the placing; only non-blank text that is not an
    // exhibit number is refused here.
    if (arm.empty() && !trim(text).empty()) return "\"" + trim(text) + "\" is not an exhibit number.";
    ClassResult r = classResult(classNum);
    // place indexes placed from zero (load stores placing n at n-1); retyping the stored number
    // writes nothing and runs no check.
    if (r.placed[size_t(place)] == arm) return "";
    if (std::string why = checkPlacing(entries_, classNum, r, place, arm); !why.empty()) return why;
    r.placed[size_t(place)] = arm;
    table_.saveClass(classNum, r);
    return "";
}

std::string ResultsSession::setAbsent(long classNum, const std::string& text)
{
    std::string spaced = text;
    std::replace(spaced.begin(), spaced.end(), ',', ' ');
    std::istringstream words(spaced);
    ClassResult r = classResult(classNum);
    ClassResult next = r;
    // Absentees are rebuilt from the typed text alone, each checked against the list built so far,
    // so a number typed twice counts once and any refusal leaves the stored list untouched.
    next.absent.clear();
    for (std::string w; words >> w;) {
        const std::string arm = exhibitNumber(w);
        if (arm.empty()) return "\"" + w + "\" is not an exhibit number.";
        if (std::find(next.absent.begin(), next.absent.end(), arm) != next.absent.end()) continue;
        if (std::string why = checkAbsent(entries_, classNum, next, arm); !why.empty()) return why;
        next.absent.push_back(arm);
    }
    // When the typed list gives back the stored result exactly, nothing is written.
    if (next == r) return "";
    table_.saveClass(classNum, next);
    return "";
}

std::string ResultsSession::checkBeforeLeaving(long classNum) const
{
    return checkGap(classNum, classResult(classNum));
}

std::vector<AwardsDue> ResultsSession::awardsAfter(long classNum) const
{
    // worked out afresh: the club may have changed a section's awards meanwhile
    std::map<long, std::vector<AwardsDue>> due = AwardPlan(m_, entries_).dueAfter(order_);
    auto it = due.find(classNum);
    return it == due.end() ? std::vector<AwardsDue>{} : std::move(it->second);
}

std::string ResultsSession::setAward(const AwardScope& scope, const std::string& award, const std::string& text)
{
    const std::string arm = exhibitNumber(text);
    if (arm.empty() && !trim(text).empty()) return "\"" + trim(text) + "\" is not an exhibit number.";
    // An unchanged award writes nothing; an empty box removes the award without any check.
    if (results().award(scope, award) == arm) return "";
    if (!arm.empty()) {
        ShowResults would = results();
        would.setAward(scope, award, arm);
        // The check sees the whole show as it would be with the award set, on a copy, so a refusal
        // changes nothing stored.
        if (std::string why = checkAward(entries_, would, {scope, award, arm}); !why.empty()) return why;
    }
    table_.saveAward(scope, award, arm);
    return "";
}

std::vector<long> catalogueOrder(const ShowEntries& entries)
{
    // Returns the class numbers as ShowEntries gives them; the session's constructor is what drops
    // NFC and unknown classes from any order passed to it.
    return entries.classNumbers();
}

} // namespace bw::results
