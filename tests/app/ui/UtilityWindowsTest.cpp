// The about box, the calculator and the calendar.
#include "app/TAboutBox.h"
#include "app/TCalculatorForm.h"
#include "app/Tpopcalform.h"

#include "data/Version.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Saves a picture of the widget into the folder named by BW_SHOTS; when the variable is not set it
// does nothing, so ordinary runs write no files.
void shot(QWidget& w, const char* name)
{
    if (const char* out = std::getenv("BW_SHOTS")) w.grab().save(QString(out) + "/" + name);
}

TEST(TAboutBox, NameVersionAndTheProgramDateAsALongDate)
{
    // The second argument picks the British long date with the day first; false gives the American
    // form with the month first, checked below.
    bw::TAboutBox british(QDate(2026, 12, 9), true);
    EXPECT_EQ(british.windowTitle(), "About");
    EXPECT_EQ(british.productLabel()->text(), "Brindlewick Manager");
    EXPECT_EQ(british.versionLabel()->text(), QString("Version - ") + bw::programVersion());
    EXPECT_EQ(british.dateLabel()->text(), "9 December 2026");
    EXPECT_EQ(british.okButton()->text(), "OK");
    shot(british, "about.png");
    bw::TAboutBox american(QDate(2026, 12, 9), false);
    EXPECT_EQ(american.dateLabel()->text(), "December 9, 2026");
    EXPECT_TRUE(bw::TAboutBox::programFileDate().isValid());
}

TEST(TCalculatorForm, KeysWorkAsOnAPocketCalculator)
{
    // Each case is a space-separated list of key texts and the display expected after pressing
    // them on a new calculator. For 2 + 3 * 4 =, pressing * finishes 2 + 3 as 5, then = gives 5 *
    // 4 = 20.
    const std::pair<const char*, const char*> cases[] = {
        {"", "0"},
        {"1 2 . 5", "12.5"},
        {"2 + 3 * 4 =", "20"},        // each operator finishes the one before
        {"9 - 4 =", "5"},
        {"7 / 2 =", "3.5"},
        {"5 + - 3 =", "2"},           // the last operator pressed counts
        {"1 2 3 <- <-", "1"},
        {"4 +/- * 2 =", "-8"},
        {"8 + 2 CE 3 =", "11"},
        {"0 0 . . 5", "0.5"},
        {"1 / 0 =", "Cannot divide by zero"},
        {"1 / 0 = 5 C 6", "6"},
    };
    for (auto [keys, shown] : cases) {
        bw::TCalculatorForm calc;
        // Empty parts are skipped, so the empty key list presses nothing and the display stays 0.
        for (const QString& k : QString(keys).split(' ', Qt::SkipEmptyParts)) calc.key(k)->click();
        EXPECT_EQ(calc.display(), shown) << keys;
    }
    bw::TCalculatorForm calc;
    EXPECT_EQ(calc.windowTitle(), "Calculator");
    calc.show();
    // Typed keys must work like clicked ones: 6, *, 7 and Return show 42.
    QTest::keyClicks(&calc, "6*7");
    QTest::keyClick(&calc, Qt::Key_Return);
    EXPECT_EQ(calc.display(), "42");
    shot(calc, "calculator.png");
    calc.doneButton()->click();
    EXPECT_FALSE(calc.isVisible());
}

TEST(Tpopcalform, AMonthCalendarInAFixedFrame)
{
    bw::Tpopcalform cal;
    EXPECT_EQ(cal.windowTitle(), "Calendar");
    // With no close or minimise/maximise buttons and equal minimum and maximum sizes, the frame
    // cannot be resized, and the Close button is the way out.
    EXPECT_FALSE(cal.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(cal.windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_EQ(cal.minimumSize(), cal.maximumSize());
    cal.show();
    EXPECT_EQ(cal.calendar()->selectedDate(), QDate::currentDate());
    shot(cal, "calendar.png");
    cal.closeButton()->click();
    EXPECT_FALSE(cal.isVisible());
}

} // namespace
