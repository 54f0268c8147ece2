#pragma once

// Typing a show's results as a steward reads them from the judges' books, without a
// window: class by class in the judging order, each box checked as it is filled and the
// class saved at once when it passes, so nothing typed is lost. The results window is
// this session's face; tests and the benchmark drive it directly.

#include <memory>
#include <string>
#include <vector>

#include "results/Results.h"
#include "results/ResultsTable.h"

namespace bw {
class Tdmod;
}

namespace bw::results {

class ResultsSession {
public:
    // The open show with its catalogue compiled (Build_Catalog); order: the classes in
    // judging order (classes of the NFC group have no placings and are left out).
    ResultsSession(Tdmod& m, std::vector<long> order);

    const std::vector<long>& classes() const { return order_; }
    const ShowEntries& entries() const { return entries_; }
    const ShowResults& results() const { return table_.results(); }
    ClassResult classResult(long classNum) const;
    // "Class 3.   Puppy Dog (5)"-style heading, with the exhibits entered.
    std::string heading(long classNum) const;

    // Each answers "" when the value was taken and saved, else the sentence saying why
    // not (nothing saved). A box's text is an exhibit number or empty.
    std::string setPlacing(long classNum, int place, const std::string& text);
    // The absentees of the class as typed: exhibit numbers separated by blanks or commas.
    std::string setAbsent(long classNum, const std::string& text);
    // Before moving on from a class: a placing left empty above a filled one.
    std::string checkBeforeLeaving(long classNum) const;

    // The awards asked for after a class in the judging order: its breed's when it is
    // the breed's last class in its section, its group's own when it is the group's last
    // class (AwardPlan); none otherwise.
    std::vector<AwardsDue> awardsAfter(long classNum) const;
    std::string setAward(const AwardScope& scope, const std::string& award, const std::string& text);
    // Every result at once (an import the checks passed).
    void replaceAll(const ShowResults& results) { table_.replaceAll(results); }

private:
    Tdmod& m_;
    ShowEntries entries_;
    ResultsTable table_;
    std::vector<long> order_;
};

// The classes of the show in catalogue order (class number), those of the NFC group
// left out: the judging order of a show without a plan.
std::vector<long> catalogueOrder(const ShowEntries& entries);

} // namespace bw::results
