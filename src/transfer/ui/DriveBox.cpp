#include "transfer/ui/DriveBox.h"

#include "widgets/CommandGuard.h"
#include "data/IniFile.h"
#include "data/Prompter.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStorageInfo>

namespace bw {

QStringList removableDrives()
{
    QStringList drives;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        const bool removable = root.startsWith("/media/") || root.startsWith("/run/media/") ||
                               root.startsWith("/mnt/");
        if (removable && volume.isValid() && volume.isReady()) drives << root;
    }
    return drives;
}

DriveBox::DriveBox(Prompter& prompter, QWidget* parent) : QWidget(parent)
{
    combo_ = new QComboBox(this);
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setMinimumWidth(260);
    browse_ = new QPushButton("Browse...", this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(combo_, 1);
    row->addWidget(browse_);
    connect(browse_, &QPushButton::clicked, this, guarded(prompter, [this, &prompter] {
        if (std::optional<std::string> folder = prompter.Ask_Folder("Select Drive", drive().toStdString()))
            setDrive(QString::fromStdString(*folder));
    }));
}

void DriveBox::refresh()
{
    combo_->clear();
    combo_->addItems(removableDrives());
    combo_->setCurrentIndex(combo_->count() > 0 ? 0 : -1);
}

QString DriveBox::drive() const { return combo_->currentText(); }

void DriveBox::setDrive(const QString& drive) { combo_->setEditText(drive); }

namespace {
constexpr const char* kTransferSection = "Transfer";
constexpr const char* kLastDrive = "LastDrive";
} // namespace

void DriveBox::chooseRemembered(const std::string& settingsPath)
{
    const QString last = QString::fromStdString(IniFile(settingsPath).readString(kTransferSection, kLastDrive, ""));
    if (last.isEmpty()) return;
    const int listed = combo_->findText(last);
    if (listed >= 0) combo_->setCurrentIndex(listed);
    else if (QDir(last).exists()) setDrive(last);
}

void DriveBox::remember(const std::string& settingsPath) const
{
    const QString chosen = drive().trimmed();
    if (chosen.isEmpty()) return;
    IniFile settings(settingsPath);
    settings.writeString(kTransferSection, kLastDrive, chosen.toStdString());
    settings.save();
}

} // namespace bw
