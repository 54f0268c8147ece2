#pragma once

// The fees report of a show, as a document (printed, previewed, saved as RTF) and as a
// spreadsheet (CSV): what each exhibitor owes, has paid and still owes; the fees of the
// show by kind; the payments by method and by date; the exhibitors who still owe, with
// their phone and e-mail, to chase before the show.

#include <string>

#include "fees/Fees.h"

namespace bw {

class Tdmod;

namespace print {
class RichDoc;
}

// What the report says of the open show.
void Build_FeesReport(Tdmod& m, const FeesLedger& ledger, print::RichDoc& doc);
void Build_FeesReport(Tdmod& m, print::RichDoc& doc);

// The spreadsheet: a row per exhibitor (fees by kind, owed, paid, balance, phone,
// e-mail) and a total row; after a blank row, a row per payment. UTF-8 with a byte-order
// mark, commas, CRLF, amounts as 12.50.
std::string Fees_Csv(Tdmod& m, const FeesLedger& ledger);
// Writes it into path (.csv): replaced only once whole; never one of the program's own
// files (DataError says why). Returns the number of exhibitors written.
int Export_Fees(Tdmod& m, const std::string& path);

} // namespace bw
