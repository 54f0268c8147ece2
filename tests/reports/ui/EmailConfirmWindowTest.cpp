// The "E-mail Confirmations" window sending to a real SMTP server (aiosmtpd) started by
// each test, and handing messages to a recorded mail program where no server is set.
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <set>

#include "reports/ReportsFixture.h"
#include "support/SmtpSink.h"

#include "data/IniFile.h"
#include "entries/ShowLifecycle.h"
#include "mail/SecretStore.h"
#include "reports/ConfirmationMail.h"
#include "reports/EntryConfirmation.h"
#include "reports/SentLog.h"
#include "reports/ui/TEmailConfirmForm.h"

namespace bwtest {
namespace {

using namespace bw;

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

class RecordingMailProgram : public MailHandoff {
public:
    bool send(const MailMessage& message, std::string& error) override
    {
        if (refuse) {
            error = "No mail program is set up on this computer to send the message.";
            return false;
        }
        sent.push_back(message);
        // The mail program reads the attachment when it is handed over.
        QFile f(QString::fromStdString(message.attachment));
        attachments.push_back(f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : "");
        return true;
    }
    std::vector<MailMessage> sent;
    std::vector<std::string> attachments;
    bool refuse = false;
};

class EmailConfirmWindowTest : public ReportsTest {
protected:
    void SetUp() override
    {
        BW_REQUIRE_PROGRAM("/usr/bin/python3");
        ReportsTest::SetUp();
        // No password store in a test: the store's answer is "not running" at once.
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        unsetenv(mail::kPasswordVariable);
        addEntry({{"dog", "Ace"}, {"first", "Jane"}, {"last", "Smith"}, {"salutation", "Mrs"}, {"classes", "2,5"},
                  {"email", "jane@example.org"}});
        addEntry({{"dog", "Bo"}, {"first", "Al"}, {"last", "Brown"}, {"classes", "2"}, {"email", "al@example.org"}});
        addEntry({{"dog", "Cy"}, {"first", "Jane"}, {"last", "Smith"}, {"classes", "7"}});
        addEntry({{"dog", "Di"}, {"first", "Cy"}, {"last", "Green"}, {"classes", "7"}, {"email", "cy@refuse.example"}});
        addEntry({{"dog", "Ed"}, {"first", "Dee"}, {"last", "White"}, {"classes", "2"}});
    }

    void useServer(int port, const std::string& user = "")
    {
        IniFile ini(m.SettingsPath());
        ini.writeString("SmtpServer", "Host", "127.0.0.1");
        ini.writeInteger("SmtpServer", "Port", port);
        ini.writeString("SmtpServer", "Security", "None");
        ini.writeString("SmtpServer", "User", user);
        ini.save();
    }

    // Lets the window work until its run has ended.
    static void waitForRun(const TEmailConfirmForm& w)
    {
        QElapsedTimer t;
        t.start();
        while (w.sending() && t.elapsed() < 60000) QTest::qWait(10);
        ASSERT_FALSE(w.sending()) << "the run did not end";
    }

    static std::set<std::string> recipients(const SmtpSink& server)
    {
        std::set<std::string> out;
        for (const auto& m : server.messages()) out.insert(readFile(m / "envelope-to.txt"));
        return out;
    }
    static bool has(const QString& text, const char* part) { return text.contains(QString::fromUtf8(part)); }
};

TEST_F(EmailConfirmWindowTest, EveryExhibitorThenTheRefusedOneRetriedThenNoneUnsentThenOne)
{
    SmtpSink server({"refuse.example"});
    ASSERT_NE(server.port(), 0) << server.log();
    useServer(server.port());
    RecordingMailProgram program;
    {
    TEmailConfirmForm w(m, program);
    w.show();

    w.choose(ConfirmationChoice::All);
    w.send();
    waitForRun(w);
    EXPECT_TRUE(has(w.summary(), "2 of 3 confirmations sent.")) << w.summary().toStdString();
    EXPECT_TRUE(has(w.summary(), "Refused: Cy Green <cy@refuse.example>")) << w.summary().toStdString();
    EXPECT_TRUE(has(w.summary(), "1 exhibitor has no e-mail address: Dee White.")) << w.summary().toStdString();
    EXPECT_EQ(recipients(server), (std::set<std::string>{"jane@example.org", "al@example.org"}));
    // The log, on disk and on screen: who, to which address, and the server's words.
    std::vector<SentRecord> log = w.sentLog().records();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(w.logTable()->rowCount(), 3);
    for (const SentRecord& r : log) {
        EXPECT_EQ(r.delivered, r.email != "cy@refuse.example") << r.email;
        if (!r.delivered) {
            EXPECT_NE(r.error.find("550"), std::string::npos) << r.error;
        }
    }
    bool failedShown = false;
    for (int row = 0; row < w.logTable()->rowCount(); ++row)
        failedShown = failedShown || (w.logTable()->item(row, 1)->text() == "cy@refuse.example" &&
                                      w.logTable()->item(row, 4)->text().startsWith("Failed: "));
    EXPECT_TRUE(failedShown);
    EXPECT_TRUE(program.sent.empty());  // a server is set: the mail program is not used
    }
    server.stop();

    // The retry, against a server that takes it now.
    SmtpSink again;
    useServer(again.port());
    TEmailConfirmForm retry(m, program);
    retry.choose(ConfirmationChoice::Failed);
    retry.send();
    waitForRun(retry);
    EXPECT_TRUE(has(retry.summary(), "1 of 1 confirmation sent.")) << retry.summary().toStdString();
    // Every one with an address is delivered: none is left unsent.
    retry.choose(ConfirmationChoice::NotYetSent);
    retry.send();
    waitForRun(retry);
    EXPECT_TRUE(has(retry.summary(), "0 of 0 confirmations sent.")) << retry.summary().toStdString();
    // One chosen exhibitor: both dogs' confirmations in the one attachment.
    ASSERT_TRUE(retry.chooseOne("SMITH, JANE"));
    retry.send();
    waitForRun(retry);
    again.stop();
    const auto messages = again.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(readFile(messages[0] / "envelope-to.txt"), "cy@refuse.example");
    EXPECT_EQ(readFile(messages[1] / "envelope-to.txt"), "jane@example.org");
    EXPECT_EQ(readFile(messages[1] / "subject.txt"), "Entry Confirmation - KCC Kennel Club");
    EXPECT_TRUE(readFile(messages[1] / "body.txt").starts_with("Dear Mrs Jane Smith,"));
    if (haveProgram("pdftotext")) {
        const std::string pdf = runCommand("pdftotext " + (messages[1] / Confirmation_FileName(m)).string() + " -");
        EXPECT_NE(pdf.find("Ace"), std::string::npos) << pdf;
        EXPECT_NE(pdf.find("Cy"), std::string::npos) << pdf;
    }
    EXPECT_EQ(retry.sentLog().records().size(), 5u);
}

TEST_F(EmailConfirmWindowTest, CancelStopsAfterTheMessageUnderWayAndTheLogSaysWhatWent)
{
    for (const char* name : {"Fay", "Gus", "Hal", "Ida", "Jo"})
        addEntry({{"dog", "Rex"}, {"first", name}, {"last", "Owner"}, {"classes", "2"},
                  {"email", std::string(name) + "@example.org"}});
    SmtpSink server;
    useServer(server.port());
    RecordingMailProgram program;
    TEmailConfirmForm w(m, program);
    w.show();
    w.choose(ConfirmationChoice::All);
    w.send();
    ASSERT_TRUE(w.sending());
    EXPECT_TRUE(w.cancelButton()->isEnabled());
    EXPECT_FALSE(w.sendButton()->isEnabled());
    w.cancel();  // while the first message is under way
    waitForRun(w);
    EXPECT_TRUE(has(w.summary(), "1 of 8 confirmations sent.")) << w.summary().toStdString();
    EXPECT_TRUE(has(w.summary(), "Cancelled")) << w.summary().toStdString();
    std::vector<SentRecord> log = w.sentLog().records();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].delivered);

    // Those not yet sent are the other seven, each once.
    w.choose(ConfirmationChoice::NotYetSent);
    w.send();
    waitForRun(w);
    EXPECT_TRUE(has(w.summary(), "7 of 7 confirmations sent.")) << w.summary().toStdString();
    EXPECT_EQ(w.sentLog().records().size(), 8u);

    // Closing the window while a message is under way waits for it, logs it, then closes.
    w.choose(ConfirmationChoice::All);
    w.send();
    w.reject();
    EXPECT_TRUE(w.isVisible());
    waitForRun(w);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.sentLog().records().size(), 9u);
    server.stop();
    EXPECT_EQ(server.messages().size(), 9u);
    EXPECT_EQ(recipients(server).size(), 8u);
}

TEST_F(EmailConfirmWindowTest, ServerDownOrLoginRefusedStopsWithAClearSentenceAndLogsNothing)
{
    int downPort = 0;
    {
        SmtpSink gone;
        downPort = gone.port();
    }
    SmtpSink guarded({}, "secretary:s3cret");
    const struct {
        const char* what;
        int port;
        std::string user, password;
        const char* said;
    } cases[] = {
        {"down", downPort, "", "", "cannot be reached"},
        {"wrong password", guarded.port(), "secretary", "wrong", "did not accept the user name \"secretary\""},
    };
    RecordingMailProgram program;
    for (const auto& c : cases) {
        useServer(c.port, c.user);
        mail::rememberSmtpPassword("127.0.0.1", c.user, c.password);
        TEmailConfirmForm w(m, program);
        w.choose(ConfirmationChoice::All);
        w.send();
        waitForRun(w);
        EXPECT_TRUE(has(w.summary(), "0 of 3 confirmations sent.")) << c.what << ": " << w.summary().toStdString();
        EXPECT_TRUE(has(w.summary(), c.said)) << c.what << ": " << w.summary().toStdString();
        EXPECT_TRUE(has(w.summary(), "The confirmations not sent stay unsent")) << c.what;
        EXPECT_TRUE(w.sentLog().records().empty()) << c.what;
    }
    mail::rememberSmtpPassword("127.0.0.1", "secretary", "");

    // No password kept at all: the window says where to enter it, and sends nothing.
    TEmailConfirmForm w(m, program);
    w.send();
    EXPECT_FALSE(w.sending());
    ASSERT_FALSE(prompter.messages().empty());
    EXPECT_NE(prompter.messages().back().find("password"), std::string::npos) << prompter.messages().back();
    guarded.stop();
    EXPECT_TRUE(guarded.messages().empty());
}

TEST_F(EmailConfirmWindowTest, WithoutAServerEachSendHandsTheNextMessageToTheMailProgram)
{
    RecordingMailProgram program;
    TEmailConfirmForm w(m, program);
    w.show();
    EXPECT_TRUE(has(w.serverLabel()->text(), "No mail server is set up"));
    w.choose(ConfirmationChoice::All);
    w.send();
    ASSERT_EQ(program.sent.size(), 1u);
    EXPECT_EQ(program.sent[0].recipient, "al@example.org");  // name order: Brown first
    EXPECT_EQ(program.sent[0].subject, "Entry Confirmation - KCC Kennel Club");
    EXPECT_NE(program.sent[0].body.find("Dear Al Brown,\r\n"), std::string::npos) << program.sent[0].body;
    EXPECT_TRUE(program.attachments[0].starts_with("%PDF")) << "the confirmation is attached";
    EXPECT_TRUE(w.sending());
    EXPECT_EQ(w.sendButton()->text(), "&Send Next");

    w.send();  // the next: Cy Green
    w.send();  // and Jane Smith
    EXPECT_FALSE(w.sending());
    ASSERT_EQ(program.sent.size(), 3u);
    EXPECT_TRUE(has(w.summary(), "3 of 3 confirmations handed to the mail program.")) << w.summary().toStdString();
    const std::vector<SentRecord> log = w.sentLog().records();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2].error, "Handed to the mail program");

    // A mail program that cannot take it: told, and nothing is logged.
    program.refuse = true;
    ASSERT_TRUE(w.chooseOne("SMITH, JANE"));
    w.send();
    EXPECT_FALSE(w.sending());
    EXPECT_EQ(prompter.messages().back(), "No mail program is set up on this computer to send the message.");
    EXPECT_EQ(w.sentLog().records().size(), 3u);
}

// The Preview page follows the sending: a message handed over is no longer the first of
// those not yet sent, and when none is left the preview says so.
TEST_F(EmailConfirmWindowTest, ThePreviewFollowsWhatWasSent)
{
    RecordingMailProgram program;
    TEmailConfirmForm w(m, program);
    w.show();
    w.choose(ConfirmationChoice::NotYetSent);
    w.pages()->setCurrentWidget(w.previewText()->parentWidget());
    const auto shown = [&w] { return w.previewText()->toPlainText().toStdString(); };
    EXPECT_NE(shown().find("To: Al Brown"), std::string::npos) << shown();
    w.send();
    EXPECT_NE(shown().find("To: Cy Green"), std::string::npos) << shown();
    w.send();
    w.send();
    EXPECT_FALSE(w.sending());
    EXPECT_EQ(shown(), "No exhibitor of this choice has a confirmation to send.");
}

TEST_F(EmailConfirmWindowTest, WordingIsTheClubsAndThePreviewShowsTheMessageAsItGoes)
{
    RecordingMailProgram program;
    TEmailConfirmForm w(m, program);
    w.show();
    EXPECT_FALSE(w.saveWordingButton()->isEnabled());  // nothing to save before an edit
    w.subjectEdit()->setText("Your entries at {club}");
    w.bodyEdit()->setPlainText("Hello {owner}, {nickname}\n{entries}\n");
    ASSERT_TRUE(w.saveWording());
    EXPECT_EQ(Read_ConfirmationTemplate(ConfirmationTemplate_Path(m, "KCC")),
              (MailTemplate{"Your entries at {club}", "Hello {owner}, {nickname}\n{entries}\n"}));

    ASSERT_TRUE(w.chooseOne("SMITH, JANE"));
    w.preview();
    const QString text = w.previewText()->toPlainText();
    EXPECT_TRUE(has(text, "To: Mrs Jane Smith <jane@example.org>")) << text.toStdString();
    EXPECT_TRUE(has(text, "Subject: Your entries at KCC Kennel Club")) << text.toStdString();
    EXPECT_TRUE(has(text, "Hello Mrs Jane Smith, {nickname}\nAce")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString("Attached: " + Confirmation_FileName(m))));
    EXPECT_TRUE(has(text, "Dog Info: \tCy")) << text.toStdString();

    // A field that is none is pointed out before a run; "No" sends nothing.
    prompter.press('N');
    w.send();
    EXPECT_FALSE(w.sending());
    EXPECT_TRUE(program.sent.empty());
    EXPECT_NE(prompter.messages().back().find("{nickname}"), std::string::npos);
}

} // namespace
} // namespace bwtest

namespace bwtest {
namespace {

// Pictures of the window on a sample installation (brindlewick-cli sample), to look at:
// BW_SHOTS_DATA=the sample's data folder BW_SHOTS=the folder for the pictures. Hands
// three messages to a recorded mail program, so the sample's sent log gets three records.
TEST(EmailConfirmScreenshots, OnTheSampleShow)
{
    const char* data = std::getenv("BW_SHOTS_DATA");
    const char* out = std::getenv("BW_SHOTS");
    if (!data || !out) GTEST_SKIP() << "BW_SHOTS_DATA and BW_SHOTS not set";
    ScriptedPrompter prompter;
    Tdmod m;
    m.setPrompter(&prompter);
    m.dmodCreate(data);
    m.Read_Preferences();
    ASSERT_EQ(Open_ExistingShow(m, m.Get_LastShow()), OpenShowResult::Opened);
    RecordingMailProgram program;
    TEmailConfirmForm w(m, program);
    w.show();
    auto shoot = [&](const char* name) {
        QTest::qWait(50);
        EXPECT_TRUE(w.grab().save(QString(out) + "/" + name));
    };
    shoot("email-confirmations-message.png");
    w.pages()->setCurrentIndex(1);
    shoot("email-confirmations-preview.png");
    w.choose(ConfirmationChoice::All);
    for (int i = 0; i < 3; ++i) w.send();
    w.pages()->setCurrentIndex(2);
    shoot("email-confirmations-log.png");
}

} // namespace
} // namespace bwtest
