// brindlewick-cli mail: processing a show into its club's mailing list, and the line of
// e-mail addresses, without the windows.
#include "cli/Command.h"
#include "cli/ShowCommand.h"

#include "data/DataRoot.h"
#include "data/Tdmod.h"
#include "mail/MailList.h"
#include "mail/MailListings.h"
#include "mail/MailUpdate.h"
#include "reports/ConfirmationMail.h"
#include "xbase/Table.h"

namespace bwcli {

// Help text for the three mail commands. The fixed answers it promises for differing second owners
// and long histories are the ones the secondOwner and longHistory handlers in process print and
// return, so a change to either side needs the other. The option rules it states are enforced in
// runMail.
const char* const kMailHelp =
    "mail process: brings a club's mailing list up to date from a show's entries, as\n"
    "\"Process A Show\" of the mailing list window does: a new exhibitor gets a record, a\n"
    "known one (the same last and first name) the entry's address with its country,\n"
    "telephone, e-mail and salutation, and the show's number is added to the record's\n"
    "shows entered. The list is rewritten as a whole: an interrupted run leaves it as it\n"
    "was.\n"
    "Where the window would ask, the command answers and says so:\n"
    "  - second owners that differ: the list's second owner is kept and the first\n"
    "    address line is taken from the show (what the dialog proposes);\n"
    "  - a history of shows longer than 20 characters: the oldest shows are dropped\n"
    "    until it fits;\n"
    "  - a show not above the last one processed is processed again.\n"
    "\n"
    "mail emails: prints the e-mail addresses separated by commas, once per person, in\n"
    "name order: of the mailing list given with --list, else of the show's entries.\n"
    "\n"
    "mail confirmations: e-mails the entry confirmations of a show, one message to each\n"
    "exhibitor (every entry of the same last and first name) with an e-mail address: the\n"
    "club's wording (userdata/confirmation-mail-CLUB.txt, set in Club Defaults) filled in\n"
    "with the exhibitor's dogs, classes and exhibit numbers, and the confirmation of each\n"
    "dog attached as one PDF file. They go through the mail server of Club Defaults; its\n"
    "password is read from the desktop's password store, or from the environment variable\n"
    "BRINDLEWICK_SMTP_PASSWORD where no store runs. Every message the server took or refused\n"
    "is written into the show's sent log (catdata/CLUBNNNNNsent.dbf) at once; a server that\n"
    "cannot be reached stops the run, and what was not sent stays unsent.\n"
    "  --only-unsent  only the exhibitors the log has no delivered message for\n"
    "  --failed       only those whose last message the server refused (the retry)\n"
    "  --dry-run --out DIR  writes each message as an .eml file into DIR instead (made\n"
    "                 when missing); nothing is sent and nothing in the data folder written\n"
    "Exit status of confirmations: 0 when every chosen message went, 1 when one was\n"
    "refused or the run stopped (the summary says which), 2 for a wrong command line.\n"
    "\n"
    "  --data DIR     the data folder (holding gendefs.ini, shows/, maildata/, ...)\n"
    "  --show FILE    the show's entries file (a name alone is looked for in shows/);\n"
    "                 without it, the show opened last in the program\n"
    "  --list FILE    the mailing list (a name alone is looked for in maildata/);\n"
    "                 without it, the list of the show's club (made when missing)\n"
    "\n"
    "Messages the program would show are written to standard error.\n"
    "Exit status: 0 when done, 1 when a file cannot be opened or written or the list\n"
    "belongs to another club, 2 for a wrong command line.\n";

namespace {

// Opens the show through runOnShow and then works inside the lambda. It opens the mailing list and
// refuses one of another club before any record is touched. Every question Process_Entries would
// ask is answered by a handler that prints its choice to out. The lambda returns the exit status.
int process(const ShowOptions& show, const std::string& list, std::ostream& out, std::ostream& err)
{
    return runOnShow("mail process", show, err, [&](bw::Tdmod& m) {
        // An empty list name together with the show's club id is what selects the club's own list
        // when no --list was given.
        bw::mail::Open_ListFor(m, list, m.show.clubId);
        // The club is read back from the opened list's file name, so a list named with --list is
        // checked against the show's club too.
        const std::string listClub = bw::mail::listClub(m.Mail.fileName());
        const std::string mismatch = bw::mail::clubMismatch(listClub, m.show.clubId);
        // A non-empty text means the clubs differ: it goes through the prompter as a message, and
        // the run ends with 1 before anything is processed.
        if (!mismatch.empty()) {
            m.prompter().Show_Message("", "", mismatch);
            return kExitFailed;
        }
        bw::mail::UpdateQuestions q;
        q.secondOwner = [&out](const bw::mail::SecondOwnerCase& c, const bw::mail::ReplaceChoices&) {
            out << "Second owners differ for " << c.name << ": kept \"" << c.listOwner2 << "\" (the show has \""
                << c.showOwner2 << "\"); address line 1 taken from the show\n";
            return bw::mail::SecondOwnerAnswer{{false, true}, bw::mail::SecondOwnerAnswer::Then::AskAgain};
        };
        // The history is shortened by crunchHistory and handed back as the answer, so the user is
        // never asked. The old and new values are both printed so the change can be traced.
        q.longHistory = [&out](const std::string& name, const std::string& history) {
            const std::string shorter = bw::mail::crunchHistory(history);
            out << "Shows entered of " << name << " shortened to \"" << shorter << "\" (was \"" << history << "\")\n";
            return std::optional<std::string>(shorter);
        };
        // choices starts out default for every run and is passed by reference into Process_Entries
        // together with the handlers.
        bw::mail::ReplaceChoices choices;
        bw::mail::UpdateResult r;
        const int showNum = m.show.showNum;
        // r is filled through the pointer, and its three counts are printed only after processing
        // returns.
        bw::mail::Process_Entries(m, m.TzDbf1, showNum, choices, q, &r);
        out << "Processed show " << showNum << " into " << m.Mail.fileName() << ": " << r.added << " added, "
            << r.updated << " updated, " << r.repeated
            << " entries passed over (same exhibitor and second owner as the entry before).\n";
        return kExitOk;
    });
}

// Has two paths. Without --list it reads the e-mail addresses from the open show's entries through
// runOnShow. With --list it opens only the data folder and the named list, with no show at all.
// runMail rejects --list combined with --show for this command.
int emails(const ShowOptions& show, const std::string& list, std::ostream& out, std::ostream& err)
{
    if (list.empty())
        return runOnShow("mail emails", show, err, [&](bw::Tdmod& m) {
            out << bw::mail::emailString(m.TzDbf1) << "\n";
            return kExitOk;
        });
    // This path does not go through runOnShow, so it sets up its own prompter and turns any
    // exception into a message and exit status 1.
    try {
        StreamPrompter prompter(err);
        bw::Tdmod m;
        // The prompter is set before dmodCreate and the list opening, so any message they raise
        // goes to err.
        m.setPrompter(&prompter);
        m.dmodCreate(bw::chooseDataRoot(show.dataDir));
        // The empty club id means no club is given for this list.
        bw::mail::Open_ListFor(m, list, "");
        out << bw::mail::emailString(m.Mail) << "\n";
        return kExitOk;
    } catch (const std::exception& e) {
        err << "brindlewick-cli mail emails: " << e.what() << "\n";
        return kExitFailed;
    }
}

} // namespace

#ifdef BW_CLI_PRINT
// MailConfirmations.cpp, built with the printer.
int mailConfirmations(const ShowOptions& show, bw::ConfirmationChoice choice, bool dryRun, const std::string& outDir,
                      std::ostream& out, std::ostream& err);
#endif

// Parses the mail subcommand and its options, rejects combinations the help forbids with status 2,
// and dispatches. confirmations exists only in builds with BW_CLI_PRINT.
int runMail(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const char* usage =
        "usage: brindlewick-cli mail process --data DIR [--show FILE] [--list FILE]\n"
        "       brindlewick-cli mail emails --data DIR [--show FILE | --list FILE]\n"
#ifdef BW_CLI_PRINT
        "       brindlewick-cli mail confirmations --data DIR [--show FILE] [--only-unsent | --failed]\n"
        "                                         [--dry-run --out DIR]\n"
#endif
        ;
    // Worked out first, because it decides which options the loop below accepts.
    const bool confirmations = !args.empty() && args[0] == "confirmations";
#ifndef BW_CLI_PRINT
    // In a build without the printer, confirmations ends with 1, not the usage status 2, and this
    // happens before its options are looked at.
    if (confirmations) {
        err << "brindlewick-cli mail confirmations: this build has no printer to make the PDF files with\n";
        return kExitFailed;
    }
#endif
    if (args.empty() || (args[0] != "process" && args[0] != "emails" && !confirmations)) {
        err << usage;
        return kExitUsage;
    }
    ShowOptions show;
    std::string list, outDir;
    bool onlyUnsent = false, failed = false, dryRun = false;
    // takeShowOption is tried first on each argument. Only what it does not take is matched
    // against the subcommand's own options.
    for (size_t i = 1; i < args.size(); ++i) {
        if (takeShowOption(args, i, show)) continue;
        // --list belongs to process and emails; the four flags below belong to confirmations only.
        // A valued option given as the last argument falls through to the else, so "mail process
        // --list" reports "unexpected --list".
        if (!confirmations && args[i] == "--list" && i + 1 < args.size()) {
            list = args[++i];
        } else if (confirmations && args[i] == "--only-unsent") {
            onlyUnsent = true;
        } else if (confirmations && args[i] == "--failed") {
            failed = true;
        } else if (confirmations && args[i] == "--dry-run") {
            dryRun = true;
        } else if (confirmations && args[i] == "--out" && i + 1 < args.size()) {
            outDir = args[++i];
        } else {
            err << "brindlewick-cli mail: unexpected " << args[i] << "\n" << usage;
            return kExitUsage;
        }
    }
    // Four rules: --data is required; emails takes --list or --show but not both; --only-unsent
    // and --failed exclude each other; --dry-run and --out come together. For example, --dry-run
    // alone gives true != false, which is a usage error. Without either, false != false passes,
    // which is always the case for process and emails.
    if (show.dataDir.empty() || (args[0] == "emails" && !list.empty() && !show.showFile.empty()) ||
        (onlyUnsent && failed) || dryRun != !outDir.empty()) {
        err << usage;
        return kExitUsage;
    }
#ifdef BW_CLI_PRINT
    // After the check above at most one of failed and onlyUnsent is set. With neither, every
    // exhibitor is chosen.
    if (confirmations)
        return mailConfirmations(show,
                                 failed       ? bw::ConfirmationChoice::Failed
                                 : onlyUnsent ? bw::ConfirmationChoice::NotYetSent
                                              : bw::ConfirmationChoice::All,
                                 dryRun, outDir, out, err);
#endif
    // Only process or emails can reach this line, since every other subcommand has already
    // returned.
    return args[0] == "process" ? process(show, list, out, err) : emails(show, list, out, err);
}

} // namespace bwcli
