// The label kinds of brindlewick-cli print: exhibit numbers, household address labels,
// mailing labels and judges' labels, with the figures their windows show.
#include "cli/Command.h"
#include "cli/Print.h"

#include <filesystem>
#include <set>

#include "data/LabelStocks.h"
#include "data/Tables.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "entries/ShowLifecycle.h"
#include "labels/JudgeLabels.h"
#include "labels/Labels.h"
#include "mail/MailList.h"
#include "xbase/Table.h"

namespace bwcli {

namespace {

using J = bw::tables::Judges;

using bw::print::LabelRunResult;

// --start N, read as a typed number: the label of the first sheet to start at.
bool startOption(PrintJob& job, int perSheet, int across, bw::labels::RunControl& control)
{
    // With no --start, the first position is used.
    std::string text = "1";
    kindOption(job.options, "--start", text);
    const int k = bw::Lenient_Int(text);
    // Lenient_Int reads the text, and anything outside 1 to perSheet is refused: on a 24-label
    // sheet, --start 25 fails.
    if (k < 1 || k > perSheet) {
        job.err << "brindlewick-cli print: --start must be 1 to " << perSheet << "\n";
        return false;
    }
    // labelPosition turns the count k into a position on the sheet, using the number of labels
    // across.
    control.start = bw::print::labelPosition(k, across);
    return true;
}

// --stock NAME: one of the shipped stocks or one the user added; else the kind's own.
bool stockOption(PrintJob& job, const bw::print::LabelStock& standard, bw::print::LabelStock& stock)
{
    std::string name;
    if (!kindOption(job.options, "--stock", name)) {
        stock = standard;
        return true;
    }
    // The stocks are read from the program folder, and findStock looks the name up among them; on
    // a miss, every stock is listed with its description.
    const std::vector<bw::print::LabelStock> stocks = bw::labels::labelStocks(job.m.ProgramFolder);
    if (const auto found = bw::labels::findStock(stocks, name)) {
        stock = *found;
        return true;
    }
    job.err << "brindlewick-cli print: no label stock named " << name << "; the stocks are:\n";
    for (const bw::print::LabelStock& s : stocks)
        job.err << "  " << s.name << "  (" << bw::labels::stockDescription(s) << ")\n";
    return false;
}

bool checkOptions(PrintJob& job, const std::vector<std::string>& flags, const std::vector<std::string>& valued)
{
    // Options outside the given flags and valued names are refused by naming the first one
    // unknownKindOption returns.
    const std::string bad = unknownKindOption(job.options, flags, valued);
    if (bad.empty()) return true;
    job.err << "brindlewick-cli print: unexpected " << bad << "\n";
    return false;
}

void tellCounts(PrintJob& job, const bw::labels::CountTexts& texts)
{
    // The count lines the window would show are written to out, one per line.
    for (const std::string& line : texts.lines) job.out << line << "\n";
}

// A run that printed nothing writes no file; an old file of that name would mislead.
void removeOld(const std::string& path)
{
    // The error_code overload keeps a missing file, or a removal that fails, from throwing; the
    // result is not checked.
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

int finish(PrintJob& job, const LabelRunResult& r)
{
    // A device failure is checked first and is the only failing outcome.
    if (r.deviceFailed) {
        job.err << "brindlewick-cli print: cannot write " << job.outPath << "\n";
        return kExitFailed;
    }
    // Zero labels is success with no file, since removeOld already ran before printing.
    if (r.labels == 0) {
        job.out << "No labels to print; " << job.outPath << " was not written.\n";
        return kExitOk;
    }
    // Example: one sheet prints "on 1 sheet", three print "on 3 sheets".
    job.out << "Printed " << bw::labels::labelsWord(r.labels) << " on " << r.sheets
            << (r.sheets == 1 ? " sheet" : " sheets") << " into " << job.outPath << ".\n";
    return kExitOk;
}

} // namespace

int printArmbands(PrintJob& job)
{
    // Options are checked before the stock, and the stock before --start, because the range of
    // --start depends on the stock's perSheet.
    if (!checkOptions(job, {}, {"--stock", "--start"})) return kExitUsage;
    bw::print::LabelStock stock;
    if (!stockOption(job, bw::print::LabelStock::parcel(), stock)) return kExitUsage;
    bw::labels::RunControl control;
    if (!startOption(job, stock.perSheet(), stock.across(), control)) return kExitUsage;
    // Withdrawn entries (marked deleted) get no number, as with the main window's Hide
    // Deletes.
    job.m.TzDbf1.setHideDeleted(true);
    // The count is taken after deleted entries are hidden, so it covers the same entries as the
    // print run.
    tellCounts(job, bw::labels::armbandCountTexts(bw::labels::countArmbandLabels(job.m.TzDbf1), stock));
    // The old file is removed before printing, so a run with no labels leaves no file of that
    // name.
    removeOld(job.outPath);
    return finish(job, bw::labels::printArmbandLabels(job.m.TzDbf1, stock, job.canvas, control));
}

int printEntryLabels(PrintJob& job)
{
    if (!checkOptions(job, {}, {"--stock", "--start"})) return kExitUsage;
    bw::print::LabelStock stock;
    if (!stockOption(job, bw::print::LabelStock::address(), stock)) return kExitUsage;
    bw::labels::RunControl control;
    if (!startOption(job, stock.perSheet(), stock.across(), control)) return kExitUsage;
    // Entry label counts get only the stock's perSheet, while armband counts are given the whole
    // stock.
    tellCounts(job, bw::labels::entryLabelCountTexts(bw::labels::countEntryLabels(job.m.TzDbf1), stock.perSheet()));
    removeOld(job.outPath);
    return finish(job, bw::labels::printEntryLabels(job.m.TzDbf1, job.canvas, control, stock));
}

int printMailLabels(PrintJob& job)
{
    if (!checkOptions(job, {"--postal-only"}, {"--list", "--stock", "--start"})) return kExitUsage;
    bw::print::LabelStock stock;
    if (!stockOption(job, bw::print::LabelStock::address(), stock)) return kExitUsage;
    bw::labels::RunControl control;
    if (!startOption(job, stock.perSheet(), stock.across(), control)) return kExitUsage;
    std::string list;
    kindOption(job.options, "--list", list);
    bool postalOnly = false;
    // --postal-only is a flag: present anywhere among the kind's options, it turns on.
    for (const std::string& o : job.options) postalOnly = postalOnly || o == "--postal-only";

    // The list of the open show's club, or of club slot 1, as the mailing list window
    // opens it.
    std::string club = job.m.show.clubId;
    // Without an open show, club slot 1 is selected and its settings read before clubId is taken
    // again, so these steps must stay in this order.
    if (!job.showOpen) {
        job.m.show.clubSlot = 1;
        job.m.Read_ClubSettings();
        club = job.m.show.clubId;
    }
    // list stays empty when --list is absent and is passed as it is, together with the club.
    bw::mail::Open_ListFor(job.m, list, club);
    // The caption of the mailing file actually opened is printed first, so the counts that follow
    // are tied to it.
    job.out << bw::mail::listCaption(job.m.Mail.fileName()) << "\n";
    tellCounts(job, bw::labels::mailLabelCountTexts(bw::labels::countMailLabels(job.m.Mail, postalOnly),
                                                    stock.perSheet()));
    removeOld(job.outPath);
    return finish(job, bw::labels::printMailLabels(job.m.Mail, postalOnly, job.canvas, control, stock));
}

int printJudgeLabels(PrintJob& job)
{
    if (!checkOptions(job, {}, {"--judges", "--stock", "--start"})) return kExitUsage;
    bw::print::LabelStock stock;
    if (!stockOption(job, bw::print::LabelStock::judge(), stock)) return kExitUsage;
    bw::labels::RunControl control;
    if (!startOption(job, stock.perSheet(), stock.across(), control)) return kExitUsage;
    std::string numbers;
    const bool chosen = kindOption(job.options, "--judges", numbers);
    std::set<long> wanted;
    if (chosen) {
        // Parses "3, 12,40" into {3,12,40}. An empty part or a part with a non-digit refuses the
        // whole option, so "3,,4", "3," and an empty value all give kExitUsage.
        size_t at = 0;
        while (at <= numbers.size()) {
            size_t comma = numbers.find(',', at);
            // The last part runs to the end of the text; at then passes the size, which ends the
            // loop.
            if (comma == std::string::npos) comma = numbers.size();
            const std::string one = bw::trim(numbers.substr(at, comma - at));
            if (one.empty() || one.find_first_not_of("0123456789") != std::string::npos) {
                job.err << "brindlewick-cli print: --judges takes judge numbers separated by commas\n";
                return kExitUsage;
            }
            wanted.insert(std::stol(one));
            at = comma + 1;
        }
    }

    job.m.Open_Judges();
    xbase::Table& judges = job.m.Judges;
    // The register is walked in NAME order, so the check list and the labels come out by name.
    judges.setOrder("NAME");
    // A judge marked deleted has left the register: no label, and naming one is refused.
    judges.setHideDeleted(true);
    std::vector<bw::labels::JudgeItem> items = bw::labels::judgeCheckList(judges);
    std::set<long> found;
    for (bw::labels::JudgeItem& item : items) {
        // Each item carries its record number in its text; an item whose text gives 0 is not a
        // judge and is skipped.
        const uint32_t r = bw::labels::judgeItemRecord(item.text);
        if (r == 0) continue;
        judges.go(r);
        const long num = judges.fieldInt(J::judge_num);
        // Without --judges every listed judge is ticked; with it, only those whose number was
        // asked for.
        item.ticked = !chosen || wanted.count(num);
        if (item.ticked) found.insert(num);
    }
    // Every number asked for must name a judge still listed; the first that does not ends the run
    // before the old file is removed.
    for (long n : wanted)
        if (!found.count(n)) {
            job.err << "brindlewick-cli print: no judge numbered " << n << " in the register (or marked deleted)\n";
            return kExitFailed;
        }
    job.out << "Selected records = " << bw::labels::tickedCount(items) << "\n";
    removeOld(job.outPath);
    return finish(job, bw::labels::printJudgeLabels(judges, items, job.canvas, control, stock));
}

int printReturnLabels(PrintJob& job)
{
    if (!checkOptions(job, {}, {"--count", "--stock", "--start"})) return kExitUsage;
    bw::print::LabelStock stock;
    if (!stockOption(job, bw::print::LabelStock::address(), stock)) return kExitUsage;
    bw::labels::RunControl control;
    if (!startOption(job, stock.perSheet(), stock.across(), control)) return kExitUsage;
    // The default count is one full sheet of the chosen stock.
    std::string text = std::to_string(stock.perSheet());
    kindOption(job.options, "--count", text);
    const int count = bw::Lenient_Int(text);
    // Lenient_Int reads the count, and anything below 1 is refused.
    if (count < 1) {
        job.err << "brindlewick-cli print: --count must be 1 or more\n";
        return kExitUsage;
    }
    // The club of club slot 1 when no show is open, as the mailing labels take it.
    if (!job.showOpen) {
        job.m.show.clubSlot = 1;
        job.m.Read_ClubSettings();
    }
    // A non-empty refusal text from clubSetupRefusal stops the run and is passed on as it is.
    if (const std::string refusal = bw::clubSetupRefusal(job.m, false); !refusal.empty()) {
        job.err << "brindlewick-cli print: " << refusal << "\n";
        return kExitFailed;
    }
    tellCounts(job, bw::labels::returnLabelCountTexts(count, stock.perSheet()));
    removeOld(job.outPath);
    return finish(job, bw::labels::printReturnAddressLabels(bw::labels::returnAddressOf(job.m), count, job.canvas,
                                                           control, stock));
}

} // namespace bwcli
