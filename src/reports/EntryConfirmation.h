#pragma once

// The entry confirmation of one dog: the facts of the slip as a rich-text document, which
// the secretary may edit, save, print, or hand to the desktop's mail program as a message
// to the exhibitor.

#include <optional>
#include <string>

#include "reports/ReportTexts.h"

namespace bw {

class Prompter;
class Tdmod;

namespace print {
class RichDoc;
}

// The parts of a confirmation, of the entry the open show's entries table stands on: the
// heading with the owner and address (country included), a dog's block (titles and name,
// parents, breeder, classes, note), and the close (the exhibitor's amount owed, once, the
// error line and the secretary). Heading clears the document; the others add to it.
void Confirmation_Heading(Tdmod& m, const ReportSettings& settings, print::RichDoc& doc);
void Confirmation_Dog(Tdmod& m, const ReportSettings& settings, ClassNames& names, print::RichDoc& doc);
void Confirmation_Close(Tdmod& m, const ReportSettings& settings, print::RichDoc& doc, OwedLines* owed = nullptr);

// Builds the confirmation of the entry the open show's entries table stands on.
void Build_Confirmation(Tdmod& m, print::RichDoc& doc);
void Build_Confirmation(Tdmod& m, const ReportSettings& settings, print::RichDoc& doc);
// The same with the class names of the show read once for many confirmations, and the
// amount-owed lines (settings.printOwed) of owed, or of the exhibitor alone when null.
void Build_Confirmation(Tdmod& m, const ReportSettings& settings, ClassNames& names, print::RichDoc& doc,
                        OwedLines* owed = nullptr);

// A message as the mail program is given it.
struct MailMessage {
    std::string subject;
    std::string body;
    std::string senderName, senderAddress;  // the secretary (the mail program sends as its own account)
    std::string recipient;
    std::string attachment;  // a file to attach; "" for none
};

inline constexpr const char* kNoSecretaryEmail =
    "You need to fill-in your information under Task\\Defaults before you can send";
inline constexpr const char* kNoOwnerEmail = "There is NO Owner Email Address for this record - aborting";

// The confirmation mail of the entry the table stands on, made from the document as it
// stands (each line with trailing blanks removed, ended by CR LF). Without the
// secretary's e-mail setting or the owner's address the reason is shown and nothing is
// returned.
std::optional<MailMessage> Confirmation_Mail(Tdmod& m, const ReportSettings& settings, const print::RichDoc& doc);

// Hands a message to the mail program, which shows it for editing so the user sends it
// from there. The program's one is xdg-email; tests put a recorder in its place.
class MailHandoff {
public:
    virtual ~MailHandoff() = default;
    // False, with the reason in error, when no mail program took the message.
    virtual bool send(const MailMessage& message, std::string& error) = 0;
};

} // namespace bw
