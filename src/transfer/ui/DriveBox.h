#pragma once

#include <QStringList>
#include <QWidget>

#include <string>

class QComboBox;
class QPushButton;

namespace bw {

class Prompter;

// The mount points of the removable drives: USB sticks and memory cards mounted under
// /media, /run/media or /mnt, in the order the system lists them.
QStringList removableDrives();

// "Select Drive": an editable drop-down of the removable drives, in which any folder can
// be typed, and a "Browse..." button that picks one in the folder dialog.
class DriveBox : public QWidget {
    Q_OBJECT
public:
    DriveBox(Prompter& prompter, QWidget* parent = nullptr);

    // Fills the list again with the drives mounted now and selects the first.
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
