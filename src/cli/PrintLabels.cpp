// The label kinds of brindlewick-cli print: exhibit numbers, household address labels,
// mailing labels and judges' labels, with the figures their windows show.
#include "cli/Command.h"
#include "cli/Print.h"

#include <filesystem>
#include <set>

#include "data/Tdmod.h"
#include "data/Text.h"
#include "labels/JudgeLabels.h"
#include "labels/Labels.h"
#include "mail/MailList.h"
#include "xbase/Table.h"

namespace bwcli {

namespace {

using bw::print::LabelRunResult;

// --start N, read as a typed number: the label of the first sheet to start at.
bool startOption(PrintJob& job, int perSheet, bw::labels::RunControl& control)
{
    std::string text = "1";
    kindOption(job.options, "--start", text);
    const int k = bw::Lenient_Int(text);
    if (k < 1 || k > perSheet) {
        job.err << "brindlewick-cli print: --start must be 1 to " << perSheet << "\n";
        return false;
    }
    const int across = perSheet == bw::print::LabelStock::judge().perSheet() ? 3 : 2;
    control.start = bw::print::labelPosition(k, across);
    return true;
}

bool checkOptions(PrintJob& job, const std::vector<std::string>& flags, const std::vector<std::string>& valued)
{
    const std::string bad = unknownKindOption(job.options, flags, valued);
    if (bad.empty()) return true;
    job.err << "brindlewick-cli print: unexpected " << bad << "\n";
    return false;
}

void tellCounts(PrintJob& job, const bw::labels::CountTexts& texts)
{
    for (const std::string& line : texts.lines) job.out << line << "\n";
}

// A run that printed nothing writes no file; an old file of that name would mislead.
void removeOld(const std::string& path)
{
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

int finish(PrintJob& job, const LabelRunResult& r)
{
    if (r.deviceFailed) {
        job.err << "brindlewick-cli print: cannot write " << job.outPath << "\n";
        return kExitFailed;
    }
    if (r.labels == 0) {
        job.out << "No labels to print; " << job.outPath << " was not written.\n";
        return kExitOk;
    }
    job.out << "Printed " << bw::labels::labelsWord(r.labels) << " on " << r.sheets
            << (r.sheets == 1 ? " sheet" : " sheets") << " into " << job.outPath << ".\n";
    return kExitOk;
}

} // namespace

int printArmbands(PrintJob& job)
{
    if (!checkOptions(job, {}, {"--stock", "--start"})) return kExitUsage;
    std::string stockName = "parcel";
    kindOption(job.options, "--stock", stockName);
    if (stockName != "parcel" && stockName != "shipping") {
        job.err << "brindlewick-cli print: no label stock named " << stockName << "\n";
        return kExitUsage;
    }
    const auto stock = stockName == "parcel" ? bw::labels::ArmbandStock::Parcel : bw::labels::ArmbandStock::Shipping;
    bw::labels::RunControl control;
    if (!startOption(job, bw::labels::armbandStock(stock).perSheet(), control)) return kExitUsage;
    // Withdrawn entries (marked deleted) get no number, as with the main window's Hide
    // Deletes.
    job.m.TzDbf1.setHideDeleted(true);
    tellCounts(job, bw::labels::armbandCountTexts(bw::labels::countArmbandLabels(job.m.TzDbf1), stock));
    removeOld(job.outPath);
    return finish(job, bw::labels::printArmbandLabels(job.m.TzDbf1, stock, job.canvas, control));
}

int printEntryLabels(PrintJob& job)
{
    if (!checkOptions(job, {}, {"--start"})) return kExitUsage;
    bw::labels::RunControl control;
    if (!startOption(job, bw::print::LabelStock::address().perSheet(), control)) return kExitUsage;
    tellCounts(job, bw::labels::entryLabelCountTexts(bw::labels::countEntryLabels(job.m.TzDbf1)));
    removeOld(job.outPath);
    return finish(job, bw::labels::printEntryLabels(job.m.TzDbf1, job.canvas, control));
}

int printMailLabels(PrintJob& job)
{
    if (!checkOptions(job, {"--postal-only"}, {"--list", "--start"})) return kExitUsage;
    bw::labels::RunControl control;
    if (!startOption(job, bw::print::LabelStock::address().perSheet(), control)) return kExitUsage;
    std::string list;
    kindOption(job.options, "--list", list);
    bool postalOnly = false;
    for (const std::string& o : job.options) postalOnly = postalOnly || o == "--postal-only";

    // The list of the open show's club, or of club slot 1, as the mailing list window
    // opens it.
    std::string club = job.m.show.clubId;
    if (!job.showOpen) {
        job.m.show.clubSlot = 1;
        job.m.Read_ClubSettings();
        club = job.m.show.clubId;
    }
    bw::mail::Open_ListFor(job.m, list, club);
    job.out << bw::mail::listCaption(job.m.Mail.fileName()) << "\n";
    tellCounts(job, bw::labels::mailLabelCountTexts(bw::labels::countMailLabels(job.m.Mail, postalOnly)));
    removeOld(job.outPath);
    return finish(job, bw::labels::printMailLabels(job.m.Mail, postalOnly, job.canvas, control));
}

int printJudgeLabels(PrintJob& job)
{
    if (!checkOptions(job, {}, {"--judges", "--start"})) return kExitUsage;
    bw::labels::RunControl control;
    if (!startOption(job, bw::print::LabelStock::judge().perSheet(), control)) return kExitUsage;
    std::string numbers;
    const bool chosen = kindOption(job.options, "--judges", numbers);
    std::set<long> wanted;
    if (chosen) {
        size_t at = 0;
        while (at <= numbers.size()) {
            size_t comma = numbers.find(',', at);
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
    judges.setOrder("NAME");
    // A judge marked deleted has left the register: no label, and naming one is refused.
    judges.setHideDeleted(true);
    std::vector<bw::labels::JudgeItem> items = bw::labels::judgeCheckList(judges);
    std::set<long> found;
    for (bw::labels::JudgeItem& item : items) {
        const uint32_t r = bw::labels::judgeItemRecord(item.text);
        if (r == 0) continue;
        judges.go(r);
        const long num = judges.fieldInt("judge_num");
        item.ticked = !chosen || wanted.count(num);
        if (item.ticked) found.insert(num);
    }
    for (long n : wanted)
        if (!found.count(n)) {
            job.err << "brindlewick-cli print: no judge numbered " << n << " in the register (or marked deleted)\n";
            return kExitFailed;
        }
    job.out << "Selected records = " << bw::labels::tickedCount(items) << "\n";
    removeOld(job.outPath);
    return finish(job, bw::labels::printJudgeLabels(judges, items, job.canvas, control));
}

} // namespace bwcli
