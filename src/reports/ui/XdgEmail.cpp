/*
 * Sends a message by running xdg-email with the subject, the body, an optional attachment and the
 * recipient, then waits for the program to start and to finish. The exit code is turned into true
 * on success or into an error text: 3 means no mail program is set up, and any other failure
 * reports xdg-email's error output.
 */
#include "reports/ui/XdgEmail.h"

#include <QProcess>
#include <QStringList>

namespace bw {

bool XdgEmail::send(const MailMessage& message, std::string& error)
{
    QStringList args{"--utf8", "--subject", QString::fromStdString(message.subject), "--body",
                     QString::fromStdString(message.body)};
    // The attachment switch is passed only when there is a file path; the recipient always comes
    // last.
    if (!message.attachment.empty()) args << "--attach" << QString::fromStdString(message.attachment);
    args << QString::fromStdString(message.recipient);
    QProcess p;
    p.start("xdg-email", args);
    // The program has 10 seconds to start; failing to start is reported as xdg-email not being
    // installed.
    if (!p.waitForStarted(10000)) {
        error = "The mail program could not be started (xdg-email is not installed).";
        return false;
    }
    // xdg-email returns once the mail program has the message open for editing
    if (!p.waitForFinished(60000)) {
        // The program has 60 seconds to finish before the send is reported as unanswered.
        error = "The mail program did not answer.";
        return false;
    }
    switch (p.exitCode()) {
    case 0: return true;
    case 3: error = "No mail program is set up on this computer to send the message."; return false;
    default:
        // Any other exit code reports xdg-email's standard error output, trimmed.
        error = "The mail program refused the message: " + QString::fromUtf8(p.readAllStandardError()).trimmed().toStdString();
        return false;
    }
}

} // namespace bw
