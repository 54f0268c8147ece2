// The SMTP transport against a real server (aiosmtpd), and messages written as .eml
// files read back by Python's own e-mail parser.
#include "mail/OutgoingMail.h"
#include "mail/SmtpTransport.h"
#include "support/SmtpSink.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace bw::mail;

// Reads the file in binary mode so CR, NUL and high bytes compare exactly; a file that cannot be
// opened gives an empty string, which fails the comparison instead of throwing.
std::string slurp(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Settings for a connection with no security layer to this machine, on the sink's port.
SmtpSettings plainServer(int port)
{
    SmtpSettings s;
    s.host = "127.0.0.1";
    s.port = port;
    s.security = SmtpSecurity::None;
    return s;
}

// Bytes a text part would mangle: NUL, CR, LF, bytes above 127.
std::string binaryBytes()
{
    std::string b = "%PDF-1.4\n";
    // Because 7 and 256 share no factor, the first 256 steps give every byte value once (i = 0
    // gives NUL), so the 600 bytes hold NUL, CR, LF and every byte above 127.
    for (int i = 0; i < 600; ++i) b += char(i * 7 % 256);
    return b;
}

// Only the recipient and subject vary; names, body and attachment are the same in every test, so
// checks compare against the returned fields.
OutgoingMail sample(const std::string& to, const std::string& subject)
{
    OutgoingMail m;
    m.fromName = "Margaret Ågren";
    m.fromAddress = "secretary@club.example";
    m.toName = "Mrs Zoë Núñez";
    m.toAddress = to;
    m.subject = subject;
    // A line beginning with a dot, one beginning "From ", blanks at a line end, a line
    // longer than a mail line may be, and text that is not ASCII.
    m.body = "Dear Mrs Zoë Núñez,\n.\n.hidden dot\nFrom the secretary\nblanks at the end   \n" +
             std::string(120, 'x') + " end\nvon der Mühle Velvet Echo & Co =3D\n";
    // The attachment is file name, MIME type and bytes; the sink saves it under that file name,
    // which the tests read back.
    m.attachments.push_back({"Entry-Confirmation.pdf", "application/pdf", binaryBytes()});
    return m;
}

TEST(SmtpTransport, MessageArrivesWithItsRecipientSubjectBodyAndAttachment)
{
    BW_REQUIRE_PROGRAM("/usr/bin/python3");
    bwtest::SmtpSink server;
    // A port of zero means the sink did not start; its log says why.
    ASSERT_NE(server.port(), 0) << server.log();
    SmtpTransport smtp(plainServer(server.port()), "");
    const OutgoingMail mail = sample("zoe@example.org", "Entry Confirmation - Kirkmoor & District – Bestätigung");
    const SendOutcome r = smtp.send(mail);
    EXPECT_EQ(r.kind, SendOutcome::Sent) << r.error;
    // The sink is stopped before its saved messages are read.
    server.stop();

    // Each element is a folder for one received message, holding a text file per header, the body,
    // and each attachment under its own name.
    const auto got = server.messages();
    ASSERT_EQ(got.size(), 1u);
    // The envelope holds the bare address, while the To header keeps the display name with its
    // non-ASCII letters intact.
    EXPECT_EQ(slurp(got[0] / "envelope-to.txt"), "zoe@example.org");
    EXPECT_EQ(slurp(got[0] / "to.txt"), "Mrs Zoë Núñez <zoe@example.org>");
    EXPECT_EQ(slurp(got[0] / "from.txt"), "Margaret Ågren <secretary@club.example>");
    EXPECT_EQ(slurp(got[0] / "subject.txt"), mail.subject);
    EXPECT_EQ(slurp(got[0] / "body.txt"), mail.body);
    EXPECT_EQ(slurp(got[0] / "Entry-Confirmation.pdf"), mail.attachments[0].bytes);
}

TEST(SmtpTransport, RefusedRecipientGivesTheServersWordsAndTheNextMessageStillGoes)
{
    BW_REQUIRE_PROGRAM("/usr/bin/python3");
    bwtest::SmtpSink server({"nobody"});
    ASSERT_NE(server.port(), 0) << server.log();
    SmtpTransport smtp(plainServer(server.port()), "");

    SendOutcome r = smtp.send(sample("nobody@example.org", "One"));
    EXPECT_EQ(r.kind, SendOutcome::Refused);
    EXPECT_NE(r.error.find("550"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("Recipient address rejected"), std::string::npos) << r.error;

    // The same transport sends again, so a refused recipient must not leave it unusable.
    r = smtp.send(sample("jane@example.org", "Two"));
    EXPECT_EQ(r.kind, SendOutcome::Sent) << r.error;
    // An address no server could take is refused before any server is asked.
    r = smtp.send(sample("jane@example.org, john@example.org", "Three"));
    EXPECT_EQ(r.kind, SendOutcome::Refused);
    EXPECT_NE(r.error.find("is not an e-mail address"), std::string::npos) << r.error;
    server.stop();
    // Only "Two" was stored: the refused address and the comma-joined one produced no message.
    ASSERT_EQ(server.messages().size(), 1u);
    EXPECT_EQ(slurp(server.messages()[0] / "subject.txt"), "Two");
}

TEST(SmtpTransport, ServerThatIsDownStopsTheRunWithAClearMessage)
{
    BW_REQUIRE_PROGRAM("/usr/bin/python3");
    int port = 0;
    {
        bwtest::SmtpSink server;
        port = server.port();
    }
    ASSERT_NE(port, 0);
    SmtpTransport smtp(plainServer(port), "");
    const SendOutcome r = smtp.send(sample("jane@example.org", "One"));
    EXPECT_EQ(r.kind, SendOutcome::NoServer);
    EXPECT_NE(r.error.find("The mail server 127.0.0.1, port " + std::to_string(port) + " cannot be reached"),
              std::string::npos)
        << r.error;

    SmtpSettings unknown = plainServer(25);
    // Names under .invalid are reserved never to resolve, so the lookup fails and the error names
    // the host.
    unknown.host = "no-such-host.invalid";
    const SendOutcome u = SmtpTransport(unknown, "").send(sample("jane@example.org", "One"));
    EXPECT_EQ(u.kind, SendOutcome::NoServer);
    EXPECT_NE(u.error.find("no-such-host.invalid is not known"), std::string::npos) << u.error;
}

TEST(OutgoingMail, EmlFileReadsBackAsWritten)
{
    BW_REQUIRE_PROGRAM("/usr/bin/python3");
    bwtest::TempDir dir;
    // Subjects plain, long and not ASCII, and one that looks like an encoded word.
    for (const std::string& subject :
         {std::string("Entry Confirmation - KCC"), "Bestätigung für " + std::string(60, 'a') + " – Zoë Ågren",
          std::string("=?UTF-8?B?not really?=")}) {
        OutgoingMail mail = sample("zoe@example.org", subject);
        const std::string eml = dir.file("m.eml");
        // A fixed time and message id make the file the same on every run; binary mode keeps the
        // line ends Eml_Text wrote.
        std::ofstream(eml, std::ios::binary) << Eml_Text(mail, 1800000000, "1.test@club.example");
        // The file goes through the sink's parser, which writes the same per-header files as for a
        // received message.
        bwtest::SmtpSink::parse(eml, dir.file("parsed"));
        EXPECT_EQ(slurp(dir.path() / "parsed" / "subject.txt"), subject);
        EXPECT_EQ(slurp(dir.path() / "parsed" / "body.txt"), mail.body);
        EXPECT_EQ(slurp(dir.path() / "parsed" / "to.txt"), "Mrs Zoë Núñez <zoe@example.org>");
        EXPECT_EQ(slurp(dir.path() / "parsed" / "Entry-Confirmation.pdf"), mail.attachments[0].bytes);
        // Removing the parsed folder keeps one subject's files from satisfying the next subject's
        // checks.
        std::filesystem::remove_all(dir.path() / "parsed");
    }
}

TEST(OutgoingMail, PlausibleAddresses)
{
    // Each case pairs an address with whether Plausible_Address accepts it; display names, lists,
    // spaces, a doubled @ and embedded CRLF header text are all refused.
    const struct {
        const char* address;
        bool plausible;
    } cases[] = {
        {"jane@example.org", true},     {"j.o'brien+dogs@mail.example.co.uk", true},
        {"", false},                    {"jane", false},
        {"@example.org", false},        {"jane@", false},
        {"jane@@example.org", false},   {"jane smith@example.org", false},
        {"a@x.org, b@y.org", false},    {"a@x.org;b@y.org", false},
        {"Jane <jane@x.org>", false},   {"jane@example.org\r\nBcc: x@y", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Plausible_Address(c.address), c.plausible) << c.address;
}

} // namespace
