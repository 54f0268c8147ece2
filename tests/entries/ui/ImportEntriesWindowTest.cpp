// The spreadsheet import window and the export command, on a small show.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QTest>
#include <QTimer>
#include <QApplication>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/IniFile.h"
#include "data/ui/DmodSources.h"
#include "data/ui/TableModel.h"
#include "entries/CsvImport.h"
#include "support/ShowFixture.h"
#include "entries/ui/CsvMappingEditor.h"
#include "entries/ui/ImportEntriesWindow.h"
#include "entries/ui/ImportPreviewModel.h"
#include "entries/ui/SpreadsheetCommands.h"
#include "print/qt/ListingWindow.h"
#include "data/CommandGuard.h"
#include "widgets/CommandTable.h"

namespace {

using Model = bw::ImportPreviewModel;

// Saves a picture of the widget only when BW_SHOTS names a directory.
void shot(QWidget& w, const char* name)
{
    if (const char* out = std::getenv("BW_SHOTS")) w.grab().save(QString(out) + "/" + name);
}

// Reads a whole file byte for byte, so files can be compared before and after an import or an
// export.
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Five rows: two clean, one with a class the show lacks, one the user will skip, one with
// more classes than an entry takes. The owner of the third holds a comma, the address of
// the first a line break.
const char* const kCsv =
    "Dog's Name,Breed,Sex,DOB,Owner,Address,Classes\r\n"
    "Red Rum,border terrier,Dog,2020-01-05,Mrs Ann Jones,\"1 High St\nLeeds\",3\r\n"
    "Bad Class,Whippet,Bitch,2019-02-02,Bob Brown,,45\r\n"
    "Tess,Whippet,Bitch,03/04/2018,\"Cole, Cy\",,12\r\n"
    "Skip Me,Border Terrier,Dog,2020-01-05,Dee Day,,7\r\n"
    "Seven Up,Whippet,Dog,2019-01-01,Al Able,,\"1,3,7,12,30,999,3\"\r\n";

// Each test opens a show holding one entry, Blue Moon, opens the dog master, writes kCsv to
// entries.csv and routes error messages to the fixture's prompter.
class ImportWindowTest : public ::testing::Test, public bwtest::ShowFixture {
protected:
    void SetUp() override
    {
        openClubShow({{"Blue Moon", "Smith", "Ann", "3", "103"}});
        m.Open_Dogs();
        csvPath = dir.file("entries.csv");
        // Written in binary so the \r\n line ends and the quoted line break reach the file as
        // given.
        std::ofstream(csvPath, std::ios::binary) << kCsv;
        sources = std::make_unique<bw::DmodSources>(m);
        bw::setErrorPrompter(&prompter);
    }
    // Unset so that no later code reports to this fixture's prompter once it is gone.
    void TearDown() override { bw::setErrorPrompter(nullptr); }

    std::unique_ptr<bw::ImportEntriesWindow> open()
    {
        // The window works on the entries and dog master sources and on the CSV read from csvPath.
        auto w = std::make_unique<bw::ImportEntriesWindow>(m, sources->DataSource1, sources->dsDogs, prompter, csvPath,
                                                           bw::readCsvFile(csvPath));
        w->show();
        QTest::qWait(1);
        return w;
    }

    // Index of the preview row for a dog, or -1 if none; the model's rows follow the preview's
    // rows, as cell() relies on.
    int rowOf(const bw::ImportEntriesWindow& w, const std::string& dog)
    {
        const auto& rows = w.model()->preview().rows;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].entry.dog == dog) return int(i);
        return -1;
    }

    std::string cell(const bw::ImportEntriesWindow& w, int row, int column)
    {
        return w.model()->data(w.model()->index(row, column), Qt::DisplayRole).toString().toStdString();
    }

    // Dogs in record-number order, not index order, since each is read by peek.
    std::vector<std::string> dogsOf(const xbase::Table& t)
    {
        std::vector<std::string> out;
        for (uint32_t r = 1; r <= t.recordCount(); ++r) out.push_back(bw::trimRight(t.peek(t.fieldNumber("dog"), r)));
        return out;
    }

    std::string csvPath;
    std::unique_ptr<bw::DmodSources> sources;
};

TEST_F(ImportWindowTest, ShowsTheColumnsAndEveryRowWithItsProblems)
{
    auto w = open();
    const bw::CsvMappingEditor* editor = w->mappingEditor();
    // Headers are matched by name: DOB becomes Date of Birth, Owner becomes Owner Name and Address
    // becomes Address 1.
    ASSERT_EQ(editor->rowCount(), 7);
    QStringList fields;
    for (int c = 0; c < 7; ++c) fields << editor->fieldBox(c)->currentText();
    EXPECT_EQ(fields.join("|").toStdString(), "Dog's Name|Breed|Sex|Date of Birth|Owner Name|Address 1|Classes");
    EXPECT_TRUE(w->matchLabel()->text().contains("matched by their names"));

    ASSERT_EQ(w->model()->rowCount(), 5);
    const int red = rowOf(*w, "Red Rum"), bad = rowOf(*w, "Bad Class"), tess = rowOf(*w, "Tess");
    EXPECT_EQ(cell(*w, red, Model::Breed), "Border Terrier");
    EXPECT_EQ(cell(*w, red, Model::Owner), "Mrs Ann Jones");
    // The ISO date 2020-01-05 is shown day first.
    EXPECT_EQ(cell(*w, red, Model::Born), "05/01/2020");   // the club writes dates the British way
    // "Cole, Cy", quoted because of its comma, is shown as Cy Cole.
    EXPECT_EQ(cell(*w, tess, Model::Owner), "Cy Cole");
    EXPECT_EQ(cell(*w, bad, Model::Problems), "class 45 is not a class of this show");
    EXPECT_EQ(cell(*w, bad, Model::Mark), "Skip");
    EXPECT_EQ(cell(*w, red, Model::Mark), "Import");
    // Seven Up's seven classes give the mark Cannot rather than Skip.
    EXPECT_EQ(cell(*w, rowOf(*w, "Seven Up"), Model::Mark), "Cannot");
    // Red Rum, Tess and Skip Me are marked to import; Bad Class and Seven Up are not, and those
    // two are the rows with a problem.
    EXPECT_EQ(w->countsLabel()->text().toStdString(), "5 rows: 3 to import, 2 to skip; 2 rows with a problem.");

    // Only the rows with a problem, on request.
    w->problemsOnlyBox()->setChecked(true);
    EXPECT_TRUE(w->rowsView()->isRowHidden(red));
    EXPECT_FALSE(w->rowsView()->isRowHidden(bad));
    w->problemsOnlyBox()->setChecked(false);
    shot(*w, "import-window.png");

    // Selected rows ticked or unticked at once; a row that cannot be imported stays out.
    w->rowsView()->selectAll();
    w->untickButton()->click();
    EXPECT_EQ(w->countsLabel()->text().toStdString(), "5 rows: 0 to import, 5 to skip; 2 rows with a problem.");
    w->tickButton()->click();
    // Ticking every row brings Bad Class in, making four; Seven Up stays out.
    EXPECT_EQ(w->countsLabel()->text().toStdString(), "5 rows: 4 to import, 1 to skip; 2 rows with a problem.");
    EXPECT_EQ(cell(*w, bad, Model::Mark), "Import");

    // A column matched otherwise is previewed again; the user's marks stay.
    ASSERT_TRUE(w->model()->setData(w->model()->index(rowOf(*w, "Skip Me"), Model::Mark), Qt::Unchecked,
                                    Qt::CheckStateRole));
    // activated(0) stands in for the user picking the first item, "(not imported)", so the Sex
    // column is mapped to nothing.
    w->mappingEditor()->fieldBox(2)->activated(0);   // Sex: (not imported)
    EXPECT_EQ(w->mappingEditor()->mapping().columnOf(bw::CsvField::Sex), -1);
    EXPECT_EQ(cell(*w, red, Model::Problems), "no sex given");
    w->mappingEditor()->choose(2, bw::CsvField::Sex);
    EXPECT_EQ(cell(*w, red, Model::Problems), "");
    EXPECT_EQ(cell(*w, rowOf(*w, "Skip Me"), Model::Mark), "Skip");
    EXPECT_EQ(cell(*w, bad, Model::Mark), "Import");
    // The counts are back to three to import, now Red Rum, Tess and Bad Class, since Skip Me was
    // unticked by hand.
    EXPECT_EQ(w->countsLabel()->text().toStdString(), "5 rows: 3 to import, 2 to skip; 2 rows with a problem.");
    // A field taken by another column leaves the column that had it.
    w->mappingEditor()->choose(4, bw::CsvField::Dog);
    EXPECT_EQ(w->mappingEditor()->fieldBox(0)->currentText(), bw::CsvMappingEditor::kNotImported);
    // With the dog's name now taken from column 4, the first row's dog is read from its owner
    // column.
    EXPECT_EQ(cell(*w, 0, Model::Dog), "Mrs Ann Jones");
    // Without a column for the dog's name nothing can be imported.
    w->mappingEditor()->choose(4, bw::CsvField::None);
    EXPECT_FALSE(w->importButton()->isEnabled());
    EXPECT_EQ(w->countsLabel()->text().toStdString(), "No column is chosen for the dog's name.");
}

TEST_F(ImportWindowTest, ImportsTheMarkedRowsAndSummarisesTheSkippedOnes)
{
    // Grids over the same sources as the window, to check that they follow the tables as the
    // import leaves them.
    bw::TableModel entriesGrid(&sources->DataSource1, {{"dog", "Dog"}});
    bw::TableModel dogsGrid(&sources->dsDogs, {{"dog", "Dog"}});
    entriesGrid.reload();
    dogsGrid.reload();
    const int dogsBefore = dogsGrid.rowCount();

    auto w = open();
    ASSERT_TRUE(w->model()->setMarked(rowOf(*w, "Skip Me"), false));
    QString summaryText;
    const std::string saved = dir.file("summary.txt");
    // Replaces showing the summary: the dialog is a ListingWindow whose text is kept, and whose
    // Save As writes to summary.txt without a file dialog.
    w->showSummary = [&](QDialog& d) {
        auto& listing = dynamic_cast<bw::print::ListingWindow&>(d);
        listing.show();
        QTest::qWait(1);
        summaryText = listing.textEdit()->toPlainText();
        shot(listing, "import-summary.png");
        listing.chooseSaveFile = [&](const QString&, const QString&, const QString&) { return QString::fromStdString(saved); };
        listing.saveAs();
    };
    w->importButton()->click();

    EXPECT_TRUE(prompter.messages().empty()) << prompter.messages().front();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    ASSERT_TRUE(w->summary());
    // Two added, Red Rum and Tess; Bad Class has a problem, Skip Me was unticked and Seven Up
    // cannot be imported.
    EXPECT_EQ(w->summary()->added, 2);
    EXPECT_EQ(dogsOf(m.TzDbf1), (std::vector<std::string>{"Blue Moon", "Red Rum", "Tess"}));
    // The quoted line break in Red Rum's address puts Leeds in address2 of record 2.
    EXPECT_EQ(bw::trimRight(m.TzDbf1.peek(m.TzDbf1.fieldNumber("address2"), 2)), "Leeds");
    // The windows' grids show the reopened tables, the new dogs in the master.
    EXPECT_EQ(entriesGrid.rowCount(), 3);
    EXPECT_EQ(dogsGrid.rowCount(), dogsBefore + 2);
    // Its index holds the new entries: the owners' order finds them all.
    EXPECT_EQ(m.TzDbf1.currentTag(), "NAME");
    std::vector<std::string> byOwner;
    // Walking the NAME order gives the owners' last names sorted: Cy Cole, Mrs Ann Jones, then the
    // old entry's Smith.
    for (m.TzDbf1.first(); !m.TzDbf1.eof(); m.TzDbf1.next()) byOwner.push_back(bw::trimRight(m.TzDbf1.fieldText("last")));
    EXPECT_EQ(byOwner, (std::vector<std::string>{"Cole", "Jones", "Smith"}));

    EXPECT_TRUE(summaryText.contains("2 entries added, 3 rows skipped.")) << summaryText.toStdString();
    // Rows are numbered as lines of the file, the header being row 1, so Bad Class is row 3.
    EXPECT_TRUE(summaryText.contains("row 3 (Bad Class): class 45 is not a class of this show")) << summaryText.toStdString();
    EXPECT_TRUE(summaryText.contains("row 5 (Skip Me): marked skip")) << summaryText.toStdString();
    EXPECT_TRUE(summaryText.contains("row 6 (Seven Up): 7 classes given; an entry can be entered in at most 6"))
        << summaryText.toStdString();
    EXPECT_EQ(QString::fromStdString(fileBytes(saved)).trimmed(), summaryText.trimmed());

    // The next file with this header is matched as this one was.
    const bw::IniFile ini(m.SettingsPath());
    bool remembered = false;
    // remembered is set when the header matches a stored mapping; the import stored this file's
    // one.
    bw::mappingFor(ini, bw::readCsvFile(csvPath).header, &remembered);
    EXPECT_TRUE(remembered);
}

TEST_F(ImportWindowTest, ACancelOrADogBeingEditedLeavesEveryFileAsItWas)
{
    addMasterDog("Amber Glow", "Brown");
    const std::string entries = m.TzDbf1.fileName(), master = m.Dogs.fileName(), settings = m.SettingsPath();
    // The three files' bytes before the import, to show that a cancel changes none of them.
    const std::string before[] = {fileBytes(entries), fileBytes(master), fileBytes(settings)};
    auto w = open();
    bool summaryShown = false;
    w->showSummary = [&](QDialog&) { summaryShown = true; };
    // Called as the import goes; cancelling at the first row leaves the import part-way.
    w->duringImport = [&](int done, int) {
        ASSERT_TRUE(w->progressDialog());
        if (done == 1) w->progressDialog()->cancel();
    };
    w->importButton()->click();

    EXPECT_EQ(fileBytes(entries), before[0]);
    EXPECT_EQ(fileBytes(master), before[1]);
    EXPECT_EQ(fileBytes(settings), before[2]);
    EXPECT_FALSE(summaryShown);
    EXPECT_TRUE(w->isVisible());   // the user may import again
    EXPECT_EQ(prompter.messages(), (std::vector<std::string>{"The import was cancelled: no entry was added."}));
    EXPECT_TRUE(m.TzDbf1.isOpen());
    // Still only Blue Moon.
    EXPECT_EQ(m.TzDbf1.recordCount(), 1u);
    EXPECT_FALSE(w->progressDialog());

    // A dog being edited in the dog master would be lost when the import writes the
    // master: the import waits for it.
    prompter.clear();
    m.Dogs.first();
    m.Dogs.edit();
    // Cleared so that this import is not cancelled by the hook.
    w->duringImport = {};
    w->importButton()->click();
    EXPECT_EQ(prompter.messages(),
              (std::vector<std::string>{"The dog being edited in the dog master must be saved or cancelled before an import."}));
    // The edit is left open for the user to save or cancel.
    EXPECT_EQ(m.Dogs.state(), xbase::TableState::Edit);
    EXPECT_EQ(fileBytes(entries), before[0]);
    EXPECT_FALSE(summaryShown);
}

TEST_F(ImportWindowTest, TheImportCommandTellsWhyItOpensNoWindow)
{
    addMasterDog("Amber Glow", "Brown");
    const std::string headerOnly = dir.file("empty.csv");
    // A header with no rows.
    std::ofstream(headerOnly) << "Dog's Name,Classes\r\n";
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::vector<std::string> messages;
        size_t questions;   // the file dialog and the messages
    };
    const Case cases[] = {
        {"an entry being edited", [&] { m.TzDbf1.first(); m.TzDbf1.edit(); },
         {"Save or cancel the entry you are editing before an import."}, 1},
        {"a dog being edited", [&] { m.Dogs.first(); m.Dogs.edit(); },
         {"Save or cancel the dog you are editing in the dog master before an import."}, 1},
        {"the file dialog cancelled", [&] { prompter.cancel(); }, {}, 1},
        {"a file without rows", [&] { prompter.chooseFile(headerOnly); },
         {headerOnly + ";holds no entries: a spreadsheet file with a header row and one row per entry is needed."}, 2},
    };
    // A context with no parent widget.
    const bw::CommandContext c{nullptr, m, *sources, prompter};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Any edit opened by the case before is cancelled.
        m.TzDbf1.cancel();
        m.Dogs.cancel();
        prompter.clear();
        k.arrange();
        // Should a window open after all, it is closed so that the test goes on.
        QTimer::singleShot(0, [] { if (QWidget* w = QApplication::activeModalWidget()) w->close(); });
        // Each case ends as a completed command; only the messages and questions tell them apart.
        EXPECT_TRUE(bw::runCommand(prompter, [&] { bw::openImportEntriesWindow(c); }));
        EXPECT_EQ(prompter.messages(), k.messages);
        EXPECT_EQ(prompter.questions().size(), k.questions);
    }
}

TEST_F(ImportWindowTest, ExportWritesEveryEntryAndNeverATableOfTheProgram)
{
    const bw::CommandContext c{nullptr, m, *sources, prompter};
    const std::string out = dir.file("out.csv");
    // The file dialog's answer, queued.
    prompter.chooseFile(out);
    ASSERT_TRUE(bw::runCommand(prompter, [&] { bw::exportEntriesToSpreadsheet(c); }));
    // The file dialog and the closing message.
    ASSERT_EQ(prompter.questions().size(), 2u);
    EXPECT_EQ(prompter.questions()[0].file.title, "Export Entries to a Spreadsheet (CSV)");
    // The message counts one entry, in the singular.
    EXPECT_EQ(prompter.messages(), (std::vector<std::string>{"1 entry written to;" + out}));
    const bw::CsvTable written = bw::readCsvFile(out);
    ASSERT_EQ(written.rows.size(), 1u);
    const auto dogColumn = std::find(written.header.begin(), written.header.end(), "Dog's Name");
    ASSERT_NE(dogColumn, written.header.end());
    // The dog column is found by its header name.
    EXPECT_EQ(written.rows[0][size_t(dogColumn - written.header.begin())], "Blue Moon");
    // Blue Moon's exhibit number, 103, is the first field of the row.
    EXPECT_EQ(written.rows[0].front(), "103");   // the exhibit number comes first

    // The show's own table chosen by mistake is refused and left as it was.
    prompter.clear();
    // The entries table's own file chosen as the target.
    const std::string show = m.TzDbf1.fileName();
    const std::string before = fileBytes(show);
    prompter.chooseFile(show);
    // The command reports failure, and the file's bytes stay as they were.
    EXPECT_FALSE(bw::runCommand(prompter, [&] { bw::exportEntriesToSpreadsheet(c); }));
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_NE(prompter.messages()[0].find("never written over"), std::string::npos) << prompter.messages()[0];
    EXPECT_EQ(fileBytes(show), before);
}

} // namespace

TEST_F(ImportWindowTest, AFileNotInUtf8IsImportedOnlyInTheEncodingChosen)
{
    // A Windows-1252 file: the rows that are not UTF-8 are named and nothing can be
    // imported until the file's code page is chosen; then its names read as written.
    std::ofstream(csvPath, std::ios::binary | std::ios::trunc)
        << "Dog's Name,Breed,Sex,Classes\r\nPe\xF1" "a Star,Whippet,Dog,3\r\nPlain,Whippet,Dog,3\r\nZo\xEB,Whippet,Bitch,12\r\n";
    auto w = open();
    shot(*w, "import-not-utf8.png");
    const std::string told = w->fileLabel()->text().toStdString();
    // The header is row 1, so the rows of the two names with a non-UTF-8 byte are 2 and 4.
    EXPECT_NE(told.find("entries.csv is not UTF-8 throughout: rows 2, 4 are not."), std::string::npos) << told;
    EXPECT_FALSE(w->importButton()->isEnabled());
    EXPECT_EQ(w->encodingBox()->currentText(), "UTF-8");

    w->encodingBox()->setCurrentText("windows-1252");
    // Setting the text alone does not emit textActivated, so the signal is emitted as a user
    // choice would.
    emit w->encodingBox()->textActivated("windows-1252");
    EXPECT_EQ(w->fileLabel()->text().toStdString().find("not UTF-8"), std::string::npos);
    EXPECT_TRUE(w->importButton()->isEnabled());
    EXPECT_EQ(cell(*w, rowOf(*w, "Peña Star"), Model::Dog), "Peña Star");
    EXPECT_NE(rowOf(*w, "Zoë"), -1);

    // A name no code page has is refused with a message, and the reading stays.
    prompter.clear();
    // An unknown name is refused with a message, and the box and the windows-1252 reading stay.
    emit w->encodingBox()->textActivated("no-such-code-page");
    ASSERT_FALSE(prompter.messages().empty());
    EXPECT_NE(prompter.messages().back().find("The encoding no-such-code-page is not known"), std::string::npos);
    EXPECT_EQ(w->encodingBox()->currentText(), "windows-1252");
    EXPECT_TRUE(w->importButton()->isEnabled());
}

TEST_F(ImportWindowTest, AQuoteNeverClosedKeepsTheImportBack)
{
    std::ofstream(csvPath, std::ios::binary | std::ios::trunc)
        << "Dog's Name,Breed,Sex,Classes\r\nRex,Whippet,Dog,3\r\n\"Tess,Whippet,Bitch,3\r\nMax,Whippet,Dog,3\r\n";
    auto w = open();
    const std::string told = w->countsLabel()->text().toStdString();
    EXPECT_NE(told.find("the quote opened on line 3 is never closed, so the rows from line 3 on were merged"),
              std::string::npos)
        << told;
    EXPECT_FALSE(w->importButton()->isEnabled());
}
