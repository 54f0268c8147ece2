/*
 * Runs a transfer from disk in two steps. Go reads the chosen drive's transfer folder with
 * Read_DiskShow and shows the club, show number and date it names. Yes then runs Transfer_FromDisk
 * on that DiskShow and reports each step on the progress line. disk_ carries the found show from
 * GoClick to YesClick, so Yes does nothing before a successful Go. The drive controls and the
 * Continue question are shown in turn, so only one step is on offer at a time.
 */
#include "transfer/ui/TFromDiskForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/CommandGuard.h"
#include "data/Tdmod.h"
#include "transfer/ui/DriveBox.h"
#include "transfer/ui/TransferWindows.h"
#include "data/CommandGuard.h"

namespace bw {

// m and files are held by reference and must outlive the dialog.
TFromDiskForm::TFromDiskForm(Tdmod& m, FileSystem& files, QWidget* parent) : QDialog(parent), m_(m), files_(files)
{
    setWindowTitle("Transfer A Show From A Disk");
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel("This will transfer data for a Show to your Hard Drive from the \n"
                            "BRINDLEWICKDATA folder on the disk.  If the file dates are older than \n"
                            "what currently exists on this machine, you will be asked to \n"
                            "confirm the transfer before the file is copied.  All existing files \n"
                            "will be kept in the folder transfer-backups",
                            this);
    note->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    note->setMargin(6);
    layout->addWidget(note);
    insert_ = new QLabel("Insert the disk in your drive..... then", this);
    selectDrive_ = new QLabel("Select Drive", this);
    drives_ = new DriveBox(m.prompter(), this);
    for (QWidget* w : std::initializer_list<QWidget*>{insert_, selectDrive_, drives_}) layout->addWidget(w);

    contains_ = new QLabel("The Disk contains data for:", this);
    club_ = new QLabel("Club:  ", this);
    number_ = new QLabel("Show #:  ", this);
    date_ = new QLabel("Show Date:  ", this);
    QFont bold = club_->font();
    bold.setBold(true);
    for (QLabel* l : {contains_, club_, number_, date_}) {
        l->setFont(bold);
        layout->addWidget(l);
    }
    continue_ = new QLabel("Continue ?", this);
    yes_ = new QPushButton("Yes", this);
    no_ = new QPushButton("No", this);
    auto* question = new QHBoxLayout;
    question->addWidget(continue_);
    question->addWidget(yes_);
    question->addWidget(no_);
    question->addStretch(1);
    layout->addLayout(question);
    progress_ = new QLabel(this);
    layout->addWidget(progress_);
    addGoAndClose(layout, this, go_, close_);

    // The disk's details and the progress line stay hidden, and the question too, until Go finds a
    // show.
    for (QWidget* w : std::initializer_list<QWidget*>{contains_, club_, number_, date_, progress_}) w->hide();
    showQuestion(false);

    connect(go_, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { GoClick(); }));
    connect(yes_, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { YesClick(); }));
    // No closes the dialog as rejected, and nothing is transferred.
    connect(no_, &QPushButton::clicked, this, &QDialog::reject);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

void TFromDiskForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The drive list is rebuilt each time the window is shown, so a disk inserted since is listed;
    // the remembered drive then overrides the preselection.
    runCommand(m_.prompter(), [this] {
        drives_->refresh();
        drives_->chooseRemembered(m_.SettingsPath());
    });
    go_->setFocus();
}

void TFromDiskForm::showDriveControls(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{insert_, selectDrive_, drives_, go_, close_}) w->setVisible(on);
}

void TFromDiskForm::showQuestion(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{continue_, yes_, no_}) w->setVisible(on);
}

void TFromDiskForm::GoClick()
{
    std::optional<DiskShow> found;
    // The drive controls, Go and Close among them, are hidden before the disk is read, so Go
    // cannot be pressed again while the read runs.
    showDriveControls(false);
    // found is set only when Read_DiskShow returns a show.
    runCommand(m_.prompter(), [&] { found = Read_DiskShow(m_, drives_->drive().toStdString()); });
    if (!found) {
        // Nothing there, or the disk's transinfo.txt cannot be read: the user may choose
        // another drive.
        showDriveControls(true);
        return;
    }
    // Kept for YesClick, which transfers exactly the show displayed here.
    disk_ = found;
    // The drive is remembered only once a show has been found on it.
    runCommand(m_.prompter(), [this] { drives_->remember(m_.SettingsPath()); });
    club_->setText("Club:  " + QString::fromStdString(disk_->info.club));
    // The parsed number is shown, so a show number of "00012" appears as 12.
    number_->setText("Show #:  " + QString::number(disk_->showNum));
    date_->setText("Show Date:  " + QString::fromStdString(disk_->info.showDate));
    for (QLabel* l : {contains_, club_, number_, date_}) l->show();
    showQuestion(true);
    yes_->setFocus();
}

void TFromDiskForm::YesClick()
{
    // Without a show found by Go there is nothing to transfer.
    if (!disk_) return;
    showQuestion(false);
    runCommand(m_.prompter(), [this] { Transfer_FromDisk(m_, files_, *disk_, progressLine(progress_)); });
    // Close comes back once the transfer has finished, whatever its outcome. Go stays hidden, so a
    // second transfer needs the window opened again.
    close_->show();
    progress_->hide();
}

} // namespace bw
