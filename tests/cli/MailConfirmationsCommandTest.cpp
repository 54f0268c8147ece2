// brindlewick-cli mail confirmations on the sample club, sending to a real SMTP server
// (aiosmtpd) started by the test.
#include "cli/CliRun.h"
#include "support/SmtpSink.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "data/IniFile.h"
#include "data/Text.h"
#include "xbase/Table.h"

namespace {

using bwtest::contains;
using bwtest::readFile;

// Each test gets a sample club in its own temporary folder, and the exhibitors are read from its
// show before the test body runs.
class MailConfirmationsCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests need python3 and pdftotext on the machine.
        BW_REQUIRE_PROGRAM("/usr/bin/python3");
        BW_REQUIRE_PROGRAM("pdftotext");
        ASSERT_TRUE(bwtest::makeSample(root()));
        readExhibitors();
    }
    std::string root() const { return dir.file("club"); }
    std::string sentLog() const { return root() + "/catdata/KDCS00001sent.dbf"; }

    // Writes the SmtpServer section of the club's settings: local host, the given port, no
    // security and a user that is empty by default. save() puts it on disk before the command
    // reads it.
    void useServer(int port, const std::string& user = "")
    {
        bw::IniFile ini(root() + "/gendefs.ini");
        ini.writeString("SmtpServer", "Host", "127.0.0.1");
        ini.writeInteger("SmtpServer", "Port", port);
        ini.writeString("SmtpServer", "Security", "None");
        ini.writeString("SmtpServer", "User", user);
        ini.save();
    }

    // The command as the secretary runs it, with no password store to be found.
    std::string confirmations(const std::string& args, int* status, const std::string& env = "")
    {
        // env -u drops DBUS_SESSION_BUS_ADDRESS and DISPLAY from the environment. Assignments
        // passed in env come before the program so they apply to it, and errors are merged into
        // the returned text.
        return bwtest::runCommand("env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY " + env + " " + bwtest::kCli +
                                      " mail confirmations --data " + root() + " " + args + " 2>&1",
                                  status);
    }

    // What the sample show's entries say, read here on their own: one exhibitor per last
    // and first name, the address of the exhibitor's latest entry that has one.
    void readExhibitors()
    {
        xbase::Table t;
        t.setFileName(root() + "/shows/KDCS-00001-13-06-2026.dbf");
        t.setReadOnly(true);
        t.open();
        std::map<std::string, std::string> address;
        for (t.first(); !t.eof(); t.next()) {
            // Entries marked deleted are left out.
            if (t.deleted()) continue;
            // Upper-casing the key makes names that differ only in ASCII case count as one
            // exhibitor.
            const std::string key = bw::upperAscii(t.text("last") + ", " + t.text("first"));
            dogsOf[key].push_back(t.text("dog"));
            // Later records overwrite earlier ones, so the last entry in record order with a
            // non-empty address decides.
            if (!t.text("email").empty()) address[key] = t.text("email");
        }
        for (const auto& [key, a] : address) {
            addresses.insert(a);
            // twoDogs ends up holding the last exhibitor, in key order, with at least two dogs and
            // an address.
            if (dogsOf[key].size() >= 2) twoDogs = {a, dogsOf[key]};
        }
    }

    // Reads one named file from a message's folder as the sink stored it.
    static std::string file(const std::filesystem::path& message, const char* name)
    {
        return readFile((message / name).string());
    }
    static std::set<std::string> recipients(const bwtest::SmtpSink& server)
    {
        std::set<std::string> out;
        // One envelope recipient per message, kept in a set so duplicates collapse.
        for (const auto& m : server.messages()) out.insert(file(m, "envelope-to.txt"));
        return out;
    }
    // The sent log as the dump command prints it, one line per record.
    std::vector<std::string> logLines()
    {
        std::vector<std::string> lines;
        if (!std::filesystem::exists(sentLog())) return lines;
        // The exit status of dump is not needed here.
        std::istringstream in(bwtest::runCli("dump " + sentLog(), nullptr));
        for (std::string l; std::getline(in, l);)
            if (!l.empty()) lines.push_back(l);
        return lines;
    }

    bwtest::TempDir dir;
    std::map<std::string, std::vector<std::string>> dogsOf;
    std::set<std::string> addresses;
    std::pair<std::string, std::vector<std::string>> twoDogs;  // an address and its exhibitor's dogs
};

TEST_F(MailConfirmationsCommand, EveryExhibitorWithAnAddressGetsOneMessageWithTheConfirmationAttached)
{
    // Without such an exhibitor, the check on the body and PDF below would have nothing to test.
    ASSERT_FALSE(twoDogs.first.empty()) << "the sample has no exhibitor with two dogs and an address";
    bwtest::SmtpSink server;
    ASSERT_NE(server.port(), 0) << server.log();
    useServer(server.port());
    int status = -1;
    std::string said = confirmations("", &status);
    EXPECT_EQ(status, 0) << said;
    const std::string n = std::to_string(addresses.size());
    // Both counts equal the number of distinct addresses found in the show.
    EXPECT_TRUE(contains(said, n + " of " + n + " confirmations sent.")) << said;
    EXPECT_TRUE(contains(said, "have no e-mail address: ")) << said;
    // The server is stopped before its messages are read.
    server.stop();

    EXPECT_EQ(recipients(server), addresses);
    bool found = false;
    for (const auto& m : server.messages()) {
        EXPECT_EQ(file(m, "subject.txt"), "Entry Confirmation - Kirkmoor & District Canine Society");
        EXPECT_TRUE(contains(file(m, "from.txt"), "<secretary@kirkmoor-canine.example.org>"));
        // Only the message for the exhibitor with two dogs has its body and PDF inspected.
        if (file(m, "envelope-to.txt") != twoDogs.first) continue;
        found = true;
        const std::string body = file(m, "body.txt");
        EXPECT_TRUE(body.starts_with("Dear ")) << body;
        const std::string pdf = bwtest::runCommand("pdftotext " + (m / "Entry-Confirmation-KDCS-00001-13-06-2026.pdf").string() + " -");
        EXPECT_TRUE(contains(pdf, "Entry Confirmation - Kirkmoor & District Canine Society")) << pdf;
        for (const std::string& dog : twoDogs.second) {
            EXPECT_TRUE(contains(body, dog)) << dog << "\n" << body;
            EXPECT_TRUE(contains(pdf, dog)) << dog << "\n" << pdf;
        }
    }
    EXPECT_TRUE(found);

    // Every message is in the log as delivered; sending the unsent ones now sends none.
    const std::vector<std::string> log = logLines();
    EXPECT_EQ(log.size(), addresses.size());
    // Each log line ends with the delivered flag T and an empty last field.
    for (const std::string& line : log) EXPECT_TRUE(line.ends_with("|T|")) << line;
    // A second server, so any message sent by the rerun would show up on it.
    bwtest::SmtpSink again;
    useServer(again.port());
    said = confirmations("--only-unsent", &status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_TRUE(contains(said, "0 of 0 confirmations sent.")) << said;
    again.stop();
    EXPECT_TRUE(again.messages().empty());
}

TEST_F(MailConfirmationsCommand, RefusedRecipientIsLoggedAndSentAgainByTheRetry)
{
    // The first address in sorted order is the one the server refuses.
    const std::string refused = *addresses.begin();
    int status = -1;
    {
        bwtest::SmtpSink server({refused});
        useServer(server.port());
        const std::string said = confirmations("", &status);
        EXPECT_EQ(status, 1) << said;
        // The SMTP 550 reply for the refused address is printed in full.
        EXPECT_TRUE(contains(said, "<" + refused + ">: 550 5.1.1 <" + refused + ">: Recipient address rejected"))
            << said;
        server.stop();
        // Everyone else was still sent a message.
        EXPECT_EQ(recipients(server).size(), addresses.size() - 1);
    }
    const std::vector<std::string> log = logLines();
    ASSERT_EQ(log.size(), addresses.size());
    size_t failed = 0;
    for (const std::string& line : log)
        if (contains(line, "|" + refused + "|")) {
            ++failed;
            // The refused address is logged with F and the server's reply.
            EXPECT_TRUE(contains(line, "|F|550 5.1.1")) << line;
        }
    EXPECT_EQ(failed, 1u);

    bwtest::SmtpSink server;
    useServer(server.port());
    std::string said = confirmations("--failed", &status);
    EXPECT_EQ(status, 0) << said;
    // --failed sends to the one refused address only.
    EXPECT_TRUE(contains(said, "1 of 1 confirmation sent.")) << said;
    said = confirmations("--only-unsent", &status);
    EXPECT_TRUE(contains(said, "0 of 0 confirmations sent.")) << said;
    server.stop();
    EXPECT_EQ(recipients(server), std::set<std::string>{refused});
    // The retry adds a log line rather than replacing the failed one.
    EXPECT_EQ(logLines().size(), addresses.size() + 1);
}

TEST_F(MailConfirmationsCommand, ServerThatIsDownGivesAClearMessageAndLosesNothing)
{
    int port = 0;
    {
        // The port is read while the sink exists; once the block has ended, the test expects no
        // server to answer on it.
        bwtest::SmtpSink gone;
        port = gone.port();
    }
    useServer(port);
    int status = -1;
    std::string said = confirmations("", &status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(contains(said, "0 of " + std::to_string(addresses.size()) + " confirmations sent.")) << said;
    EXPECT_TRUE(contains(said, "The mail server 127.0.0.1, port " + std::to_string(port) + " cannot be reached"))
        << said;
    EXPECT_TRUE(contains(said, "stay unsent")) << said;
    // Nothing is logged when the server cannot be reached, so --only-unsent later sends to
    // everyone.
    EXPECT_TRUE(logLines().empty());

    bwtest::SmtpSink server;
    useServer(server.port());
    said = confirmations("--only-unsent", &status);
    EXPECT_EQ(status, 0) << said;
    server.stop();
    EXPECT_EQ(recipients(server), addresses);
}

TEST_F(MailConfirmationsCommand, LoginTakesThePasswordFromTheEnvironmentWhenNoStoreRuns)
{
    // This server accepts mail only after a login with the given user and password.
    bwtest::SmtpSink server({}, "secretary:s3cret pass");
    useServer(server.port(), "secretary");
    int status = -1;
    std::string said = confirmations("", &status);
    EXPECT_EQ(status, 1);
    // With no password store and no password in the environment, the run fails and names the
    // variable to set.
    EXPECT_TRUE(contains(said, "The desktop's password store is not running")) << said;
    EXPECT_TRUE(contains(said, "BRINDLEWICK_SMTP_PASSWORD")) << said;

    said = confirmations("", &status, "BRINDLEWICK_SMTP_PASSWORD=wrong");
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(contains(said, "did not accept the user name \"secretary\" and its password")) << said;

    // The quotes keep the space inside the shell word, so the whole password reaches the program.
    said = confirmations("", &status, "BRINDLEWICK_SMTP_PASSWORD='s3cret pass'");
    EXPECT_EQ(status, 0) << said;
    server.stop();
    EXPECT_EQ(recipients(server), addresses);
    // The password is nowhere in the settings.
    EXPECT_FALSE(contains(readFile(root() + "/gendefs.ini"), "s3cret"));
}

TEST_F(MailConfirmationsCommand, DryRunWritesEveryMessageAsAnEmlFileAndNothingInTheDataFolder)
{
    // Lists every file with its size and modification time, sorted, as a fingerprint of the data
    // folder.
    const std::string before = bwtest::runCommand("cd " + root() + " && find . -type f -printf '%p %s %T@\\n' | sort");
    int status = -1;
    const std::string out = dir.file("messages");
    const std::string said = confirmations("--dry-run --out " + out, &status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_TRUE(contains(said, " confirmations written.")) << said;
    // An unchanged fingerprint shows the dry run wrote nothing into the data folder.
    EXPECT_EQ(bwtest::runCommand("cd " + root() + " && find . -type f -printf '%p %s %T@\\n' | sort"), before);

    std::set<std::string> to;
    for (const auto& e : std::filesystem::directory_iterator(out)) {
        ASSERT_EQ(e.path().extension(), ".eml");
        const std::string parsed = dir.file("parsed");
        std::filesystem::remove_all(parsed);
        bwtest::SmtpSink::parse(e.path().string(), parsed);
        const std::string shownTo = readFile(parsed + "/to.txt");
        // Takes the address between the last '<' and the final character, so "Jo <a@b>" gives
        // "a@b".
        to.insert(shownTo.substr(shownTo.rfind('<') + 1, shownTo.size() - shownTo.rfind('<') - 2));
        EXPECT_TRUE(contains(bwtest::runCommand("pdftotext " + parsed + "/Entry-Confirmation-KDCS-00001-13-06-2026.pdf -"),
                             "Classes Entered:"));
    }
    EXPECT_EQ(to, addresses);
}

TEST_F(MailConfirmationsCommand, WrongCommandLinesAndNoServer)
{
    int status = -1;
    // Each of these option sets is refused with status 2.
    for (const std::string args : {"--dry-run", "--out x", "--only-unsent --failed", "--list x"}) {
        confirmations(args, &status);
        EXPECT_EQ(status, 2) << args;
    }
    // The fixture never calls useServer here, so no mail server is set up and the command exits
    // with 1.
    const std::string said = confirmations("", &status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(contains(said, "no mail server is set up")) << said;
}

} // namespace
