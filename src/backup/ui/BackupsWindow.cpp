/*
 * Lists the archives of the data root's backup folder with their check state, and lets the user
 * make a backup or restore the chosen one, whole or one show. refresh finds the archives by name,
 * reads whole only those not yet checked at their present size, and rebuilds the list.
 * chosenChanged fills the restore choices from the selected row. restoreClick asks, closes every
 * table, restores on a worker thread, reopens the tables and reports. The rows of the list and
 * archives_ keep one order, which chosen relies on.
 */
#include "backup/ui/BackupsWindow.h"

#include <QColor>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <ctime>
#include <filesystem>
#include <memory>

#include "backup/ui/BackupRun.h"
#include "data/ClosedWhileReplaced.h"
#include "data/Prompter.h"
#include "data/Tdmod.h"
#include "data/CommandGuard.h"

namespace bw {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The shows an archive holds: its entries files' names.
std::vector<std::string> showsIn(const BackupArchive& a)
{
    std::vector<std::string> out;
    // A show is any note path starting with this prefix, taken without it: "shows/A.dbf" gives
    // "A.dbf".
    const std::string prefix = std::string(folders::kShows) + "/";
    for (const BackupNote::File& f : a.note.files)
        if (f.path.rfind(prefix, 0) == 0) out.push_back(f.path.substr(prefix.size()));
    return out;
}

std::string whenText(const BackupArchive& a) { return backupWhenText(a.stamp, std::time(nullptr)); }

} // namespace

BackupsWindow::BackupsWindow(Tdmod& m, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_(m), prompter_(prompter)
{
    setWindowTitle("Backups");
    resize(820, 460);
    buildList();
    buildButtons();
    refresh();
}

void BackupsWindow::buildList()
{
    auto* layout = new QVBoxLayout(this);
    // The label is built once, from the settings as read when the window opens.
    const BackupSettings s = readBackupSettings(m_.ProgramFolder);
    folder_ = new QLabel(QString("Backups are kept in %1: the newest %2, and the newest of each month for %3 months "
                                 "(General Preferences).")
                             .arg(q(backupFolderOf(m_.ProgramFolder, s)))
                             .arg(s.keepLast)
                             .arg(s.keepMonths));
    folder_->setWordWrap(true);
    layout->addWidget(folder_);

    list_ = new QTreeWidget;
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setHeaderLabels({"Made", "Before", "Size", "Shows", "Entries", "State"});
    list_->header()->setStretchLastSection(true);
    for (int c : {Made, Before}) list_->setColumnWidth(c, 170);
    for (int c : {Size, Shows, Entries}) list_->setColumnWidth(c, 80);
    layout->addWidget(list_, 1);
    connect(list_, &QTreeWidget::currentItemChanged, this, guarded(prompter_, [this] { chosenChanged(); }));

    last_ = new QLabel;
    layout->addWidget(last_);
}

void BackupsWindow::buildButtons()
{
    auto* row = new QHBoxLayout;
    backUpNow_ = new QPushButton("Back Up Now");
    row->addWidget(backUpNow_);
    row->addStretch(1);
    row->addWidget(new QLabel("Restore:"));
    what_ = new QComboBox;
    what_->setMinimumWidth(260);
    row->addWidget(what_);
    restore_ = new QPushButton("Restore");
    row->addWidget(restore_);
    row->addSpacing(24);
    close_ = new QPushButton("Close");
    row->addWidget(close_);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);

    connect(backUpNow_, &QPushButton::clicked, this, guarded(prompter_, [this] { backUpNowClick(); }));
    connect(restore_, &QPushButton::clicked, this, guarded(prompter_, [this] { restoreClick(); }));
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

void BackupsWindow::refresh()
{
    const std::string folder = backupFolderOf(m_.ProgramFolder);
    std::vector<BackupArchive> found = findBackups(folder);
    // Every archive is read whole to find damage: on a thread of its own, and only those
    // not read before.
    std::vector<BackupArchive*> toCheck;
    for (BackupArchive& a : found) {
        const auto it = checked_.find(a.path);
        // Reused only when path and size both match; an archive of the same path but another size
        // is read again.
        if (it != checked_.end() && it->second.size == a.size) a = it->second;
        else toCheck.push_back(&a);
    }
    if (!toCheck.empty())
        runWithProgress(this, "Backups", "Checking the backups ...", [&](const BackupProgress& progress) {
            for (size_t i = 0; i < toCheck.size(); ++i) {
                *toCheck[i] = checkBackup(toCheck[i]->path);
                progress(i + 1, toCheck.size());
            }
        });
    archives_ = std::move(found);
    // Rebuilt from the present list, so archives gone from the folder (removed by retention) drop
    // out of the cache.
    checked_.clear();
    for (const BackupArchive& a : archives_) checked_[a.path] = a;

    list_->clear();
    for (const BackupArchive& a : archives_) {
        auto* item = new QTreeWidgetItem(list_);
        item->setText(Made, q(whenText(a)));
        item->setText(Size, q(backupSizeText(a.size)));
        item->setTextAlignment(Size, Qt::AlignRight | Qt::AlignVCenter);
        if (a.sound()) {
            item->setText(Before, q(a.note.before));
            item->setText(Shows, QString::number(a.note.shows));
            item->setText(Entries, QString::number(a.note.entries));
            for (int c : {Shows, Entries}) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
            item->setText(State, "Sound");
        } else {
            item->setText(State, q("Damaged: " + a.damage));
            for (int c = Made; c <= State; ++c) item->setForeground(c, QColor(170, 0, 0));
        }
        item->setToolTip(State, q(a.sound() ? a.name : a.name + ": " + a.damage));
    }
    // The first row is the newest, as findBackups returns them newest first.
    if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));
    last_->setText(q("Last backup: " + (archives_.empty() ? std::string("never") : whenText(archives_.front()))));
    // Called directly because an empty list sets no current item and emits no signal, yet the
    // restore choices must still be cleared.
    chosenChanged();
}

const BackupArchive* BackupsWindow::chosen() const
{
    // The row index maps straight to archives_, since refresh adds one item per archive in the
    // same order; null with no selection.
    const int row = list_->currentItem() ? list_->indexOfTopLevelItem(list_->currentItem()) : -1;
    return row >= 0 && size_t(row) < archives_.size() ? &archives_[size_t(row)] : nullptr;
}

void BackupsWindow::chosenChanged()
{
    const BackupArchive* a = chosen();
    what_->clear();
    const bool sound = a && a->sound();
    if (sound) {
        what_->addItem("Everything (the whole data folder)");
        // "Everything" carries no data and each show carries its name; restoreClick reads that
        // data, empty meaning the whole data folder.
        for (const std::string& show : showsIn(*a)) what_->addItem(q("The show " + show), q(show));
    }
    what_->setEnabled(sound);
    restore_->setEnabled(sound);
}

void BackupsWindow::backUpNowClick()
{
    runWithProgress(this, "Back Up Now", "Making a backup of the data folder ...",
                    [&](const BackupProgress& progress) { makeBackup(m_.ProgramFolder, "Back Up Now", progress); });
    refresh();
}

void BackupsWindow::restoreClick()
{
    const BackupArchive* a = chosen();
    if (!a || !a->sound()) return;
    // Taken by value, since a points into archives_, which refresh replaces.
    const BackupArchive archive = *a;
    const std::string show = what_->currentData().toString().toStdString();
    const std::string made = "the backup made " + whenText(archive) + " (before " + archive.note.before + ")";
    std::string question;
    if (show.empty()) {
        question = "Restore " + made + "?;;Every table of the data folder and the settings are replaced by the "
                   "backup's. The present state is kept as a backup first.";
    } else {
        // The show's own tables, each named: those are what the backup's replace.
        question = "Restore the show " + show + " from " + made + "?;;These tables are replaced by the backup's:";
        for (const std::string& file : restoredFiles(archive, show)) question += ";  " + file;
        question += ";;The other shows and the shared tables stay as they are. The present state is kept as a "
                    "backup first.";
    }
    // Any answer but Yes ends here with nothing changed.
    if (prompter_.Show_Message("", "?", question, "Yes No") != 'Y') return;

    // No table of the program may hold a file while it is replaced: all are closed, and
    // opened again afterwards on what the restore put in place.
    RestoreReport report;
    {
        std::vector<std::unique_ptr<ClosedWhileReplaced>> held;
        // Every table of the module is closed before the restore writes, because no table may hold
        // a file while it is replaced.
        for (xbase::Table* t : m_.allTables()) held.push_back(std::make_unique<ClosedWhileReplaced>(t));
        runWithProgress(this, "Restore", "Restoring the backup ...", [&](const BackupProgress& progress) {
            // The module's own lock is passed, as restoreBackup holds it alone throughout.
            report = restoreBackup(m_.rootLock(), m_.ProgramFolder, archive.path, show, progress);
        });
        // Reached only when the restore returns; on an error the exception passes on and held goes
        // out of scope.
        for (auto& h : held) h->reopen();
    }
    // The new list includes the safety backup the restore made.
    refresh();
    std::string told = show.empty() ? "The backup is restored." : "The show " + show + " is restored.";
    // kept names the tables of the data root that the archive does not hold, which the restore
    // left untouched.
    if (!report.kept.empty()) {
        told += ";;Not in the backup, and left as they are:";
        for (const std::string& f : report.kept) told += ";  " + f;
    }
    told += ";;The state before the restore is the newest backup.";
    prompter_.Show_Message("", "I", told);
}

} // namespace bw
