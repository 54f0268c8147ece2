// brindlewick-cli print KIND: every printout of the program, drawn by the same layouts
// through the Qt printer canvas into a PDF file, without a display.
#include "cli/Print.h"

#include "cli/Command.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPrinter>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "data/DataRoot.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "print/OutputFile.h"
#include "print/Paper.h"
#include "print/RichTextPrinter.h"
#include "print/Rtf.h"
#include "print/qt/PrinterCanvas.h"

namespace bwcli {

namespace {

// Each row holds the kind's name, its options for the usage text, a summary, whether it needs a
// show, and the function that draws it. The table's order is the order usage lists the kinds in.
const PrintKind kKinds[] = {
    {"armbands", "[--stock NAME] [--start N]", "exhibit-number labels of a show", ShowNeed::Required,
     printArmbands},
    {"entry-labels", "[--stock NAME] [--start N]", "one address label per household of a show", ShowNeed::Required,
     printEntryLabels},
    {"mail-labels", "[--list FILE] [--postal-only] [--stock NAME] [--start N]", "address labels of a club's mailing list",
     ShowNeed::Optional, printMailLabels},
    {"judge-labels", "[--judges N,M,...] [--stock NAME] [--start N]", "address labels of judges of the register", ShowNeed::None,
     printJudgeLabels},
    {"return-labels", "[--count N] [--stock NAME] [--start N]",
     "return address labels: the club's name with the secretary's name and address", ShowNeed::None,
     printReturnLabels},
    {"catalogue",
     "[--section NAME] [--groups G1,G2,...] [--start-page N] [--right-side] "
     "[--no-page-numbers] [--page-break-after-group] [--group-lines N] [--class-lines N] [--footer-lines N] "
     "[--entry-lines N] [--no-club-name] [--no-show-date] [--club-info-each-page] [--no-bold] [--caps] "
     "[--no-certificates] [--marked]",
     "the booklet catalogue, two pages to a landscape sheet (--marked: with the results)", ShowNeed::Required, printCatalogue},
    {"catalogue-text",
     "[--section NAME] [--group-lines N] [--class-lines N] [--footer-lines N] [--entry-lines N] [--club-name] "
     "[--show-date] [--no-caps] [--no-certificates]",
     "the catalogue preview document (.rtf or .pdf)", ShowNeed::Required, printCatalogueText},
    {"cards",
     "[--placement First|Second|Third|Reserve|VHC] [--championship] [--all-classes | --classes N,M,...] "
     "[--judge NAME]",
     "award cards, two to an A4 sheet", ShowNeed::Required, printCards},
    {"slips", "[--owner \"LAST, FIRST\" | --dog NAME]", "exhibitor slips, three to an A4 page", ShowNeed::Required,
     printSlips},
    {"confirmation", "--entry RECNO", "the entry confirmation of one entry (.pdf or .rtf)", ShowNeed::Required,
     printConfirmation},
    {"index", "[--phones]", "the exhibitor index on full pages", ShowNeed::Required, printIndex},
    {"index-booklet", "", "the exhibitor index in booklet format", ShowNeed::Required, printIndexBooklet},
    {"index-text", "", "the exhibitor index as a document (.rtf or .pdf)", ShowNeed::Required, printIndexText},
    {"class-list", "", "the show class list", ShowNeed::Required, printClassList},
    {"verify", "[--order input|name]", "the data input check", ShowNeed::Required, printVerify},
    {"notes", "", "the special notes listing (.pdf or .rtf)", ShowNeed::Required, printNotes},
    {"prepaid", "", "the pre-paid catalogue listing (.pdf or .rtf)", ShowNeed::Required, printPrepaid},
    {"results", "", "the results list per breed and class, for the press (.pdf or .rtf)", ShowNeed::Required,
     printResults},
    {"entry-analysis", "", "entries, absentees and present per breed and class (.pdf, .rtf or .csv)",
     ShowNeed::Required, printEntryAnalysis},
    {"judging-schedule", "", "the judging schedule: per day and ring, judges, classes, counts and times",
     ShowNeed::Required, printJudgingSchedule},
    {"ring-plan", "", "a ring card for each ring of the judging plan", ShowNeed::Required, printRingPlan},
    {"judges-books", "[--judge NAME]", "the judges' books of the judging plan", ShowNeed::Required, printJudgesBooks},
    {"fees", "", "fees and payments: per exhibitor, by kind, by method and date, who still owes (.pdf or .rtf)",
     ShowNeed::Required, printFees},
};

// Exact, case-sensitive match on the name. nullptr means no such kind, and runPrint then answers
// with status 2.
const PrintKind* findKind(const std::string& name)
{
    for (const PrintKind& k : kKinds)
        if (name == k.name) return &k;
    return nullptr;
}

// The usage line followed by every kind in the table with its options and summary.
void usage(std::ostream& err)
{
    err << "usage: brindlewick-cli print KIND --data DIR [--show FILE] --out FILE.pdf [--paper a4|letter] "
           "[OPTIONS]\n\nkinds:\n";
    for (const PrintKind& k : kKinds) err << "  " << k.name << " " << k.options << "\n      " << k.summary << "\n";
}

// Qt's own notes about the desktop session (no runtime folder, no display) say nothing
// about the printout; real errors of the command are written by the command.
void quietQt(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    // Only critical and fatal messages reach stderr. Every other Qt message is dropped.
    if (type == QtCriticalMsg || type == QtFatalMsg) fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

// Returns nullptr when a Qt application already exists; the caller holds the result only to keep
// its own application alive. The offscreen platform is chosen unless QT_QPA_PLATFORM is already
// set, so no display is needed. argc and argv are static because QGuiApplication needs them to
// stay valid for its whole life.
std::unique_ptr<QGuiApplication> makeApplication()
{
    if (QCoreApplication::instance()) return nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietQt);
    static int argc = 1;
    static char name[] = "brindlewick-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

namespace {

// True only when the last show's path is non-empty, is not the text "Unknown", exists on disk, and
// lies inside ProgramFolder (pathInside gives a non-empty result).
bool canOpenLastShow(bw::Tdmod& m)
{
    const std::string last = m.Get_LastShow();
    return !last.empty() && last != "Unknown" && std::filesystem::exists(last) &&
           !bw::pathInside(m.ProgramFolder, last).empty();
}

} // namespace

// Help text for print. The kind list, options and default stocks it describes must be kept in step
// with kKinds and with the kinds' own run functions.
const char* const kPrintHelp =
    "Prints one of the program's printouts into a PDF file, drawn exactly as the window\n"
    "prints it on paper.\n"
    "\n"
    "  --data DIR     the data folder (holding gendefs.ini, shows/, ...)\n"
    "  --show FILE    the show's entries file (a name alone is looked for in shows/);\n"
    "                 without it, the show opened last in the program\n"
    "  --out FILE     the PDF file to write (or RTF, where a kind says so)\n"
    "  --paper a4|letter  the paper of every printout but labels (whose stock is their\n"
    "                 sheet); without it the General Preferences' paper, else A4, or\n"
    "                 Letter when the locale is of the US or Canada\n"
    "\n"
    "Kinds and their own options:\n"
    "  armbands       exhibit-number labels in numerical order, on the parcel stock (4\n"
    "                 large labels a sheet) unless --stock names another\n"
    "  entry-labels   one address label per household of the show, in name order\n"
    "  mail-labels    address labels of a mailing list: --list FILE (a name alone is\n"
    "                 looked for in maildata/), else the list of the show's club, else of\n"
    "                 club slot 1; --postal-only leaves out people with an e-mail address\n"
    "  judge-labels   address labels of the judges numbered N,M,... (all without\n"
    "                 --judges), in the register's name order; judges marked deleted\n"
    "                 get none\n"
    "  return-labels  the club's return address (club name, the secretary's name and\n"
    "                 address, from Club Defaults and General Preferences): --count N\n"
    "                 labels (without it, a sheet of the stock)\n"
    "  --start N      every label kind: the label of the first sheet to start at,\n"
    "                 numbered row by row from 1 (default 1)\n"    "  --stock NAME   every label kind: the label stock, one the program ships (parcel,\n"
    "                 shipping, address, judge, a4-21, a4-14, a4-65) or one added in a\n"
    "                 label window (kept in userdata/labelstocks.ini); without it, the\n"
    "                 kind's own (parcel, address, address, judge, address)\n"
    "  catalogue      the booklet catalogue with the booklet window's default options:\n"
    "                 --section NAME (without it every section in catalogue order, each\n"
    "                 starting on a new sheet, page numbers following on), --groups G1,G2,...\n"
    "                 (in that order; without it every group with entries, by class), and the\n"
    "                 window's options as flags (see the usage line)\n"
    "  catalogue-text the catalogue preview document, with the preview window's default\n"
    "                 options; --section NAME (without it every section, one after the other)\n"
    "  cards          award cards, two to an A4 sheet: --placement First|Second|Third|\n"
    "                 Reserve|VHC (First), --championship, --all-classes (every class, also\n"
    "                 without entries; otherwise every class with enough entries for the\n"
    "                 placement), --classes N,M,... (the cards of these classes only),\n"
    "                 --judge NAME (the judge of cards whose class has no judge of its own;\n"
    "                 needed when the show has several breed judges)\n"
    "  slips          exhibitor slips, three to a page; --owner \"LAST, FIRST\" or --dog NAME\n"
    "                 for the slips of one owner or one dog\n"
    "  confirmation   the entry confirmation of the entry --entry RECNO\n"
    "  index          the exhibitor index on full pages; --phones adds the phone numbers\n"
    "  index-booklet  the exhibitor index in booklet format, two pages to a landscape sheet\n"
    "  index-text     the exhibitor index as a document\n"
    "  class-list     the show class list\n"
    "  verify         the data input check; --order input (the default) or name\n"
    "  notes          the special notes listing\n"
    "  prepaid        the pre-paid catalogue listing\n"
    "  judging-schedule  the judging schedule of the judging plan: day by day, each ring\n"
    "                 with its judges, classes, entries and estimated times\n"
    "  ring-plan      a ring card for each ring on each day: judges, start, classes\n"
    "  judges-books   the judges' books: per judge and ring, each class with its exhibit\n"
    "                 numbers, absent boxes, placing boxes and a signature line;\n"
    "                 --judge NAME prints the books of one judge\n"
    "  confirmation, catalogue-text, index-text, notes and prepaid write an RTF document\n"
    "  when --out ends in .rtf. The catalogue kinds compile the catalogue first.\n"
    "\n"
    "The figures the label windows show are written first, then what was printed.\n"
    "Messages the program would show are written to standard error.\n"
    "Exit status: 0 when the file was written, 1 when the data cannot be read or the\n"
    "file cannot be written, 2 for a wrong command line.\n";

// A flag counts wherever it stands among the kind's options.
bool kindFlag(const std::vector<std::string>& options, const std::string& name)
{
    return std::find(options.begin(), options.end(), name) != options.end();
}

// Chooses the writer by the extension of --out, compared in lower case so that ".RTF" also writes
// RTF. Anything else is drawn onto the job's canvas, and zero pages printed counts as failure.
int writeDocument(PrintJob& job, const bw::print::RichDoc& doc, const bw::print::RichPrintSetup& setup)
{
    std::string ext = std::filesystem::path(job.outPath).extension().string();
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".rtf") {
        std::string error;
        if (bw::print::saveRtfFile(doc, job.outPath, &error)) return kExitOk;
        job.err << "brindlewick-cli print: " << error << "\n";
        return kExitFailed;
    }
    if (bw::print::printRichDoc(job.canvas, doc, setup) > 0) return kExitOk;
    job.err << "brindlewick-cli print: cannot write " << job.outPath << "\n";
    return kExitFailed;
}

// Takes the value after the first occurrence of name. A name standing last has no value and gives
// false, so ["--judge"] leaves value as it was.
bool kindOption(const std::vector<std::string>& options, const std::string& name, std::string& value)
{
    for (size_t i = 0; i + 1 < options.size(); ++i)
        if (options[i] == name) {
            value = options[i + 1];
            return true;
        }
    return false;
}

// Splits text at commas. Each piece is trimmed and must have 1 to 5 digits, so std::stoi stays in
// range (at most 99999). For example, "3, 12" gives {3, 12}, but "", "1,,2" and "1," fail on an
// empty piece. After the last piece, at becomes size + 1 and the loop ends. On failure numbers
// keeps what was read so far.
bool numberList(const std::string& text, std::vector<int>& numbers)
{
    numbers.clear();
    size_t at = 0;
    while (at <= text.size()) {
        size_t comma = text.find(',', at);
        if (comma == std::string::npos) comma = text.size();
        const std::string one = bw::trim(text.substr(at, comma - at));
        if (one.empty() || one.size() > 5 || one.find_first_not_of("0123456789") != std::string::npos) return false;
        numbers.push_back(std::stoi(one));
        at = comma + 1;
    }
    return true;
}

// Returns the first option that is neither a known flag nor a known valued name followed by a
// value; an empty result means every option is known. The value after a valued name is skipped, so
// a value that looks like a flag is not taken for one, while a valued name standing last is
// returned as unknown.
std::string unknownKindOption(const std::vector<std::string>& options, const std::vector<std::string>& flags,
                              const std::vector<std::string>& valued)
{
    auto has = [](const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    };
    for (size_t i = 0; i < options.size(); ++i) {
        if (has(flags, options[i])) continue;
        if (has(valued, options[i]) && i + 1 < options.size()) {
            ++i;
            continue;
        }
        return options[i];
    }
    return {};
}

// Checks the kind and the shared options, opens the data as the kind needs, and runs the kind onto
// a PDF canvas. The target file takes the output only when the kind succeeded and the file is
// non-empty.
int runPrint(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty()) {
        usage(err);
        return kExitUsage;
    }
    const PrintKind* kind = findKind(args[0]);
    if (!kind) {
        err << "brindlewick-cli print: no printout named " << args[0] << "\n";
        usage(err);
        return kExitUsage;
    }
    ShowOptions show;
    show.readOnly = true;  // a printout writes its --out file and nothing else
    std::string outPath;
    std::optional<std::string> paper;
    std::vector<std::string> options;
    // Only --out, --paper and the show options are taken here. Everything else goes into options
    // unchecked, for the kind's own run function to parse and reject.
    for (size_t i = 1; i < args.size(); ++i) {
        if (takeShowOption(args, i, show)) continue;
        if (args[i] == "--out" && i + 1 < args.size()) outPath = args[++i];
        else if (args[i] == "--paper" && i + 1 < args.size()) paper = args[++i];
        else options.push_back(args[i]);
    }
    // The usage repeated here is the kind's own, and it leaves out [--show FILE] for kinds that
    // use no show.
    if (show.dataDir.empty() || outPath.empty()) {
        err << "usage: brindlewick-cli print " << kind->name << " --data DIR"
            << (kind->show == ShowNeed::None ? "" : " [--show FILE]") << " --out FILE.pdf " << kind->options << "\n";
        return kExitUsage;
    }

    // Checked before any data is opened: a wrong paper name is a usage error (2). An unwritable
    // --out below is a failure (1).
    if (paper && !bw::print::paperName(*paper)) {
        err << "brindlewick-cli print: --paper is a4 or letter\n";
        return kExitUsage;
    }
    if (const std::string problem = bw::print::outputFileProblem(outPath); !problem.empty()) {
        err << "brindlewick-cli print: " << problem << "\n";
        return kExitFailed;
    }

    const std::string command = std::string("print ") + kind->name;
    try {
        // Kept until the end of the try block, so Qt exists for the printer and canvas created
        // below.
        auto app = makeApplication();
        StreamPrompter prompter(err);
        bw::Tdmod m;
        bool showOpen = false;
        // Required kinds, and optional ones given --show, open the show. Otherwise only the data
        // folder is opened, read-only, with its preferences read, which --paper and the printer
        // below depend on.
        if (kind->show == ShowNeed::Required ||
            (kind->show == ShowNeed::Optional && !show.showFile.empty())) {
            if (!openShow(m, show, prompter, err)) return kExitFailed;
            showOpen = true;
        } else {
            m.setPrompter(&prompter);
            m.setReadOnly(true);
            m.dmodCreate(bw::chooseDataRoot(show.dataDir));
            m.Read_Preferences();
            // An optional kind run without --show opens the last show only when canOpenLastShow
            // allows it. Otherwise it runs with showOpen false.
            if (kind->show == ShowNeed::Optional && canOpenLastShow(m)) {
                if (!openShow(m, show, prompter, err)) return kExitFailed;
                showOpen = true;
            }
        }
        // --paper stands for the paper setting in this run
        if (paper) m.prefs.paper = *bw::print::paperName(*paper);
        // The printer draws into a new file beside the target, which takes the target's
        // name only when the printout is whole. (An RTF document is written by its own
        // writer the same way, and the printer's file then stays empty and is dropped.)
        bw::print::OutputFile output(outPath);
        // Stays kExitFailed if the kind's run function throws; the catch below then answers for
        // the run.
        int status = kExitFailed;
        {
            // Printer and canvas live only in this block, so they are gone before the part file's
            // size is read and the file is committed.
            auto printer = bw::print::makePdfPrinter(QString::fromStdString(output.partPathAsUtf8()));
            bw::print::PrinterCanvas canvas(*printer);
            // Labels are included here too. The help says label stocks bring their own sheet,
            // which would be up to the label kinds themselves.
            canvas.setPaperSize(bw::print::paperNamed(m.prefs.paper));
            PrintJob job{m, canvas, outPath, options, showOpen, out, err};
            status = kind->run(job);
        }
        std::error_code ec;
        // Commits only a successful run whose part file exists with data. When file_size fails, ec
        // is set, the size comparison does not hold, and nothing is committed.
        if (status == kExitOk && std::filesystem::file_size(output.partPath(), ec) > 0 && !ec) output.commit();
        // A kind that finds its own options wrong returns kExitUsage, and this prints the kind's
        // usage after its message.
        if (status == kExitUsage)
            err << "usage: brindlewick-cli print " << kind->name << " --data DIR --out FILE.pdf " << kind->options
                << "\n";
        return status;
    } catch (const std::exception& e) {
        err << "brindlewick-cli " << command << ": " << e.what() << "\n";
        return kExitFailed;
    }
}

} // namespace bwcli
