#pragma once

// The smaller lists of a show: the show class list and the data input check (band
// reports), the special notes and pre-paid catalogue listings (rich-text documents).

#include <string>

#include "data/CursorKeeper.h"
#include "print/BandReport.h"

namespace xbase {
class Table;
}

namespace bw {

class Tdmod;

namespace print {
class RichDoc;
}

// The show class list over the open show's class file in its current order: one line per
// class with its number, name, section, group, allkey and count (blank when 0).
print::BandReportDef ClassListReport(Tdmod& m);
// Opens the show class file when it is not open, counts the entries of every class
// afresh (Build_Catalog, when the show's entries are open) and puts the file on its
// first record in the order it had: the walk the class list report prints.
print::ReportRecords ClassListRecords(Tdmod& m);

// The data input check over the open show's entries in their current order, one block
// per entry; the title names the order.
print::BandReportDef VerifyReport(Tdmod& m, bool byName);
print::ReportRecords EntryRecords(xbase::Table& entries);

// Sets the entries table to the order of the data input check (no tag for input order,
// NAME for owner order) and puts the previous order and record back when it ends.
class VerifyOrder {
public:
    VerifyOrder(xbase::Table& entries, bool byName);

private:
    CursorKeeper keep_;
};

// The entries not marked deleted whose prepaidcat is set.
long Prepaid_Total(const xbase::Table& entries);

// The listings, built from the open show's entries in the table's current order; each
// leaves the table on its first record.
void Build_NotesListing(Tdmod& m, print::RichDoc& doc);
void Build_PrepaidListing(Tdmod& m, print::RichDoc& doc);

// "Club name  --  show date text" and friends read the club of the open show.
std::string Club_Name(const Tdmod& m);

} // namespace bw
