/*
 * Runs a transfer to disk. Select Show picks an entries file in the shows folder and displays the
 * club, number and date taken from its file name. Go hands that path, with the drive typed or
 * chosen, to Transfer_ToDisk. showPath_ links the two clicks, and Go starts disabled until a show
 * has been picked. Each showing of the window refreshes the drive list and resets the show labels
 * to their bare prefixes.
 */
#include "transfer/ui/TToDiskForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/CommandGuard.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "transfer/Transfer.h"
#include "transfer/ui/DriveBox.h"
#include "transfer/ui/TransferWindows.h"
#include "data/CommandGuard.h"

namespace bw {

namespace {

// Makes a word-wrapped label, bold on request, owned by parent.
QLabel* text(const QString& s, QWidget* parent, bool bold = false)
{
    auto* l = new QLabel(s, parent);
    l->setWordWrap(true);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// The prefixes the show labels carry before a show is picked and in front of its values after.
const QString kClub = "Club Name:  ", kNumber = "Show Number:  ", kDate = "Show Date:  ";

} // namespace

TToDiskForm::TToDiskForm(Tdmod& m, FileSystem& files, QWidget* parent) : QDialog(parent), m_(m), files_(files)
{
    setWindowTitle("Transfer A Show To Disk");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text("This will Transfer a Show and ALL the Master Databases. ", this, true));
    layout->addWidget(text("You will need a Blank FORMATTED disk. ", this));
    layout->addWidget(text("This program cannot write to a CD.  If you do not have a floppy drive, then some other "
                           "type of REMOVABLE DRIVE is needed (like a Flash/USB Drive.)",
                           this));
    layout->addWidget(text("All data will be written to  the Folder:  BRINDLEWICKDATA", this, true));
    layout->addSpacing(8);
    layout->addWidget(text("Insert the disk in your drive..... then", this));
    layout->addWidget(text("Select Drive", this));
    drives_ = new DriveBox(m.prompter(), this);
    layout->addWidget(drives_);
    selectShow_ = new QPushButton("Select Show", this);
    auto* selectRow = new QHBoxLayout;
    selectRow->addWidget(selectShow_);
    selectRow->addStretch(1);
    layout->addLayout(selectRow);
    layout->addWidget(text("Data for the following Show will be copied to the disk.  If this is not correct, then "
                           "Close this screen and Open the correct Show from the Main Screen.",
                           this));
    club_ = text(kClub, this, true);
    number_ = text(kNumber, this, true);
    date_ = text(kDate, this, true);
    for (QLabel* l : {club_, number_, date_}) layout->addWidget(l);
    progress_ = text("", this);
    progress_->hide();
    layout->addWidget(progress_);
    addGoAndClose(layout, this, go_, close_);
    // Go is enabled only by a successful SelectShowClick.
    go_->setEnabled(false);

    connect(selectShow_, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { SelectShowClick(); }));
    connect(go_, &QPushButton::clicked, this, guarded(m_.prompter(), [this] { GoClick(); }));
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

void TToDiskForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormActivate runs under runCommand with the prompter, as the other handlers do.
    runCommand(m_.prompter(), [this] { FormActivate(); });
}

void TToDiskForm::FormActivate()
{
    drives_->refresh();
    drives_->chooseRemembered(m_.SettingsPath());
    club_->setText(kClub);
    number_->setText(kNumber);
    date_->setText(kDate);
}

void TToDiskForm::SelectShowClick()
{
    runCommand(m_.prompter(), [this] {
        FileRequest request;
        request.title = "Specialty Shows";
        request.filter = "Show Databases  (*.dbf)|*.dbf";
        request.defaultExt = "dbf";
        request.folder = m_.ShowsPath;
        // The last show opened is offered as the file name, unless Get_LastShow gives "Unknown"
        // after trimming.
        const std::string last = trim(m_.Get_LastShow());
        if (last != "Unknown") request.fileName = last;
        const std::optional<std::string> chosen = m_.prompter().Ask_Open_File(request);
        // Cancelling the file dialog leaves the earlier choice as it was.
        if (!chosen) return;
        const ShowFileParts parts = Split_ShowFileName(*chosen);
        // A number that is not all digits throws DataError here, before showPath_ and the labels
        // change, so the earlier choice and Go stay as they were. "ABC-00012-14-06-2003.dbf" shows
        // ABC, 12 and 14-06-2003.
        const int number = ShowNumber_Value(parts.number);
        showPath_ = QString::fromStdString(*chosen);
        club_->setText(kClub + QString::fromStdString(parts.club));
        number_->setText(kNumber + QString::number(number));
        date_->setText(kDate + QString::fromStdString(parts.date));
        go_->setEnabled(true);
    });
}

void TToDiskForm::GoClick()
{
    runCommand(m_.prompter(), [this] {
        Transfer_ToDisk(m_, files_, showPath_.toStdString(), drives_->drive().toStdString(), progressLine(progress_));
        // Reached only when Transfer_ToDisk returns without throwing, so a refused transfer does
        // not become the remembered drive; a stopped one still does.
        drives_->remember(m_.SettingsPath());
    });
    // The progress line is hidden once the transfer has ended, even after an error.
    progress_->hide();
}

} // namespace bw
