/*
 * Browses the show dates table, one show per record, and lists the classes held for that show's
 * day 1. Only the last date is editable there. "Change Selected Classes" switches to an editing
 * mode, in which a two-list chooser replaces the read-only list and navigation is hidden. Save
 * then posts any date change and rewrites the show's classes from the selected list, and Save or
 * Cancel returns to browsing. browse and setEditing share club_, showNum_ and editing_, which
 * decide which actions are enabled.
 */
#include "setup/ui/TFeeScheduleForm.h"
#include "setup/ui/ShowInfoPreview.h"
#include "data/Tables.h"
#include "setup/ui/TShwDatesForm1.h"

#include <QAction>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "data/IniFile.h"
#include "data/Settings.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "data/ui/DmodSources.h"
#include "data/ui/FieldLink.h"
#include "setup/ClassLines.h"
#include "setup/ShowSetup.h"
#include "setup/ui/ClassLists.h"
#include "setup/ui/TCatGrpListForm.h"
#include "setup/ui/TClassListForm.h"
#include "setup/ui/TNoteForm1.h"
#include "setup/ui/TShwWarnForm1.h"
#include "widgets/RecordShell.h"
#include "data/CommandGuard.h"
#include "widgets/RecordMaintenance.h"
#include "widgets/TwoListChooser.h"

namespace bw {

namespace {

using SD = tables::ShowDates;

// These instructions are visible only in editing mode, above the chooser.
const char* const kChangeText =
    "Drag and Drop each class from the AVAILABLE CLASSES box to the SELECTED CLASSES box  \n"
    "or highlight the class and use the buttons between the boxes.   Classes may also be moved up or \n"
    "down by dragging within the boxes to get the correct order for your catalogue.   Class Numbers will \n"
    "be automatically re-assigned after you click SAVE ";

} // namespace

TShwDatesForm1::TShwDatesForm1(Tdmod& m, DmodSources& sources, QWidget* parent)
    : QDialog(parent), m_(m), sources_(sources)
{
    setWindowTitle("Show Dates and Selected Classes");
    m_.Open_ShowDates();
    DataSource* source = &sources_.dsShowDate;
    xbase::Table* table = source->table();
    // By default warn runs the warning dialog and counts only "Yes" (Accepted) as permission to
    // edit.
    warn = [this] {
        TShwWarnForm1 w(this);
        return w.exec() == QDialog::Accepted;
    };
    showNote = [this] {
        TNoteForm1 note(this);
        note.exec();
    };

    // rm_ must exist before the shell is made, and navigator_, changeAction_ and the buttons must
    // exist before the connects and setEditing below.
    buildRecordPattern();
    RecordShell shell = makeRecordShell(this, *rm_);
    buildToolsAndMenus(shell);
    buildShowPanel(shell);
    buildClassLists(shell);

    connect(save_, &QPushButton::clicked, this, guarded([this] { saveClasses(); }));
    connect(cancel_, &QPushButton::clicked, this, guarded([this] { cancelClasses(); }));
    connect(close_, &QPushButton::clicked, this, &QWidget::close);

    installRecordKeys(this, *rm_, m_.prefs);
    // Start in browse mode. showNum_ is still 0 here, so Change and Fees stay disabled until
    // browse finds a record.
    setEditing(false);
    rm_->setOrder(0);
    table->first();
    rm_->follow();
    browse();
    resize(1000, 620);
}

void TShwDatesForm1::buildRecordPattern()
{
    DataSource* source = &sources_.dsShowDate;
    RecordMaintenance::Config c;
    // The only order is Show Number, on the "shownum" index.
    c.orders = {{"Show Number", "shownum", "", "Show Number", {}}};
    // Every move re-reads the show's club, number, date and class list.
    c.afterMove = [this] { browse(); };
    c.beforePack = [this] { m_.beforeBulkWrite("Pack"); };
    rm_ = new RecordMaintenance(source, m_.prompter(), c, this);
}

void TShwDatesForm1::buildToolsAndMenus(const RecordShell& shell)
{
    rm_->addNavigator(shell.tools);
    // The navigator actions are kept so setEditing can hide them while classes are being edited.
    navigator_ = {rm_->firstAction(), rm_->priorAction(), rm_->nextAction(), rm_->lastAction()};
    QMenu* tasks = shell.menu->addMenu("&Tasks");
    changeAction_ = tasks->addAction("Change Selected Classes", this, guarded([this] { changeSelectedClasses(); }));
    feesAction_ = tasks->addAction("Fee Schedule...", this, guarded([this] { editFeeSchedule(); }));
    QMenu* reports = shell.menu->addMenu("&Reports");
    QAction* info = reports->addAction("Preview && Print Show Info");
    connect(info, &QAction::triggered, this, guarded([this] { previewShowClassList(this, m_); }));
    // The report reads club_ and showNum_ when it runs, so it covers the show being browsed at
    // that moment.
    reports->addAction("List Of Classes with Numbers for Catalogue", this, guarded([this] {
        TClassListForm list(m_, sources_, true, this, club_, showNum_);
        list.exec();
    }));
}

void TShwDatesForm1::buildShowPanel(const RecordShell& shell)
{
    DataSource* source = &sources_.dsShowDate;
    auto* top = new QHBoxLayout;
    auto* form = new QFormLayout;
    clubLabel_ = new QLabel(this);
    numLabel_ = new QLabel(this);
    dateLabel_ = new QLabel(this);
    lastDate_ = new QLineEdit(this);
    lastDate_->setMaximumWidth(110);
    form->addRow("Club ID", clubLabel_);
    form->addRow("Show #", numLabel_);
    form->addRow("Show Date", dateLabel_);
    form->addRow("Last Date", lastDate_);
    top->addLayout(form);
    readOnlyNote_ = new QLabel("No Editing Allowed to Club ID, Show # or Show Date", this);
    top->addWidget(readOnlyNote_, 0, Qt::AlignTop);
    top->addStretch();
    auto* buttons = new QVBoxLayout;
    save_ = new QPushButton("&Save", this);
    cancel_ = new QPushButton("&Cancel", this);
    close_ = new QPushButton("Cl&ose", this);
    for (QPushButton* b : {save_, cancel_, close_}) {
        // Turning off auto-default keeps Enter in the last date edit from pressing Save, Cancel or
        // Close.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    top->addLayout(buttons);
    shell.body->addLayout(top);
    FieldLink::Options date;
    // The last date is bound with a date mask; only this field of the panel is editable.
    date.dateMask = true;
    FieldLink::bind(source, lastDate_, SD::last_date, date);
}

void TShwDatesForm1::buildClassLists(const RecordShell& shell)
{
    // The heading and every list use the same fixed-pitch font so that class lines stay aligned
    // under the heading.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    heading_ = new QLabel(setup::kShowDatesClassHeading, this);
    heading_->setFont(fixed);
    shell.body->addWidget(heading_);
    classes_ = new QListWidget(this);
    classes_->setFont(fixed);
    shell.body->addWidget(classes_, 1);

    instructions_ = new QLabel(kChangeText, this);
    shell.body->addWidget(instructions_);
    chooserPanel_ = new QWidget(this);
    auto* cl = new QVBoxLayout(chooserPanel_);
    cl->setContentsMargins(0, 0, 0, 0);
    chooser_ = new TwoListChooser(chooserPanel_);
    chooser_->setTitles("AVAILABLE CLASSES", "SELECTED CLASSES");
    chooser_->availableList()->setFont(fixed);
    chooser_->selectedList()->setFont(fixed);
    cl->addWidget(chooser_);
    shell.body->addWidget(chooserPanel_, 1);
}

TShwDatesForm1::~TShwDatesForm1()
{
    releaseTable(*rm_, sources_.dsShowDate.table(), nullptr);
}

void TShwDatesForm1::browse()
{
    xbase::Table* t = sources_.dsShowDate.table();
    classes_->clear();
    // A closed table or record number 0 means no show is current. The state is cleared and both
    // tasks are disabled so they can't act on a stale show.
    if (!t->isOpen() || t->recNo() == 0) {
        club_.clear();
        showNum_ = 0;
        clubLabel_->clear();
        numLabel_->clear();
        dateLabel_->clear();
        changeAction_->setEnabled(false);
        feesAction_->setEnabled(false);
        return;
    }
    changeAction_->setEnabled(!editing_);
    feesAction_->setEnabled(!editing_);
    // club_ and showNum_ are the keys later used to read and write this show's class file.
    club_ = t->text(SD::clubid);
    showNum_ = static_cast<int>(t->fieldInt(SD::show_num));
    clubLabel_->setText(QString::fromStdString(club_));
    numLabel_->setText(QString::fromStdString(Zero_Pad(showNum_, 5)));
    dateLabel_->setText(FieldLink::dateToShown(QString::fromStdString(t->fieldText(SD::show_date))));
    try {
        // Only classes whose day is "1" are listed.
        for (const setup::ShowClass& c : setup::readShowClasses(m_, club_, showNum_))
            if (c.day == "1")
                classes_->addItem(QString::fromStdString(
                    setup::showDatesClassLine(c.section, c.classNum, c.className, c.allKey)));
    } catch (const std::exception& e) {
        // A failed read shows its message as a list line instead of leaving the window half
        // filled.
        classes_->addItem(QString::fromStdString(e.what()));
    }
}

void TShwDatesForm1::setEditing(bool on)
{
    editing_ = on;
    instructions_->setVisible(on);
    chooserPanel_->setVisible(on);
    save_->setVisible(on);
    cancel_->setVisible(on);
    close_->setVisible(!on);
    classes_->setVisible(!on);
    heading_->setVisible(!on);
    readOnlyNote_->setVisible(!on);
    for (QAction* a : navigator_) a->setVisible(!on);
    // Change and Fees need browse mode and a real show; in editing mode they are disabled.
    changeAction_->setEnabled(!on && showNum_ > 0);
    feesAction_->setEnabled(!on && showNum_ > 0);
}

void TShwDatesForm1::editFeeSchedule()
{
    // Nothing opens without a browsed show.
    if (showNum_ <= 0) return;
    TFeeScheduleForm w(m_, club_, showNum_, this);
    w.exec();
}

void TShwDatesForm1::changeSelectedClasses()
{
    // Editing stops silently when there is no show, no warn function, or the user answers No.
    if (showNum_ <= 0 || !warn || !warn()) return;
    // The sections of the browsed show's club (of the current club when no slot has it).
    int slot = clubSlotOf(IniFile(m_.SettingsPath()), club_);
    // A slot of 0 means the club wasn't found. The current show's club slot is then used if
    // positive, and slot 1 otherwise.
    if (slot == 0) slot = m_.show.clubSlot > 0 ? m_.show.clubSlot : 1;
    const std::vector<std::string> chosen = setup::chosenSections(m_, slot);
    // notedSlots_ records each slot already warned about, so the note appears at most once per
    // slot while this window is open.
    if (chosen.empty() && std::find(notedSlots_.begin(), notedSlots_.end(), slot) == notedSlots_.end()) {
        notedSlots_.push_back(slot);
        if (showNote) showNote();
    }
    // Membership is tested by each class's allKey, so a library line counts as selected when its
    // key is already in the show.
    std::set<std::string> inShow;
    for (const setup::ShowClass& c : setup::readShowClasses(m_, club_, showNum_)) inShow.insert(c.allKey);
    std::vector<std::string> available, selected;
    // Both lists keep library order, so the selected list starts in library order rather than the
    // show's current order.
    for (const std::string& line : setup::libraryClassLines(m_, chosen))
        (inShow.count(setup::parseClassLine(line).allKey) ? selected : available).push_back(line);
    chooser_->setAvailable(toQt(available));
    chooser_->setSelected(toQt(selected));
    setEditing(true);
}

void TShwDatesForm1::saveClasses()
{
    xbase::Table* t = sources_.dsShowDate.table();
    // With a pending date edit, the dates are committed first; if that fails, the form stays in
    // editing mode and nothing is written.
    if (t->state() != xbase::TableState::Browse && !FieldLink::commitDates(&sources_.dsShowDate, m_.prompter()))
        return;
    const std::vector<std::string> lines = fromQt(chooser_->selected());
    try {
        // The date record is posted before the classes are written, so a write failure leaves the
        // posted date in place.
        if (t->state() != xbase::TableState::Browse) t->post();
        setup::WriteShowClasses(m_, club_, showNum_, lines, 1);
    } catch (const std::exception& e) {
        // Nothing of the class file was changed: the user may correct and save again.
        m_.prompter().Show_Message("Class Numbers", "H",
                                      std::string(e.what()) + ";;The classes of this show were not changed.");
        return;
    }
    // Only on success does the form leave editing mode and reload the class list from the file
    // just written.
    setEditing(false);
    browse();
}

// Cancel writes nothing; the chooser's changes are dropped when browse rebuilds the list.
void TShwDatesForm1::cancelClasses()
{
    setEditing(false);
    browse();
}

} // namespace bw
