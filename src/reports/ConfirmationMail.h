#pragma once

// Entry confirmations by e-mail: one message per exhibitor of the open show (every
// entry of the same owner together), its text made from the club's template and the
// exhibitor's entries, with the confirmation of each of the exhibitor's dogs attached
// as one PDF. The messages go through a MailTransport: the SMTP server, or the dry run's
// folder of .eml files. Each message sent or refused is written into the show's sent
// log at once, so a run that is cancelled, stopped or killed has told what went.

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "entries/OwnerKey.h"
#include "mail/OutgoingMail.h"
#include "mail/SmtpTransport.h"
#include "reports/ReportTexts.h"

namespace xbase {
class Table;
}

namespace bw {

class Tdmod;
class SentLog;

namespace print {
class PdfMaker;
class RichDoc;
struct RichPrintSetup;
} // namespace print

// ---- exhibitors ------------------------------------------------------------------

struct ShowExhibitor {
    std::string key;    // Owner_Key
    std::string name;   // Owner_Names of the exhibitor's first entry ("Mrs Jane Smith")
    std::string email;  // of the exhibitor's latest entry that has one; "" when none has
    std::vector<uint32_t> entries;  // record numbers, in name order
};

// Every exhibitor of the open show's entries (entries marked deleted passed over), in
// the order of their names. The table's order and record are put back.
std::vector<ShowExhibitor> Show_Exhibitors(xbase::Table& entries);

// ---- the message -------------------------------------------------------------------

// The wording of the message: fields in braces ("Dear {owner},") are filled in for each
// exhibitor. A line that holds nothing but fields which all come out empty is left out
// (so "{amount owed}" disappears while the show has no fees).
struct MailTemplate {
    std::string subject;
    std::string body;
    bool operator==(const MailTemplate&) const = default;
};

// The fields a template may use, in the order the Club Defaults window lists them.
inline constexpr const char* kTemplateFields[] = {"owner",           "club",        "show date",
                                                  "dogs",            "entries",     "exhibit numbers",
                                                  "amount owed",     "secretary",   "secretary email"};

MailTemplate Default_ConfirmationTemplate();
// userdata/confirmation-mail-<club ID>.txt: "Subject: ..." on the first line, a blank
// line, then the body. A missing file gives the default template.
std::string ConfirmationTemplate_Path(const Tdmod& m, const std::string& clubId);
MailTemplate Read_ConfirmationTemplate(const std::string& path);
// Written whole beside the old file and renamed over it; throws DataError naming the
// file when it cannot be written.
void Write_ConfirmationTemplate(const std::string& path, const MailTemplate& t);

// The values of the fields for one exhibitor (names in lower case, as in kTemplateFields).
using TemplateFields = std::vector<std::pair<std::string, std::string>>;
// Fills a template's text. Field names are matched without regard to case; a name in
// braces that is no field stays as written.
std::string Fill_Template(std::string_view text, const TemplateFields& fields);
// The names in braces of a text that are no field, each once, for the window to point out.
std::vector<std::string> Unknown_Fields(std::string_view text);

// The fields of an exhibitor: the entries read from the open show (moving its cursor:
// callers keep it), the class names from names (made once for a run), the amount owed
// from owed (made once for a run; the exhibitor's own when null).
TemplateFields Exhibitor_Fields(Tdmod& m, const ReportSettings& settings, ClassNames& names,
                                const ShowExhibitor& exhibitor, OwedLines* owed = nullptr);

// The confirmation of every dog of the exhibitor, one after the other, as the
// confirmation window shows each.
void Build_ExhibitorConfirmation(Tdmod& m, const ReportSettings& settings, ClassNames& names,
                                 const ShowExhibitor& exhibitor, print::RichDoc& doc, OwedLines* owed = nullptr);
// How the attached confirmation is printed: as the confirmation window prints it, with
// the page numbers in the text's own font (a PDF carries each font it uses: one less
// makes every attachment smaller).
print::RichPrintSetup Confirmation_PrintSetup(const Tdmod& m);
// "Entry-Confirmation-<show file key>.pdf".
std::string Confirmation_FileName(const Tdmod& m);

// ---- the run ---------------------------------------------------------------------

enum class ConfirmationChoice {
    All,         // every exhibitor with an e-mail address
    NotYetSent,  // those the sent log has no delivery for (failed ones included)
    Failed,      // those whose last attempt the server refused: the retry
    One,         // the exhibitor of oneKey
};

struct ConfirmationRequest {
    ConfirmationChoice choice = ConfirmationChoice::All;
    std::string oneKey;      // ConfirmationChoice::One: the exhibitor's Owner_Key
    MailTemplate wording;    // Read_ConfirmationTemplate of the show's club
    bool keepLog = true;     // false for the dry run: the log is read, not written
};

struct ConfirmationResult {
    int chosen = 0;     // exhibitors the choice named that have an address
    int sent = 0;
    std::vector<std::pair<std::string, std::string>> refused;  // name, the server's words
    std::vector<std::string> noAddress;  // names of exhibitors without a usable address
    bool cancelled = false;
    std::string stopped;  // why the run stopped before its end (server down, no PDF)
    bool complete() const { return !cancelled && stopped.empty() && refused.empty(); }
};

// Told before each message: the number done, the number chosen, the exhibitor's name.
// Answering false cancels the run before that message.
using ConfirmationProgress = std::function<bool(int done, int total, const std::string& name)>;

// One run of confirmations taken a message at a time: the window makes each message
// here and sends it on a thread of its own, so that it stays responsive and can cancel
// between messages. Made on the choice of the request and the sent log as they stand.
class ConfirmationRun {
public:
    // Reads the settings and chooses the exhibitors; when the club, the secretary or the
    // secretary's address is missing, result().stopped says so and the run is finished.
    ConfirmationRun(Tdmod& m, const ConfirmationRequest& request, SentLog* log);
    ~ConfirmationRun();
    ConfirmationRun(const ConfirmationRun&) = delete;
    ConfirmationRun& operator=(const ConfirmationRun&) = delete;

    const ConfirmationResult& result() const { return result_; }
    int total() const { return result_.chosen; }
    int done() const { return int(next_); }  // messages settled (sent or refused)
    bool finished() const;
    // The exhibitor whose message goes next, and the one position steps after it.
    const ShowExhibitor& exhibitor(size_t ahead = 0) const { return *chosen_.at(next_ + ahead); }
    size_t remaining() const { return finished() ? 0 : chosen_.size() - next_; }

    struct Message {
        mail::OutgoingMail mail;
        std::string refusal;  // not empty: the address is none a server takes; nothing to send
    };
    // The message of the exhibitor ahead steps after the next, without its attachment;
    // doc receives the exhibitor's confirmation, to be attached as a PDF (attach).
    // Moves no cursor of the open show for good.
    Message text(size_t ahead, print::RichDoc& doc);
    // Attaches the confirmation's PDF; false (the run stopped) when no PDF was made.
    bool attach(Message& message, std::string pdfBytes);
    // The next message whole: text and attachment made on this thread.
    Message make(print::PdfMaker& pdf);
    // What became of the next message: logged and counted, and the run moves on. A server
    // that cannot take any message stops the run without a record.
    void settle(const mail::SendOutcome& outcome);
    // Stops the run before the next message.
    void cancel();
    // Stops the run with the reason given.
    void stop(const std::string& why);
    const print::RichPrintSetup& printSetup() const;

private:
    Tdmod& m_;
    ConfirmationRequest request_;
    SentLog* log_;
    ReportSettings settings_;
    std::vector<ShowExhibitor> exhibitors_;
    std::vector<const ShowExhibitor*> chosen_;
    std::unique_ptr<ClassNames> names_;
    std::unique_ptr<OwedLines> owed_;  // the amount owed of each exhibitor, worked out once
    std::string fileName_;
    std::unique_ptr<print::RichPrintSetup> setup_;
    ConfirmationResult result_;
    size_t next_ = 0;
};

// Sends the chosen confirmations of the open show through transport. log tells which
// were sent before, and receives one record per message sent or refused unless the
// request keeps no log (the dry run); without a log every exhibitor counts as unsent. A server that
// cannot take any message stops the run without a record, so what was not sent stays
// unsent. Moves no cursor of the open show for good. Needs the club and secretary set
// up (ClubOrSecretaryMissing) and the secretary's e-mail address: otherwise stopped
// says what is missing and nothing is sent.
ConfirmationResult Send_Confirmations(Tdmod& m, const ConfirmationRequest& request, mail::MailTransport& transport,
                                      print::PdfMaker& pdf, SentLog* log, const ConfirmationProgress& progress = {});

// A summary of a run for the user, one sentence a line.
std::string Confirmation_Summary(const ConfirmationResult& r, bool dryRun);

// ---- the dry run -----------------------------------------------------------------

// Writes every message as an .eml file into a folder (made when missing), named by a
// running number and the exhibitor's address: "0001-jane@example.org.eml".
class EmlFolder : public mail::MailTransport {
public:
    explicit EmlFolder(std::string folder);
    mail::SendOutcome send(const mail::OutgoingMail& mail) override;
    int written() const { return count_; }

private:
    std::string folder_;
    int count_ = 0;
};

} // namespace bw
