/*
 * Shows the entry confirmation of the current entry as an editable document with the
 * confirmation's own print setup, and adds a "Send Email" button. That button turns the document,
 * as it stands on screen, into a message through Confirmation_Mail and hands it to the
 * MailHandoff.
 */
#include "reports/ui/TViewSlipsForm.h"

#include <QPushButton>

#include "widgets/Thelpform.h"
#include "data/Tdmod.h"
#include "data/CommandGuard.h"
#include "reports/ConfirmationMail.h"
#include "reports/EntryConfirmation.h"
#include "print/Paper.h"

namespace bw {

print::ListingConfig TViewSlipsForm::listingConfig(Tdmod& module)
{
    print::ListingConfig c;
    // printed as it is mailed: headed "Entry Confirmation" in the document's own font
    c.print = Confirmation_PrintSetup(module);
    c.caption = "View Exhibitor Confirmation for Current Dog";
    c.build = [&module](print::RichDoc& doc) { Build_Confirmation(module, doc); };
    c.help = [] { showHelp(nullptr, "brindlereadfirst.rtf"); };
    return c;
}

TViewSlipsForm::TViewSlipsForm(Tdmod& module, MailHandoff& mail, QWidget* parent)
    : print::ListingWindow(listingConfig(module), parent), m_(module), mail_(mail)
{
    send_ = addButton("Send Email");
    connect(send_, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { sendEmail(); }));
}

void TViewSlipsForm::sendEmail()
{
    // The message is built from document(), so any edits the user made on screen go into the mail;
    // an empty result ends the send with no message from this method.
    const auto message = Confirmation_Mail(m_, Read_ReportSettings(m_), document());
    if (!message) return;
    std::string error;
    // When the handoff fails, the error text it filled in is shown to the user.
    if (!mail_.send(*message, error)) m_.prompter().Show_Message("", "!", error);
}

} // namespace bw
