// Date boxes, offscreen: typing into an empty box starts at its first position.
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "data/ui/DateMask.h"

TEST(DateMask, TypingIntoAnEmptyBoxStartsAtItsFirstPositionWhereverClicked)
{
    QLineEdit box;
    bw::setDateMask(&box);
    box.resize(200, 30);
    box.show();
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() / 2, box.height() / 2));
    QTest::keyClicks(&box, "01022024");
    EXPECT_EQ(box.text().toStdString(), "01/02/2024");

    // A box holding a date keeps the cursor where it was clicked.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 5, box.height() / 2));
    EXPECT_GT(box.cursorPosition(), 0);
}
