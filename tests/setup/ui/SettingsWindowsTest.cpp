/*
 * Checks the two settings windows, general preferences and club defaults, against the settings
 * file kept in the fixture's data root. Fields are set through type, which also emits textEdited
 * so the window treats the change as typed and enables Apply. Apply or a switch of club tab writes
 * the file, and each test reads it back through a fresh IniFile from app.settings(). The club
 * tests also check which codes are refused, and that the code limit stated in the window matches
 * the help document.
 */
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QAbstractButton>
#include <gtest/gtest.h>

#include "SetupFixture.h"
#include "setup/ui/TClubDefaultsForm1.h"
#include "setup/ui/TGeneralDefaultsForm.h"
#include "widgets/Thelpform.h"

namespace {

// QLineEdit::setText emits textChanged but not textEdited, and the windows mark a change on
// textEdited, so both steps are needed.
void type(QLineEdit* e, const QString& text)
{
    e->setText(text);
    emit e->textEdited(text);
}

} // namespace

TEST(GeneralSettingsWindow, ShowsDefaultsAndWritesEveryKey)
{
    setuptest::App app;
    bw::TGeneralDefaultsForm w(app.module);
    // With an empty settings file the window shows these defaults, and Apply stays disabled until
    // something is edited.
    EXPECT_TRUE(w.dateGroup()->button(1)->isChecked());     // American
    EXPECT_TRUE(w.sexGroup()->button(0)->isChecked());      // Dog / Bitch
    EXPECT_TRUE(w.armbandGroup()->button(0)->isChecked());  // Automatic - By Index AFTER ...
    EXPECT_EQ("0", w.startEdit()->text());
    EXPECT_EQ("Unknown", w.countryEdit()->text());
    EXPECT_FALSE(w.applyButton()->isEnabled());
    EXPECT_EQ("Secretary Name     Address Information  Postal Code     Phone     Email",
              w.secretaryLineBox()->text());

    type(w.secretaryEdit(0), "Ann Smith");
    EXPECT_TRUE(w.applyButton()->isEnabled());
    // The summary line follows the name at once, padded with spaces to the width of its column.
    EXPECT_TRUE(w.secretaryLineBox()->text().startsWith("Ann Smith     "));
    w.armbandGroup()->button(2)->click();
    w.enterAsTabBox()->setChecked(false);
    // The start number is typed with a thousands comma and read back as 1200.
    w.startEdit()->setText("1,200");
    w.apply();
    EXPECT_FALSE(w.applyButton()->isEnabled());

    bw::IniFile ini = app.settings();
    // Apply writes these twelve Preferences keys in this order, including those left at their
    // defaults.
    EXPECT_EQ((std::vector<std::string>{"DateFormat", "SexFormat", "DefaultCountry", "EnterAsTab", "PgdnAsSave",
                                        "AutoCaps", "Armbands", "ArmbandStart", "Line1", "Paper", "BackupsKept",
                                        "MonthlyBackupsKept"}),
              ini.keys("Preferences"));
    // Eight SecretaryInfo keys are written although only the name was entered.
    EXPECT_EQ(8u, ini.keys("SecretaryInfo").size());
    EXPECT_EQ("Ann Smith", ini.readString("SecretaryInfo", "Name", ""));
    EXPECT_EQ("Manual", ini.readString("Preferences", "Armbands", ""));
    EXPECT_EQ(1200, ini.readInteger("Preferences", "ArmbandStart", 0));
    EXPECT_EQ("American", ini.readString("Preferences", "DateFormat", ""));
    // The program's flags follow at once.
    EXPECT_FALSE(app.module.prefs.enterAsTab);
    // The module's preferences change on Apply: the Manual armband choice gives numbering mode
    // 'M'.
    EXPECT_EQ('M', app.module.prefs.numberingMode());
}

TEST(GeneralSettingsWindow, PaperOfEveryPrintoutIsChosenOnThePrintingPage)
{
    setuptest::App app;
    app.ini("Preferences", "Paper", "A4");
    bw::TGeneralDefaultsForm w(app.module);
    // A4 is button 0 and Letter is button 1 of the paper group.
    EXPECT_TRUE(w.paperGroup()->button(0)->isChecked());
    w.paperGroup()->button(1)->click();
    EXPECT_TRUE(w.applyButton()->isEnabled());
    w.apply();
    EXPECT_EQ("Letter", app.settings().readString("Preferences", "Paper", ""));
    EXPECT_EQ("Letter", app.module.prefs.paper);  // the next printout is on Letter
}

TEST(ClubSettingsWindow, TabSwitchAsksToSaveAndWritesTheSlot)
{
    setuptest::App app;
    app.ini("ClubInfo", "1", "KCC");
    app.ini("Club1-Info", "ClubID", "KCC");
    app.ini("ClubInfo", "2", "CLUB2");
    app.ini("Club2-Info", "ClubID", "CLUB2");
    app.addClass("Breed", "Open Dog", "B1", "B010");
    app.addClass("Agility", "Jumpers", "A1", "A010");
    app.addClass("Breed", "Puppy", "B1", "B005");

    bw::TClubDefaultsForm1 w(app.module);
    ASSERT_EQ(3, w.clubTabs()->count());  // two clubs and one for a further club
    EXPECT_EQ("KCC", w.clubTabs()->tabText(0));
    // The list holds each section once, sorted, so Agility comes before Breed although Breed has
    // two classes.
    ASSERT_EQ(2, w.sectionList()->count());
    EXPECT_EQ("Agility", w.sectionList()->item(0)->text());
    EXPECT_EQ("Breed", w.sectionList()->item(1)->text());

    w.clubTabs()->setCurrentIndex(1);
    EXPECT_TRUE(app.prompter.questions().empty());  // nothing changed: no question
    EXPECT_EQ("CLUB2", w.codeEdit()->text());
    type(w.codeEdit(), "KCC2");
    // The tab text follows the code as it is typed.
    EXPECT_EQ("KCC2", w.clubTabs()->tabText(1));
    w.sectionList()->item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(w.applyButton()->isEnabled());

    // 'Y' answers the Save Changes? question that the switch to tab 2 asks, so slot 2 is written
    // before the tab changes.
    app.prompter.press('Y');
    w.clubTabs()->setCurrentIndex(2);
    ASSERT_EQ(1u, app.prompter.questions().size());
    EXPECT_EQ("Save Changes?", app.prompter.questions()[0].text);
    EXPECT_EQ("Yes No", app.prompter.questions()[0].buttons);
    EXPECT_FALSE(w.applyButton()->isEnabled());
    EXPECT_EQ("CLUB1", w.codeEdit()->text());  // an empty slot

    bw::IniFile ini = app.settings();
    EXPECT_EQ("KCC2", ini.readString("ClubInfo", "2", ""));
    EXPECT_EQ("KCC2", ini.readString("Club2-Info", "ClubID", ""));
    EXPECT_EQ(1, ini.readInteger("Club2-Info", "NumberOfSections", 0));
    EXPECT_EQ("Breed", ini.readString("Club2-Info", "Section1", ""));
    // UseAgents is written as true although the test never touched it.
    EXPECT_TRUE(ini.readBool("Club2-Info", "UseAgents", false));
    // The switch to the third tab writes no ClubInfo entry for slot 3.
    EXPECT_FALSE(ini.valueExists("ClubInfo", "3"));

    // "No" throws the change away.
    type(w.nameEdit(), "Forgotten");
    app.prompter.press('N');
    w.clubTabs()->setCurrentIndex(0);
    // The name typed on slot 3 is discarded by No, and switching to tab 0 shows KCC again.
    EXPECT_FALSE(app.settings().valueExists("Club3-Info", "ClubName"));
    EXPECT_EQ("KCC", w.codeEdit()->text());
}

TEST(ClubSettingsWindow, RefusesACodeThatCannotNameAFile)
{
    setuptest::App app;
    bw::TClubDefaultsForm1 w(app.module);
    // The three codes hold a slash, a hyphen and eleven characters, and each is refused with one
    // message, icon "H" and nothing written.
    for (const char* bad : {"K/C", "KC-1", "TOOLONGCODE"}) {
        app.prompter.clear();
        type(w.codeEdit(), bad);
        EXPECT_FALSE(w.apply()) << bad;
        ASSERT_EQ(1u, app.prompter.questions().size()) << bad;
        EXPECT_EQ("H", app.prompter.questions()[0].icon);
        EXPECT_FALSE(app.settings().valueExists("ClubInfo", "1")) << bad;
    }
    // The last message is for TOOLONGCODE, which is refused for its length.
    EXPECT_EQ("Maximum number of chars is 8;; Please revise Club Code.", app.prompter.questions()[0].text);
    type(w.codeEdit(), "KCC");
    EXPECT_TRUE(w.apply());
    EXPECT_EQ("KCC", app.settings().readString("Club1-Info", "ClubID", ""));
}

// The club code's limit is one number: the window's hint, its message and the read-first
// help document say the same.
TEST(ClubSettingsWindow, TheCodeLimitAgreesWithTheHelp)
{
    setuptest::App app;
    bw::TClubDefaultsForm1 w(app.module);
    const QRegularExpression hint("\\(maximum of (\\d+) characters\\)");
    QString inWindow;
    for (QLabel* l : w.findChildren<QLabel*>())
        if (const QRegularExpressionMatch m = hint.match(l->text()); m.hasMatch()) inWindow = m.captured(1);
    QFile help(Thelpform::documentPath("brindlereadfirst.rtf"));
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch inHelp =
        QRegularExpression("club code.*at most (\\d+) characters").match(QString::fromLatin1(help.readAll()));
    ASSERT_TRUE(inHelp.hasMatch());
    EXPECT_EQ(inWindow.toStdString(), inHelp.captured(1).toStdString());
    // Nine letters, more than the limit the window states, are refused with a message that names
    // that same number.
    type(w.codeEdit(), "ABCDEFGHI");
    EXPECT_FALSE(w.apply());
    EXPECT_EQ("Maximum number of chars is " + inWindow.toStdString() + ";; Please revise Club Code.",
              app.prompter.messages().back());
}

TEST(ClubSettingsWindow, DefaultBreedFromTheBreedsTable)
{
    setuptest::App app;
    app.addRecords(app.module.Breeds, "breed_name", {"Whippet", "Beagle", ""});
    app.ini("Club1-Info", "DefaultBreed", "Whippet");
    bw::TClubDefaultsForm1 w(app.module);
    // The empty breed name is left out, and the two names are listed sorted, so Beagle is first.
    ASSERT_EQ(2, w.breedPick()->count());
    EXPECT_EQ("Beagle", w.breedPick()->itemText(0));
    EXPECT_EQ("Whippet", w.breedPick()->currentText());
    w.breedPick()->setCurrentIndex(0);
    // The signal is emitted by hand because setCurrentIndex does not emit activated, and the
    // window takes its choice from that signal.
    emit w.breedPick()->activated(0);
    EXPECT_TRUE(w.apply());
    EXPECT_EQ("Beagle", app.settings().readString("Club1-Info", "DefaultBreed", ""));
}
