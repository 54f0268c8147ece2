#pragma once

// The label printouts of a show and of a club's mailing list: exhibit-number (armband)
// labels, one address label per household of a show, and address labels of a mailing
// list, all on the label printer. Each kind counts the labels its run will produce with
// the same rule the run uses, so the window's figures and the sheets agree.

#include <functional>
#include <string>
#include <vector>

#include "print/LabelPrinter.h"

namespace xbase {
class Table;
}

namespace bw {
class Tdmod;
struct SecretaryInfo;
}

namespace bw::labels {

// ---- layouts --------------------------------------------------------------------------

enum class ArmbandStock { Parcel, Shipping };

print::LabelStock armbandStock(ArmbandStock stock);
// One centred bold number per label, read through value; every number prints whole.
print::LabelLayout armbandLayout(ArmbandStock stock, std::function<std::string()> value);
// The design that suits a stock's label size, laid out in proportion on its labels.
print::LabelLayout armbandLayout(const print::LabelStock& stock, std::function<std::string()> value);

// The seven lines of an address label: name line, address lines 1 to 4, postal code,
// country.
struct AddressLines {
    std::function<std::string()> name, address1, address2, address3, address4, zip, country;
};
// The address label of the 14-label stock.
print::LabelLayout addressLayout(AddressLines lines);
// The same lines on the narrower labels of the 21-label stock used for judges.
print::LabelLayout judgeAddressLayout(AddressLines lines);
// The lines read from the current record of a table with the fields salutation, first,
// last, address1..address4, zip and country (entries, mailing list, judges).
AddressLines addressLinesOf(const xbase::Table& table);

// "Mrs Ann Smith": salutation, first and last name, each trimmed, joined by single
// blanks; without the salutation when it is blank.
std::string nameLine(const std::string& salutation, const std::string& first, const std::string& last);
std::string nameLineOf(const xbase::Table& table);

// ---- counts and their wording ---------------------------------------------------------

// The figures a label window shows (print::CountTexts).
using print::CountTexts;

// "1 label" / "3 labels".
std::string labelsWord(int n);
CountTexts armbandCountTexts(int labels, ArmbandStock stock);
CountTexts armbandCountTexts(int labels, const print::LabelStock& stock);
CountTexts entryLabelCountTexts(int labels, int perSheet = print::LabelStock::address().perSheet());
CountTexts mailLabelCountTexts(int labels, int perSheet = print::LabelStock::address().perSheet());

// ---- runs -----------------------------------------------------------------------------

// What a run may be told while it goes (print::RunControl).
using print::RunControl;

// A run over a table from its first record in its current order: decide answers Print
// or Skip for the current record, printed is told after each label printed. count gives
// the labels such a run produces, through the same rule.
struct LabelRule {
    std::function<print::LabelAction()> decide;
    std::function<void()> printed;
};
int countLabels(xbase::Table& table, const LabelRule& rule);
print::LabelRunResult printLabels(xbase::Table& table, print::LabelPrinter& printer, print::Canvas& canvas,
                                  const RunControl& control, bool centre, const std::string& title,
                                  const LabelRule& rule);

// Every record the entries table shows (marked ones too when it does not hide them), in
// exhibit-number order (ARMBAND); the count is of the same records. The table's order
// and record are put back.
int countArmbandLabels(xbase::Table& entries);
print::LabelRunResult printArmbandLabels(xbase::Table& entries, ArmbandStock stock, print::Canvas& canvas,
                                         const RunControl& control = {});
print::LabelRunResult printArmbandLabels(xbase::Table& entries, const print::LabelStock& stock,
                                         print::Canvas& canvas, const RunControl& control = {});

// One label per household: entries in NAME order, records marked deleted left out, and
// an entry whose name line and first address line repeat the previous label's gets none.
int countEntryLabels(xbase::Table& entries);
// The stock is the 14-label address stock unless another is chosen; the address layout
// is laid out in proportion on other label sizes.
print::LabelRunResult printEntryLabels(xbase::Table& entries, print::Canvas& canvas,
                                       const RunControl& control = {},
                                       const print::LabelStock& stock = print::LabelStock::address());

// Every record of the mailing list the table shows (its stored-record filter applies),
// in NAME order, records marked deleted left out; postal only also leaves out records
// with an e-mail address. The grid is centred across the page.
int countMailLabels(xbase::Table& mail, bool postalOnly);
print::LabelRunResult printMailLabels(xbase::Table& mail, bool postalOnly, print::Canvas& canvas,
                                      const RunControl& control = {},
                                      const print::LabelStock& stock = print::LabelStock::address());

// ---- the club's return address ----------------------------------------------------------

// The return address of the club: its name, then the secretary's name, address lines and
// postal code as the settings give them (a line left blank or "Unknown" takes no room).
AddressLines returnAddressLines(const std::string& clubName, const SecretaryInfo& secretary);
// Of the current club slot and the secretary of the data module's settings.
AddressLines returnAddressOf(const Tdmod& m);
CountTexts returnLabelCountTexts(int labels, int perSheet = print::LabelStock::address().perSheet());
// count labels of the address from the run's start position, on the 14-label address
// stock unless another is chosen.
print::LabelRunResult printReturnAddressLabels(const AddressLines& lines, int count, print::Canvas& canvas,
                                               const RunControl& control = {},
                                               const print::LabelStock& stock = print::LabelStock::address());

} // namespace bw::labels
