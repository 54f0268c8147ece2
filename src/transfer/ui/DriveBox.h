#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include <string>

class QComboBox;
class QPushButton;

namespace bw {

class Prompter;

// A mounted file system as the drive list sees it.
struct MountedVolume {
    QString root;    // its mount point, "/media/ann/STICK"
    QString device;  // the block device, "/dev/sdb1"; may be empty
};

// The drives offered for a transfer, in the order the system lists them, and the one to
// preselect (-1: none).
struct DriveList {
    QStringList drives;
    int preselected = -1;
};

// Whether a block device is removable: true for a disk the kernel marks removable or one
// on a USB or memory-card bus (as the desktop's disk service sees it), false for a fixed
// disk, nothing when it cannot be told.
using RemovableFlag = std::function<std::optional<bool>(const QString& device)>;
std::optional<bool> kernelRemovableFlag(const QString& device);

// The removable drives among the volumes: every volume on a removable device, wherever it
// is mounted, and the media the desktop mounts under /media and /run/media. A disk known
// to be fixed is left out, so that a system mount under /mnt is never offered. Only a
// drive known to be removable is preselected, and only when it is the one such drive:
// with none, or two, the user chooses.
DriveList listDrives(const std::vector<MountedVolume>& volumes, const RemovableFlag& removable);

// The drives mounted now (listDrives over the system's mounted volumes).
DriveList removableDrives();

// "Select Drive": an editable drop-down of the removable drives, in which any folder can
// be typed, and a "Browse..." button that picks one in the folder dialog.
class DriveBox : public QWidget {
    Q_OBJECT
public:
    DriveBox(Prompter& prompter, QWidget* parent = nullptr);

    // Fills the list again with the drives mounted now and preselects the one removable
    // drive there is (none when unsure).
    void refresh();
    QString drive() const;
    void setDrive(const QString& drive);

    // The drive of the last transfer is kept in the settings file ([Transfer] LastDrive)
    // and chosen again the next time: when it is listed, or is a folder that is there.
    void chooseRemembered(const std::string& settingsPath);
    void remember(const std::string& settingsPath) const;

    QComboBox* combo() const { return combo_; }
    QPushButton* browseButton() const { return browse_; }

private:
    QComboBox* combo_;
    QPushButton* browse_;
};

} // namespace bw
