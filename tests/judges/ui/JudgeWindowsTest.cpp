#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "support/OpenShowTest.h"
#include "data/ui/DataSource.h"
#include "judges/Judges.h"
#include "judges/ui/TAssignJudgeForm1.h"
#include "judges/ui/Tjudgeform.h"
#include "widgets/RecordMaintenance.h"

namespace {

class JudgeWindowsTest : public bwtest::OpenShowTest {
protected:
    void SetUp() override
    {
        OpenShowTest::SetUp();
        m.Open_Judges();
        for (int j = 1; j <= 7; ++j) {
            m.Judges.append();
            m.Judges.setFieldInt("judge_num", j);
            m.Judges.setField("first", "Ann" + std::to_string(j));
            m.Judges.setField("last", j == 3 ? "Smithers" : "Jones" + std::to_string(j));
            m.Judges.post();
        }
        m.Judges.poke("*", 0, 7);  // the highest number is marked deleted
        m.Open_ShwJudges("KCC", "00012");
    }
};

TEST_F(JudgeWindowsTest, AddProposesOneAboveAMarkedJudgeAndCancelKeepsTheNumber)
{
    bw::DataSource source(&m.Judges);
    bw::Tjudgeform w(m, source);
    w.show();
    EXPECT_EQ(w.highestNumber(), 7);
    w.maintenance()->doAdd();
    EXPECT_EQ(w.judgeNumberEdit()->text(), "    8");
    EXPECT_FALSE(w.judgeNumberEdit()->isEnabled());
    w.maintenance()->doCancel();
    w.maintenance()->doAdd();
    EXPECT_EQ(w.judgeNumberEdit()->text(), "    8");
    m.Judges.setField("last", "New");
    w.maintenance()->doSave();
    EXPECT_EQ(w.highestNumber(), 8);
    EXPECT_EQ(m.Judges.fieldText("judge_num"), "    8");
}

TEST_F(JudgeWindowsTest, FindsByNumberAndByName)
{
    bw::DataSource source(&m.Judges);
    bw::Tjudgeform w(m, source);
    w.show();
    prompter.type("smi");
    w.maintenance()->doFind();
    EXPECT_EQ(m.Judges.text("last"), "Smithers");
    EXPECT_EQ(prompter.questions().back().text, "Enter Last Name to find: ");
    w.maintenance()->setOrder(1);
    prompter.type("5");
    w.maintenance()->doFind();
    EXPECT_EQ(m.Judges.fieldInt("judge_num"), 5);
    prompter.type("99");
    w.maintenance()->doFind();
    EXPECT_EQ(prompter.messages().back(), "Could not find Judge ID    99");
    EXPECT_EQ(m.Judges.fieldInt("judge_num"), 5);
}

TEST_F(JudgeWindowsTest, AssignmentTakesTheNextSortKey)
{
    bw::DataSource source(&m.ShwJudges);
    bw::TAssignJudgeForm1 w(m, source);
    w.show();
    w.addJudge();
    ASSERT_EQ(w.picker()->count(), 7);
    w.picker()->setCurrentIndex(w.picker()->findText("Smithers, Ann3"));
    w.saveName();
    m.ShwJudges.setField("cat_desc", "Dogs");
    w.maintenance()->doSave();
    EXPECT_EQ(m.ShwJudges.text("srtkey"), "001");
    EXPECT_EQ(m.ShwJudges.fieldInt("judge_num"), 3);
    EXPECT_EQ(bw::Judge_Lines(m.ShwJudges, false), (std::vector<std::string>{"Judge:  Ann3 Smithers - Dogs"}));
}

} // namespace

// Reports > "Address Labels" opens the labels handed in, over the register, and the
// register keeps its own order whatever order the labels window walked in.
TEST_F(JudgeWindowsTest, AddressLabelsOpensTheJudgeLabelsOverTheRegisterAndKeepsItsOrder)
{
    bw::DataSource source(&m.Judges);
    {
        bw::Tjudgeform without(m, source);
        EXPECT_FALSE(without.addressLabelsAction()->isEnabled());
    }
    int opened = 0;
    QWidget* over = nullptr;
    bw::Tjudgeform w(m, source, nullptr, [&](bw::Tdmod& module, QWidget* parent) {
        EXPECT_EQ(&module, &m);
        over = parent;
        ++opened;
        module.Judges.setOrder("ZIP");
    });
    w.show();
    const std::string order = m.Judges.currentTag();
    ASSERT_TRUE(w.addressLabelsAction()->isEnabled());
    w.addressLabelsAction()->trigger();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(over, &w);
    EXPECT_EQ(m.Judges.currentTag(), order);
}
