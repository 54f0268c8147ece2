/*
 * Prints exhibitor slips for every entry of the show, for one owner, or for one dog, working over
 * the module's entries table (TzDbf1). The constructor builds the mode choice, a picker grid with
 * its navigator, the amount-owed check box and the Print and Close buttons. chooseMode sets the
 * table's order through Slip_Order and rearranges the grid's columns to suit. find seeks a key on
 * the current index, and printSlips turns the highlighted record into a SlipRequest and runs
 * Print_Slips. The order, hiding and record of TzDbf1 are captured by keep_ when the window is
 * built and put back when it closes.
 */
#include "reports/ui/TExhSlipsForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "data/IniFile.h"
#include "data/Tables.h"
#include "print/Paper.h"
#include "data/Tdmod.h"
#include "data/CommandGuard.h"
#include "widgets/RecordShell.h"
#include "data/Text.h"
#include "data/ui/DataSource.h"
#include "data/ui/TableModel.h"
#include "print/qt/PrintDialogs.h"
#include "widgets/ProgressWindow.h"
#include "print/qt/PrinterCanvas.h"
#include "reports/ui/OptionChoice.h"

namespace bw {

namespace {
using E = tables::Entries;
} // namespace

// keep_ is set up in the initialiser list, before the body changes the table's order, so the state
// it captures is the one the caller had.
TExhSlipsForm::TExhSlipsForm(Tdmod& module, DataSource& entries, QWidget* parent)
    : QDialog(parent), m_(module), source_(entries), keep_(module.TzDbf1)
{
    setWindowTitle("Print Exhibitor Slips");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Club Name: " + QString::fromStdString(Read_ReportSettings(m_).clubName)));
    which_ = new OptionChoice("Which Slips",
                              {"All Entries for the Show", "Entries for One Owner", "One Dog only"}, 0,
                              true);
    layout->addWidget(which_);
    layout->addWidget(buildRecordPicker(), 1);
    layout->addLayout(buildButtonRow());

    // The option's index is cast straight to SlipMode, so the captions must stay in the order All,
    // Owner, Dog to match that enum's values.
    connect(which_, &OptionChoice::chosenChanged, this,
            guarded(m_.prompter(), [this](int i) { chooseMode(static_cast<SlipMode>(i)); }));
    connect(print_, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { printSlips(); }));
    // Close goes through closeOrAbort rather than reject, so that while printing it only raises
    // stop_ and the print run ends itself.
    connect(close_, &QPushButton::clicked, this, &TExhSlipsForm::closeOrAbort);
    // This is the default printer prompt; the member is public so it can be replaced, and a false
    // return means the print was cancelled.
    choosePrinter = [this](QPrinter& p) { return print::askPrinter(this, p); };

    // Starting in All mode sets the slip order and hides the picker, matching the option's initial
    // index 0.
    chooseMode(SlipMode::All);
    resize(620, 520);
}

// The body runs before the members are destroyed, so any pending edit is cancelled before keep_
// restores the table.
TExhSlipsForm::~TExhSlipsForm()
{
    // An edit left in the grid is dropped; the keeper puts the table back.
    runCommand([this] {
        // cancel is called only when the table is open and in a state other than Browse, so a
        // closed or idle table is left alone.
        if (m_.TzDbf1.isOpen() && m_.TzDbf1.state() != xbase::TableState::Browse) m_.TzDbf1.cancel();
    });
}

// ---- building ------------------------------------------------------------------------------

// The entries to pick the owner or the dog from, shown for one owner's or one dog's slips.
QWidget* TExhSlipsForm::buildRecordPicker()
{
    lower_ = new QWidget;
    auto* lower = new QVBoxLayout(lower_);
    lowerCaption_ = new QLabel;
    lower->addWidget(lowerCaption_);
    lower->addWidget(new QLabel("Highlight FIRST record of name"));
    // The model starts with no columns; chooseMode supplies them for each mode.
    model_ = new TableModel(&source_, {}, this);
    grid_ = new QTableView;
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid is only for choosing a record, so cells cannot be edited; the selected row follows
    // the table's cursor.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setWordWrap(false);
    lower->addWidget(grid_, 1);
    gridFollowsTable(grid_, model_);
    lower->addLayout(buildNavigator());
    return lower_;
}

// First, Prior, Next, Last and Find over the entries.
QHBoxLayout* TExhSlipsForm::buildNavigator()
{
    auto* nav = new QHBoxLayout;
    // Each button applies its move to TzDbf1 and then selects the grid row of the record it landed
    // on, so the highlight always shows the table's current record.
    const std::pair<QString, std::function<void(xbase::Table&)>> moves[] = {
        {"First", [](xbase::Table& t) { t.first(); }},
        {"Prior", [](xbase::Table& t) { t.prior(); }},
        {"Next", [](xbase::Table& t) { t.next(); }},
        {"Last", [](xbase::Table& t) { t.last(); }}};
    for (const auto& [caption, move] : moves) {
        auto* b = new QPushButton(caption);
        nav->addWidget(b);
        connect(b, &QPushButton::clicked, this, guarded(m_.prompter(), [this, move] {
                    move(m_.TzDbf1);
                    grid_->selectRow(model_->rowOfRecNo(m_.TzDbf1.recNo()));
                }));
    }
    auto* findButton = new QPushButton("Find");
    nav->addWidget(findButton);
    nav->addStretch();
    connect(findButton, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { find(); }));
    return nav;
}

QHBoxLayout* TExhSlipsForm::buildButtonRow()
{
    auto* buttons = new QHBoxLayout;
    // The exhibitor's fees, payments and amount owed on each slip (and on the printed
    // confirmation): a setting of gendefs.ini, kept when changed here.
    owed_ = new QCheckBox("Print the &amount owed");
    owed_->setChecked(Read_ReportSettings(m_).printOwed);
    connect(owed_, &QCheckBox::toggled, this, guarded(m_.prompter(), [this](bool on) {
                IniFile ini(m_.SettingsPath());
                ini.writeBool(ini::kPreferences, ini::kPrintAmountOwed, on);
                ini.save();
            }));
    buttons->addWidget(owed_);
    buttons->addStretch();
    print_ = new QPushButton("Print ");
    close_ = new QPushButton("Close");
    buttons->addWidget(print_);
    buttons->addWidget(close_);
    return buttons;
}

void TExhSlipsForm::chooseMode(SlipMode mode)
{
    using Column = TableModel::Column;
    // lastFind_ is cleared because a new order changes what kind of key Find looks up.
    Slip_Order(m_.TzDbf1, mode);
    lastFind_.clear();
    // The picker is visible only for Owner and Dog, where the highlighted record names the owner
    // or dog whose slips are wanted.
    lower_->setVisible(mode != SlipMode::All);
    lowerCaption_->setText(mode == SlipMode::Dog ? "Select Dog" : "Select Owner");
    const Column last{fieldName(E::last), "Last Name", Qt::AlignLeft | Qt::AlignVCenter, false, 140};
    const Column first{fieldName(E::first), "First Name", Qt::AlignLeft | Qt::AlignVCenter, false, 120};
    const Column dog{fieldName(E::dog), "Dog's Name", Qt::AlignLeft | Qt::AlignVCenter, false, 260};
    // In Dog mode the dog's name is the first column; otherwise the owner's last and first names
    // lead.
    if (mode == SlipMode::Dog) model_->setColumns({dog, last, first});
    else model_->setColumns({last, first, dog});
    model_->reload();
    // Widths are applied after the reload, one for each column in the order just set.
    for (int c = 0; c < int(model_->columns().size()); ++c) grid_->setColumnWidth(c, model_->columns()[size_t(c)].width);
    grid_->selectRow(model_->rowOfRecNo(m_.TzDbf1.recNo()));
}

void TExhSlipsForm::find()
{
    const std::string tag = m_.TzDbf1.currentTag();
    // The prompt is named from the first letter of the index tag: 'N' gives "Last Name" and 'R'
    // gives "Reg #". Any other tag, or no tag, gives an empty name, e.g. "Enter  to find: ".
    const std::string what = tag.empty() ? "" : tag[0] == 'N' ? "Last Name" : tag[0] == 'R' ? "Reg #" : "";
    std::string preset = lastFind_;
    // The previous key is padded with spaces to 20 characters; for example, "SMITH" becomes its 5
    // letters followed by 15 spaces.
    if (preset.size() < 20) preset.append(20 - preset.size(), ' ');
    const auto text = m_.prompter().Ask_Text("", "Enter " + what + " to find: ", preset);
    if (!text) return;
    // Trailing spaces, including the padding, are cut before the key is kept, and the key is
    // upper-cased for the seek.
    lastFind_ = trimRight(*text);
    const std::string key = upperAscii(lastFind_);
    bool found = false;
    {
        // A key that is not there leaves the record shown as it was.
        CursorKeeper keep(m_.TzDbf1);
        // The keeper puts the record back when the seek fails; on success it is dismissed so the
        // found record stays current.
        found = m_.TzDbf1.seek(key);
        if (found) keep.dismiss();
    }
    if (!found) m_.prompter().Show_Message("", "", "Could not find " + what + " " + lastFind_);
    // The grid is reselected in both cases: on the found record, or on the record restored after a
    // failed seek.
    grid_->selectRow(model_->rowOfRecNo(m_.TzDbf1.recNo()));
}

void TExhSlipsForm::printSlips()
{
    QPrinter& printer =
        print::jobPrinter("Exhibitor Slips", print::Orientation::Portrait, print::paperNamed(m_.prefs.paper));
    // Nothing is printed if the printer dialog is cancelled.
    if (!choosePrinter(printer)) return;
    SlipRequest request;
    // chosen() can be below zero when no option is chosen; std::max turns that into 0, which is
    // All.
    request.mode = static_cast<SlipMode>(std::max(0, which_->chosen()));
    // For one owner or one dog, the selection is read from the record TzDbf1 currently stands on,
    // which is the one highlighted in the grid.
    if (request.mode == SlipMode::Owner) request.selection = Owner_Selection(m_.TzDbf1);
    if (request.mode == SlipMode::Dog) request.selection = Dog_Selection(m_.TzDbf1);
    // stop_ is cleared for this run; Print_Slips reads it through the pointer, and closeOrAbort or
    // the progress window's Cancel sets it.
    stop_ = false;
    request.stop = &stop_;
    // The window stays responsive between slips, so "Abort Printing" (or Cancel in the
    // progress window) can be pressed; the entries walked bound the slips to come.
    ProgressWindow progress(this, "Exhibitor Slips", "Printing the exhibitor slips ...");
    // The bound is the table's record count, so the progress bar measures the slips done against
    // all entries.
    const size_t bound = m_.TzDbf1.recordCount();
    request.progress = [&](int n) {
        if (!progress.step(size_t(n), bound)) stop_ = true;
    };
    // While printing_ is set, Close reads "Abort Printing" and Print is disabled so no second run
    // can start.
    printing_ = true;
    close_->setText("Abort Printing");
    print_->setEnabled(false);
    SlipResult r;
    {
        // The data source's controls are held for the whole walk and released once Print_Slips
        // returns.
        source_.holdControls();
        print::PrinterCanvas canvas(printer);
        // Print_Slips starts from the first record, and the table is set back to the first record
        // after the run.
        m_.TzDbf1.first();
        r = Print_Slips(m_, canvas, request);
        source_.releaseControls();
    }
    printing_ = false;
    print_->setEnabled(true);
    close_->setText("Close");
    // The closing message depends on whether the run was stopped before it finished.
    m_.prompter().Message_Box(BoxKind::Information, "", r.stopped ? kPrintingAborted : kSlipsDone);
    m_.TzDbf1.first();
}

void TExhSlipsForm::closeOrAbort()
{
    // During a print run this only asks the run to stop; otherwise it closes the dialog.
    if (printing_) stop_ = true;
    else reject();
}

} // namespace bw
