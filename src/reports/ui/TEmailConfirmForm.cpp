/*
 * A dialog that e-mails entry confirmations to a show's exhibitors. A choice panel sets who
 * receives them, a Message tab edits the club's subject and body template, a Preview tab renders
 * the first message of the current choice, and a Sent Log tab lists the SentLog records. With an
 * SMTP server configured, send builds a ConfirmationRun. sendNext then makes each message and runs
 * transport->send on a QThread, and messageSettled records the outcome and calls sendNext again
 * until the run is finished. Without a server, each Send hands one message to the mail program
 * through handNext. The members run_, sender_, handing_, cancelAsked_ and closeWhenDone_ together
 * decide which controls are live and how cancel and close behave; finishRun clears them and
 * refreshes the log and counts.
 */
#include "reports/ui/TEmailConfirmForm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <map>
#include <set>

#include "data/CommandGuard.h"
#include "data/Dates.h"
#include "data/IniFile.h"
#include "data/Prompter.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "mail/SecretStore.h"
#include "print/RichDoc.h"
#include "print/qt/QtPdfMaker.h"
#include "reports/EntryConfirmation.h"
#include "reports/SentLog.h"
#include "widgets/Thelpform.h"

namespace bw {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// What the log says of a message: delivered, or the server's words.
QString resultText(bool delivered, const std::string& error)
{
    // An undelivered message shows "Failed: " and the error. A delivered one with no text shows
    // "Delivered". A delivered one carrying text, such as kHandedOver, shows that text instead.
    if (!delivered) return "Failed: " + q(error);
    return error.empty() ? QString("Delivered") : q(error);
}

// Used as the text of a Sent outcome in the mail-program path, so the log reads this rather than
// "Delivered".
constexpr const char* kHandedOver = "Handed to the mail program";

} // namespace

TEmailConfirmForm::TEmailConfirmForm(Tdmod& m, MailHandoff& handoff, QWidget* parent)
    : QDialog(parent), m_(m), handoff_(handoff)
{
    setWindowTitle("E-mail Confirmations");
    smtp_ = mail::readSmtpSettings(IniFile(m_.SettingsPath()));
    sentLog_ = std::make_unique<SentLog>(m_);
    pdf_ = std::make_unique<print::QtPdfMaker>();

    auto* layout = new QVBoxLayout(this);
    buildChoicePanel(layout);
    pages_ = new QTabWidget(this);
    layout->addWidget(pages_, 1);
    buildWordingPage();
    buildPreviewPage();
    buildLogPage();
    buildButtons(layout);

    loadExhibitors();
    const MailTemplate t = Read_ConfirmationTemplate(ConfirmationTemplate_Path(m_, m_.show.clubId));
    subject_->setText(q(t.subject));
    body_->setPlainText(q(t.body));
    wordingEdited();
    // Loading the body through setPlainText fires textChanged, which already enabled Save through
    // wordingEdited. It is switched off again here.
    saveWording_->setEnabled(false);  // the wording as read is the club's already
    refreshLog();
    updateCounts();
    updateButtons();
    resize(780, 660);
}

TEmailConfirmForm::~TEmailConfirmForm()
{
    // The worker thread's lambda writes outcome_ through this, so it must have ended before the
    // form goes away.
    if (sender_) {
        sender_->wait();
        delete sender_;
    }
}

void TEmailConfirmForm::buildChoicePanel(QVBoxLayout* layout)
{
    auto* box = new QGroupBox("Send to", this);
    auto* l = new QVBoxLayout(box);
    choice_ = new QButtonGroup(box);
    const char* captions[] = {"Every exhibitor with an e-mail address", "Those not yet sent", "Those that failed"};
    // The three buttons take ids 0, 1 and 2 in caption order. request() casts the checked id
    // straight to ConfirmationChoice, so these ids and the enum's values must agree.
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(captions[i], box);
        choice_->addButton(b, i);
        l->addWidget(b);
    }
    auto* oneRow = new QHBoxLayout;
    auto* oneButton = new QRadioButton("One exhibitor:", box);
    choice_->addButton(oneButton, int(ConfirmationChoice::One));
    one_ = new QComboBox(box);
    one_->setMinimumContentsLength(40);
    one_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    oneRow->addWidget(oneButton);
    oneRow->addWidget(one_, 1);
    l->addLayout(oneRow);
    counts_ = new QLabel(box);
    counts_->setWordWrap(true);
    l->addWidget(counts_);
    server_ = new QLabel(box);
    server_->setWordWrap(true);
    if (smtp_.configured())
        server_->setText("Sent through the mail server " + q(smtp_.host) + ", port " + QString::number(smtp_.port) +
                         " (" + mail::securityName(smtp_.security) + ")" +
                         (smtp_.user.empty() ? QString() : ", as " + q(smtp_.user)) + ".");
    else
        server_->setText("No mail server is set up (Tools > Club Defaults > E-mail): each Send hands the next "
                         "message to your mail program, which shows it for you to send.");
    l->addWidget(server_);
    layout->addWidget(box);

    choice_->button(int(ConfirmationChoice::NotYetSent))->setChecked(true);
    connect(choice_, &QButtonGroup::idClicked, this, guarded(m_.prompter(), [this] { previewIfShown(); }));
    // Picking an exhibitor in the combo also selects the One button, so the choice follows the
    // pick.
    connect(one_, &QComboBox::activated, this, guarded(m_.prompter(), [this] {
        choice_->button(int(ConfirmationChoice::One))->setChecked(true);
        previewIfShown();
    }));
}

void TEmailConfirmForm::buildWordingPage()
{
    auto* page = new QWidget(pages_);
    auto* l = new QVBoxLayout(page);
    auto* subjectRow = new QHBoxLayout;
    subject_ = new QLineEdit(page);
    auto* subjectLabel = new QLabel("&Subject:", page);
    subjectLabel->setBuddy(subject_);
    subjectRow->addWidget(subjectLabel);
    subjectRow->addWidget(subject_, 1);
    l->addLayout(subjectRow);
    body_ = new QPlainTextEdit(page);
    body_->setLineWrapMode(QPlainTextEdit::NoWrap);
    l->addWidget(body_, 1);

    auto* fieldRow = new QHBoxLayout;
    auto* fields = new QComboBox(page);
    fields->addItem("Insert a field...");
    for (const char* f : kTemplateFields) fields->addItem(QString("{%1}").arg(f));
    fieldRow->addWidget(fields);
    unknownFields_ = new QLabel(page);
    unknownFields_->setStyleSheet("color: #b00000");
    unknownFields_->setWordWrap(true);
    fieldRow->addWidget(unknownFields_, 1);
    saveWording_ = new QPushButton("Save &Wording", page);
    auto* defaults = new QPushButton("&Default Wording", page);
    for (QPushButton* b : {defaults, saveWording_}) {
        b->setAutoDefault(false);
        fieldRow->addWidget(b);
    }
    l->addLayout(fieldRow);
    auto* note = new QLabel("The wording is the club's: every show of the club uses it. A field in braces is "
                            "filled in for each exhibitor; a line of fields that are all empty is left out.",
                            page);
    note->setWordWrap(true);
    l->addWidget(note);
    pages_->addTab(page, "Message");

    // Item 0 is the prompt and inserts nothing. The combo returns to it after each pick so the
    // same field can be inserted again.
    connect(fields, &QComboBox::activated, this, guarded(m_.prompter(), [this, fields](int i) {
        if (i > 0) {
            body_->insertPlainText(fields->itemText(i));
            body_->setFocus();
        }
        fields->setCurrentIndex(0);
    }));
    connect(subject_, &QLineEdit::textEdited, this, guarded(m_.prompter(), [this] { wordingEdited(); }));
    // The subject uses textEdited, which fires only on user edits. The body's textChanged also
    // fires on setPlainText, which is why the defaults handler calls wordingEdited itself for the
    // subject.
    connect(body_, &QPlainTextEdit::textChanged, this, guarded(m_.prompter(), [this] { wordingEdited(); }));
    connect(saveWording_, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { saveWording(); }));
    connect(defaults, &QPushButton::clicked, this, guarded(m_.prompter(), [this] {
        const MailTemplate t = Default_ConfirmationTemplate();
        subject_->setText(q(t.subject));
        body_->setPlainText(q(t.body));
        wordingEdited();
    }));
}

void TEmailConfirmForm::buildPreviewPage()
{
    auto* page = new QWidget(pages_);
    auto* l = new QVBoxLayout(page);
    preview_ = new QPlainTextEdit(page);
    preview_->setReadOnly(true);
    preview_->setLineWrapMode(QPlainTextEdit::NoWrap);
    l->addWidget(preview_);
    pages_->addTab(page, "Preview");
    // The preview is rebuilt only when the Preview tab becomes current, not on every change of
    // tab.
    connect(pages_, &QTabWidget::currentChanged, this, guarded(m_.prompter(), [this, page](int) {
        if (pages_->currentWidget() == page) preview();
    }));
}

void TEmailConfirmForm::buildLogPage()
{
    log_ = new QTableWidget(0, 5, pages_);
    log_->setHorizontalHeaderLabels({"Name", "Address", "Date", "Time", "Result"});
    log_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    log_->setSelectionBehavior(QAbstractItemView::SelectRows);
    log_->verticalHeader()->setVisible(false);
    log_->horizontalHeader()->setStretchLastSection(true);
    pages_->addTab(log_, "Sent Log");
}

void TEmailConfirmForm::buildButtons(QVBoxLayout* layout)
{
    progress_ = new QProgressBar(this);
    // A 0..1 range with the text hidden shows an empty bar rather than Qt's busy indicator, which
    // a 0..0 range would give.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    progress_->setFormat("%v of %m");
    progress_->setTextVisible(false);  // until a run has a number of messages to count
    layout->addWidget(progress_);
    status_ = new QLabel(this);
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(status_);

    auto* row = new QHBoxLayout;
    row->addStretch();
    sendButton_ = new QPushButton("&Send", this);
    cancelButton_ = new QPushButton("Cancel", this);
    closeButton_ = new QPushButton("Close", this);
    auto* help = new QPushButton("Help ", this);
    for (QPushButton* b : {sendButton_, cancelButton_, closeButton_, help}) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    layout->addLayout(row);
    connect(sendButton_, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { send(); }));
    connect(cancelButton_, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { cancel(); }));
    connect(closeButton_, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { reject(); }));
    connect(help, &QPushButton::clicked, this, guarded(m_.prompter(), [] { showHelp(nullptr, "brindlereadfirst.rtf"); }));
}

// ---- the choice --------------------------------------------------------------------

void TEmailConfirmForm::loadExhibitors()
{
    std::string current;
    // An owner key is taken only when the table stands on a record. If it matches no exhibitor,
    // findData gives -1 and the first exhibitor is selected.
    if (m_.TzDbf1.recNo() != 0 && !m_.TzDbf1.eof()) current = Owner_Key(m_.TzDbf1);
    exhibitors_ = Show_Exhibitors(m_.TzDbf1);
    one_->clear();
    for (const ShowExhibitor& ex : exhibitors_) {
        const QString address = ex.email.empty() ? QString("(no e-mail address)") : "<" + q(ex.email) + ">";
        one_->addItem(q(ex.name) + "  " + address, q(ex.key));
    }
    // The exhibitor of the entry the main window stands on comes first to hand.
    const int at = one_->findData(q(current));
    one_->setCurrentIndex(at >= 0 ? at : 0);
}

void TEmailConfirmForm::choose(ConfirmationChoice choice)
{
    choice_->button(int(choice))->setChecked(true);
}

bool TEmailConfirmForm::chooseOne(const std::string& ownerKey)
{
    const int at = one_->findData(q(ownerKey));
    if (at < 0) return false;
    one_->setCurrentIndex(at);
    choose(ConfirmationChoice::One);
    return true;
}

ConfirmationRequest TEmailConfirmForm::request() const
{
    ConfirmationRequest r;
    r.choice = ConfirmationChoice(choice_->checkedId());
    r.oneKey = one_->currentData().toString().toStdString();
    r.wording = wording();
    return r;
}

void TEmailConfirmForm::updateCounts()
{
    // delivered holds every owner with any delivered record. lastDelivered keeps only each owner's
    // latest result, in log order.
    std::set<std::string> delivered;
    std::map<std::string, bool> lastDelivered;
    for (const SentRecord& r : sentLog_->records()) {
        if (r.delivered) delivered.insert(r.ownerkey);
        lastDelivered[r.ownerkey] = r.delivered;
    }
    int withAddress = 0, sent = 0, failed = 0;
    // Exhibitors without an address are not counted. For one owner, records "failed, delivered"
    // count as sent only, while "delivered, failed" count as both sent and failed. "Not yet sent"
    // is withAddress minus sent.
    for (const ShowExhibitor& ex : exhibitors_) {
        if (ex.email.empty()) continue;
        ++withAddress;
        if (delivered.count(ex.key)) ++sent;
        if (const auto it = lastDelivered.find(ex.key); it != lastDelivered.end() && !it->second) ++failed;
    }
    counts_->setText(QString("%1 exhibitors, %2 with an e-mail address: %3 sent, %4 not yet sent, %5 failed at "
                             "the last try.")
                         .arg(exhibitors_.size())
                         .arg(withAddress)
                         .arg(sent)
                         .arg(withAddress - sent)
                         .arg(failed));
}

// ---- the wording -------------------------------------------------------------------

MailTemplate TEmailConfirmForm::wording() const
{
    return {subject_->text().toStdString(), body_->toPlainText().toStdString()};
}

void TEmailConfirmForm::wordingEdited()
{
    saveWording_->setEnabled(true);
    const MailTemplate t = wording();
    // Subject and body are joined so one scan reports unknown fields from both.
    const std::vector<std::string> unknown = Unknown_Fields(t.subject + "\n" + t.body);
    QString text;
    for (const std::string& name : unknown) text += (text.isEmpty() ? "" : ", ") + QString("{%1}").arg(q(name));
    unknownFields_->setText(text.isEmpty() ? QString() : "No such field: " + text + " (sent as written)");
}

bool TEmailConfirmForm::saveWording()
{
    try {
        Write_ConfirmationTemplate(ConfirmationTemplate_Path(m_, m_.show.clubId), wording());
    } catch (const std::exception& e) {
        Show_Error(m_.prompter(), e.what());
        return false;
    }
    saveWording_->setEnabled(false);
    return true;
}

// The wording is kept before a run uses it; a field that is none is pointed out first.
bool TEmailConfirmForm::wordingReady()
{
    // The run goes ahead only if the user answers 'Y' to the prompt about unknown fields. Unsaved
    // edits are then saved first, and a failed save stops the run.
    const MailTemplate t = wording();
    const std::vector<std::string> unknown = Unknown_Fields(t.subject + "\n" + t.body);
    if (!unknown.empty()) {
        std::string names;
        for (const std::string& n : unknown) names += (names.empty() ? "{" : ", {") + n + "}";
        if (m_.prompter().Show_Message("", "?", "The wording has " + names + ", which is no field and goes out as "
                                               "written.;;Send anyway?", "Yes No") != 'Y')
            return false;
    }
    return !saveWording_->isEnabled() || saveWording();
}

// ---- the preview -------------------------------------------------------------------

void TEmailConfirmForm::previewIfShown()
{
    // preview_'s parent is the Preview page, so this is true only while that tab is showing.
    if (pages_->currentWidget() == preview_->parentWidget()) preview();
}

void TEmailConfirmForm::preview()
{
    // A throwaway run over the current choice and wording renders message 0 into a RichDoc without
    // sending anything. The attachment's content is then shown as plain text.
    ConfirmationRun run(m_, request(), sentLog_.get());
    QString text;
    // A stopped text means the run could not start, and that text is shown instead of a message.
    if (!run.result().stopped.empty()) {
        text = q(run.result().stopped);
    } else if (run.total() == 0) {
        text = "No exhibitor of this choice has a confirmation to send.";
    } else {
        print::RichDoc doc;
        const ConfirmationRun::Message message = run.text(0, doc);
        const ShowExhibitor& ex = run.exhibitor();
        text = "To: " + q(ex.name) + " <" + q(ex.email) + ">\n";
        if (!message.refusal.empty()) {
            text += "Not sent: " + q(message.refusal) + "\n";
        } else {
            text += "Subject: " + q(message.mail.subject) + "\n\n" + q(message.mail.body);
            if (!text.endsWith('\n')) text += '\n';
            text += "\n---- Attached: " + q(Confirmation_FileName(m_)) + " ----\n\n" + q(doc.plainText());
        }
        if (run.total() > 1) text.prepend(QString("The first of %1 messages.\n\n").arg(run.total()));
    }
    preview_->setPlainText(text);
}

// ---- the log -----------------------------------------------------------------------

void TEmailConfirmForm::refreshLog()
{
    const std::vector<SentRecord> records = sentLog_->records();
    log_->setRowCount(int(records.size()));
    // The table is rebuilt from the full log each time, with failed rows drawn in red.
    const DateFormat format = m_.prefs.dateFormat;
    for (int row = 0; row < int(records.size()); ++row) {
        const SentRecord& r = records[size_t(row)];
        const QString cells[] = {q(r.name), q(r.email), q(shownDate(r.sentdate, format)), q(r.senttime),
                                 resultText(r.delivered, r.error)};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == 4) item->setToolTip(cells[c]);
            if (!r.delivered) item->setForeground(QColor(0xb0, 0, 0));
            log_->setItem(row, c, item);
        }
    }
    log_->resizeColumnsToContents();
    log_->scrollToBottom();
}

// ---- sending -----------------------------------------------------------------------

bool TEmailConfirmForm::sending() const { return run_ != nullptr; }

void TEmailConfirmForm::updateButtons()
{
    const bool running = run_ != nullptr;
    // Send works when idle, or during a mail-program run, where it becomes Send Next.
    sendButton_->setEnabled(!running || handing_);
    sendButton_->setText(handing_ ? "&Send Next" : "&Send");
    // Cancel can be asked for only once per run.
    cancelButton_->setEnabled(running && !cancelAsked_);
    for (QAbstractButton* b : choice_->buttons()) b->setEnabled(!running);
    one_->setEnabled(!running);
    subject_->setReadOnly(running);
    body_->setReadOnly(running);
}

void TEmailConfirmForm::send()
{
    if (handing_) {
        handNext();
        return;
    }
    // A second Send during a server run is ignored.
    if (run_ || !wordingReady()) return;
    summary_.clear();
    cancelAsked_ = false;
    if (smtp_.configured()) {
        // The server is opened before the run is created, so a missing password or store starts
        // nothing.
        transport_ = openServer();
        if (!transport_) return;
    }
    run_ = std::make_unique<ConfirmationRun>(m_, request(), sentLog_.get());
    // max(1, total) keeps the range non-empty for an empty run, and the count text appears only
    // when there is something to count.
    progress_->setRange(0, std::max(1, run_->total()));
    progress_->setValue(0);
    progress_->setTextVisible(run_->total() > 0);
    // In mail-program mode the first message is handed over at once, and each later one waits for
    // Send Next.
    if (!smtp_.configured()) {
        handing_ = true;
        updateButtons();
        handNext();
        return;
    }
    updateButtons();
    sendNext();
}

std::unique_ptr<mail::SmtpTransport> TEmailConfirmForm::openServer()
{
    std::string password;
    // A password is looked up only when a user is set. A missing store or password is reported and
    // returns null, which stops send.
    if (!smtp_.user.empty()) {
        const mail::PasswordLookup found = mail::lookupSmtpPassword(smtp_.host, smtp_.user);
        if (found.result == mail::PasswordLookup::NoStore) {
            m_.prompter().Show_Message("", "!", mail::noStoreToRead(found.error));
            return nullptr;
        }
        if (found.result == mail::PasswordLookup::Missing) {
            m_.prompter().Show_Message("", "!", "No password is kept for " + smtp_.user + " at " + smtp_.host +
                                                    ": enter it under Tools > Club Defaults > E-mail.");
            return nullptr;
        }
        password = found.password;
    }
    return std::make_unique<mail::SmtpTransport>(smtp_, password);
}

void TEmailConfirmForm::sendNext()
{
    // A cancel request takes effect here, between messages, before the next one is made.
    if (cancelAsked_) run_->cancel();
    if (run_->finished()) {
        finishRun();
        return;
    }
    const ShowExhibitor& ex = run_->exhibitor();
    progress_->setValue(run_->done());
    status_->setText(QString("Sending %1 of %2: %3 <%4>")
                         .arg(run_->done() + 1)
                         .arg(run_->total())
                         .arg(q(ex.name), q(ex.email)));
    ConfirmationRun::Message message;
    // If making the message throws, the run is ended first so the window does not stay in its
    // sending state.
    try {
        message = run_->make(*pdf_);
    } catch (...) {
        finishRun();
        throw;
    }
    if (run_->finished()) {  // no PDF could be made
        finishRun();
        return;
    }
    if (!message.refusal.empty()) {
        // Nothing goes to the server; the next message follows once the window has answered.
        run_->settle({mail::SendOutcome::Refused, message.refusal});
        // Queuing the next step instead of calling it directly also keeps a series of refused
        // messages from nesting calls.
        QTimer::singleShot(0, this, guarded(m_.prompter(), [this] { sendNext(); }));
        return;
    }
    // The raw pointer stays valid because transport_ is reset only in finishRun, which this path
    // reaches only after the thread has finished and sender_ is cleared.
    mail::SmtpTransport* transport = transport_.get();
    // Sending runs off the GUI thread. An exception becomes a NoServer outcome carrying its
    // message, and outcome_ is read only after the thread finishes.
    sender_ = QThread::create([this, transport, mail = std::move(message.mail)] {
        try {
            outcome_ = transport->send(mail);
        } catch (const std::exception& e) {
            outcome_ = {mail::SendOutcome::NoServer, e.what()};
        }
    });
    // sender_ is cleared before messageSettled, so cancel and reject see no message in flight when
    // the next step runs.
    connect(sender_, &QThread::finished, this, guarded(m_.prompter(), [this] {
        sender_->wait();
        sender_->deleteLater();
        sender_ = nullptr;
        messageSettled(outcome_);
    }));
    sender_->start();
}

void TEmailConfirmForm::messageSettled(const mail::SendOutcome& outcome)
{
    if (!run_) return;
    // A log row is added only when the run was still going and the outcome is not NoServer. The
    // exhibitor is copied before settle so the row names the one this outcome belongs to.
    const bool settles = !run_->finished() && outcome.kind != mail::SendOutcome::NoServer;
    const ShowExhibitor ex = settles ? run_->exhibitor() : ShowExhibitor{};
    try {
        run_->settle(outcome);
    } catch (...) {
        finishRun();
        throw;
    }
    if (settles) {
        // The log's new record, shown without reading the whole log again.
        const QDateTime now = QDateTime::currentDateTime();
        const bool delivered = outcome.kind == mail::SendOutcome::Sent;
        const QString cells[] = {q(ex.name), q(ex.email),
                                 q(shownDate(now.toString("yyyyMMdd").toStdString(), m_.prefs.dateFormat)),
                                 now.toString("hh:mm:ss"), resultText(delivered, outcome.error)};
        const int row = log_->rowCount();
        log_->insertRow(row);
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (!delivered) item->setForeground(QColor(0xb0, 0, 0));
            log_->setItem(row, c, item);
        }
        log_->scrollToBottom();
    }
    // The loop continues after every outcome; sendNext itself ends the run once it is finished.
    sendNext();
}

void TEmailConfirmForm::finishRun()
{
    if (!run_) return;
    const ConfirmationResult result = run_->result();
    // In mail-program mode the summary's " sent." wording is changed to say the messages were
    // handed to the mail program.
    summary_ = q(Confirmation_Summary(result, false)).trimmed();
    if (handing_) summary_.replace(" sent.", " handed to the mail program.");
    // The bar ends at the number of messages sent plus those refused.
    progress_->setValue(result.sent + int(result.refused.size()));
    status_->setText(summary_);
    run_.reset();
    transport_.reset();
    handing_ = false;
    cancelAsked_ = false;
    refreshLog();
    updateCounts();
    updateButtons();
    previewIfShown();
    // Set by reject while a message was in flight. QDialog::reject is called directly so this
    // class's reject is not run again.
    if (closeWhenDone_) QDialog::reject();
}

void TEmailConfirmForm::cancel()
{
    if (!run_) return;
    // In mail-program mode, or between server messages, nothing is in flight, so the run ends at
    // once. Otherwise the request waits for sendNext after the current message settles.
    if (handing_ || !sender_) {
        run_->cancel();
        finishRun();
        return;
    }
    cancelAsked_ = true;
    status_->setText(status_->text() + "\nCancelling once this message is settled...");
    updateButtons();
}

void TEmailConfirmForm::reject()
{
    if (sender_) {
        // The message under way is settled and logged before the window closes.
        closeWhenDone_ = true;
        cancel();
        return;
    }
    // With no message in flight, an unfinished run is cancelled and summarised before the window
    // closes.
    if (run_) {
        run_->cancel();
        finishRun();
    }
    QDialog::reject();
}

// ---- without a server: the mail program ------------------------------------------

void TEmailConfirmForm::handNext()
{
    if (!run_) return;
    if (run_->finished()) {
        finishRun();
        return;
    }
    // The exhibitor is copied before make and settle so the status line can name the one just
    // handed over as well as the next.
    const ShowExhibitor ex = run_->exhibitor();
    ConfirmationRun::Message message = run_->make(*pdf_);
    if (run_->finished()) {
        finishRun();
        return;
    }
    if (!message.refusal.empty()) {
        run_->settle({mail::SendOutcome::Refused, message.refusal});
    } else {
        MailMessage handed;
        handed.subject = message.mail.subject;
        // The mail program is given the lines ended as the confirmation window ends them.
        for (const QString& line : q(message.mail.body).split('\n')) handed.body += line.toStdString() + "\r\n";
        handed.senderName = message.mail.fromName;
        handed.senderAddress = message.mail.fromAddress;
        handed.recipient = message.mail.toAddress;
        // Only the first attachment is written. If the folder is unusable or the write falls
        // short, the message goes without it.
        if (attachments_.isValid() && !message.mail.attachments.empty()) {
            const mail::MailAttachment& a = message.mail.attachments.front();
            // One folder per message: the mail program may read the file after the next is written.
            const QString folder = attachments_.filePath(QString::number(run_->done() + 1));
            QDir().mkpath(folder);
            QFile file(folder + "/" + q(a.fileName));
            if (file.open(QIODevice::WriteOnly) && file.write(a.bytes.data(), qint64(a.bytes.size())) == qint64(a.bytes.size()))
                handed.attachment = file.fileName().toStdString();
        }
        std::string error;
        // A handed-over message settles as Sent with kHandedOver as its text. A failure settles as
        // NoServer and its error is shown to the user.
        if (handoff_.send(handed, error)) {
            run_->settle({mail::SendOutcome::Sent, kHandedOver});
        } else {
            run_->settle({mail::SendOutcome::NoServer, error});
            m_.prompter().Show_Message("", "!", error);
        }
    }
    // Unlike the server path, the whole log is read again after each message.
    progress_->setValue(run_->done());
    refreshLog();
    updateCounts();
    // What was just sent is no longer the first message of "those not yet sent".
    previewIfShown();
    if (run_->finished()) {
        finishRun();
        return;
    }
    // The status names the exhibitor just handed over (ex) and the one Send Next will go to.
    status_->setText(QString("%1 of %2 handed to the mail program (the last to %3). Send Next hands over the "
                             "message to %4.")
                         .arg(run_->done())
                         .arg(run_->total())
                         .arg(q(ex.name), q(run_->exhibitor().name)));
}

} // namespace bw
