// brindlewick-cli mail confirmations: the entry confirmations of a show e-mailed to
// every exhibitor through the mail server set in Club Defaults, or written as .eml files.
#include "cli/Command.h"
#include "cli/Print.h"
#include "cli/ShowCommand.h"

#include <QGuiApplication>

#include "data/IniFile.h"
#include "data/Tdmod.h"
#include "mail/SecretStore.h"
#include "mail/SmtpTransport.h"
#include "print/qt/QtPdfMaker.h"
#include "reports/ConfirmationMail.h"
#include "reports/SentLog.h"

namespace bwcli {

namespace {

// The server of Club Defaults with its password; nullptr with the reason written to err.
std::unique_ptr<bw::mail::SmtpTransport> serverOf(const bw::Tdmod& m, std::ostream& err)
{
    const bw::mail::SmtpSettings settings = bw::mail::readSmtpSettings(bw::IniFile(m.SettingsPath()));
    if (!settings.configured()) {
        err << "brindlewick-cli mail confirmations: no mail server is set up: enter it under Tools > Club "
               "Defaults > E-mail, or write the messages as files with --dry-run --out DIR\n";
        return nullptr;
    }
    std::string password;
    if (!settings.user.empty()) {
        const bw::mail::PasswordLookup found = bw::mail::lookupSmtpPassword(settings.host, settings.user);
        if (found.result == bw::mail::PasswordLookup::NoStore) {
            err << "brindlewick-cli mail confirmations: " << bw::mail::noStoreToRead(found.error) << "\n";
            return nullptr;
        }
        if (found.result == bw::mail::PasswordLookup::Missing) {
            err << "brindlewick-cli mail confirmations: no password is kept for " << settings.user << " at "
                << settings.host << ": enter it under Tools > Club Defaults > E-mail, or give it in the "
                << "environment variable " << bw::mail::kPasswordVariable << "\n";
            return nullptr;
        }
        password = found.password;
    }
    return std::make_unique<bw::mail::SmtpTransport>(settings, password);
}

} // namespace

int mailConfirmations(const ShowOptions& show, bw::ConfirmationChoice choice, bool dryRun, const std::string& outDir,
                      std::ostream& out, std::ostream& err)
{
    auto app = makeApplication();
    ShowOptions options = show;
    options.readOnly = dryRun;  // the dry run writes nothing in the data folder, not even the log
    return runOnShow("mail confirmations", options, err, [&](bw::Tdmod& m) {
        bw::ConfirmationRequest request;
        request.choice = choice;
        request.wording = bw::Read_ConfirmationTemplate(bw::ConfirmationTemplate_Path(m, m.show.clubId));
        request.keepLog = !dryRun;
        std::unique_ptr<bw::mail::MailTransport> transport;
        if (dryRun) transport = std::make_unique<bw::EmlFolder>(outDir);
        else transport = serverOf(m, err);
        if (!transport) return kExitFailed;
        bw::SentLog log(m);
        bw::print::QtPdfMaker pdf(0);  // the PDFs made on every core
        const bw::ConfirmationResult r = bw::Send_Confirmations(m, request, *transport, pdf, &log);
        const std::string summary = bw::Confirmation_Summary(r, dryRun);
        (r.complete() ? out : err) << summary;
        return r.complete() ? kExitOk : kExitFailed;
    });
}

} // namespace bwcli
