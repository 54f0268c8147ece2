#pragma once

#include "reports/EntryConfirmation.h"

namespace bw {

// Hands a message to the desktop's mail program with xdg-email (subject, body and
// recipient; the mail program sends from its own account). Setting MAILER makes
// xdg-email run that program with the mailto address instead, which tests use.
class XdgEmail : public MailHandoff {
public:
    bool send(const MailMessage& message, std::string& error) override;
};

} // namespace bw
