/*
 * Builds and prints exhibitor slips. Slip_Texts turns the entry the table stands on into the texts
 * of one slip, and SlipStock sizes three slips to a sheet. SlipLayout places each text as a
 * callback that reads a SlipTexts object when the slip is drawn. Print_Slips joins them: the label
 * printer holds a layout bound to a local SlipTexts, and the beforePrint hook refills that object
 * from the current record before each slip is drawn. Records are skipped when marked deleted,
 * outside the owner or dog selection, or a repeat of the record printed before. The run follows
 * the table's current order, which Slip_Order sets up.
 */
#include "reports/ExhibitorSlips.h"

#include <algorithm>
#include <cmath>

#include "data/Tables.h"
#include "data/Tdmod.h"
#include "print/Paper.h"
#include "reports/Lists.h"
#include "data/Text.h"
#include "entries/OwnerKey.h"
#include "xbase/Table.h"

namespace bw {

namespace {
using E = tables::Entries;
} // namespace

// Prepaid_Total counts the unmarked records with prepaidcat set, so a single such entry is enough
// to turn the catalogue line on for every slip.
bool Show_Has_Prepaid(const xbase::Table& entries) { return Prepaid_Total(entries) > 0; }

SlipTexts Slip_Texts(const xbase::Table& e, ClassNames& classes, const ReportSettings& settings,
                     bool prepaidShown)
{
    SlipTexts s;
    s.dogLine = "Dog Info:    " + e.text(E::dog) + "     " + "  Sex:  " + e.text(E::sex) +
                "    Birthdate:  " + Shown_BirthDate(e, settings.dateFormat);
    // The breed is appended only when settings.oneBreed is not set.
    if (!settings.oneBreed) s.dogLine += "   Breed:  " + e.text(E::breed);
    s.parentsLine = "Sire: " + e.text(E::sire) + "   Dam: " + e.text(E::dam);
    s.breederLine = "Breeder:  " + e.text(E::breeder);
    s.handlerLine = "Handler: " + e.text(E::agent);
    // Without prepaidShown, catalogueLine stays empty and that slip field prints nothing.
    if (prepaidShown) s.catalogueLine = std::string("Pre-Paid Catalog:  ") + (e.fieldBool(E::prepaidcat) ? "Yes" : "No");
    s.note = e.text(E::note);
    s.owner = Owner_Names(e);
    // owner2 is joined with " & " only when it is not blank, so a single owner gets no trailing
    // ampersand.
    if (const std::string owner2 = e.text(E::owner2); !owner2.empty()) s.owner += " & " + owner2;
    // The five fields fill s.address in order; s.address has five slots, so i stays within this
    // array.
    const xbase::FieldRef address[] = {E::address1, E::address2, E::address3, E::address4, E::country};
    for (size_t i = 0; i < s.address.size(); ++i) s.address[i] = e.text(address[i]);
    s.zip = e.text(E::zip);
    s.arm = e.text(E::arm);
    const std::vector<std::string> lines = Class_Lines(classes, e.fieldText(E::classes));
    // Only the first six lines that Class_Lines yields fit the six slots; any further lines are
    // dropped.
    for (size_t i = 0; i < lines.size() && i < s.classLines.size(); ++i) s.classLines[i] = lines[i];
    // The junior fields are filled only when jr_name is not blank, so a jr_class value without a
    // name never prints.
    if (const std::string jr = e.text(E::jr_name); !jr.empty()) {
        s.juniorName = jr;
        s.juniorClass = e.text(E::jr_class);
    }
    return s;
}

print::LabelStock SlipStock(print::PaperSize paper)
{
    print::LabelStock s;
    s.name = "Exhibitor slips";
    // Sizes are kept in tenths of a millimetre: A4 at 210 x 297 mm becomes 2100 x 2970.
    s.paperWidth = static_cast<int>(std::lround(paper.widthMm * 10));
    s.paperHeight = static_cast<int>(std::lround(paper.heightMm * 10));
    s.labelWidth = 1982;
    s.labelHeight = 931;
    s.leftMargin = 47;
    s.topMargin = 95;
    s.rightMargin = 72;
    s.bottomMargin = 81;
    // A sheet shorter than A4 (Letter) keeps three slips: they come closer together,
    // with narrower margins above and below.
    if (s.paperHeight < s.topMargin + s.bottomMargin + 3 * s.labelHeight) {
        s.topMargin = s.bottomMargin = 45;
        s.labelHeight = (s.paperHeight - s.topMargin - s.bottomMargin) / 3;
    }
    // The right margin is taken from whatever the paper leaves, replacing the 72 set above. A4
    // gives 2100 - 47 - 1982 = 71, and Letter (2159 wide) gives 130.
    s.rightMargin = s.paperWidth - s.leftMargin - s.labelWidth;
    s.columns = 1;
    s.rows = 3;
    return s;
}

namespace {

// Millimetres of the design in the label printer's units of 1/96 inch.
int u(double mm) { return static_cast<int>(std::lround(mm * 96.0 / 25.4)); }
constexpr double kSlipWidthMm = 198.2;
// Where the class lines start and end: a little inside the right end of the cut line
// below the slip.
constexpr double kClassLinesLeftMm = 133.3;
constexpr double kClassLinesRightMm = 195.0;
// Columns that texts on their left must stop short of.
constexpr double kExhibitLeftMm = 101.9;
constexpr double kJuniorLeftMm = 114.0;
constexpr double kZipLeftMm = 79.1;
constexpr double kOwedLeftMm = 51.0;  // the amount owed, right of the pre-paid catalogue
// This gap is the distance a text stops short of the next column or edge.
constexpr double kGapMm = 1.0;

print::LabelText slipText(double left, double top, double right, double points, bool bold,
                          std::function<std::string()> value)
{
    print::LabelText t;
    t.left = u(left);
    t.top = u(top);
    t.width = u(right - left);
    t.height = u(points * 25.4 / 72.0 * 1.2);
    t.charHeight = points * 96.0 / 72.0;
    t.bold = bold;
    t.value = std::move(value);
    return t;
}

} // namespace

// The slip texts are captured by reference, so current must outlive the layout, and each draw
// shows whatever it holds at that moment.
print::LabelLayout SlipLayout(const SlipTexts& c, const SlipHeading& h, double slipHeightMm)
{
    print::LabelLayout l;
    // Every text is a single-line field of the slip form, in the room its place leaves
    // before the next column; what is too long is drawn smaller, then cut (TextFit.h).
    auto add = [&](double left, double top, double right, std::function<std::string()> value,
                   double points = 10, bool bold = false) {
        l.texts.push_back(slipText(left, top, right, points, bold, std::move(value)));
    };
    // Heading texts are copied into their callbacks here, so later changes to h do not reach the
    // slips.
    auto fixed = [](std::string text) { return [text] { return text; }; };
    const double full = kSlipWidthMm - kGapMm;
    add(6.6, 2.1, full, fixed(h.clubName), 14, true);
    add(20.4, 8.5, full, fixed(h.showDate), 10, true);
    add(7.4, 14.8, full, [&c] { return c.dogLine; });
    add(7.4, 19.3, full, [&c] { return c.parentsLine; });
    add(7.4, 23.5, full, [&c] { return c.breederLine; });
    add(7.7, 28.0, kExhibitLeftMm - kGapMm, [&c] { return c.handlerLine; });
    add(7.7, 32.8, kOwedLeftMm - kGapMm, [&c] { return c.catalogueLine; });
    add(kOwedLeftMm, 32.8, kClassLinesLeftMm - kGapMm, [&c] { return c.owed; }, 9);
    // The note alone wraps, inside a 79.4 mm wide, 16.9 mm high box, so it can use several lines.
    add(12.7, 38.6, 12.7 + 79.4, [&c] { return c.note; });
    l.texts.back().wordWrap = true;
    l.texts.back().height = u(16.9);
    add(33.1, 52.7, kClassLinesLeftMm - kGapMm, [&c] { return c.owner; });
    // The postal code stands right of the fourth address line and the country.
    const double addressTops[] = {56.9, 61.1, 65.4, 69.6, 73.8};
    const double addressRights[] = {kJuniorLeftMm, kJuniorLeftMm, kJuniorLeftMm, kZipLeftMm, kZipLeftMm};
    // i is captured by value, so each callback reads its own address line.
    for (size_t i = 0; i < c.address.size(); ++i)
        add(33.1, addressTops[i], addressRights[i] - kGapMm, [&c, i] { return c.address[i]; });
    add(kZipLeftMm, 71.2, kJuniorLeftMm - kGapMm, [&c] { return c.zip; });
    add(kExhibitLeftMm, 28.6, 118.3 - kGapMm, fixed("Exhibit #"), 10, true);
    add(118.3, 28.6, kClassLinesLeftMm - kGapMm, [&c] { return c.arm; }, 10, true);
    add(kClassLinesLeftMm, 28.6, full, fixed("Classes Entered:"), 10, true);
    // Six tops for the six classLines slots.
    const double classTops[] = {33.1, 37.0, 41.0, 44.7, 48.7, 52.7};
    // All class lines of a slip are drawn in one size: the size the longest one fits in.
    for (size_t i = 0; i < c.classLines.size(); ++i) {
        add(kClassLinesLeftMm, classTops[i], kClassLinesRightMm, [&c, i] { return c.classLines[i]; });
        l.texts.back().sizeGroup = 1;
        // small enough for the longest class name there is (40 characters) to fit whole
        l.texts.back().minCharHeight = 6.0 * 96.0 / 72.0;
    }
    add(kJuniorLeftMm, 59.5, full, [&c] { return c.juniorName; }, 9);
    add(114.3, 64.0, full, [&c] { return c.juniorClass; });
    add(3.2, 78.1, full, fixed(h.errorLine));
    add(3.2, 82.0, full, fixed(h.secretaryLine));
    add(3.2, 86.3, full, fixed(h.secretaryEmail));
    // The cut line sits at 91.5 mm, or 0.2 mm above the slip's foot when the slip is shorter. A
    // 90.1 mm Letter slip puts it at 89.9 mm.
    const double cutLine = std::min(91.5, slipHeightMm - 0.2);
    l.lines.push_back({u(1.6), u(cutLine), u(195.0), print::LineStyle::DashDotDot, true});
    return l;
}

void Slip_Order(xbase::Table& entries, SlipMode mode)
{
    // Owner mode uses NAME, so that one owner's records lie together.
    entries.setOrder(mode == SlipMode::Dog ? "DOGNAME" : "NAME");
    entries.setHideDeleted(true);
    entries.first();
}

std::string Owner_Selection(const xbase::Table& e) { return e.text(E::last) + " " + e.text(E::first); }
std::string Dog_Selection(const xbase::Table& e) { return e.text(E::dog); }

SlipResult Print_Slips(Tdmod& m, print::Canvas& canvas, const SlipRequest& request)
{
    xbase::Table& e = m.TzDbf1;
    const ReportSettings settings = Read_ReportSettings(m);
    const bool prepaid = Show_Has_Prepaid(e);
    SlipHeading heading{settings.clubName, m.Get_ShowDateText(), ErrorLine(settings, true),
                        SecretaryLine(settings.secretary), SecretaryEmailLine(settings.secretary)};
    ClassNames classes(m);
    OwedLines owed(m, true);
    SlipTexts current;
    const print::LabelStock stock = SlipStock(print::paperNamed(m.prefs.paper));
    // The layout reads current and heading, both locals of this function, so they must stay alive
    // until printer.print returns. labelHeight is in tenths of a millimetre, hence the division by
    // 10.
    print::LabelPrinter printer(stock, SlipLayout(current, heading, stock.labelHeight / 10.0));

    SlipResult result;
    std::string lastKey;
    // The first record prints even when its key would equal the empty initial lastKey.
    bool first = true;
    print::LabelRun run;
    run.title = "Exhibitor Slips";
    e.first();
    run.atEnd = [&] { return e.eof(); };
    run.next = [&] { e.next(); };
    run.beforePrint = [&](print::LabelAction& action) {
        // A Stop already set by the printer is left as it is.
        if (action == print::LabelAction::Stop) return;
        if (request.stop && request.stop->load()) {
            result.stopped = true;
            action = print::LabelAction::Stop;
            return;
        }
        // In All mode only the deletion mark filters records.
        if (e.deleted() || (request.mode == SlipMode::Owner && Owner_Selection(e) != request.selection) ||
            (request.mode == SlipMode::Dog && Dog_Selection(e) != request.selection)) {
            action = print::LabelAction::Skip;
            return;
        }
        // Only the last printed record is compared, since skipped records return before lastKey
        // changes. So a repeated dog is caught only when it is adjacent in the current order.
        std::string key = e.text(E::last) + e.text(E::first) + e.text(E::dog);
        if (!first && key == lastKey) {
            action = print::LabelAction::Skip;
            return;
        }
        first = false;
        lastKey = std::move(key);
        current = Slip_Texts(e, classes, settings, prepaid);
        // Without printOwed, owed stays empty, because Slip_Texts starts from a fresh SlipTexts.
        if (settings.printOwed) current.owed = owed.line(Owner_Key(e));
    };
    run.afterPrint = [&] {
        ++result.slips;
        if (request.progress) request.progress(result.slips);
    };
    const print::LabelRunResult r = printer.print(canvas, run);
    result.deviceFailed = r.deviceFailed;
    // Stopped reports both a stop requested through the flag and an abort by the printer itself.
    result.stopped = result.stopped || r.aborted;
    return result;
}

} // namespace bw
