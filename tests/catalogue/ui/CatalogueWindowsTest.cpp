/*
 * Drives the catalogue booklet and preview windows through their widgets and checks what they
 * print or show. The fixture builds a show of two sections, Breed with classes 1, 2 and junior
 * handling 901 and Obedience with class 10. It enters two dogs, one with a junior handler, and
 * builds the catalogue before any window is made. Each window reads the chosen groups from its
 * CatalogueSelection, which has a tab per section over a GroupCheckList whose ticks are kept per
 * section. Printing goes to a PDF whose text is read back with pdftotext, and the preview is
 * caught through the showPreview hook. A last test runs only when two environment variables are
 * set, and saves pictures of the windows on a sample show.
 */
#include <gtest/gtest.h>

#include <QPrinter>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueShowTest.h"
#include "catalogue/ui/CatalogueSelection.h"
#include "catalogue/ui/TCatalogBookletForm1.h"
#include "catalogue/ui/TCatalogPreviewForm1.h"
#include "print/qt/ListingWindow.h"
#include "print/qt/PrinterCanvas.h"
#include "widgets/GroupCheckList.h"

namespace {

class CatalogueWindowsTest : public bwtest::CatalogueShowTest {
protected:
    void SetUp() override
    {
        CatalogueShowTest::SetUp();
        addClass(1, "Minor Puppy Dog", "Breed", "BR");
        addClass(2, "Puppy Dog", "Breed", "BR");
        addClass(901, "Junior Handling", "Breed", "BJR", "J901");
        addClass(10, "Novice A", "Obedience", "OB");
        dog("101", "1,2", "Rover", "Smith", {{"jr_name", "Amy Lee"}, {"jr_allkey", "J901"}});
        dog("102", "10", "Heel", "Knight");
        // The catalogue is built here so that every test's window has sections and groups to show.
        bw::Build_Catalog(m, "KCC", 12);
    }
};

// Each section is one tab, also one whose classes are not contiguous; each keeps its
// ticks while another is shown; Select All means the whole catalogue, and what prints is
// every ticked group of every section.
TEST_F(CatalogueWindowsTest, BookletTabsGroupsAndPrintToPdf)
{
    bw::TCatalogBookletForm1 w(m);
    w.show();
    bw::CatalogueSelection* s = w.selection();
    ASSERT_EQ(s->tabs()->count(), 2);  // Breed (classes 1, 2 and 901) and Obedience (class 10)
    EXPECT_EQ(s->tabs()->tabText(1), "Obedience");
    EXPECT_EQ(s->section(), "Breed");
    EXPECT_EQ(s->groups()->count(), 2);  // BR and BJR have entries; NFC has none

    // With no group ticked, the print button only raises a message, which the scripted prompter
    // records.
    w.printButton()->click();  // nothing ticked
    EXPECT_EQ(prompter.messages(), (std::vector<std::string>{"No Catalog Groups have been selected"}));

    bwtest::TempDir dir;
    const QString pdf = QString::fromStdString(dir.file("booklet.pdf"));
    // Prints the current selection to the PDF, reads its text back and reports which of three
    // names it holds. The names are joined in the fixed order Rover, Amy Lee, Heel, not in page
    // order.
    auto printed = [&] {
        auto printer = bw::print::makePdfPrinter(pdf);
        EXPECT_EQ(w.printOn(*printer, true), bw::PrintOutcome::Printed);
        std::string text = bwtest::runCommand("pdftotext '" + pdf.toStdString() + "' -");
        std::string dogs;
        for (const char* name : {"Rover", "Amy Lee", "Heel"})
            if (text.find(name) != std::string::npos) dogs += std::string(dogs.empty() ? "" : ", ") + name;
        return dogs;
    };

    // Select All, on the first tab, ticks every group of every section.
    s->groups()->selectAllButton()->click();
    EXPECT_EQ(s->groups()->selectAllButton()->text(), "De-Select All");
    // Three groups are ticked: BR and BJR under Breed, and OB under Obedience.
    EXPECT_EQ(s->summary()->text(), "Ticked: 3 groups in 2 sections");
    EXPECT_EQ(printed(), "Rover, Amy Lee, Heel");
    s->tabs()->setCurrentIndex(1);
    // The Obedience tab shows its one group ticked, so Select All on the Breed tab reached it too.
    EXPECT_EQ(s->groups()->tickedCount(), 1);
    EXPECT_EQ(s->groups()->selectAllButton()->text(), "De-Select All");
    s->groups()->selectAllButton()->click();  // De-Select All, everywhere
    EXPECT_TRUE(s->chosen().empty());

    // Ticks stay with their section while another is shown.
    s->groups()->setTicked(0, true);  // Obedience
    s->tabs()->setCurrentIndex(0);
    // Switching back shows Breed with nothing ticked, because the Obedience tick is held apart
    // from it.
    EXPECT_EQ(s->groups()->tickedCount(), 0);
    EXPECT_TRUE(s->groups()->clearButton()->isEnabled());  // something is ticked in Obedience
    s->groups()->setTicked(0, true);  // BR
    // BR from Breed and OB from Obedience print together; Amy Lee is missing because the BJR group
    // is not ticked.
    EXPECT_EQ(printed(), "Rover, Heel");
    s->tabs()->setCurrentIndex(1);
    EXPECT_EQ(s->groups()->tickedCount(), 1);

    // Clear CheckMarks clears the whole catalogue.
    s->groups()->clearButton()->click();
    EXPECT_TRUE(s->chosen().empty());
    EXPECT_FALSE(s->groups()->clearButton()->isEnabled());
}

TEST_F(CatalogueWindowsTest, GroupsPrintInTheOrderTheUserGivesThem)
{
    bw::TCatalogBookletForm1 w(m);
    w.show();
    bw::GroupCheckList* groups = w.selection()->groups();
    ASSERT_EQ(groups->count(), 2);
    EXPECT_EQ(groups->code(0), "BR");
    groups->selectAll();
    // Junior handling first: moved up with the keyboard, as a drag would move it.
    w.activateWindow();
    // The key press reaches the list only once the window is active and the list has focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    groups->list()->setCurrentRow(1);
    groups->list()->setFocus();
    // Control with Up moves the current row, BJR at row 1, above BR.
    QTest::keyClick(groups->list(), Qt::Key_Up, Qt::ControlModifier);
    // The ticked order follows the list order, and the move keeps both ticks.
    EXPECT_EQ(w.selection()->tickedGroups(), (std::vector<std::string>{"BJR", "BR"}));
    EXPECT_EQ(groups->tickedCount(), 2);

    bwtest::TempDir dir;
    const QString pdf = QString::fromStdString(dir.file("booklet.pdf"));
    auto printer = bw::print::makePdfPrinter(pdf);
    ASSERT_EQ(w.printOn(*printer, true), bw::PrintOutcome::Printed);
    const std::string text = bwtest::runCommand("pdftotext '" + pdf.toStdString() + "' -");
    ASSERT_NE(text.find("Amy Lee"), std::string::npos);
    // The junior handler's text comes before the dog's, so printing follows the order given in the
    // list.
    EXPECT_LT(text.find("Amy Lee"), text.find("Rover"));
}

TEST_F(CatalogueWindowsTest, BookletOptionsStartAtTheirDefaults)
{
    bw::TCatalogBookletForm1 w(m);
    const bw::BookletOptions o = w.options();
    const bw::BookletOptions d;
    EXPECT_EQ(o.firstPage, d.firstPage);
    // entryLines is checked against 0 directly; the other fields are checked against a
    // default-built BookletOptions or fixed values.
    EXPECT_EQ(o.entryLines, 0);
    EXPECT_TRUE(o.clubName && o.showDate && o.boldNames && o.certificates && o.pageNumbers);
    EXPECT_FALSE(o.capsNames || o.clubInfoEachPage || o.breakAfterGroup);
    EXPECT_EQ(o.startSide, bw::print::Side::Left);
}

TEST_F(CatalogueWindowsTest, PreviewShowsTheDocumentWithItsFileName)
{
    bw::TCatalogPreviewForm1 w(m);
    w.show();
    w.selection()->groups()->selectAll();
    QString proposed, shown;
    // The hook replaces showing the listing window, so the test can read its proposed file name
    // and text without a window staying open; with BW_SHOTS set it also saves a picture.
    w.showPreview = [&](bw::print::ListingWindow& listing) {
        proposed = listing.config().proposedFileName;
        shown = listing.textEdit()->toPlainText();
        if (const char* out = std::getenv("BW_SHOTS")) {
            listing.resize(1000, 700);
            listing.show();
            QTest::qWait(50);
            listing.grab().save(QString(out) + "/catalogue-preview.png");
        }
    };
    w.previewButton()->click();
    // Select All: the whole catalogue, saved under the catalogue's name.
    EXPECT_EQ(proposed, "Catalogue.rtf");
    EXPECT_TRUE(shown.contains("Number of Exhibits:"));
    // Dog names are shown in capitals, while the handler's name keeps its case.
    EXPECT_TRUE(shown.contains("ROVER"));
    EXPECT_TRUE(shown.contains("Amy Lee"));
    EXPECT_TRUE(shown.contains("HEEL"));

    // One section: under its name.
    w.selection()->groups()->clearCheckMarks();
    // Row 0 of the first tab is the BR group of Breed, so only that section is chosen.
    w.selection()->groups()->setTicked(0, true);
    w.previewButton()->click();
    EXPECT_EQ(proposed, "Breed.rtf");
    EXPECT_FALSE(shown.contains("HEEL"));
}

} // namespace

#include "data/ui/DmodSources.h"
#include "entries/ShowLifecycle.h"
#include "judges/ui/Tjudgeform.h"

namespace {

// Pictures of the windows on the sample club, for looking at:
//   BW_SHOTS_DATA=<sample data root> BW_SHOTS=<folder> test_catalogue_ui
TEST(CatalogueScreenshots, OnTheSampleShow)
{
    const char* data = std::getenv("BW_SHOTS_DATA");
    const char* out = std::getenv("BW_SHOTS");
    // Skips rather than fails when the sample data or the picture folder is not given.
    if (!data || !out) GTEST_SKIP() << "BW_SHOTS_DATA and BW_SHOTS not set";
    bwtest::ScriptedPrompter prompter;
    bw::Tdmod m;
    m.setPrompter(&prompter);
    m.dmodCreate(data);
    m.Read_Preferences();
    // Opens the show last used with this data, as read from the preferences.
    ASSERT_EQ(bw::Open_ExistingShow(m, m.Get_LastShow()), bw::OpenShowResult::Opened);
    bw::Build_Catalog(m, m.show.clubId, m.show.showNum);
    {
        bw::TCatalogBookletForm1 w(m);
        w.show();
        // The second tab is shown with its first group ticked before the picture is taken.
        w.selection()->tabs()->setCurrentIndex(1);
        w.selection()->groups()->setTicked(0, true);
        QTest::qWait(50);
        EXPECT_TRUE(w.grab().save(QString(out) + "/booklet-window.png"));
    }
    {
        bw::TCatalogPreviewForm1 w(m);
        w.show();
        w.selection()->tabs()->setCurrentIndex(1);
        w.selection()->groups()->selectAll();
        QTest::qWait(50);
        EXPECT_TRUE(w.grab().save(QString(out) + "/preview-selection.png"));
        w.showPreview = [&](bw::print::ListingWindow& listing) {
            listing.resize(1100, 760);
            listing.show();
            QTest::qWait(50);
            EXPECT_TRUE(listing.grab().save(QString(out) + "/catalogue-preview.png"));
        };
        w.previewButton()->click();
    }
    bw::DmodSources sources(m);
    bw::Tjudgeform judges(m, sources.dsJudges);
    judges.show();
    // The short waits let each window paint before it is grabbed.
    QTest::qWait(50);
    EXPECT_TRUE(judges.grab().save(QString(out) + "/judges-register.png"));
}

} // namespace
