// The welcome dialog of the first start, offscreen.
#include "app/WelcomeDialog.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "app/MainMenu.h"
#include "sample/SampleClub.h"
#include "widgets/Thelpform.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Presses a button of the welcome dialog once it is shown; records whether it was.
struct Answer {
    bool shown = false;
    QString text;

    void press(bool sample)
    {
        QTimer::singleShot(0, [this, sample] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* d = qobject_cast<bw::WelcomeDialog*>(w);
                if (!d || !d->isVisible()) continue;
                shown = true;
                for (QLabel* l : d->findChildren<QLabel*>()) text += l->text() + "\n";
                (sample ? d->sampleButton() : d->setUpButton())->click();
                return;
            }
            // Not shown (yet): close whatever modal dialog there is so the test cannot hang.
            if (QWidget* m = QApplication::activeModalWidget()) m->close();
        });
    }
};

// The menu paths a text names ("Tools > Club Defaults"), each checked against the main
// menu: true when every one is an item or submenu there, else the first one that is not.
QString firstUnknownMenuPath(const QString& text)
{
    QStringList known;  // every item and submenu, written as the texts write them
    for (const QString& path : bw::mainMenuLayout()) {
        QStringList parts;
        for (QString part : path.split('|')) {
            part.replace("&&", "\x01").remove('&').replace("\x01", "&");
            parts << part.trimmed();
            if (parts.size() >= 2) {
                known << parts.join(" > ");
                // "File > Open Existing Show" names the item "Open Existing Show..." too.
                if (part.endsWith("...")) known << parts.join(" > ").chopped(3);
            }
        }
    }
    static const QRegularExpression top("\\b(File|Databases|Index|View|Reports|Tasks|Tools|Help) > ");
    for (auto it = top.globalMatch(text); it.hasNext();) {
        const qsizetype at = it.next().capturedStart();
        bool found = false;
        for (const QString& k : known) {
            const qsizetype end = at + k.size();
            if (text.mid(at, k.size()) == k && (end == text.size() || !text[end].isLetterOrNumber())) found = true;
        }
        if (!found) return text.mid(at, 40);
    }
    return {};
}

} // namespace

TEST(WelcomeDialog, TheMenusItAndTheReadFirstHelpNameAreThoseOfTheMainMenu)
{
    bw::WelcomeDialog d("/data/club", "/data/club-sample");
    QString welcome;
    for (QLabel* l : d.findChildren<QLabel*>()) welcome += l->text() + "\n";
    EXPECT_TRUE(welcome.contains("Tools > General Preferences")) << welcome.toStdString();
    EXPECT_TRUE(welcome.contains("Tools > Club Defaults")) << welcome.toStdString();
    EXPECT_EQ(firstUnknownMenuPath(welcome).toStdString(), "");

    Thelpform help("brindlereadfirst.rtf");
    ASSERT_TRUE(help.load("brindlereadfirst.rtf"));
    const QString readFirst = help.textEdit()->toPlainText();
    EXPECT_EQ(firstUnknownMenuPath(readFirst).toStdString(), "");
    // The default country is kept but not put into new entries: the help does not say it is.
    EXPECT_FALSE(readFirst.contains("filled in for you on every new entry"));
}

// Every help document about the main window sends the secretary only to menu items it has.
TEST(WelcomeDialog, EveryHelpDocumentNamesOnlyMenusTheProgramHas)
{
    QStringList docs = QDir(QString::fromStdString(bwtest::sourceDir()) + "/resources/help").entryList({"*.rtf"}, QDir::Files);
    ASSERT_FALSE(docs.isEmpty());
    // These two describe the menus of their own windows (the class library, the mailing list).
    docs.removeAll("brindleclassinfo.rtf");
    docs.removeAll("StoredRecs.rtf");
    for (const QString& doc : docs) {
        Thelpform help(doc);
        ASSERT_TRUE(help.load(doc)) << doc.toStdString();
        EXPECT_EQ(firstUnknownMenuPath(help.textEdit()->toPlainText()).toStdString(), "")
            << doc.toStdString();
    }
}

TEST(WelcomeDialog, SampleChoiceStartsOnAFreshSampleBesideTheEmptyFolder)
{
    bwtest::TempDir dir;
    const std::string root = dir.file("brindlewick");
    Answer answer;
    answer.press(true);
    const std::string chosen = bw::offerWelcome(nullptr, root);
    EXPECT_TRUE(answer.shown);
    EXPECT_EQ(chosen, root + "-sample");
    EXPECT_NE(answer.text.indexOf(QString::fromStdString(root)), -1) << answer.text.toStdString();
    EXPECT_NE(answer.text.indexOf("--data " + QString::fromStdString(root) + "-sample"), -1);
    EXPECT_TRUE(fs::exists(chosen + "/gendefs.ini"));
    EXPECT_FALSE(bw::sample::isEmptyDataRoot(chosen));
    // The user's own folder stays without a club, marked as welcomed: asked once only.
    EXPECT_TRUE(bw::sample::isEmptyDataRoot(root));
    Answer again;
    again.press(true);
    EXPECT_EQ(bw::offerWelcome(nullptr, root), root);
    EXPECT_FALSE(again.shown);
    QApplication::processEvents();
}

TEST(WelcomeDialog, SetUpChoiceStartsOnTheFolderItself)
{
    bwtest::TempDir dir;
    const std::string root = dir.file("club");
    Answer answer;
    answer.press(false);
    bool setUp = false;
    EXPECT_EQ(bw::offerWelcome(nullptr, root, &setUp), root);
    EXPECT_TRUE(answer.shown);
    EXPECT_TRUE(setUp);  // the caller leads through the setup sequence next
    EXPECT_FALSE(fs::exists(root + "-sample"));
    // Nothing written: a set-up left before its end is offered again at the next start.
    EXPECT_FALSE(fs::exists(root));
    Answer again;
    again.press(false);
    EXPECT_EQ(bw::offerWelcome(nullptr, root, &setUp), root);
    EXPECT_TRUE(again.shown);
    QApplication::processEvents();
}

TEST(WelcomeDialog, AFolderWithAClubIsNotAskedAbout)
{
    bwtest::TempDir dir;
    std::ofstream(dir.file("gendefs.ini")) << "[ClubInfo]\n1=KCC\n";
    Answer answer;
    answer.press(true);
    EXPECT_EQ(bw::offerWelcome(nullptr, dir.path().string()), dir.path().string());
    EXPECT_FALSE(answer.shown);
    QApplication::processEvents();
}

TEST(WelcomeDialog, ButtonsAndTitle)
{
    bw::WelcomeDialog d("/data/club", "/data/club-sample");
    EXPECT_EQ(d.windowTitle(), "Welcome to Brindlewick Manager");
    EXPECT_EQ(d.setUpButton()->text(), "&Set Up My Club");
    EXPECT_EQ(d.sampleButton()->text(), "&Explore a Sample Club");
    EXPECT_TRUE(d.setUpButton()->isDefault());
    EXPECT_EQ(d.choice(), bw::WelcomeDialog::Choice::SetUp);
    d.sampleButton()->click();
    EXPECT_EQ(d.choice(), bw::WelcomeDialog::Choice::Sample);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}
