/*
 * Builds the list of drives offered for a transfer and the widget that shows it. removableDrives
 * gathers the ready mounted volumes and listDrives filters them, using kernelRemovableFlag, which
 * reads the kernel's block-device folders under /sys. DriveBox fills its editable combo from that
 * list on refresh. chooseRemembered and remember read and write the last drive in the settings
 * file's [Transfer] section, so the next window starts on it.
 */
#include "transfer/ui/DriveBox.h"

#include "data/CommandGuard.h"
#include "data/IniFile.h"
#include "data/Prompter.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStorageInfo>

namespace bw {

std::optional<bool> kernelRemovableFlag(const QString& device)
{
    // Only a /dev/ path can be looked up under /sys; any other device text, including an empty
    // one, gives nothing, and listDrives then goes by the mount point.
    if (!device.startsWith("/dev/")) return std::nullopt;
    // /sys/class/block/sdb1 leads to the partition inside its disk's folder; the disk
    // holds the removable flag.
    QFileInfo node("/sys/class/block/" + QFileInfo(device).fileName());
    if (!node.exists()) return std::nullopt;
    // The canonical path is the device's real sysfs folder. A partition's folder holds a
    // "partition" file, and its parent folder is the whole disk, which holds "removable":
    // .../block/sdb/sdb1 becomes .../block/sdb.
    QString path = node.canonicalFilePath();
    if (QFileInfo::exists(path + "/partition")) path = QFileInfo(path).absolutePath();
    // A path through a USB or memory-card bus counts as removable without reading the flag file.
    if (path.contains("/usb") || path.contains("/mmc")) return true;
    QFile flag(path + "/removable");
    // An unreadable flag file means the device cannot be told.
    if (!flag.open(QIODevice::ReadOnly)) return std::nullopt;
    return flag.readAll().trimmed() == "1";
}

DriveList listDrives(const std::vector<MountedVolume>& volumes, const RemovableFlag& removable)
{
    DriveList list;
    // sure counts the volumes known to be removable; only the first of them is kept as the
    // preselection.
    int sure = 0;
    for (const MountedVolume& v : volumes) {
        if (v.root.isEmpty() || v.root == "/") continue;
        std::optional<bool> flag;
        if (removable) flag = removable(v.device);
        const bool known = flag.has_value(), isRemovable = known && *flag;
        const bool media = v.root.startsWith("/media/") || v.root.startsWith("/run/media/");
        // A device known to be fixed is dropped even under /media. An unknown one is kept only
        // under /media or /run/media: /mnt/data on a fixed /dev/sda2 is dropped, while
        // /media/ann/STICK with no device is listed but not preselected.
        if ((known && !isRemovable) || (!known && !media)) continue;
        // The post-increment records the index of the first removable volume only; later ones just
        // raise sure.
        if (isRemovable && sure++ == 0) list.preselected = int(list.drives.size());
        list.drives << v.root;
    }
    // With no removable drive, or with two or more (sure 0 or 2), nothing is preselected and the
    // user chooses.
    if (sure != 1) list.preselected = -1;
    return list;
}

DriveList removableDrives()
{
    std::vector<MountedVolume> volumes;
    // Volumes that are invalid or not ready are skipped; the device bytes are decoded as local
    // 8-bit text.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            volumes.push_back({volume.rootPath(), QString::fromLocal8Bit(volume.device())});
    return listDrives(volumes, kernelRemovableFlag);
}

DriveBox::DriveBox(Prompter& prompter, QWidget* parent) : QWidget(parent)
{
    combo_ = new QComboBox(this);
    // The combo is editable so that any folder can be typed; NoInsert keeps typed text out of the
    // list.
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setMinimumWidth(260);
    browse_ = new QPushButton("Browse...", this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(combo_, 1);
    row->addWidget(browse_);
    // The folder dialog opens at the current text, and a chosen folder replaces the edit text
    // only, not the list.
    connect(browse_, &QPushButton::clicked, this, guarded(prompter, [this, &prompter] {
        if (std::optional<std::string> folder = prompter.Ask_Folder("Select Drive", drive().toStdString()))
            setDrive(QString::fromStdString(*folder));
    }));
}

void DriveBox::refresh()
{
    const DriveList list = removableDrives();
    combo_->clear();
    combo_->addItems(list.drives);
    combo_->setCurrentIndex(list.preselected);
    // Index -1 selects no item; the edit text is cleared as well, so no stale text is left from an
    // earlier drive.
    if (list.preselected < 0) combo_->setEditText(QString());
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
    // A remembered drive is selected when it is listed, or typed in when its folder still exists;
    // otherwise it is ignored.
    const int listed = combo_->findText(last);
    if (listed >= 0) combo_->setCurrentIndex(listed);
    else if (QDir(last).exists()) setDrive(last);
}

void DriveBox::remember(const std::string& settingsPath) const
{
    const QString chosen = drive().trimmed();
    // Blank text is not saved, so the previously remembered drive stays.
    if (chosen.isEmpty()) return;
    IniFile settings(settingsPath);
    settings.writeString(kTransferSection, kLastDrive, chosen.toStdString());
    settings.save();
}

} // namespace bw
