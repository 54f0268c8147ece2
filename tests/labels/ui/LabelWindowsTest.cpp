// The label windows: exhibit numbers, household and mailing labels, judges' labels.
#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "support/OpenShowTest.h"
#include "data/IniFile.h"
#include "data/Settings.h"
#include "mail/MailListRecords.h"
#include "labels/Labels.h"
#include "labels/ui/TArmbandLabForm.h"
#include "labels/ui/TJudgeLabelsForm.h"
#include "mail/ui/TMailLabForm.h"
#include "labels/ui/TMainLabelsForm.h"
#include "labels/ui/TReturnLabelsForm.h"
#include "print/qt/LabelStartPanel.h"
#include "widgets/GroupCheckList.h"
#include "widgets/LabelStockChooser.h"

namespace {

class LabelWindowsTest : public bwtest::OpenShowTest {
protected:
    void person(const std::string& last, const std::string& first, const std::string& email,
                const std::string& arm = "")
    {
        // Each person's first address line is "1 <last> Road", with one class entered.
        addEntry({{"last", last}, {"first", first}, {"email", email}, {"address1", "1 " + last + " Road"},
                  {"arm", arm}, {"classes", "1"}});
    }
    void listed(const std::string& last, const std::string& email, bool stored)
    {
        // List records get only a name, an e-mail and the stored flag.
        bwtest::addListRecord(m, {{"last", last}, {"first", "Pat"}, {"email", email}, {"stored", stored ? "T" : "F"}});
    }
    void judge(int num, const std::string& last)
    {
        m.Judges.append();
        m.Judges.setFieldInt("judge_num", num);
        m.Judges.setField("last", last);
        m.Judges.setField("first", "Jo");
        m.Judges.setField("address1", "1 " + last + " Road");
        m.Judges.post();
    }
    // Prints into a PDF file of the test folder instead of asking for a printer.
    bw::labels::ChoosePrinter toPdf()
    {
        // The printer is set to write a PDF into the test folder. Returning true lets the print go
        // ahead without a printer dialog.
        return [this](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(QString::fromStdString(dir.file("labels.pdf")));
            return true;
        };
    }
};

} // namespace

TEST_F(LabelWindowsTest, ArmbandWindowCountsPrintsAndTells)
{
    for (int i = 1; i <= 5; ++i) person("P" + std::to_string(i), "A", "", std::to_string(i));
    bw::labels::TArmbandLabForm w(m);
    w.choosePrinter = toPdf();
    w.show();
    // The note under the stock buttons names the sheet for the chosen armband size and changes as
    // soon as a button is checked.
    EXPECT_EQ(w.stockNote()->text(), "Avery Labels #  8169 or similiar selected");
    w.shippingButton()->setChecked(true);
    EXPECT_EQ(w.stockNote()->text(), "Avery Labels #  8173 or similiar selected");
    w.parcelButton()->setChecked(true);
    // Begin replaces the introduction with the start-position panel, which has one position for
    // each label on the parcel sheet (4).
    w.BeginClick();
    EXPECT_FALSE(w.introduction()->isVisible());
    EXPECT_EQ(w.startPanel()->count(), 4);
    EXPECT_EQ(w.counts()->texts(), (QStringList{"Your Database contains 5  Records", "You will need ", "2",
                                                "sheets of labels", "The last sheet will use", "1 label"}));
    // The armband window ends by asking "All Done!" as a question, while the other windows show it
    // as a message.
    w.PrintClick();
    ASSERT_FALSE(prompter.questions().empty());
    EXPECT_EQ(prompter.questions().back().text, "All Done!");
    EXPECT_TRUE(std::filesystem::exists(dir.file("labels.pdf")));
}

TEST_F(LabelWindowsTest, LabelWindowsPrintOnAnyStockAndTheUserAddsOne)
{
    // Thirty entries with different names give 30 separate labels.
    for (int i = 1; i <= 30; ++i) person("P" + std::to_string(i), "A", "", std::to_string(10000 + i));
    {
        bw::labels::TMainLabelsForm w(m);
        w.choosePrinter = toPdf();
        w.show();
        bw::labels::LabelStockChooser* stocks = w.stockChooser();
        EXPECT_EQ(stocks->list()->currentText(), "address");
        EXPECT_EQ(stocks->list()->count(), int(bw::print::LabelStock::shipped().size()));
        stocks->list()->setCurrentText("a4-21");
        // The a4-21 stock has 21 positions, so 30 = 21 + 9 gives 2 sheets with 9 labels on the
        // last.
        EXPECT_EQ(w.startPanel()->count(), 21);
        EXPECT_EQ(w.counts()->texts(),
                  (QStringList{"Your Database contains  30  unique Records", "You will need  2", "sheets of labels",
                               "The last sheet will use", "9 labels"}));

        // a stock the user describes is kept and chosen at once
        EXPECT_TRUE(stocks->addStock(bw::print::LabelStock::grid("Club 24", bw::print::PaperSize::a4(), 3, 8, 63.5,
                                                                 33.9, 66.0, 33.9, 7.2, 13.1)));
        EXPECT_EQ(stocks->list()->currentText(), "Club 24");
        // The grid is 3 across and 8 down, giving 24 positions. 30 labels still need 2 sheets.
        EXPECT_EQ(w.startPanel()->count(), 24);
        EXPECT_EQ(w.counts()->texts()[1], "You will need  2");
        // one that cannot be printed is refused with the reason, and nothing changes
        EXPECT_FALSE(stocks->addStock(bw::print::LabelStock::grid("Wide", bw::print::PaperSize::a4(), 3, 8, 99.0,
                                                                  33.9, 101.0, 33.9, 7.2, 13.1)));
        EXPECT_EQ(prompter.messages().back(), "The labels do not fit on the sheet with these margins.");
        EXPECT_EQ(stocks->list()->currentText(), "Club 24");
        w.PrintClick();
        EXPECT_EQ(prompter.messages().back(), "All Done!");
    }
    // the armband window offers it too, beside its two sizes
    bw::labels::TArmbandLabForm w(m);
    w.choosePrinter = toPdf();
    w.show();
    w.otherButton()->setChecked(true);
    w.stockChooser()->choose("Club 24");
    w.BeginClick();
    EXPECT_EQ(w.startPanel()->count(), 24);
    // The armband wording has one space before the count where the entry wording has two.
    EXPECT_EQ(w.counts()->texts()[0], "Your Database contains 30  Records");
    w.PrintClick();
    EXPECT_EQ(prompter.questions().back().text, "All Done!");
}

TEST_F(LabelWindowsTest, AddressLabelWindowsCountTheirRecords)
{
    person("Smith", "Ann", "a@x.org");
    // Two identical Smith entries share a label, so 2 unique records are counted from 3 entries.
    person("Smith", "Ann", "a@x.org");
    person("Jones", "Cy", "");
    {
        bw::labels::TMainLabelsForm w(m);
        w.choosePrinter = toPdf();
        w.show();
        EXPECT_EQ(w.counts()->texts(),
                  (QStringList{"Your Database contains  2  unique Records", "You will need  1", "sheet of labels"}));
        // The address stock gives 14 start positions.
        EXPECT_EQ(w.startPanel()->count(), 14);
        w.startPanel()->press(6);
        w.PrintClick();
        EXPECT_EQ(prompter.messages().back(), "All Done!");
        // After printing, the window closes itself.
        EXPECT_FALSE(w.isVisible());
    }
    m.Open_Mail("KCC");
    listed("Young", "", false);
    listed("Xu", "xu@x.org", false);
    // With true, the count leaves out Xu, who has an e-mail address, as the postal-only count
    // does.
    bw::mail::TMailLabForm w(m, true);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Mailing Labels");
    EXPECT_EQ(w.counts()->texts(), (QStringList{"You have  1  records to print", "You will need  1 sheet of labels",
                                                "The last sheet will use 1 label"}));
}

// Return Address Labels: the club's name with the secretary's name and address, as many
// labels as asked for, a sheet at first.
TEST_F(LabelWindowsTest, ReturnAddressLabelsCarryTheClubAndItsSecretary)
{
    // The club name and the secretary's details are saved to the settings file before the window
    // is opened, so the window can read them.
    bw::IniFile ini(m.SettingsPath());
    ini.writeString(bw::clubSection(m.show.clubSlot), bw::ini::kClubName, "Kirkmoor Canine Society");
    ini.writeString(bw::ini::kSecretaryInfo, "Name", "Margaret Agren");
    ini.writeString(bw::ini::kSecretaryInfo, "Address1", "Heatherlea Cottage");
    ini.save();
    bw::labels::TReturnLabelsForm w(m);
    w.choosePrinter = toPdf();
    w.show();
    EXPECT_EQ(w.windowTitle(), "Return Address Labels");
    // The count starts at 14, one full sheet of the address stock.
    EXPECT_EQ(w.countBox()->value(), 14);
    w.countBox()->setValue(3);
    EXPECT_EQ(w.counts()->texts(), (QStringList{"You have  3  return address labels to print",
                                                "You will need  1 sheet of labels", "The last sheet will use 3 labels"}));
    w.PrintClick();
    EXPECT_EQ(prompter.messages().back(), "All Done!");
    // Runs of spaces and newlines in the extracted PDF text are squeezed into single spaces, so
    // each line can be searched for as a plain string.
    const std::string text = bwtest::runCommand("pdftotext " + dir.file("labels.pdf") + " - | tr -s ' \n' ' '");
    for (const char* line : {"Kirkmoor Canine Society", "Margaret Agren", "Heatherlea Cottage"}) {
        size_t n = 0;
        // Each search starts one character past the last match, so every occurrence is counted
        // once.
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
        // With 3 labels asked for, each of the three lines must appear exactly three times.
        EXPECT_EQ(n, 3u) << line << " in: " << text;
    }
}

TEST_F(LabelWindowsTest, TicksCountAndPrintTheTickedJudges)
{
    m.Open_Judges();
    judge(30, "Young");
    judge(4, "Abel");
    judge(12, "Moss");
    bw::labels::TJudgeLabelsForm w(m);
    w.show();
    ASSERT_EQ(w.checkList()->count(), 3);
    // The list starts in name order, so Abel comes first.
    EXPECT_TRUE(w.checkList()->text(0).startsWith("Abel, Jo"));
    w.setOrder("JUDGENUM");
    // In judge-number order the number is right-aligned in 5 characters, the same as in the check
    // list items.
    EXPECT_TRUE(w.checkList()->text(0).startsWith("    4     Abel, Jo"));
    // Judges' labels use a stock with 21 positions.
    EXPECT_EQ(w.startPanel()->count(), 21);

    // No judge ticked: nothing printed, and all done.
    w.choosePrinter = toPdf();
    w.checkList()->selectAll();
    EXPECT_EQ(w.selectedLabel()->text(), "Selected records = 3");
    // Reversing the ticks after ticking all of them leaves none ticked.
    w.checkList()->selectOpposite();
    EXPECT_EQ(w.selectedLabel()->text(), "Selected records = 0");
    // Ticks go by row index, so 2 is the third row.
    w.checkList()->setTicked(2, true);
    EXPECT_EQ(w.selectedLabel()->text(), "Selected records = 1");
    w.PrintClick();
    EXPECT_EQ(prompter.questions().back().text, "All Done!");
    EXPECT_TRUE(std::filesystem::exists(dir.file("labels.pdf")));
}
