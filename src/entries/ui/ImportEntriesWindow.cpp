/*
 * Shows a chosen CSV file as a column-to-field matching and a grid of previewed rows, then imports
 * the ticked rows into the show. Each change to the matching or the encoding builds a new preview
 * from csv_ and the editor's current mapping and hands it to the ImportPreviewModel, whose
 * marksChanged signal refreshes the counts line and the Import button. readAs replaces both csv_
 * and the mapping editor, so the editor must be connected again each time. importRows checks the
 * same blocking problems as the counts line, asks about rows the class rules keep out, runs the
 * import under a progress window, remembers the mapping and shows a summary before closing.
 */
#include "fees/Payments.h"
#include "entries/ui/ImportEntriesWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "data/DataRoot.h"
#include "data/IniFile.h"
#include "data/Prompter.h"
#include "data/Tdmod.h"
#include "data/ui/DataSource.h"
#include "entries/ui/CsvMappingEditor.h"
#include "entries/ui/ImportPreviewModel.h"
#include "print/qt/ListingWindow.h"
#include "data/CommandGuard.h"
#include "widgets/ProgressWindow.h"
#include "widgets/Thelpform.h"
#include "print/Paper.h"

namespace bw {

namespace {

const char* const kHelpDocument = "brindleimport.rtf";

// Puts the count before the word, choosing the singular only for exactly one: plural(1, "row",
// "rows") gives "1 row", plural(0, ...) gives "0 rows".
QString plural(int n, const char* one, const char* many) { return QString::number(n) + " " + (n == 1 ? one : many); }

// The code pages offered for a file that is not UTF-8 (any name iconv knows may be typed).
const char* const kEncodings[] = {"UTF-8", "windows-1252", "ISO-8859-1", "ISO-8859-15", "windows-1250", "CP850", "CP437"};

// Builds the line above the columns, for example "entries.csv: 12 rows, 5 columns separated by
// commas." followed by the read problem's text when csvReadProblem reports one.
QString fileFacts(const std::string& path, const CsvTable& csv)
{
    const char* separator = csv.separator == ';' ? "semicolons" : csv.separator == '\t' ? "tabs" : "commas";
    const std::string fileName = std::filesystem::path(path).filename().string();
    QString s = QString::fromStdString(fileName) + ": " + plural(int(csv.rows.size()), "row", "rows") + ", " +
                plural(csv.columnCount(), "column", "columns") + " separated by " + separator;
    // The encoding's name is added for every value of the encoding except NotUtf8.
    if (csv.encoding != CsvTable::Encoding::NotUtf8) s += ", " + QString::fromStdString(csv.encodingName);
    s += ".";
    if (const std::string problem = csvReadProblem(csv, fileName); !problem.empty())
        s += " " + QString::fromStdString(problem);
    return s;
}

} // namespace

ImportEntriesWindow::ImportEntriesWindow(Tdmod& m, DataSource& entries, DataSource& dogs, Prompter& prompter,
                                         std::string path, CsvTable csv, QWidget* parent)
    : QDialog(parent), m_(m), entries_(entries), dogs_(dogs), prompter_(prompter), path_(std::move(path)),
      csv_(std::move(csv))
{
    setWindowTitle("Import Entries from a Spreadsheet (CSV)");
    resize(1000, 740);

    // Sized and filled before the columns box, which reads csv_ through the mapping editor.
    fileLabel_ = new QLabel(fileFacts(path_, csv_));
    fileLabel_->setWordWrap(true);
    encoding_ = new QComboBox;
    encoding_->setEditable(true);
    for (const char* name : kEncodings) encoding_->addItem(name);
    // Shows the encoding the file was read with, even when the name is not one of the offered
    // ones.
    encoding_->setCurrentText(QString::fromStdString(csv_.encodingName));
    auto* encodingLabel = new QLabel("&Encoding of the file:");
    encodingLabel->setBuddy(encoding_);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileLabel_, 1);
    fileRow->addWidget(encodingLabel);
    fileRow->addWidget(encoding_);

    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(buildColumnsBox());
    split->addWidget(buildRowsBox());
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 2);
    // Starting heights; the stretch factors then give the rows box twice the columns box's share
    // of any resize.
    split->setSizes({270, 400});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addWidget(split, 1);
    layout->addLayout(buildButtonRow());
    // Wired before the first preview so that the marksChanged it emits already fills the counts
    // line and sets the Import button.
    wireCommands();

    // Filled before the columns are sized, so the widths follow the first preview's contents.
    preview();
    rows_->resizeColumnsToContents();
    // Long texts are cut at a width (the whole text is the cell's tip for the problems).
    for (int c = 0; c < ImportPreviewModel::ColumnCount; ++c)
        rows_->setColumnWidth(c, std::min(rows_->columnWidth(c), c == ImportPreviewModel::Problems ? 320 : 220));
}

// ---- building ------------------------------------------------------------------------------

// The file's columns matched to the entry's fields, as the last import of a file with
// the same header matched them, or by their names.
QGroupBox* ImportEntriesWindow::buildColumnsBox()
{
    bool remembered = false;
    // remembered tells whether the settings held a mapping for this exact header; the label below
    // depends on it.
    CsvMapping mapping = mappingFor(IniFile(m_.SettingsPath()), csv_.header, &remembered);

    auto* columnsBox = new QGroupBox("Columns");
    auto* columnsLayout = new QVBoxLayout(columnsBox);
    matchLabel_ = new QLabel(remembered ? "The columns are matched as the last import of a file with this header "
                                          "matched them. Change any that is wrong."
                                        : "The columns are matched by their names. Change any that is wrong; "
                                          "the next file with this header is matched the same way.");
    matchLabel_->setWordWrap(true);
    // The editor works on csv_ and is replaced, not updated, when the file is read again in
    // another encoding.
    mapping_ = new CsvMappingEditor(csv_, std::move(mapping));
    columnsLayout->addWidget(matchLabel_);
    columnsLayout->addWidget(mapping_);
    // Kept so readAs can swap a new editor into the same place.
    columnsLayout_ = columnsLayout;
    return columnsBox;
}

QGroupBox* ImportEntriesWindow::buildRowsBox()
{
    auto* rowsBox = new QGroupBox("Rows");
    auto* rowsLayout = new QVBoxLayout(rowsBox);
    // The date format decides the day/month order of the Born column.
    model_ = new ImportPreviewModel(m_.prefs.dateFormat, this);
    rows_ = new QTableView;
    rows_->setModel(model_);
    rows_->setSelectionBehavior(QAbstractItemView::SelectRows);
    rows_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    rows_->setWordWrap(false);
    rows_->verticalHeader()->hide();
    // Row heights fixed to one line of text plus a margin, matching word wrap being off.
    rows_->verticalHeader()->setDefaultSectionSize(rows_->fontMetrics().height() + 6);
    rows_->horizontalHeader()->setStretchLastSection(true);
    counts_ = new QLabel;
    problemsOnly_ = new QCheckBox("Show only rows with a problem");
    auto* rowsFoot = new QHBoxLayout;
    tick_ = new QPushButton("&Tick Selected");
    untick_ = new QPushButton("&Untick Selected");
    rowsFoot->addWidget(counts_, 1);
    rowsFoot->addWidget(problemsOnly_);
    rowsFoot->addWidget(tick_);
    rowsFoot->addWidget(untick_);
    auto* rowsHint = new QLabel("Rows without a problem are ticked for import. A row with a problem is "
                                "skipped unless you tick it; the rows shown red cannot be imported. Select "
                                "several rows to tick or untick them at once.");
    rowsHint->setWordWrap(true);
    rowsLayout->addWidget(rowsHint);
    rowsLayout->addWidget(rows_);
    rowsLayout->addLayout(rowsFoot);
    return rowsBox;
}

QHBoxLayout* ImportEntriesWindow::buildButtonRow()
{
    help_ = new QPushButton("&Help");
    import_ = new QPushButton("&Import");
    import_->setDefault(true);
    close_ = new QPushButton("&Close");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help_);
    buttons->addStretch(1);
    buttons->addWidget(import_);
    buttons->addWidget(close_);
    return buttons;
}

void ImportEntriesWindow::wireCommands()
{
    connect(mapping_, &CsvMappingEditor::mappingChanged, this, guarded(prompter_, [this] { preview(); }));
    connect(encoding_, &QComboBox::textActivated, this,
            guarded(prompter_, [this](const QString& name) { readAs(name.toStdString()); }));
    connect(model_, &ImportPreviewModel::marksChanged, this, [this] { showCounts(); });
    connect(problemsOnly_, &QCheckBox::toggled, this, guarded(prompter_, [this](bool on) { showProblemsOnly(on); }));
    connect(tick_, &QPushButton::clicked, this, guarded(prompter_, [this] { markSelected(true); }));
    connect(untick_, &QPushButton::clicked, this, guarded(prompter_, [this] { markSelected(false); }));
    connect(import_, &QPushButton::clicked, this, guarded(prompter_, [this] { importRows(); }));
    // Close only rejects the dialog; nothing has been written unless an import ran, and a
    // completed import closes with accept instead.
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    connect(help_, &QPushButton::clicked, this, guarded(prompter_, [this] { showHelp(this, kHelpDocument); }));

}

ImportEntriesWindow::~ImportEntriesWindow() = default;

// A failed read changes nothing: csv_, the mapping editor and the preview stay as they were.
void ImportEntriesWindow::readAs(const std::string& encoding)
{
    CsvTable again;
    try {
        again = readCsvFile(path_, encoding);
    } catch (const DataError& e) {
        prompter_.Show_Message("", "!", e.what());
        // Puts the box back to the encoding csv_ was actually read with, so the box never names a
        // failed one.
        encoding_->setCurrentText(QString::fromStdString(csv_.encodingName));
        return;
    }
    // The columns keep the fields given them when the file still has as many.
    CsvMapping mapping = again.columnCount() == csv_.columnCount()
                             ? mapping_->mapping()
                             : mappingFor(IniFile(m_.SettingsPath()), again.header, nullptr);
    csv_ = std::move(again);
    auto* editor = new CsvMappingEditor(csv_, std::move(mapping));
    // The old editor leaves the layout here and is deleted later from the event loop; its
    // connections go with it, so the new editor must be connected to preview again.
    columnsLayout_->replaceWidget(mapping_, editor);
    mapping_->deleteLater();
    mapping_ = editor;
    connect(mapping_, &CsvMappingEditor::mappingChanged, this, guarded(prompter_, [this] { preview(); }));
    fileLabel_->setText(fileFacts(path_, csv_));
    // A file that reads as valid UTF-8 stays UTF-8 whatever was picked, and the box shows that
    // name instead.
    if (csv_.encoding == CsvTable::Encoding::Utf8) encoding_->setCurrentText(QString::fromStdString(csv_.encodingName));
    preview();
}

void ImportEntriesWindow::preview()
{
    // Rebuilds every row from csv_ and the current mapping; the model carries over the marks the
    // user chose by row number.
    model_->setPreview(Preview_Import(m_, csv_, mapping_->mapping()));
    // The new rows come in unhidden, so the problems-only filter is applied again.
    showProblemsOnly(problemsOnly_->isChecked());
}

// Blocking problems are checked in order, the file's reading first, then the mapping, and the
// first found takes the whole line and disables Import.
void ImportEntriesWindow::showCounts()
{
    const ImportPreview& p = model_->preview();
    // Rows that are not what the file holds (bytes read in the wrong code page, rows
    // merged by a quote never closed) are never imported.
    if (const std::string problem = csvReadProblem(csv_, std::filesystem::path(path_).filename().string());
        !problem.empty()) {
        counts_->setText(QString::fromStdString(problem));
        import_->setEnabled(false);
        return;
    }
    if (!p.mappingProblem.empty()) {
        counts_->setText(QString::fromStdString(p.mappingProblem));
        import_->setEnabled(false);
        return;
    }
    const int rows = int(p.rows.size());
    const int marked = p.marked();
    const int problems = int(std::count_if(p.rows.begin(), p.rows.end(), [](const ImportRow& r) { return !r.problems.empty(); }));
    // Example: 10 rows, 7 marked and 2 with a problem give "10 rows: 7 to import, 3 to skip; 2
    // rows with a problem."; Import is enabled only with at least one marked row.
    counts_->setText(plural(rows, "row", "rows") + ": " + QString::number(marked) + " to import, " +
                     QString::number(rows - marked) + " to skip; " + plural(problems, "row", "rows") +
                     " with a problem.");
    import_->setEnabled(marked > 0);
}

void ImportEntriesWindow::showProblemsOnly(bool on)
{
    const ImportPreview& p = model_->preview();
    // Updates are held off while rows are hidden one by one, so the view redraws once rather than
    // per row.
    rows_->setUpdatesEnabled(false);
    // View row r is preview row r; with the box off every row is shown.
    for (int r = 0; r < int(p.rows.size()); ++r) rows_->setRowHidden(r, on && p.rows[size_t(r)].problems.empty());
    rows_->setUpdatesEnabled(true);
}

void ImportEntriesWindow::markSelected(bool import)
{
    std::vector<int> rows;
    for (const QModelIndex& i : rows_->selectionModel()->selectedRows())
        if (!rows_->isRowHidden(i.row())) rows.push_back(i.row());
    model_->setMarked(rows, import);
}

QProgressDialog* ImportEntriesWindow::progressDialog() const
{
    // Non-null only while importRows runs; the Forget guard there clears progress_ on every way
    // out.
    return progress_ ? progress_->dialog() : nullptr;
}

void ImportEntriesWindow::importRows()
{
    const ImportPreview& p = model_->preview();
    // Checked again here, as in showCounts, because importRows is public and does not depend on
    // the Import button being enabled.
    if (const std::string problem = csvReadProblem(csv_, std::filesystem::path(path_).filename().string());
        !problem.empty()) {
        prompter_.Show_Message("", "!", problem);
        return;
    }
    if (!p.mappingProblem.empty()) {
        prompter_.Show_Message("", "!", p.mappingProblem);
        return;
    }
    const int total = p.marked();
    if (total == 0) {
        prompter_.Show_Message("", "!", "No row is marked for import.");
        return;
    }
    // Rows whose dog the class rules keep out of a class: nothing is imported until each
    // is corrected (in the file), marked skip, or accepted here.
    const std::string fileName = std::filesystem::path(path_).filename().string();
    const size_t ineligible = p.ineligible().size();
    // Any answer but Yes ends here with nothing imported; acceptIneligible below is therefore true
    // only when such rows exist and the user accepted them.
    if (ineligible > 0 &&
        prompter_.Show_Message("Class Rules", "?",
                               std::to_string(ineligible) +
                                   (ineligible == 1 ? " row names a class" : " rows name classes") +
                                   " the class rules do not let its dog enter (listed with the reason).;;"
                                   "Import all the same, each kept in its classes with the reason \"accepted at the "
                                   "import of " + fileName + "\"?",
                               "&Yes &No") != 'Y')
        return;

    ProgressWindow progress(this, "Import Entries", "Importing entries ...", 0);
    progress_ = &progress;
    struct Forget {
        ProgressWindow*& p;
        ~Forget() { p = nullptr; }
    } forget{progress_};
    ImportOptions options;
    // Called with rows done and rows in all; it steps the bar, runs the test hook and returns
    // false once Cancel is pressed.
    options.progress = [&](int done, int all) {
        progress.step(size_t(done), size_t(all));
        if (duringImport) duringImport(done, all);
        return !progress.canceled();
    };
    options.stagePayments = Import_Payments(m_, path_);
    options.acceptIneligible = ineligible > 0;
    options.acceptReason = "accepted at the import of " + fileName;
    ImportSummary s;
    {
        // The import closes both tables and opens them again; their windows redraw once,
        // in the order and hiding they had.
        TableWalk holdEntries(entries_);
        TableWalk holdDogs(dogs_);
        s = Import_Entries(m_, p, options);
    }
    // Closed after the tables are reopened and their windows released at the end of the block
    // above.
    progress.close();
    // Stored even when cancelled, so summary() shows the outcome of the last run.
    summary_ = s;
    if (s.cancelled) {
        prompter_.Show_Message("", "I", "The import was cancelled: no entry was added.");
        // Returns without accept, so the window stays open for another try.
        return;
    }

    // The mapping is remembered only when at least one entry was added.
    if (s.added > 0) {
        // The next file with this header is matched the same way. The entries are in
        // whether or not the settings can be written.
        runCommand(prompter_, [this] {
            IniFile settings(m_.SettingsPath());
            rememberMapping(settings, csv_.header, mapping_->mapping());
            settings.save();
        });
    }

    print::ListingConfig c;
    c.print.paper = print::paperNamed(m_.prefs.paper);
    c.caption = "Import Summary";
    c.richText = false;
    c.saveFilter = "Text files (*.txt)|*.txt";
    c.defaultExtension = ".txt";
    // For a file named "club entries.csv" the proposed name is "club entries import summary.txt".
    c.proposedFileName = QString::fromStdString(std::filesystem::path(path_).stem().string() + " import summary.txt");
    c.saveAsRtf = false;
    c.print.title = "Import of " + fileName;
    c.help = [this] { showHelp(this, kHelpDocument); };
    const std::string text = s.text(fileName);
    // Splits the summary at newlines into lines of the listing: "a\nb\n" gives "a" and "b", a
    // trailing newline adds no empty line and an empty summary adds none.
    c.build = [text](print::RichDoc& doc) {
        size_t start = 0;
        while (start < text.size()) {
            // When no newline is left, find returns npos and the minimum takes the end of the
            // text.
            const size_t end = std::min(text.find('\n', start), text.size());
            doc.addLine(text.substr(start, end - start));
            start = end + 1;
        }
    };
    print::ListingWindow window(std::move(c), this);
    // The test hook replaces the modal showing; otherwise exec blocks until the summary is closed.
    if (showSummary) showSummary(window);
    else window.exec();
    // The dialog closes only after a completed, not cancelled, import and its summary.
    accept();
}

} // namespace bw
