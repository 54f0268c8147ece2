// The results window typed as a steward types: keyboard only, Enter moving on.

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueShowTest.h"
#include "entries/ShowLifecycle.h"
#include "results/ResultsCsv.h"
#include "results/ResultsSession.h"
#include "results/ui/BreedAwardsWindow.h"
#include "results/ui/ResultsWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace bw::results;

class ResultsWindowTest : public bwtest::CatalogueShowTest {
protected:
    void SetUp() override
    {
        CatalogueShowTest::SetUp();
        addClass(1, "Minor Puppy Dog", "Breed", "BR", "A001");
        addClass(3, "Puppy Dog", "Breed", "BR");
        addClass(12, "Puppy Sweepstakes", "Sweepstakes", "SWP");
        addClass(999, "Not For Competition", "Breed", "NFC");
        const std::string lab = "Labrador Retriever";
        dog("1", "1,3", "Rex", "Smith", {{"breed", lab}});
        dog("2", "1", "Bess", "Jones", {{"breed", lab}});
        dog("3", "3", "Fly", "Brown", {{"breed", lab}});
        dog("4", "1", "Pip", "Black", {{"breed", lab}});
        dog("5", "12", "Zed", "White", {{"breed", "Keeshond"}});
        dog("6", "999", "Nox", "Grey", {{"breed", lab}});
        bw::Build_Catalog(m, "KCC", 12);
    }

    // Types text where the cursor is and presses Enter.
    static void type(const QString& text)
    {
        QWidget* at = QApplication::focusWidget();
        ASSERT_NE(at, nullptr);
        QTest::keyClicks(at, text);
        QTest::keyClick(at, Qt::Key_Return);
    }
};

TEST_F(ResultsWindowTest, TypingADayEqualsImportingIt)
{
    const std::string csv =
        "Class,Placing,Exhibit\n1,1st,4\n1,2nd,1\n1,Absent,2\n3,1st,3\nLabrador Retriever,Best of Breed,4\n"
        "Labrador Retriever,Best Puppy,3\n"
        "12,1st,5\n";
    ShowResults typed;
    {
        bw::ResultsWindow w(m, prompter, catalogueOrder(ShowEntries(m)), nullptr);
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_EQ(w.session().classes(), (std::vector<long>{1, 3, 12})) << "no placings in Not For Competition";
        // class 1: 1st, 2nd, three empty boxes, the absentee
        for (const char* t : {"4", "1", "", "", "", "2"}) type(t);
        // class 3: a refusal first, then its 1st; the breed's awards follow its last class
        EXPECT_EQ(w.currentClassIndex(), 1);
        type("2");
        EXPECT_EQ(w.message(), "Exhibit 2 is not entered in class 3.");
        EXPECT_EQ(QApplication::focusWidget(), w.placeBox(0)) << "the cursor stays in the refused box";
        QApplication::focusWidget()->setProperty("text", "");
        for (const char* t : {"3", "", "", "", "", ""}) type(t);
        ASSERT_EQ(w.awardBoxes().size(), 3u);
        for (const char* t : {"4", "", "3"}) type(t);
        // class 12
        EXPECT_EQ(w.currentClassIndex(), 2);
        type("5");
        typed = w.session().results();
    }
    EXPECT_EQ(ResultsTable(m).results(), typed) << "everything typed was saved as it was typed";

    const ShowEntries entries(m);
    const ResultsImport imported = importResults(csv, entries, {}, AwardPlan(m, entries));
    ASSERT_TRUE(imported.problems.empty());
    EXPECT_EQ(imported.merged, typed);
}

TEST_F(ResultsWindowTest, AClassIsNotLeftWithAGapInItsPlacings)
{
    bw::ResultsWindow w(m, prompter, catalogueOrder(ShowEntries(m)), nullptr);
    w.show();
    QApplication::setActiveWindow(&w);
    for (const char* t : {"", "1", "", "", "", ""}) type(t);
    EXPECT_EQ(w.currentClassIndex(), 0);
    EXPECT_EQ(w.message(), "1st is empty in class 1 while 2nd is filled.");
    EXPECT_EQ(QApplication::focusWidget(), w.placeBox(0));
    for (const char* t : {"4", "", "", "", "", ""}) type(t);
    EXPECT_EQ(w.currentClassIndex(), 1);
}

// Leaving a class by the list, Close or Esc holds to the checks of Enter; a number
// refused as the box is left does not stay in the box: it shows what is kept.
TEST_F(ResultsWindowTest, LeavingAClassHoldsToTheChecksAndARefusedBoxShowsWhatIsKept)
{
    bw::ResultsWindow w(m, prompter, catalogueOrder(ShowEntries(m)), nullptr);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (const char* t : {"4", "", "1"}) type(t);  // 2nd left empty, 3rd filled
    const QString gap = "2nd is empty in class 1 while 3rd is filled.";
    QPushButton* close = nullptr;
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->text() == "Close") close = b;
    ASSERT_NE(close, nullptr);
    const std::vector<std::pair<const char*, std::function<void()>>> leaving = {
        {"another class", [&] { w.classList()->setCurrentRow(1); }},
        {"Close", [&] { close->click(); }},
        {"Esc", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"the close box", [&] { w.close(); }},
    };
    for (const auto& [how, leave] : leaving) {
        SCOPED_TRACE(how);
        w.placeBox(3)->setFocus();
        leave();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.currentClassIndex(), 0);
        EXPECT_EQ(w.classList()->currentRow(), 0);
        EXPECT_EQ(w.message(), gap);
        EXPECT_EQ(QApplication::focusWidget(), w.placeBox(1));
    }

    // A refused number, the box left with Tab: the box shows what is kept.
    QTest::keyClicks(w.placeBox(1), "3");
    QTest::keyClick(w.placeBox(1), Qt::Key_Tab);
    EXPECT_EQ(w.message(), "Exhibit 3 is not entered in class 1.");
    EXPECT_EQ(w.placeBox(1)->text(), "");
    w.placeBox(1)->setFocus();
    type("2");
    w.placeBox(2)->selectAll();
    QTest::keyClicks(w.placeBox(2), "3");
    QTest::keyClick(w.placeBox(2), Qt::Key_Tab);
    EXPECT_EQ(w.placeBox(2)->text(), "1");
    EXPECT_EQ(w.session().classResult(1).placed[2], "1");

    close->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.session().classResult(1).placed[1], "2");
}

// "That was the last class." is a note, not a refusal.
TEST_F(ResultsWindowTest, TheLastClassIsANoteNotARefusal)
{
    bw::ResultsWindow w(m, prompter, {12}, nullptr);
    w.show();
    QApplication::setActiveWindow(&w);
    for (int boxes = 0; boxes < 20 && w.message().isEmpty(); ++boxes) type("");
    EXPECT_EQ(w.message(), "That was the last class.");
    EXPECT_TRUE(w.messageLabel()->styleSheet().isEmpty());
    type("6");
    EXPECT_FALSE(w.messageLabel()->styleSheet().isEmpty()) << w.message().toStdString();
}

// The awards after a breed are set per section in the Breed Awards window (reached from
// the results window); what is kept there is what the results window asks for.
TEST_F(ResultsWindowTest, BreedAwardsAreSetPerSectionAndAskedForAfterTheBreed)
{
    bw::BreedAwardsWindow w(m, prompter, nullptr);
    w.show();
    QListWidget* sections = w.sections();
    const auto rowOf = [&](const QString& name) {
        const auto found = sections->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? -1 : sections->row(found.front());
    };
    ASSERT_GE(rowOf("Breed"), 0);
    ASSERT_GE(rowOf("Sweepstakes"), 0);
    sections->setCurrentRow(rowOf("Breed"));
    EXPECT_EQ(w.awards()->toPlainText(), "Best of Breed\nBest Opposite Sex\nBest Puppy\n");

    const std::vector<std::string> two{"Best of Breed", "Best Veteran in Breed"};
    struct Case {
        const char* typed;
        bool kept;
        std::vector<std::string> awards;  // breedAwards of the section afterwards
        const char* message;
    } cases[] = {
        {"Best of Breed\n\n  Best Veteran in Breed  \n", true, two, ""},
        {"Best of Breed\nBest Puppy in Breed and Group Sh\n", false, two,
         "The award Best Puppy in Breed and Group Sh is longer than 30 characters."},
        {"Best of Breed\nBEST OF BREED\n", false, two, "The award BEST OF BREED is given twice."},
        {"Best | Breed\n", false, two, "An award's name cannot hold \"|\": Best | Breed"},
        {"", true, {}, ""},
    };
    for (const Case& c : cases) {
        w.awards()->setPlainText(c.typed);
        EXPECT_EQ(w.save(), c.kept) << c.typed;
        EXPECT_EQ(w.message().toStdString(), c.message);
        EXPECT_EQ(breedAwards(m, "Breed", "BR"), c.awards) << c.typed;
    }
    w.useDefault();
    EXPECT_EQ(breedAwards(m, "Breed", "BR"), defaultBreedAwards());

    // Going to another section keeps what was typed for the one before.
    w.awards()->setPlainText("Best of Breed\nBest Veteran in Breed\n");
    w.awards()->document()->setModified(true);  // as typing leaves it
    sections->setCurrentRow(rowOf("Sweepstakes"));
    EXPECT_EQ(breedAwards(m, "Breed", "BR"), two);
    EXPECT_EQ(breedAwards(m, "Sweepstakes", "SWP"), defaultBreedAwards()) << "untouched";

    bw::ResultsWindow results(m, prompter, catalogueOrder(ShowEntries(m)), nullptr);
    results.showClass(1);  // class 3, the breed's last
    EXPECT_EQ(results.awardBoxes().size(), 2u);
}

// Pictures of the window on the sample club's show, to look at: the last Labrador class
// with the breed's awards asked after it (BW_SHOTS_DATA: the club; BW_SHOTS: a folder).
TEST(ResultsScreenshots, OnTheSampleShow)
{
    const char* data = std::getenv("BW_SHOTS_DATA");
    const char* out = std::getenv("BW_SHOTS");
    if (!data || !out) GTEST_SKIP() << "BW_SHOTS_DATA and BW_SHOTS not set";
    bwtest::ScriptedPrompter prompter;
    bw::Tdmod m;
    m.setPrompter(&prompter);
    m.dmodCreate(data);
    m.Read_Preferences();
    ASSERT_EQ(bw::Open_ExistingShow(m, m.Get_LastShow()), bw::OpenShowResult::Opened);
    bw::Build_Catalog(m, m.show.clubId, m.show.showNum);
    bw::ResultsWindow w(m, prompter, catalogueOrder(ShowEntries(m)), nullptr);
    w.resize(1000, 640);
    w.show();
    for (size_t i = 0; i < w.session().classes().size(); ++i)
        if (w.session().classes()[i] == 14) w.showClass(int(i));  // Labrador Retriever Veteran Bitch
    QTest::qWait(50);
    EXPECT_TRUE(w.grab().save(QString(out) + "/results-window.png"));
}

} // namespace
