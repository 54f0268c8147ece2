/*
 * Drives TJudgingPlanForm on a small open show with three breed classes, the NFC class, two judges
 * and three entries, through its widgets and slots rather than mouse clicks. Each action writes
 * the plan tables straight away, so a test can read them back with loadPlan after closing the
 * window. The class table is read by row in catalogue order and by column, the ring and judge
 * tables summarise loads, and the warning list shows the plan's warnings as text. Printing goes
 * through the choosePrinter hook, which the test replaces to write a PDF file.
 */
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "catalogue/Catalogue.h"
#include "judging/JudgingPlan.h"
#include "judging/ui/TJudgingPlanForm.h"
#include "support/OpenShowTest.h"

namespace {

class JudgingPlanWindow : public bwtest::OpenShowTest {
protected:
    void SetUp() override
    {
        OpenShowTest::SetUp();
        addClass(1, "Puppy Dog", "Breed", "BR");
        addClass(2, "Open Dog", "Breed", "BR");
        addClass(3, "Open Bitch", "Breed", "BR");
        addClass(999, "Not For Competition", "Breed", "NFC");
        // Each judge goes both into the register and into the show's judges with the same number,
        // which is what the judge choice boxes hold as item data.
        m.Open_Judges();
        m.Open_ShwJudges("KCC", "00012");
        const std::tuple<int, const char*, const char*> judges[] = {{4, "Ann", "Smith"}, {5, "Bob", "Lee"}};
        for (const auto& [num, first, last] : judges) {
            m.Judges.append();
            m.Judges.setFieldInt("judge_num", num);
            m.Judges.setField("first", first);
            m.Judges.setField("last", last);
            m.Judges.post();
            m.ShwJudges.append();
            m.ShwJudges.setFieldInt("judge_num", num);
            m.ShwJudges.setField("fullname", std::string(first) + " " + last);
            m.ShwJudges.post();
        }
        // The first entry's owner has the same name as judge 4, who is later given class 2, which
        // produces the ownership warning.
        addEntry({{"dog", "Rex"}, {"first", "Ann"}, {"last", "Smith"}, {"classes", "2"}, {"arm", "1"}});
        addEntry({{"dog", "Sam"}, {"last", "Jones"}, {"classes", "1,2"}, {"arm", "2"}});
        addEntry({{"dog", "Bess"}, {"last", "Brown"}, {"classes", "3"}, {"arm", "3"}});
        bw::Build_Catalog(m, "KCC", 12);
    }

    // findData gives -1 for a judge not in the box, which leaves the box with no choice.
    static void choose(QComboBox* box, int judge) { box->setCurrentIndex(box->findData(judge)); }
    static std::string text(QTableWidget* t, int row, int col)
    {
        return t->item(row, col) ? t->item(row, col)->text().toStdString() : "";
    }
    static std::vector<std::string> warnings(bw::TJudgingPlanForm& w)
    {
        std::vector<std::string> list;
        for (int i = 0; i < w.warningList()->count(); ++i) list.push_back(w.warningList()->item(i)->text().toStdString());
        return list;
    }
};

TEST_F(JudgingPlanWindow, AssignsSelectedClassesAndShowsTimesLoadsAndWarnings)
{
    bw::TJudgingPlanForm w(m);
    w.show();
    QTest::qWait(1);
    // One row per class, NFC included; row 1 is class 2 and column 2 its entry count.
    ASSERT_EQ(w.classTable()->rowCount(), 4);
    EXPECT_EQ(text(w.classTable(), 1, 1), "Open Dog");
    EXPECT_EQ(text(w.classTable(), 1, 2), "2");
    EXPECT_EQ(warnings(w).size(), 3u) << "three classes without judge and ring";

    // Classes 2 and 3 to Ann Smith in ring 1, then class 1 to Bob Lee in ring 1 too.
    w.selectClasses({2, 3});
    choose(w.judgeChoice(), 4);
    w.ringChoice()->setValue(1);
    // The ring box still shows 1, so class 1 also goes to ring 1, behind classes 2 and 3.
    w.assignSelected();
    w.selectClasses({1});
    choose(w.judgeChoice(), 5);
    w.assignSelected();
    EXPECT_EQ(text(w.classTable(), 1, 6), "Ann Smith");
    EXPECT_EQ(text(w.classTable(), 0, 5), "3") << "joins the end of the ring";
    // Show start 10:00 at 3 minutes an exhibit: class 2 (2 exhibits) 10:00, class 3 10:06.
    w.showStartEdit()->setText("10:00");
    w.showMinutesEdit()->setValue(3);
    w.applyShowTimes();
    EXPECT_EQ(text(w.classTable(), 1, 7), "10:00");
    EXPECT_EQ(text(w.classTable(), 2, 7), "10:06");
    EXPECT_EQ(text(w.classTable(), 0, 7), "10:09");
    ASSERT_EQ(w.ringTable()->rowCount(), 1);
    EXPECT_EQ(text(w.ringTable(), 0, 3), "4");
    EXPECT_EQ(text(w.ringTable(), 0, 5), "10:12");
    ASSERT_EQ(w.judgeTable()->rowCount(), 2);
    EXPECT_EQ(text(w.judgeTable(), 0, 0), "Ann Smith");
    EXPECT_EQ(text(w.judgeTable(), 0, 5), "10:09");
    // Ann Smith owns Rex, entered in her class 2.
    EXPECT_EQ(warnings(w), (std::vector<std::string>{"Class 2 (Open Dog): exhibit 1 (Rex) is owned by its judge, Ann Smith."}));

    // Moving class 1 up puts it before class 3; the judge's own minutes change the times.
    w.selectClasses({1});
    // Class 1 moves from place 3 to 2 in ring 1 and starts at 10:06 after class 2.
    w.moveSelected(-1);
    EXPECT_EQ(text(w.classTable(), 0, 5), "2");
    EXPECT_EQ(text(w.classTable(), 0, 7), "10:06");
    choose(w.timesJudgeChoice(), 5);
    w.judgeMinutesEdit()->setValue(10);
    w.applyJudgeMinutes();
    // With judge 5's 10 minutes, class 1 runs 10:06 to 10:16, so class 3 now starts at 10:16.
    EXPECT_EQ(text(w.classTable(), 2, 7), "10:16");

    // All of it is in the plan tables already: a new window reads it back.
    w.close();
    const bw::judging::Plan back = bw::judging::loadPlan(m);
    EXPECT_EQ(bw::judging::planOrder(back), (std::vector<int>{2, 1, 3, 999}));
    EXPECT_EQ(back.times.showStart, 600);
    EXPECT_DOUBLE_EQ(back.times.minutesFor("1", 1, 5), 10.0);
}

TEST_F(JudgingPlanWindow, RefusesATimeItCannotRead)
{
    bw::TJudgingPlanForm w(m);
    w.showStartEdit()->setText("half nine");
    // The unreadable text leaves the show start at its earlier 09:30 and shows one message.
    w.applyShowTimes();
    EXPECT_EQ(prompter.messages(), (std::vector<std::string>{"Type the start time as hours and minutes, e.g. 09:30."}));
    EXPECT_EQ(w.plan().times.showStart, 9 * 60 + 30);
    w.ringStartEdit()->setText("25:00");
    w.applyRingTimes();
    // 25:00 is not a time, so no ring start is added.
    EXPECT_TRUE(w.plan().times.ringStart.empty());
}

// The Ring and Day boxes follow the selected classes, so that giving a judge alone moves
// no class; classes without a ring yet leave the boxes as they stand.
TEST_F(JudgingPlanWindow, GivingAJudgeAloneKeepsRingAndDay)
{
    // Both show-date records get two days so that the plan offers day 2.
    m.Open_ShowDates();
    for (m.ShowDates.first(); !m.ShowDates.eof(); m.ShowDates.next()) {
        m.ShowDates.edit();
        m.ShowDates.setFieldInt("num_days", 2);
        m.ShowDates.post();
    }
    bw::judging::Plan p = bw::judging::loadPlan(m);
    ASSERT_EQ(p.days, 2);
    bw::judging::assign(p, {1, 2}, 0, 1, "1");
    bw::judging::assign(p, {3}, 0, 2, "2");
    bw::judging::savePlan(m, p);

    bw::TJudgingPlanForm w(m);
    w.show();
    QTest::qWait(1);
    auto ringAndDay = [&](int number) {
        for (const bw::judging::PlanClass& c : w.plan().classes)
            if (c.number == number) return std::to_string(c.ring) + "/" + c.day;
        return std::string();
    };
    struct Case {
        std::vector<int> selected;
        int ring, day;  // as the boxes show them; 0: "(keep)"; -1: as they stood
    };
    // Each case sets ring 4 and day 1 first; a single ring shows it, mixed rings show 0 as
    // "(keep)", and an unplaced class leaves 4 and 1 standing.
    for (const Case& c : {Case{{1}, 1, 1}, Case{{3}, 2, 2}, Case{{1, 3}, 0, 0}, Case{{999}, -1, -1}}) {
        // 13 labels the case of classes 1 and 3 together.
        SCOPED_TRACE(c.selected.size() == 1 ? c.selected[0] : 13);
        w.ringChoice()->setValue(4);
        w.dayChoice()->setCurrentIndex(w.dayChoice()->findData(1));
        w.selectClasses(c.selected);
        EXPECT_EQ(w.ringChoice()->value(), c.ring < 0 ? 4 : c.ring);
        EXPECT_EQ(w.dayChoice()->currentData().toInt(), c.day < 0 ? 1 : c.day);
        if (c.ring == 0) EXPECT_EQ(w.ringChoice()->text(), "(keep)");
        // The unplaced class is only checked for its boxes, not assigned.
        if (c.ring < 0) continue;
        choose(w.judgeChoice(), 5);
        // Giving judge 5 with the boxes as shown must leave every class in the ring and day it
        // had.
        w.assignSelected();
        EXPECT_EQ(ringAndDay(1), "1/1");
        EXPECT_EQ(ringAndDay(2), "1/1");
        EXPECT_EQ(ringAndDay(3), "2/2");
    }
}

// The plan's warnings are wrapped to the width of their list.
TEST_F(JudgingPlanWindow, WarningsWrapToTheirList)
{
    bw::TJudgingPlanForm w(m);
    w.resize(900, 700);
    w.show();
    QTest::qWait(1);
    QListWidget* list = w.warningList();
    ASSERT_GT(list->count(), 0);
    for (int i = 0; i < list->count(); ++i)
        EXPECT_LE(list->visualItemRect(list->item(i)).right(), list->viewport()->width())
            << list->item(i)->text().toStdString();
}

TEST_F(JudgingPlanWindow, PrintsTheJudgesBooksOnThePrinterChosen)
{
    bw::judging::Plan p = bw::judging::loadPlan(m);
    bw::judging::assign(p, {1, 2, 3}, 4, 1, "1");
    bw::judging::savePlan(m, p);
    bw::TJudgingPlanForm w(m);
    const std::string pdf = dir.path().string() + "/books.pdf";
    // Replaces the print dialog: output goes to a PDF in the test's directory and returning true
    // lets printing go ahead.
    w.choosePrinter = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        return true;
    };
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->text().remove('&') == "Print Judges' Books") b->click();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    // More than 1000 bytes shows pages were drawn, not just an empty file created.
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
}

} // namespace
