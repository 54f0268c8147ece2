#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "widgets/ProgressWindow.h"

using bw::ProgressWindow;

namespace {

bool shown(const ProgressWindow& p) { return p.dialog() && p.dialog()->isVisible(); }

// Shows a message box, as a run's question or closing message would, and reports
// whether the progress window stood on screen while the box was up.
bool progressVisibleDuringMessage(QWidget& parent, const ProgressWindow& p)
{
    bool visible = true;
    QTimer::singleShot(0, [&] {
        visible = shown(p);
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
    });
    QMessageBox::information(&parent, "Run", "All Done!");
    return visible;
}

} // namespace

// Nothing is shown while a run still asks its first questions; the window appears with
// the work and closes before any message, comes back when the work goes on, and
// remembers Cancel across such closings.
TEST(ProgressWindow, AppearsWithTheWorkAndClosesBeforeEveryMessage)
{
    QWidget parent;
    parent.show();
    ProgressWindow p(&parent, "Run", "Working ...", 0);
    QTest::qWait(20);
    EXPECT_EQ(p.dialog(), nullptr);   // no step yet: no window, however long the question takes
    EXPECT_TRUE(parent.findChildren<QProgressDialog*>().isEmpty());

    for (size_t i = 0; i < 3; ++i) ASSERT_TRUE(p.step(i, 10));
    QTest::qWait(20);
    EXPECT_TRUE(shown(p));
    EXPECT_FALSE(progressVisibleDuringMessage(parent, p));
    EXPECT_FALSE(shown(p));

    // The work goes on after the question: the window comes back.
    ASSERT_TRUE(p.step(3, 10));
    QTest::qWait(20);
    EXPECT_TRUE(shown(p));
    p.dialog()->cancel();
    EXPECT_FALSE(p.step(4, 10));
    EXPECT_FALSE(progressVisibleDuringMessage(parent, p));
    EXPECT_TRUE(p.canceled());
    EXPECT_FALSE(p.step(5, 10));
}

// A short run shows nothing: the window waits for its delay.
TEST(ProgressWindow, ARunShorterThanTheDelayShowsNothing)
{
    QWidget parent;
    parent.show();
    {
        ProgressWindow p(&parent, "Run", "Working ...", 2000);
        for (size_t i = 0; i < 50; ++i) ASSERT_TRUE(p.step(i, 50));
        EXPECT_FALSE(shown(p));
    }
    QTest::qWait(20);
    for (QProgressDialog* d : parent.findChildren<QProgressDialog*>()) EXPECT_FALSE(d->isVisible());
}

// A question asked on the way before the window's delay is up (the second-owner dialog
// of Process A Show) is not covered by the window appearing while it stands.
TEST(ProgressWindow, AQuestionBeforeTheDelayIsNotCoveredWhileItStands)
{
    QWidget parent;
    parent.show();
    ProgressWindow p(&parent, "Run", "Working ...", 100);
    ASSERT_TRUE(p.step(0, 10));
    bool coveredMeanwhile = true;
    QTimer::singleShot(0, [&] {
        QTest::qWait(300);  // well past the delay
        coveredMeanwhile = false;
        for (QProgressDialog* d : parent.findChildren<QProgressDialog*>()) coveredMeanwhile |= d->isVisible();
        if (auto* box = parent.findChild<QMessageBox*>()) box->accept();
    });
    QMessageBox::question(&parent, "Run", "Which owner shall I use?");
    EXPECT_FALSE(coveredMeanwhile);
    EXPECT_TRUE(p.step(1, 10));  // the work goes on; the window may come back
}
