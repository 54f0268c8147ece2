/*
 * Sends each exhibitor of the open show an e-mail confirming their entries, with a PDF
 * confirmation attached. Show_Exhibitors groups the entry records by owner key. ConfirmationRun
 * picks the recipients from the request and the sent log; for each one it fills the mail template
 * with Exhibitor_Fields through Fill_Template, builds the confirmation document, attaches its PDF
 * and records the transport's outcome through settle. Send_Confirmations drives one run and has
 * PDFs made in groups ahead of the message being sent. EmlFolder is a transport that writes each
 * message to a numbered .eml file.
 */
#include "reports/ConfirmationMail.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <deque>
#include <fstream>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>

#include "data/CursorKeeper.h"
#include "data/DataRoot.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "print/OutputFile.h"
#include "print/Paper.h"
#include "print/PdfMaker.h"
#include "print/RichDoc.h"
#include "print/RichTextPrinter.h"
#include "reports/EntryConfirmation.h"
#include "reports/SentLog.h"
#include "xbase/Table.h"

namespace fs = std::filesystem;

namespace bw {

using E = tables::Entries;

// ---- exhibitors ------------------------------------------------------------------

std::vector<ShowExhibitor> Show_Exhibitors(xbase::Table& entries)
{
    std::vector<ShowExhibitor> out;
    // Maps each owner key to its exhibitor's index in out, so exhibitors keep the order of first
    // appearance in NAME order.
    std::unordered_map<std::string, size_t> at;
    std::unordered_map<std::string, uint32_t> emailFrom;  // the record the address was taken from
    CursorKeeper keep(entries);
    entries.setOrder("NAME");
    for (entries.first(); !entries.eof(); entries.next()) {
        if (entries.deleted()) continue;
        const std::string key = Owner_Key(entries);
        // A new key gets the next index and a fresh exhibitor. A known key adds its record to the
        // existing one.
        auto [it, isNew] = at.try_emplace(key, out.size());
        if (isNew) out.push_back({key, Owner_Names(entries), "", {}});
        ShowExhibitor& ex = out[it->second];
        const uint32_t rec = entries.recNo();
        ex.entries.push_back(rec);
        const std::string email = trim(entries.text(E::email));
        // The address typed last is the one the exhibitor gave most recently.
        if (!email.empty() && rec >= emailFrom[key]) {
            ex.email = email;
            emailFrom[key] = rec;
        }
    }
    return out;
}

// ---- the template ----------------------------------------------------------------

MailTemplate Default_ConfirmationTemplate()
{
    // Fill_Template fills the names in braces. A line whose fields all come out empty and that
    // holds nothing else is dropped, so the amount-owed line vanishes when that field is empty.
    return {"Entry Confirmation - {club}",
            "Dear {owner},\n"
            "\n"
            "Thank you for your entries in the {club} show of {show date}. We have entered:\n"
            "\n"
            "{entries}\n"
            "\n"
            "{amount owed}\n"
            "Your entry confirmation is attached. Please check it, and tell the Show Secretary of any\n"
            "error as soon as possible.\n"
            "\n"
            "{secretary}\n"
            "{secretary email}\n"};
}

std::string ConfirmationTemplate_Path(const Tdmod& m, const std::string& clubId)
{
    requireSafeName("club ID", clubId);
    return m.UserDataPath + "/confirmation-mail-" + clubId + ".txt";
}

MailTemplate Read_ConfirmationTemplate(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that is missing or cannot be opened gives the built-in template.
    if (!in) return Default_ConfirmationTemplate();
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    // Carriage returns are removed, so files with CRLF line ends read the same as LF ones.
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    MailTemplate t;
    const size_t eol = text.find('\n');
    const std::string first = text.substr(0, eol);
    // Only a first line starting with exactly "Subject:" (case counts) is a header line.
    if (first.rfind("Subject:", 0) != 0) {
        // A file of body text alone keeps the default subject.
        t.subject = Default_ConfirmationTemplate().subject;
        t.body = text;
        return t;
    }
    // Skips the eight characters of "Subject:".
    t.subject = trim(first.substr(8));
    std::string rest = eol == std::string::npos ? "" : text.substr(eol + 1);
    // Drops the one blank line that Write_ConfirmationTemplate puts after the subject. Any further
    // blank lines stay in the body.
    if (rest.rfind('\n', 0) == 0) rest.erase(0, 1);
    t.body = rest;
    return t;
}

void Write_ConfirmationTemplate(const std::string& path, const MailTemplate& t)
{
    std::string subject = t.subject;
    // A subject is a single header line, so line breaks in it become spaces and the file still
    // reads back as subject plus body.
    std::replace(subject.begin(), subject.end(), '\n', ' ');
    std::string text = "Subject: " + subject + "\n\n" + t.body;
    if (!text.empty() && text.back() != '\n') text += '\n';
    // The text goes to a .part file, which then replaces the target by rename, so a failed write
    // leaves the earlier template whole. Each failure removes the .part file and throws DataError.
    const std::string part = path + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            std::error_code ec;
            fs::remove(part, ec);
            throw DataError("Cannot write " + path);
        }
    }
    std::error_code ec;
    fs::rename(part, path, ec);
    if (ec) {
        fs::remove(part, ec);
        throw DataError("Cannot write " + path);
    }
}

namespace {

std::string lowerAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool knownField(const std::string& lowerName)
{
    for (const char* f : kTemplateFields)
        if (lowerName == f) return true;
    return false;
}

const std::string* fieldValue(const TemplateFields& fields, const std::string& lowerName)
{
    for (const auto& [name, value] : fields)
        if (name == lowerName) return &value;
    return nullptr;
}

} // namespace

// Works line by line. A '{' with a '}' later on the same line names a field after trimming and
// lower-casing; a known name is replaced by its value, and any other brace text stays as typed. A
// line is dropped with its newline when it has a field, every field on it is empty, and the rest
// is blank: "  {amount owed}" with an empty value goes, while "Owed: {amount owed}" stays as
// "Owed: ".
std::string Fill_Template(std::string_view text, const TemplateFields& fields)
{
    std::string out;
    size_t start = 0;
    // The <= lets the loop run once more after a final '\n', with an empty last line, so a
    // trailing newline is kept.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        const bool lastLine = end == std::string_view::npos;
        if (lastLine) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        std::string filled;
        bool anyField = false, allEmpty = true, onlyFields = true;
        for (size_t i = 0; i < line.size();) {
            const size_t close = line[i] == '{' ? line.find('}', i) : std::string_view::npos;
            const std::string* value =
                close == std::string_view::npos ? nullptr
                                                : fieldValue(fields, lowerAscii(trim(line.substr(i + 1, close - i - 1))));
            if (value) {
                anyField = true;
                if (!value->empty()) allEmpty = false;
                filled += *value;
                i = close + 1;
            } else {
                if (!std::isspace(static_cast<unsigned char>(line[i]))) onlyFields = false;
                filled += line[i];
                ++i;
            }
        }
        if (!(anyField && allEmpty && onlyFields)) {
            out += filled;
            if (!lastLine) out += '\n';
        }
        if (lastLine) break;
        start = end + 1;
    }
    return out;
}

std::vector<std::string> Unknown_Fields(std::string_view text)
{
    std::vector<std::string> out;
    // Only braces closed on their own line count, as in Fill_Template. Names are reported as
    // typed, once each, and are checked case-insensitively after trimming.
    for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        const size_t close = text.find_first_of("}\n", open);
        if (close == std::string_view::npos || text[close] != '}') continue;
        const std::string name(text.substr(open + 1, close - open - 1));
        if (!knownField(lowerAscii(trim(name))) && std::find(out.begin(), out.end(), name) == out.end())
            out.push_back(name);
    }
    return out;
}

TemplateFields Exhibitor_Fields(Tdmod& m, const ReportSettings& settings, ClassNames& names,
                                const ShowExhibitor& exhibitor, OwedLines* owed)
{
    std::optional<OwedLines> own;
    // Without lines from the caller, an OwedLines is made for this call alone and lives until it
    // returns.
    if (!owed) owed = &own.emplace(m, false);
    xbase::Table& e = m.TzDbf1;
    std::string dogs, entries, arms;
    for (uint32_t rec : exhibitor.entries) {
        // Moves the entries table's cursor. ConfirmationRun::text wraps this call in a
        // CursorKeeper on that table.
        e.go(rec);
        const std::string dog = e.text(E::dog);
        const std::string arm = trim(e.text(E::arm));
        if (!dogs.empty()) dogs += "\n";
        dogs += dog;
        if (!entries.empty()) entries += "\n";
        // Each dog gives a line with its exhibit number if it has one, then its class lines
        // indented five spaces, then its junior handler if any.
        entries += dog + (arm.empty() ? "" : "  (Exhibit # " + arm + ")");
        for (const std::string& line : Class_Lines(names, e.fieldText(E::classes)))
            if (!trimRight(line).empty()) entries += "\n     " + trimRight(line);
        if (const std::string jr = e.text(E::jr_name); !jr.empty())
            entries += "\n     Junior Handler: " + jr + (e.text(E::jr_class).empty() ? "" : ", " + e.text(E::jr_class));
        if (!arm.empty()) arms += (arms.empty() ? "" : ", ") + arm;
    }
    return {{"owner", exhibitor.name},
            {"club", settings.clubName},
            {"show date", m.Get_ShowDateText()},
            {"dogs", dogs},
            {"entries", entries},
            {"exhibit numbers", arms},
            {"amount owed", owed->line(exhibitor.key)},
            {"secretary", settings.secretary.name},
            {"secretary email", settings.secretary.email}};
}

void Build_ExhibitorConfirmation(Tdmod& m, const ReportSettings& settings, ClassNames& names,
                                 const ShowExhibitor& exhibitor, print::RichDoc& doc, OwedLines* owed)
{
    // The owner once, a block per dog, and what the exhibitor owes for all of them once
    // at the end (under every dog it read as the amount of each).
    doc.clear();
    // An exhibitor without entries leaves the document empty.
    if (exhibitor.entries.empty()) return;
    // The heading and the closing read the exhibitor's details from the current record, so the
    // cursor is placed on the first entry before each.
    m.TzDbf1.go(exhibitor.entries.front());
    Confirmation_Heading(m, settings, doc);
    for (size_t i = 0; i < exhibitor.entries.size(); ++i) {
        m.TzDbf1.go(exhibitor.entries[i]);
        // A blank 8-point line separates one dog's block from the next.
        if (i > 0) {
            doc.setFont("Arial", 8);
            doc.addLine(" ");
        }
        Confirmation_Dog(m, settings, names, doc);
    }
    m.TzDbf1.go(exhibitor.entries.front());
    Confirmation_Close(m, settings, doc, owed);
}

print::RichPrintSetup Confirmation_PrintSetup(const Tdmod& m)
{
    print::RichPrintSetup s;
    s.title = "Entry Confirmation";
    s.paper = print::paperNamed(m.prefs.paper);
    s.frameFont = print::Font{"Arial", 8};
    return s;
}

std::string Confirmation_FileName(const Tdmod& m)
{
    // Named after the entries file: an entries path ending in show12.dbf gives
    // "Entry-Confirmation-show12.pdf".
    return "Entry-Confirmation-" + fs::path(m.show.entriesPath).stem().string() + ".pdf";
}

// ---- the run ---------------------------------------------------------------------

namespace {

// Stamps local date as YYYYMMDD and time as HH:MM:SS.
void stampNow(SentRecord& r)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[16], time[16];
    std::strftime(date, sizeof date, "%Y%m%d", &local);
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
    r.sentdate = date;
    r.senttime = time;
}

} // namespace

ConfirmationRun::ConfirmationRun(Tdmod& m, const ConfirmationRequest& request, SentLog* log)
    : m_(m), request_(request), log_(log), settings_(Read_ReportSettings(m))
{
    // A run without club and secretary details, or without a plausible secretary address, stops at
    // once: finished() is then true, and nothing is chosen or sent.
    if (ClubOrSecretaryMissing(settings_)) {
        result_.stopped = kClubAndSecretaryFirst;
        return;
    }
    if (settings_.secretary.email == ini::kUnknown || !mail::Plausible_Address(settings_.secretary.email)) {
        result_.stopped = kNoSecretaryEmail;
        return;
    }
    exhibitors_ = Show_Exhibitors(m.TzDbf1);

    // The log is read in its order, so lastDelivered ends with each owner's latest attempt, while
    // delivered holds owners delivered at least once. For example, an owner whose first attempt
    // failed and second was delivered is picked neither by NotYetSent nor by Failed.
    std::map<std::string, bool> lastDelivered;
    std::set<std::string> delivered;
    if (log) {
        for (const SentRecord& r : log->records()) {
            if (r.delivered) delivered.insert(r.ownerkey);
            lastDelivered[r.ownerkey] = r.delivered;
        }
    }
    for (const ShowExhibitor& ex : exhibitors_) {
        bool wanted = true;
        switch (request.choice) {
        case ConfirmationChoice::All: break;
        case ConfirmationChoice::NotYetSent: wanted = !delivered.count(ex.key); break;
        case ConfirmationChoice::Failed: {
            const auto it = lastDelivered.find(ex.key);
            wanted = it != lastDelivered.end() && !it->second;
            break;
        }
        case ConfirmationChoice::One: wanted = ex.key == request.oneKey; break;
        }
        if (!wanted) continue;
        // Exhibitors without an address are listed in noAddress and are not counted in chosen.
        // chosen_ points into exhibitors_, which must not change after this.
        if (ex.email.empty()) result_.noAddress.push_back(ex.name);
        else chosen_.push_back(&ex);
    }
    result_.chosen = int(chosen_.size());
    names_ = std::make_unique<ClassNames>(m);
    owed_ = std::make_unique<OwedLines>(m, true);
    fileName_ = Confirmation_FileName(m);
    setup_ = std::make_unique<print::RichPrintSetup>(Confirmation_PrintSetup(m));
}

ConfirmationRun::~ConfirmationRun() = default;

bool ConfirmationRun::finished() const
{
    // A run is over when cancelled, stopped, or when every chosen exhibitor has been settled.
    return result_.cancelled || !result_.stopped.empty() || next_ >= chosen_.size();
}

const print::RichPrintSetup& ConfirmationRun::printSetup() const { return *setup_; }

ConfirmationRun::Message ConfirmationRun::text(size_t ahead, print::RichDoc& doc)
{
    const ShowExhibitor& ex = exhibitor(ahead);
    Message out;
    // An implausible address gives a refusal and no document, so no PDF is made for it.
    if (!mail::Plausible_Address(ex.email)) {
        out.refusal = "\"" + ex.email + "\" is not an e-mail address";
        return out;
    }
    CursorKeeper keep(m_.TzDbf1);
    const TemplateFields fields = Exhibitor_Fields(m_, settings_, *names_, ex, owed_.get());
    mail::OutgoingMail& message = out.mail;
    message.fromName = settings_.secretary.name;
    message.fromAddress = settings_.secretary.email;
    message.toName = ex.name;
    message.toAddress = ex.email;
    message.subject = Fill_Template(request_.wording.subject, fields);
    message.body = Fill_Template(request_.wording.body, fields);
    Build_ExhibitorConfirmation(m_, settings_, *names_, ex, doc, owed_.get());
    return out;
}

bool ConfirmationRun::attach(Message& message, std::string pdfBytes)
{
    // An empty PDF stops the whole run rather than sending a message without its attachment.
    if (pdfBytes.empty()) {
        stop("The confirmation of " + exhibitor().name + " could not be made as a PDF file.");
        return false;
    }
    message.mail.attachments.push_back({fileName_, "application/pdf", std::move(pdfBytes)});
    return true;
}

ConfirmationRun::Message ConfirmationRun::make(print::PdfMaker& pdf)
{
    print::RichDoc doc;
    Message message = text(0, doc);
    if (message.refusal.empty()) attach(message, pdf.pdf(doc, *setup_));
    return message;
}

void ConfirmationRun::settle(const mail::SendOutcome& outcome)
{
    if (finished()) return;
    // A missing server stops the run without advancing next_, so that exhibitor and all after it
    // stay unsent and are not logged.
    if (outcome.kind == mail::SendOutcome::NoServer) {
        stop(outcome.error);
        return;
    }
    const ShowExhibitor& ex = exhibitor();
    SentRecord record{ex.key, ex.name, ex.email, "", "", false, ""};
    stampNow(record);
    record.delivered = outcome.kind == mail::SendOutcome::Sent;
    record.error = outcome.error;
    // The attempt is logged only when there is a log and the request asks for it. The sent and
    // refused counts are kept either way.
    if (log_ && request_.keepLog) log_->add(record);
    if (record.delivered) ++result_.sent;
    else result_.refused.emplace_back(ex.name + " <" + ex.email + ">", outcome.error);
    ++next_;
}

void ConfirmationRun::cancel()
{
    // A run that has already finished or stopped is not marked cancelled.
    if (!finished()) result_.cancelled = true;
}

void ConfirmationRun::stop(const std::string& why)
{
    // The first reason to stop is the one reported.
    if (result_.stopped.empty()) result_.stopped = why;
}

ConfirmationResult Send_Confirmations(Tdmod& m, const ConfirmationRequest& request, mail::MailTransport& transport,
                                      print::PdfMaker& pdf, SentLog* log, const ConfirmationProgress& progress)
{
    ConfirmationRun run(m, request, log);
    CursorKeeper keep(m.TzDbf1);
    // The confirmations are made in groups while the messages before them go: a group is
    // printed as one job (its fonts embedded once), and a maker with several threads
    // makes several groups side by side.
    constexpr size_t kGroup = 16;
    struct Pending {
        ConfirmationRun::Message message;
        std::shared_future<std::vector<std::string>> group;
        size_t index = 0;  // of its confirmation in the group
    };
    std::deque<Pending> ahead;
    // At most this many messages wait ahead: with a maker of parallel() 4, 16 × 5 = 80 messages,
    // i.e. five groups.
    const size_t depth = kGroup * size_t(std::max(1, pdf.parallel()) + 1);
    while (!run.finished()) {
        // A new group is started only while a whole group fits under the depth, and while the
        // queue is shorter than run.remaining().
        while (ahead.size() + kGroup <= depth && ahead.size() < run.remaining()) {
            std::vector<print::RichDoc> docs;
            std::vector<Pending> group;
            while (group.size() < kGroup && ahead.size() + group.size() < run.remaining()) {
                print::RichDoc doc;
                // index is the count of documents so far, and refused messages add none. With A
                // refused, then B and C, B gets 0 and C gets 1, matching the made PDFs.
                Pending p{run.text(ahead.size() + group.size(), doc), {}, docs.size()};
                if (p.message.refusal.empty()) docs.push_back(std::move(doc));
                group.push_back(std::move(p));
            }
            // Shared so every message of the group can read the one result.
            const std::shared_future<std::vector<std::string>> made =
                pdf.pdfsLater(std::move(docs), run.printSetup()).share();
            for (Pending& p : group) {
                p.group = made;
                ahead.push_back(std::move(p));
            }
        }
        // A false answer from progress cancels the run and leaves the remaining messages unsent.
        if (progress && !progress(run.done(), run.total(), run.exhibitor().name)) {
            run.cancel();
            break;
        }
        Pending p = std::move(ahead.front());
        ahead.pop_front();
        // A refused address is settled as Refused without reaching the transport.
        if (!p.message.refusal.empty()) {
            run.settle({mail::SendOutcome::Refused, p.message.refusal});
            continue;
        }
        // Waits until the group is made. A failure stored in the future is rethrown here.
        const std::vector<std::string>& made = p.group.get();
        // A group that came back short, for instance empty, gives an empty PDF, and attach then
        // stops the run.
        if (!run.attach(p.message, p.index < made.size() ? made[p.index] : std::string())) break;
        run.settle(transport.send(p.message.mail));
    }
    const ConfirmationResult& r = run.result();
    // The closing call at the full count comes only when the run neither stopped nor was
    // cancelled.
    if (progress && !r.cancelled && r.stopped.empty()) progress(r.chosen, r.chosen, "");
    return r;
}

std::string Confirmation_Summary(const ConfirmationResult& r, bool dryRun)
{
    std::string out;
    const std::string verb = dryRun ? " written" : " sent";
    out += std::to_string(r.sent) + " of " + std::to_string(r.chosen) + " confirmation" +
           (r.chosen == 1 ? "" : "s") + verb + ".\n";
    if (r.cancelled) out += "Cancelled: the others were not" + verb + ".\n";
    if (!r.stopped.empty()) out += "Stopped: " + r.stopped + "\n";
    // Only a real send has messages left unsent on a server that can be reached later.
    if (!r.stopped.empty() && !dryRun)
        out += "The confirmations not sent stay unsent; send them again once the server can be reached.\n";
    for (const auto& [who, error] : r.refused) out += "Refused: " + who + ": " + error + "\n";
    if (!r.refused.empty() && !dryRun) out += "Send the refused ones again with \"Those that failed\".\n";
    if (!r.noAddress.empty()) {
        out += std::to_string(r.noAddress.size()) + " exhibitor" + (r.noAddress.size() == 1 ? " has" : "s have") +
               " no e-mail address: ";
        for (size_t i = 0; i < r.noAddress.size(); ++i) out += (i ? ", " : "") + r.noAddress[i];
        out += ".\n";
    }
    return out;
}

// ---- the dry run -----------------------------------------------------------------

EmlFolder::EmlFolder(std::string folder) : folder_(std::move(folder)) {}

mail::SendOutcome EmlFolder::send(const mail::OutgoingMail& mail)
{
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // A folder that cannot be made is reported as NoServer, so the run stops instead of refusing
    // every exhibitor in turn.
    if (ec) return {mail::SendOutcome::NoServer, "Cannot create " + folder_ + ": " + ec.message()};
    ++count_;
    // The address in the name only as far as it is safe in a file name.
    std::string who;
    // Characters other than letters, digits, '@', '.', '-' and '_' become '_', and the result is
    // cut to 80 characters.
    for (char c : mail.toAddress)
        who += (std::isalnum(static_cast<unsigned char>(c)) || c == '@' || c == '.' || c == '-' || c == '_') ? c : '_';
    char number[16];
    // Four-digit numbers in send order make the files sort in the order written: the first is
    // "0001-…".
    std::snprintf(number, sizeof number, "%04d", count_);
    const std::string path = folder_ + "/" + number + "-" + who.substr(0, 80) + ".eml";
    // The message ID takes the part of the sender address after '@'. An address without '@' gives
    // npos + 1, which is 0, so the whole address is used.
    const std::string at = mail.fromAddress.substr(mail.fromAddress.find('@') + 1);
    const std::string text = mail::Eml_Text(mail, std::time(nullptr), std::string(number) + ".confirmation@" + at);
    try {
        // A write failure is reported as NoServer, which stops the run.
        print::OutputFile out(path, ".eml");
        out.write(text);
        out.commit();
    } catch (const std::exception& e) {
        return {mail::SendOutcome::NoServer, e.what()};
    }
    return {mail::SendOutcome::Sent, ""};
}

} // namespace bw
