#pragma once

#include <QDialog>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "mail/SmtpTransport.h"
#include "reports/ConfirmationMail.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QThread;
class QVBoxLayout;

namespace bw {

class MailHandoff;
class SentLog;
class Tdmod;

namespace print {
class QtPdfMaker;
}

// "E-mail Confirmations": the entry confirmations of the open show e-mailed to its
// exhibitors (every one with an address, those not yet sent, those the server refused,
// or one chosen), each message made from the club's wording with the confirmation of
// the exhibitor's dogs attached as a PDF. With a mail server set in Club Defaults the
// messages go through it, each sent on a thread of its own so that the window answers
// and Cancel stops after the message under way; without one, each Send hands the next
// message to the desktop's mail program. The show's sent log is listed on its own page.
class TEmailConfirmForm : public QDialog {
    Q_OBJECT
public:
    TEmailConfirmForm(Tdmod& m, MailHandoff& handoff, QWidget* parent = nullptr);
    ~TEmailConfirmForm() override;

    // The choices of "Send to", in the order of their buttons.
    void choose(ConfirmationChoice choice);
    // Chooses the one exhibitor by Owner_Key; false when the show has none of that key.
    bool chooseOne(const std::string& ownerKey);
    // Send: through the server, or the next message to the mail program.
    void send();
    // Cancel: the run stops once the message under way is settled.
    void cancel();
    bool sending() const;
    // Writes the wording on screen as the club's; false (told why) when it cannot be written.
    bool saveWording();
    // The preview of the chosen exhibitor's message (or the first of the choice), made anew.
    void preview();
    // The same while the Preview page is shown (after a choice, and as messages are sent).
    void previewIfShown();
    void refreshLog();
    // Close: while a message is under way, the run is cancelled and the window closes
    // once that message is settled and logged.
    void reject() override;

    QTabWidget* pages() const { return pages_; }
    QLineEdit* subjectEdit() const { return subject_; }
    QPlainTextEdit* bodyEdit() const { return body_; }
    QPlainTextEdit* previewText() const { return preview_; }
    QPushButton* saveWordingButton() const { return saveWording_; }
    QTableWidget* logTable() const { return log_; }
    QComboBox* exhibitorPick() const { return one_; }
    QPushButton* sendButton() const { return sendButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    QProgressBar* progress() const { return progress_; }
    QLabel* statusLabel() const { return status_; }
    QLabel* serverLabel() const { return server_; }
    // What the last run came to, one sentence a line (Confirmation_Summary).
    QString summary() const { return summary_; }
    // The show's sent log, which the window holds open.
    SentLog& sentLog() const { return *sentLog_; }

private:
    void buildChoicePanel(QVBoxLayout* layout);
    void buildWordingPage();
    void buildPreviewPage();
    void buildLogPage();
    void buildButtons(QVBoxLayout* layout);
    void loadExhibitors();
    void updateCounts();
    void updateButtons();
    void wordingEdited();
    MailTemplate wording() const;
    ConfirmationRequest request() const;
    bool wordingReady();

    // Through the server: the run, one message after another.
    std::unique_ptr<mail::SmtpTransport> openServer();
    void sendNext();
    void messageSettled(const mail::SendOutcome& outcome);
    void finishRun();
    // Without a server: the next message of the choice to the mail program.
    void handNext();

    Tdmod& m_;
    MailHandoff& handoff_;
    mail::SmtpSettings smtp_;
    std::unique_ptr<SentLog> sentLog_;
    std::vector<ShowExhibitor> exhibitors_;

    QButtonGroup* choice_;
    QComboBox* one_;
    QLabel* counts_;
    QLabel* server_;
    QTabWidget* pages_;
    QLineEdit* subject_;
    QPlainTextEdit* body_;
    QLabel* unknownFields_;
    QPushButton* saveWording_;
    QPlainTextEdit* preview_;
    QTableWidget* log_;
    QProgressBar* progress_;
    QLabel* status_;
    QPushButton *sendButton_, *cancelButton_, *closeButton_;
    QString summary_;

    // The run under way.
    std::unique_ptr<ConfirmationRun> run_;
    std::unique_ptr<mail::SmtpTransport> transport_;
    std::unique_ptr<print::QtPdfMaker> pdf_;
    QThread* sender_ = nullptr;
    mail::SendOutcome outcome_;  // written by the sending thread before it finishes
    bool cancelAsked_ = false;
    bool closeWhenDone_ = false;
    bool handing_ = false;  // a run of messages to the mail program is under way
    QTemporaryDir attachments_;
};

} // namespace bw
