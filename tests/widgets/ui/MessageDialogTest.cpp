/*
 * Drives the program's message and input dialogs as a user would. Show_Message and Ask_Text block
 * in a modal loop, so whenShown queues an action that runs once the dialog is up, clicks or types,
 * and lets the call return its answer. SoundRecorder swaps in a sound player that only records,
 * and captions lists the button texts left to right. The tests cover the button string, answer
 * letters, icons, sounds, line breaks, input presets, forwarding by QtPrompter and filter
 * conversion.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "widgets/MessageDialog.h"
#include "widgets/QtPrompter.h"

using bw::MessageDialog;
using bw::MessageSound;

namespace {

// Runs act on the next modal message dialog once it is shown.
void whenShown(std::function<void(MessageDialog*)> act)
{
    // A zero timer fires only once the event loop runs again, that is inside the blocking dialog
    // call.
    QTimer::singleShot(0, [act] {
        auto* dlg = qobject_cast<MessageDialog*>(QApplication::activeModalWidget());
        if (!dlg) {
            ADD_FAILURE() << "no message dialog is shown";
            // Closing whatever modal widget is up lets the blocking call return instead of hanging
            // the test.
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
            return;
        }
        act(dlg);
    });
}

struct SoundRecorder {
    std::vector<MessageSound> played;
    // The constructor installs the recorder and the destructor clears the player, so no later test
    // writes into a destroyed recorder.
    SoundRecorder() { bw::setMessageSoundPlayer([this](MessageSound s) { played.push_back(s); }); }
    ~SoundRecorder() { bw::setMessageSoundPlayer({}); }
};

QStringList captions(const MessageDialog* dlg)
{
    QStringList out;
    for (const QPushButton* b : dlg->buttons()) out << b->text();
    return out;
}

} // namespace

TEST(MessageDialog, BareMessageHasOneOkButtonAndAnswersO)
{
    SoundRecorder sounds;
    QString text;
    QStringList shown;
    bool hasIcon = true;
    whenShown([&](MessageDialog* dlg) {
        text = dlg->textLabel()->text();
        shown = captions(dlg);
        hasIcon = dlg->findChild<QLabel*>("icon") != nullptr;
        QTest::mouseClick(dlg->buttons().front(), Qt::LeftButton);
    });
    // With no buttons given, one &OK appears and answers 'O'; an empty icon code gives no icon and
    // a plain Beep.
    EXPECT_EQ(bw::Show_Message("", "", "Saved"), 'O');
    EXPECT_EQ(text, "Saved");
    EXPECT_EQ(shown, QStringList{"&OK"});
    EXPECT_FALSE(hasIcon);
    EXPECT_EQ(sounds.played, std::vector<MessageSound>{MessageSound::Beep});
}

TEST(MessageDialog, ButtonsAreEqualWidthCentredAndAnswerTheirLetters)
{
    SoundRecorder sounds;
    QStringList shown;
    QString title;
    whenShown([&](MessageDialog* dlg) {
        shown = captions(dlg);
        title = dlg->windowTitle();
        const auto& b = dlg->buttons();
        EXPECT_EQ(b[0]->width(), b[1]->width());
        EXPECT_EQ(b[1]->width(), b[2]->width());
        const int left = b.front()->geometry().left();
        // QRect::right() is left + width - 1, so the - 1 gives the true gap to the dialog's right
        // edge.
        const int right = dlg->width() - b.back()->geometry().right() - 1;
        EXPECT_NEAR(left, right, 2);
        EXPECT_TRUE(dlg->findChild<QLabel*>("icon") != nullptr);
        QTest::mouseClick(b[1], Qt::LeftButton);
    });
    // Words are split on spaces and underscores become spaces; the answer is the letter after & if
    // any, else the first letter: Pa&ck answers 'C', Pack answers 'P'.
    EXPECT_EQ(bw::Show_Message("Pack", "?", "Remove deleted records?", "Cancel Pa&ck Edit_Record"), 'C');
    EXPECT_EQ(title, "Pack");
    EXPECT_EQ(shown, (QStringList{"Cancel", "Pa&ck", "Edit Record"}));
    // Icon codes map to sounds: "?" Question, "!" Exclamation, "H" Stop, "I" and "*" Information,
    // as recorded below.
    EXPECT_EQ(sounds.played, std::vector<MessageSound>{MessageSound::Question});

    whenShown([](MessageDialog* dlg) { QTest::mouseClick(dlg->buttons()[1], Qt::LeftButton); });
    EXPECT_EQ(bw::Show_Message("", "!", "x", "Cancel Pack"), 'P');
    whenShown([](MessageDialog* dlg) { QTest::mouseClick(dlg->buttons()[2], Qt::LeftButton); });
    EXPECT_EQ(bw::Show_Message("", "H", "x", "Yes No Cancel"), 'C');
    // Return presses the first button, Edit Record, giving 'E'.
    whenShown([](MessageDialog* dlg) { QTest::keyClick(dlg, Qt::Key_Return); });  // the first is default
    EXPECT_EQ(bw::Show_Message("", "I", "x", "Edit_Record Add_Duplicate"), 'E');
    whenShown([](MessageDialog* dlg) { QTest::keyClick(dlg, Qt::Key_Escape); });  // Esc: the Cancel button
    EXPECT_EQ(bw::Show_Message("", "*", "x", "Yes No Cancel"), 'C');
    EXPECT_EQ(sounds.played, (std::vector<MessageSound>{MessageSound::Question, MessageSound::Exclamation,
                                                        MessageSound::Stop, MessageSound::Information,
                                                        MessageSound::Information}));
}

TEST(MessageDialog, SemicolonsAndLineBreaksStartLines)
{
    QString text;
    whenShown([&](MessageDialog* dlg) {
        text = dlg->textLabel()->text();
        dlg->buttons().front()->click();
    });
    // Each ";" starts a line and "\r\n" counts as one break: "A;;B\r\nC\nD" becomes
    // "A\n\nB\nC\nD".
    bw::Show_Message("", "", "A;;B\r\nC\nD");
    EXPECT_EQ(text, "A\n\nB\nC\nD");
}

TEST(InputDialog, PresetTextEnterPressesOkCancelGivesNothing)
{
    SoundRecorder sounds;
    QString preset;
    QStringList shown;
    bool hasIcon = false;
    whenShown([&](MessageDialog* dlg) {
        shown = captions(dlg);
        preset = dlg->input()->text();
        hasIcon = dlg->findChild<QLabel*>("icon") != nullptr;
        dlg->input()->setText("KCC");
        // Return in the input presses OK, so the typed text, not the preset, comes back.
        QTest::keyClick(dlg->input(), Qt::Key_Return);
    });
    // The finds ask with the question icon; the dialog stays silent all the same.
    EXPECT_EQ(bw::Ask_Text("Find", "Enter NAME to find: ", "Smith", "?"), std::optional<std::string>("KCC"));
    EXPECT_EQ(preset, "Smith");
    EXPECT_EQ(shown, (QStringList{"&OK", "&Cancel"}));
    EXPECT_TRUE(hasIcon);

    whenShown([&](MessageDialog* dlg) {
        hasIcon = dlg->findChild<QLabel*>("icon") != nullptr;
        dlg->input()->setText("typed");
        QTest::mouseClick(dlg->buttons()[1], Qt::LeftButton);
    });
    // Cancel gives nullopt even after typing; without an icon code there is no icon, and no
    // Ask_Text call plays a sound.
    EXPECT_EQ(bw::Ask_Text("", "Enter:", ""), std::nullopt);
    EXPECT_FALSE(hasIcon);
    EXPECT_TRUE(sounds.played.empty());
}

TEST(QtPrompter, ReachesTheProgramDialogs)
{
    bw::QtPrompter prompter;
    whenShown([](MessageDialog* dlg) { dlg->buttons()[1]->click(); });
    // With "Yes No", the second button answers 'N'.
    EXPECT_EQ(prompter.Show_Message("", "", "Sure?", "Yes No"), 'N');
    whenShown([](MessageDialog* dlg) { dlg->buttons()[0]->click(); });
    EXPECT_EQ(prompter.Ask_Text("", "Club", "X"), std::optional<std::string>("X"));
}

TEST(QtPrompter, FiltersInQtForm)
{
    EXPECT_EQ(bw::toQtFilter("Text files (*.rtf)|*.rtf"), "Text files (*.rtf)");
    // Each "name|patterns" pair becomes "name (patterns)" with ";" turned into spaces, joined by
    // ";;"; a name already carrying its parenthesised pattern, as in the first line, is left
    // unchanged.
    EXPECT_EQ(bw::toQtFilter("Tables|*.dbf;*.DBF|All files|*"), "Tables (*.dbf *.DBF);;All files (*)");
    EXPECT_EQ(bw::toQtFilter(""), "");
}
