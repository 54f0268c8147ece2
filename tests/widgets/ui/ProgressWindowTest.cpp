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
