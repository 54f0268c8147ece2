/*
 * Lays out and runs the label printouts: armband numbers, one address label per household of the
 * entries, mailing-list labels and the club's return-address labels. Each table-driven kind pairs
 * a count function with a print function that apply the same LabelRule, so the window's figures
 * match the run. printLabels turns a table walk into a print::LabelRun for the LabelPrinter,
 * asking the rule before each label and telling it after. A rule's printed callback can carry
 * state from one label to the next, as Household does. Return-address labels use their own run
 * that repeats fixed lines until the count is reached.
 */
#include "labels/Labels.h"

#include "data/CursorKeeper.h"
#include "data/IniFile.h"
#include "data/Settings.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "xbase/Table.h"

namespace bw::labels {

namespace {
using E = tables::Entries;
using ML = tables::Mail;
} // namespace

using print::LabelAction;
using print::LabelLayout;
using print::LabelRunResult;
using print::LabelStack;
using print::LabelStock;
using print::LabelText;

// ---- layouts --------------------------------------------------------------------------

LabelStock armbandStock(ArmbandStock stock)
{
    return stock == ArmbandStock::Parcel ? LabelStock::parcel() : LabelStock::shipping();
}

LabelLayout armbandLayout(ArmbandStock stock, std::function<std::string()> value)
{
    LabelText t;
    LabelLayout l;
    if (stock == ArmbandStock::Parcel) {
        // Positions and sizes are in the design's own units, set against designWidth and
        // designHeight; the parcel design's characters are about twice as tall as the shipping
        // design's.
        t.left = 16, t.top = 80, t.width = 481, t.height = 225, t.charHeight = 200;
        l.designWidth = 1390, l.designHeight = 991;
    } else {
        t.left = 12, t.top = 43, t.width = 361, t.height = 97, t.charHeight = 93;
        l.designWidth = 990, l.designHeight = 570;
    }
    t.bold = true;
    t.align = print::Align::Center;
    // Every number prints whole: a number too wide for the box at this size (five
    // digits on the parcel labels) is drawn smaller, never cut.
    t.minCharHeight = t.charHeight / 4;
    t.value = std::move(value);
    l.texts = {t};
    return l;
}

LabelLayout armbandLayout(const LabelStock& stock, std::function<std::string()> value)
{
    // the large design on labels at least 12 cm wide, the small one on the others
    return armbandLayout(stock.labelWidth >= 1200 ? ArmbandStock::Parcel : ArmbandStock::Shipping, std::move(value));
}

namespace {

// Every line of a stack gets character height 13; autoSize is passed through, and in this file
// only the judge label's name line asks for it.
LabelText stackLine(int left, int width, int height, std::function<std::string()> value, bool autoSize = false)
{
    LabelText t;
    t.left = left;
    t.width = width;
    t.height = height;
    t.charHeight = 13;
    t.autoSize = autoSize;
    t.value = std::move(value);
    return t;
}

} // namespace

LabelLayout addressLayout(AddressLines l)
{
    LabelStack s{9, 8, 352, 128, 1, {}};
    // The country line is as wide as the others: country names run to twenty letters and
    // more ("Bosnia and Herzegovina").
    s.lines = {stackLine(22, 325, 18, l.name),     stackLine(22, 325, 17, l.address1),
               stackLine(22, 325, 17, l.address2), stackLine(22, 325, 17, l.address3),
               stackLine(22, 325, 17, l.address4), stackLine(22, 325, 17, l.zip),
               stackLine(21, 325, 17, l.country)};
    LabelLayout layout{{}, {s}};
    layout.designWidth = 990, layout.designHeight = 381;
    return layout;
}

LabelLayout judgeAddressLayout(AddressLines l)
{
    LabelStack s{7, 10, 224, 127, 1, {}};
    s.lines = {stackLine(11, 205, 17, l.name, true), stackLine(10, 205, 17, l.address1),
               stackLine(10, 205, 17, l.address2),   stackLine(10, 205, 17, l.address3),
               stackLine(10, 205, 17, l.address4),   stackLine(10, 205, 17, l.zip),
               stackLine(10, 205, 17, l.country)};
    LabelLayout layout{{}, {s}};
    // Same design height as the address layout but 635 wide against 990, with lines narrowed to
    // 205 to suit the narrower judge labels.
    layout.designWidth = 635, layout.designHeight = 381;
    return layout;
}

std::string nameLine(const std::string& salutation, const std::string& first, const std::string& last)
{
    // Only the salutation is dropped when blank; a blank first name still leaves the blanks around
    // it, so "Mrs", "" and "Smith" give "Mrs  Smith".
    const std::string s = trim(salutation), f = trim(first), l = trim(last);
    return s.empty() ? f + " " + l : s + " " + f + " " + l;
}

std::string nameLineOf(const xbase::Table& t)
{
    return nameLine(t.text(ML::salutation), t.text(ML::first), t.text(ML::last));
}

// Of the mailing list, the entries or the judges alike: the handles of the list find the
// fields of the same names in the others.
AddressLines addressLinesOf(const xbase::Table& t)
{
    // Each line is a closure that reads its field when called, so a layout built once before the
    // run prints whatever record is current at each label; the table must outlive the layout.
    auto field = [&t](xbase::FieldRef f) { return [&t, f] { return t.text(f); }; };
    return {[&t] { return nameLineOf(t); }, field(ML::address1), field(ML::address2), field(ML::address3),
            field(ML::address4),             field(ML::zip),      field(ML::country)};
}

// ---- counts ---------------------------------------------------------------------------

std::string labelsWord(int n)
{
    return std::to_string(n) + (n == 1 ? " label" : " labels");
}

namespace {

const char* sheetWord(int sheets)
{
    // Plural only above one sheet, so 0 sheets also reads "sheet of labels".
    return sheets > 1 ? "sheets of labels" : "sheet of labels";
}

} // namespace

CountTexts armbandCountTexts(int labels, ArmbandStock stock)
{
    return armbandCountTexts(labels, armbandStock(stock));
}

CountTexts armbandCountTexts(int labels, const LabelStock& stock)
{
    // The sheet count and its word are separate lines here; the last-sheet lines appear only when
    // more than one sheet is needed and the last one is part-used.
    const print::SheetCount s = print::sheetsNeeded(labels, stock.perSheet());
    CountTexts t;
    t.lines = {"Your Database contains " + std::to_string(labels) + "  Records", "You will need ",
               std::to_string(s.sheets), sheetWord(s.sheets)};
    if (s.sheets > 1 && s.lastSheetLabels > 0) {
        t.lines.push_back("The last sheet will use");
        t.lines.push_back(labelsWord(s.lastSheetLabels));
    }
    return t;
}

CountTexts entryLabelCountTexts(int labels, int perSheet)
{
    const print::SheetCount s = print::sheetsNeeded(labels, perSheet);
    CountTexts t;
    t.lines = {"Your Database contains  " + std::to_string(labels) + "  unique Records",
               "You will need  " + std::to_string(s.sheets), sheetWord(s.sheets)};
    if (s.sheets > 1 && s.lastSheetLabels > 0) {
        t.lines.push_back("The last sheet will use");
        t.lines.push_back(labelsWord(s.lastSheetLabels));
    }
    return t;
}

namespace {

// "You have  N  <what> to print", the sheets needed, and the part-used last sheet, told
// even when it is the only one.
CountTexts toPrintCountTexts(int labels, const char* what, int perSheet)
{
    const print::SheetCount s = print::sheetsNeeded(labels, perSheet);
    CountTexts t;
    t.lines = {"You have  " + std::to_string(labels) + "  " + what + " to print",
               "You will need  " + std::to_string(s.sheets) + " " + sheetWord(s.sheets)};
    // Unlike the two counts above, a single part-used sheet is also told.
    if (s.lastSheetLabels > 0) t.lines.push_back("The last sheet will use " + labelsWord(s.lastSheetLabels));
    return t;
}

} // namespace

CountTexts mailLabelCountTexts(int labels, int perSheet)
{
    return toPrintCountTexts(labels, "records", perSheet);
}

// ---- runs -----------------------------------------------------------------------------

int countLabels(xbase::Table& t, const LabelRule& rule)
{
    // printed is called for each counted record, so a stateful rule such as Household advances
    // just as in the real run; the walk moves the table's cursor, which callers put back with
    // CursorKeeper.
    int n = 0;
    for (t.first(); !t.eof(); t.next()) {
        if (rule.decide() != LabelAction::Print) continue;
        ++n;
        if (rule.printed) rule.printed();
    }
    return n;
}

LabelRunResult printLabels(xbase::Table& t, print::LabelPrinter& printer, print::Canvas& canvas,
                           const RunControl& control, bool centre, const std::string& title,
                           const LabelRule& rule)
{
    bool cancelled = false;
    print::LabelRun run;
    run.title = title;
    run.startRow = control.start.row;
    run.startColumn = control.start.column;
    run.centre = centre;
    run.atEnd = [&t] { return t.eof(); };
    run.next = [&t] { t.next(); };
    // A Stop already set is left alone; a cancel turns the action into Stop and is remembered so
    // the result is marked aborted; otherwise the rule decides Print or Skip for the current
    // record.
    run.beforePrint = [&](LabelAction& action) {
        if (action == LabelAction::Stop) return;
        if (control.cancelled && control.cancelled()) {
            cancelled = true;
            action = LabelAction::Stop;
            return;
        }
        action = rule.decide();
    };
    run.afterPrint = rule.printed;
    // The run starts at the first record in the order the caller set; atEnd and next then follow
    // that order.
    t.first();
    LabelRunResult result = printer.print(canvas, run);
    if (cancelled) result.aborted = true;
    return result;
}

namespace {

// One label per household: the name line and first address line of the last label
// printed; a repeat of both gets no label.
struct Household {
    explicit Household(const xbase::Table& table) : t(table) {}
    const xbase::Table& t;
    std::string previous;
    bool any = false;

    LabelRule rule()
    {
        // Deleted records are skipped before the key is looked at, and they leave previous
        // unchanged.
        return {[this] {
                    if (t.deleted()) return LabelAction::Skip;
                    // any keeps the first record from matching an empty previous key; only the
                    // last printed label is compared, so repeats are caught only when adjacent,
                    // which NAME order brings about.
                    return any && key() == previous ? LabelAction::Skip : LabelAction::Print;
                },
                [this] {
                    previous = key();
                    any = true;
                }};
    }
    std::string key() const { return nameLineOf(t) + trim(t.text(ML::address1)); }
};

LabelRule mailRule(const xbase::Table& t, bool postalOnly)
{
    return {[&t, postalOnly] {
                if (t.deleted()) return LabelAction::Skip;
                // A blank or all-space e-mail counts as none, so such a record still prints when
                // postal only.
                if (postalOnly && !trim(t.text(ML::email)).empty()) return LabelAction::Skip;
                return LabelAction::Print;
            },
            {}};
}

} // namespace

int countArmbandLabels(xbase::Table& entries)
{
    // Counted as the run prints: every record the table shows, so that the sheets the
    // window asks for are the sheets the run uses.
    CursorKeeper keep(entries);
    entries.setOrder("ARMBAND");
    return countLabels(entries, {[] { return LabelAction::Print; }, {}});
}

LabelRunResult printArmbandLabels(xbase::Table& entries, ArmbandStock stock, print::Canvas& canvas,
                                  const RunControl& control)
{
    return printArmbandLabels(entries, armbandStock(stock), canvas, control);
}

LabelRunResult printArmbandLabels(xbase::Table& entries, const LabelStock& stock, print::Canvas& canvas,
                                  const RunControl& control)
{
    CursorKeeper keep(entries);
    entries.setOrder("ARMBAND");
    // The number is read from the arm field of each record as the run reaches it.
    print::LabelPrinter printer(stock, armbandLayout(stock, [&entries] { return entries.text(E::arm); }));
    // Every record the table shows gets its number, in numerical order.
    return printLabels(entries, printer, canvas, control, false, "Exhibit Numbers",
                     {[] { return LabelAction::Print; }, {}});
}

int countEntryLabels(xbase::Table& entries)
{
    CursorKeeper keep(entries);
    // NAME order puts the entries of one household next to each other, which the Household rule
    // needs for its one-label check.
    entries.setOrder("NAME");
    Household h(entries);
    return countLabels(entries, h.rule());
}

LabelRunResult printEntryLabels(xbase::Table& entries, print::Canvas& canvas, const RunControl& control,
                                const LabelStock& stock)
{
    CursorKeeper keep(entries);
    entries.setOrder("NAME");
    print::LabelPrinter printer(stock, addressLayout(addressLinesOf(entries)));
    Household h(entries);
    return printLabels(entries, printer, canvas, control, false, "Address Mailing Labels", h.rule());
}

int countMailLabels(xbase::Table& mail, bool postalOnly)
{
    // No order is set: the mail rule looks at each record alone, so the count matches the
    // NAME-ordered print run.
    CursorKeeper keep(mail);
    return countLabels(mail, mailRule(mail, postalOnly));
}

LabelRunResult printMailLabels(xbase::Table& mail, bool postalOnly, print::Canvas& canvas,
                               const RunControl& control, const LabelStock& stock)
{
    CursorKeeper keep(mail);
    mail.setOrder("NAME");
    print::LabelPrinter printer(stock, addressLayout(addressLinesOf(mail)));
    return printLabels(mail, printer, canvas, control, true, "Mailing Labels", mailRule(mail, postalOnly));
}

AddressLines returnAddressLines(const std::string& clubName, const SecretaryInfo& secretary)
{
    // Lines keep their order with blank and "Unknown" ones dropped, so later lines move up; a club
    // name, secretary name, two address lines and a postal code fill five slots.
    std::vector<std::string> lines;
    for (const std::string& line : {clubName, secretary.name, secretary.address1, secretary.address2,
                                    secretary.address3, secretary.address4, secretary.zip}) {
        const std::string t = trim(line);
        if (!t.empty() && t != ini::kUnknown) lines.push_back(t);
    }
    // The seven inputs never exceed seven, so resizing only pads the unused slots with empty
    // lines.
    lines.resize(7);
    // Each closure holds its own copy of the text, so the lines stay valid after the source
    // strings are gone.
    auto text = [](std::string t) { return [t] { return t; }; };
    return {text(lines[0]), text(lines[1]), text(lines[2]), text(lines[3]),
            text(lines[4]), text(lines[5]), text(lines[6])};
}

AddressLines returnAddressOf(const Tdmod& m)
{
    return returnAddressLines(m.Get_ClubName(), readSecretary(IniFile(m.SettingsPath())));
}

CountTexts returnLabelCountTexts(int labels, int perSheet)
{
    return toPrintCountTexts(labels, "return address labels", perSheet);
}

LabelRunResult printReturnAddressLabels(const AddressLines& lines, int count, print::Canvas& canvas,
                                        const RunControl& control, const LabelStock& stock)
{
    print::LabelPrinter printer(stock, addressLayout(lines));
    int printed = 0;
    bool cancelled = false;
    print::LabelRun run;
    run.title = "Return Address Labels";
    run.startRow = control.start.row;
    run.startColumn = control.start.column;
    // atEnd is true from the outset when count is 0 or less; next does nothing because every label
    // shows the same lines, and only afterPrint moves toward the end.
    run.atEnd = [&] { return printed >= count; };
    run.next = [] {};
    run.beforePrint = [&](LabelAction& action) {
        if (action == LabelAction::Stop) return;
        if (control.cancelled && control.cancelled()) {
            cancelled = true;
            action = LabelAction::Stop;
        }
    };
    run.afterPrint = [&] { ++printed; };
    LabelRunResult result = printer.print(canvas, run);
    if (cancelled) result.aborted = true;
    return result;
}

} // namespace bw::labels
