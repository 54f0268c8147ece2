// The mail server of Club Defaults ("E-mail" page): its settings in gendefs.ini, its
// password never there, and the test message sent to a real SMTP server (aiosmtpd).
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "SetupFixture.h"
#include "mail/SecretStore.h"
#include "setup/ui/TClubDefaultsForm1.h"
#include "support/SmtpSink.h"

namespace {

void type(QLineEdit* e, const QString& text)
{
    e->setText(text);
    emit e->textEdited(text);
}

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

QString testMessage(bw::TClubDefaultsForm1& w)
{
    w.testMessageButton()->click();
    QElapsedTimer t;
    t.start();
    while (w.testMessageUnderWay() && t.elapsed() < 60000) QTest::qWait(10);
    return w.testMessageAnswer()->text();
}

TEST(ClubSettingsWindow, MailServerIsKeptWithoutItsPasswordAndTheTestMessageArrives)
{
    BW_REQUIRE_PROGRAM("/usr/bin/python3");
    // No password store runs in a test.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv(bw::mail::kPasswordVariable);
    setuptest::App app;
    app.ini("SecretaryInfo", "Name", "Ann Sec");
    bwtest::SmtpSink server({}, "secretary:s3cret pass");
    ASSERT_NE(server.port(), 0) << server.log();

    bw::TClubDefaultsForm1 w(app.module);
    EXPECT_EQ("STARTTLS", w.smtpSecurityPick()->currentText());
    EXPECT_EQ(587, w.smtpPortBox()->value());
    type(w.smtpHostEdit(), "127.0.0.1");
    w.smtpSecurityPick()->setCurrentIndex(w.smtpSecurityPick()->findText("TLS"));
    EXPECT_EQ(465, w.smtpPortBox()->value());  // the port follows the security while it is a usual one
    w.smtpSecurityPick()->setCurrentIndex(w.smtpSecurityPick()->findText("None"));
    w.smtpPortBox()->setValue(server.port());
    type(w.smtpUserEdit(), "secretary");
    type(w.smtpPasswordEdit(), "s3cret pass");
    EXPECT_TRUE(w.applyButton()->isEnabled());

    // Without the secretary's own address there is nowhere to send the test to.
    EXPECT_TRUE(testMessage(w).contains("enter it under Tools > General Preferences > Secretary Info first"));
    app.ini("SecretaryInfo", "Email", "ann@club.example");
    // The password typed but not yet applied is the one tried.
    type(w.smtpPasswordEdit(), "wrong");
    const QString refused = testMessage(w);
    EXPECT_TRUE(refused.contains("did not accept the user name \"secretary\"")) << refused.toStdString();

    type(w.smtpPasswordEdit(), "s3cret pass");
    ASSERT_TRUE(w.apply());
    // No store keeps it: the secretary is told, the program keeps it until it closes,
    // and gendefs.ini has the server without the password.
    ASSERT_FALSE(app.prompter.messages().empty());
    EXPECT_NE(app.prompter.messages().back().find("The desktop's password store is not running"), std::string::npos);
    bw::IniFile ini = app.settings();
    EXPECT_EQ("127.0.0.1", ini.readString("SmtpServer", "Host", ""));
    EXPECT_EQ(server.port(), ini.readInteger("SmtpServer", "Port", 0));
    EXPECT_EQ("None", ini.readString("SmtpServer", "Security", ""));
    EXPECT_EQ("secretary", ini.readString("SmtpServer", "User", ""));
    EXPECT_EQ(std::string::npos, fileText(app.module.SettingsPath()).find("s3cret"));
    EXPECT_TRUE(w.smtpPasswordEdit()->text().isEmpty());

    const QString taken = testMessage(w);
    EXPECT_TRUE(taken.contains("The server took the test message to ann@club.example")) << taken.toStdString();
    server.stop();
    const auto messages = server.messages();
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ("ann@club.example", fileText((messages[0] / "envelope-to.txt").string()));
    EXPECT_EQ("Brindlewick Manager test message", fileText((messages[0] / "subject.txt").string()));
    EXPECT_EQ(std::string::npos, fileText(app.module.SettingsPath()).find("s3cret"));
    bw::mail::rememberSmtpPassword("127.0.0.1", "secretary", "");
}

} // namespace

namespace {

// A picture of the page, to look at: BW_SHOTS=the folder for the pictures.
TEST(ClubSettingsScreenshots, EmailPage)
{
    const char* out = std::getenv("BW_SHOTS");
    if (!out) GTEST_SKIP() << "BW_SHOTS not set";
    setuptest::App app;
    bw::TClubDefaultsForm1 w(app.module);
    w.pages()->setCurrentIndex(w.pages()->count() - 1);
    type(w.smtpHostEdit(), "smtp.kirkmoor-canine.example.org");
    type(w.smtpUserEdit(), "secretary");
    w.show();
    QTest::qWait(50);
    EXPECT_TRUE(w.grab().save(QString(out) + "/club-defaults-email.png"));
}

} // namespace
