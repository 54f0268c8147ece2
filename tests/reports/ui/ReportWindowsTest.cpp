// The show report windows on a small show: what they list, print and hand over.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QUrl>

#include "reports/ReportsFixture.h"

#include "catalogue/Catalogue.h"
#include "data/ui/DataSource.h"
#include "entries/ShowLifecycle.h"
#include "print/qt/ListingWindow.h"
#include "print/qt/PrinterCanvas.h"
#include "reports/AwardCards.h"
#include "reports/ui/OptionChoice.h"
#include "reports/ui/TAwardCardForm1.h"
#include "reports/ui/TExhSlipsForm.h"
#include "reports/ui/TExhibitorIndexForm.h"
#include "reports/ui/TViewExhibitorsForm.h"
#include "reports/ui/TViewSlipsForm.h"
#include "reports/ui/XdgEmail.h"
#include "widgets/GroupCheckList.h"
#include "xbase/Table.h"

namespace bwtest {
namespace {

using namespace bw;

// Builds on ReportsTest with three entries from two owners, then builds the catalogue for club
// KCC, show 12, so every report window has classes, exhibits and one owner e-mail address to work
// on.
class ReportWindowsTest : public ReportsTest {
protected:
    void SetUp() override
    {
        // addEntry and Build_Catalog below rely on what the base SetUp prepares, so it runs first.
        ReportsTest::SetUp();
        // Jane Smith's Ace is entered in classes 2 and 5 and is the only entry given an e-mail
        // address; her second dog Bo has none, which the confirmation test relies on.
        addEntry({{"dog", "Ace"}, {"first", "Jane"}, {"last", "Smith"}, {"classes", "2,5"}, {"arm", "1"},
                  {"email", "jane@example.org"}});
        addEntry({{"dog", "Bo"}, {"first", "Jane"}, {"last", "Smith"}, {"classes", "2"}, {"arm", "2"}});
        addEntry({{"dog", "Cy"}, {"first", "Al"}, {"last", "Brown"}, {"classes", "2"}, {"arm", "3"}});
        Build_Catalog(m, "KCC", 12);
    }
    // Output files go into the fixture's folder, so each test starts without them.
    std::string pdf(const char* name) { return dir.path().string() + "/" + name; }
    // Returns a printer chooser that turns the printer into a PDF writer at path. The test can
    // then check that the file exists; path is captured by value, so the lambda outlives the
    // string passed in.
    static std::function<bool(QPrinter&)> toPdf(const std::string& path)
    {
        return [path](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(QString::fromStdString(path));
            return true;
        };
    }
};

// Two judges are assigned, so the window cannot pick one itself and printing must wait until one
// is chosen.
TEST_F(ReportWindowsTest, AwardCardsOfTheTickedClassesWithTheChosenJudge)
{
    assignJudge("Mr A Judge");
    assignJudge("Mrs B Judge");
    TAwardCardForm1 w(m);
    w.activate();
    EXPECT_TRUE(w.judgeList()->isVisibleTo(&w));
    EXPECT_EQ(w.classes()->count(), 2);  // Puppy Dog (3 entries), Open Dog (1)
    // The second tab narrows the list to one class, and show-all widens it to every class, entries
    // or not.
    w.tabs()->setCurrentIndex(1);
    ASSERT_EQ(w.classes()->count(), 1);
    EXPECT_EQ(w.classes()->text(0), "Puppy Dog");
    w.toggleShowAll();
    EXPECT_EQ(w.classes()->count(), 3);
    EXPECT_EQ(w.showAllButton()->text(), "Show only classes which have entries");

    std::vector<std::string> cards;
    // Rather than showing the report, each card is drawn on a 96-dpi recording canvas. Texts
    // starting with "Mr" are kept, which takes in both "Mr A Judge" and "Mrs B Judge".
    w.showReport = [&](const print::BandReportDef& def, const print::ReportRecords& records) {
        print::RecordingCanvas canvas(96);
        print::printBandReport(canvas, def, records, "");
        for (const auto& op : canvas.ops())
            if (op.kind == print::CanvasOp::Text && op.text.rfind("Mr", 0) == 0) cards.push_back(op.text);
    };
    // With nothing ticked, the first print only reports kNoClassesSelected.
    w.printCards();
    EXPECT_EQ(prompter.messages(), std::vector<std::string>{kNoClassesSelected});
    w.classes()->setTicked(0, true);
    w.classes()->setTicked(2, true);
    w.printCards();  // no judge chosen
    EXPECT_EQ(prompter.messages().back(), kSeveralJudges);
    EXPECT_TRUE(cards.empty());
    w.judgeList()->setCurrentText("Mrs B Judge");
    w.printCards();
    // Two ticked classes give two cards, each naming the chosen judge.
    EXPECT_EQ(cards, (std::vector<std::string>{"Mrs B Judge", "Mrs B Judge"}));
}

// Keeps every message it is handed and reports success, so a test can read what was sent.
class MailRecorder : public MailHandoff {
public:
    bool send(const MailMessage& message, std::string&) override
    {
        sent.push_back(message);
        return true;
    }
    std::vector<MailMessage> sent;
};

TEST_F(ReportWindowsTest, ConfirmationIsBuiltForTheCurrentEntryAndSentAsItStands)
{
    // Record 1 is Ace, whose owner has an e-mail address.
    m.TzDbf1.go(1);
    MailRecorder mail;
    TViewSlipsForm w(m, mail);
    w.show();
    const std::string text = w.textEdit()->toPlainText().toStdString();
    EXPECT_NE(text.find("Owner:  Jane Smith"), std::string::npos);
    // Text typed into the editor is sent as it stands. The check on the body shows its lines end
    // in "\r\n".
    w.textEdit()->append("Added by hand");
    w.sendButton()->click();
    ASSERT_EQ(mail.sent.size(), 1u);
    EXPECT_EQ(mail.sent[0].recipient, "jane@example.org");
    EXPECT_NE(mail.sent[0].body.find("Added by hand\r\n"), std::string::npos);

    // On Bo's record the send button refuses with kNoOwnerEmail and adds no message.
    m.TzDbf1.go(2);  // no e-mail address
    w.rebuild();
    w.sendButton()->click();
    EXPECT_EQ(mail.sent.size(), 1u);
    EXPECT_EQ(prompter.messages().back(), kNoOwnerEmail);

    // printed as it is mailed: headed "Entry Confirmation", in the document's sans font
    const print::RichPrintSetup printed = TViewSlipsForm::listingConfig(m).print;
    EXPECT_EQ(printed.title, "Entry Confirmation");
    ASSERT_TRUE(printed.frameFont.has_value());
    EXPECT_EQ(printed.frameFont->name, "Arial");
}

TEST_F(ReportWindowsTest, XdgEmailHandsSubjectBodyAndRecipientToTheMailer)
{
    if (!haveProgram("xdg-email")) GTEST_SKIP() << "xdg-email is not installed";
    // The script written below records the arguments it is called with in mailto.txt.
    const std::string script = dir.path().string() + "/mailer.sh", record = dir.path().string() + "/mailto.txt";
    {
        QFile f(QString::fromStdString(script));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("#!/bin/sh\nprintf '%s' \"$*\" > " + record + "\n").c_str());
    }
    QFile::setPermissions(QString::fromStdString(script), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // MAILER points xdg-email at the script; it is unset again right after sending, so later tests
    // see the normal setting.
    qputenv("MAILER", script.c_str());
    XdgEmail mail;
    std::string error;
    EXPECT_TRUE(mail.send({"Entry Confirmation - KCC", "Line one\r\nLine two\r\n", "Ann", "a@x", "jane@example.org", ""},
                          error))
        << error;
    qunsetenv("MAILER");
    QFile f(QString::fromStdString(record));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The recorded mailto URL is percent-decoded before its parts are matched.
    const QString url = QUrl::fromPercentEncoding(f.readAll());
    EXPECT_TRUE(url.startsWith("mailto:jane@example.org")) << url.toStdString();
    EXPECT_TRUE(url.contains("subject=Entry Confirmation - KCC")) << url.toStdString();
    // the lines of the body arrive as lines, whatever line ends the mailer is given
    const qsizetype body = url.indexOf("body=Line one");
    ASSERT_GE(body, 0) << url.toStdString();
    // 13 is the length of "body=Line one" (5 + 8), so rest begins just after the first body line.
    const QString rest = url.mid(body + 13);
    EXPECT_TRUE(rest.startsWith('\r') || rest.startsWith('\n')) << url.toStdString();
    EXPECT_EQ(rest.trimmed(), "Line two");
}

TEST_F(ReportWindowsTest, SlipsOfTheHighlightedOwner)
{
    DataSource source(&m.TzDbf1);
    TExhSlipsForm w(m, source);
    // Choice 1 of whichSlips shows the grid of owners.
    w.whichSlips()->choose(1);
    EXPECT_TRUE(w.grid()->isVisibleTo(&w));
    // The lower-case "smi" still finds Smith's record as the current one.
    prompter.type("smi");
    w.find();
    EXPECT_EQ(m.TzDbf1.text("last"), "Smith");
    w.choosePrinter = toPdf(pdf("slips.pdf"));
    w.printSlips();
    EXPECT_EQ(prompter.questions().back().text, kSlipsDone);
    // After printing, the close button reads "Close".
    EXPECT_EQ(w.closeButton()->text(), "Close");
    EXPECT_TRUE(QFile::exists(QString::fromStdString(pdf("slips.pdf"))));

    // An unknown name leaves a message naming the field and the text searched for.
    prompter.type("Nobody");
    w.find();
    EXPECT_EQ(prompter.messages().back(), "Could not find Last Name Nobody");
}

TEST_F(ReportWindowsTest, IndexPrintsAndPreviews)
{
    {
        // The form is built with true here and with false in the screenshot test.
        TExhibitorIndexForm w(m, true);
        w.choosePrinter = toPdf(pdf("index.pdf"));
        w.printIndex();
        EXPECT_EQ(prompter.questions().back().text, kIndexDone);
        EXPECT_TRUE(QFile::exists(QString::fromStdString(pdf("index.pdf"))));
    }
    // Deleted records are shown again before the exhibitor list is previewed.
    m.TzDbf1.setHideDeleted(false);
    TViewExhibitorsForm v(m);
    print::ListingWindow* listing = v.preview();
    const QString text = listing->textEdit()->toPlainText();
    // No address at all: the exhibits follow after the blanks, with no stray comma.
    EXPECT_TRUE(text.contains("Smith, Jane      Exhibits: 1, 2")) << text.toStdString();
    // The preview proposes ExhibitorIndex.rtf as its file name.
    EXPECT_EQ(listing->config().proposedFileName, "ExhibitorIndex.rtf");
}

// Pictures of the windows on a sample installation (brindlewick-cli sample), to look at:
// BW_SHOTS_DATA=the sample's data folder BW_SHOTS=the folder for the pictures.
TEST(ReportScreenshots, OnTheSampleShow)
{
    // Runs only when both folders are given; otherwise it is skipped, so normal test runs need no
    // sample data.
    const char* data = std::getenv("BW_SHOTS_DATA");
    const char* out = std::getenv("BW_SHOTS");
    if (!data || !out) GTEST_SKIP() << "BW_SHOTS_DATA and BW_SHOTS not set";
    ScriptedPrompter prompter;
    Tdmod m;
    m.setPrompter(&prompter);
    m.dmodCreate(data);
    m.Read_Preferences();
    ASSERT_EQ(Open_ExistingShow(m, m.Get_LastShow()), OpenShowResult::Opened);
    Build_Catalog(m, m.show.clubId, m.show.showNum);
    // qWait lets the shown window lay out and paint before it is grabbed to a PNG in the out
    // folder.
    auto shoot = [&](QWidget& w, const char* name) {
        w.show();
        QTest::qWait(50);
        EXPECT_TRUE(w.grab().save(QString(out) + "/" + name));
    };
    {
        // Each window sits in its own block, so it is destroyed before the next one is shown.
        TAwardCardForm1 w(m);
        shoot(w, "award-cards.png");
    }
    {
        MailRecorder mail;
        m.TzDbf1.first();
        TViewSlipsForm w(m, mail);
        w.resize(800, 560);
        shoot(w, "confirmation.png");
    }
    {
        DataSource source(&m.TzDbf1);
        TExhSlipsForm w(m, source);
        w.whichSlips()->choose(1);
        shoot(w, "slips.png");
    }
    {
        TExhibitorIndexForm w(m, false);
        shoot(w, "index.png");
    }
}

} // namespace
} // namespace bwtest
