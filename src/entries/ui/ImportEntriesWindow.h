#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "entries/CsvImport.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QProgressDialog;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace bw {

class CsvMappingEditor;
class ProgressWindow;
class DataSource;
class ImportPreviewModel;
class Prompter;
class Tdmod;

// File > "Import Entries from a Spreadsheet (CSV)...": the columns of the chosen file
// matched to the entry's fields (as the last import of a file with the same header
// matched them, else by the header names; the user may change them), and every row with
// what it becomes, the problems the entry rules find and its import / skip mark. Import
// saves the marked rows into the open show with a progress bar and Cancel, all of them
// or none, remembers the columns' fields for the next file with this header, shows the
// summary (which can be saved) and closes. A cancel leaves the show as it was and the
// window open.
class ImportEntriesWindow : public QDialog {
    Q_OBJECT
public:
    // entries and dogs: the data sources of the show's entries and of the dog master,
    // whose controls are held still while the import replaces both files.
    ImportEntriesWindow(Tdmod& m, DataSource& entries, DataSource& dogs, Prompter& prompter, std::string path,
                        CsvTable csv, QWidget* parent = nullptr);
    ~ImportEntriesWindow() override;

    void importRows();
    // Ticks (import) or unticks (skip) the selected rows.
    void markSelected(bool import);
    void showProblemsOnly(bool on);
    // Reads the file again in the named encoding (a code page iconv knows); a file that
    // is valid UTF-8 stays UTF-8.
    void readAs(const std::string& encoding);

    // Seams for tests: called before each row is written (the progress dialog is up);
    // and the summary window's showing (by default modal).
    std::function<void(int done, int total)> duringImport;
    std::function<void(QDialog& summary)> showSummary;

    const std::optional<ImportSummary>& summary() const { return summary_; }
    CsvMappingEditor* mappingEditor() const { return mapping_; }
    ImportPreviewModel* model() const { return model_; }
    QTableView* rowsView() const { return rows_; }
    QLabel* matchLabel() const { return matchLabel_; }
    QLabel* fileLabel() const { return fileLabel_; }
    QComboBox* encodingBox() const { return encoding_; }
    QLabel* countsLabel() const { return counts_; }
    QCheckBox* problemsOnlyBox() const { return problemsOnly_; }
    QPushButton* tickButton() const { return tick_; }
    QPushButton* untickButton() const { return untick_; }
    QPushButton* importButton() const { return import_; }
    QPushButton* closeButton() const { return close_; }
    QPushButton* helpButton() const { return help_; }
    QProgressDialog* progressDialog() const;

private:
    QGroupBox* buildColumnsBox();
    QGroupBox* buildRowsBox();
    QHBoxLayout* buildButtonRow();
    void wireCommands();
    void preview();
    void showCounts();

    Tdmod& m_;
    DataSource& entries_;
    DataSource& dogs_;
    Prompter& prompter_;
    std::string path_;
    CsvTable csv_;
    std::optional<ImportSummary> summary_;

    CsvMappingEditor* mapping_ = nullptr;
    QVBoxLayout* columnsLayout_ = nullptr;
    QLabel* fileLabel_ = nullptr;
    QComboBox* encoding_ = nullptr;
    ImportPreviewModel* model_ = nullptr;
    QTableView* rows_ = nullptr;
    QLabel* matchLabel_ = nullptr;
    QLabel* counts_ = nullptr;
    QCheckBox* problemsOnly_ = nullptr;
    QPushButton* tick_ = nullptr;
    QPushButton* untick_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* help_ = nullptr;
    ProgressWindow* progress_ = nullptr;
};

} // namespace bw
