#pragma once

#include <QDialog>
#include <map>
#include <string>
#include <vector>

#include "backup/Backup.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace bw {

class Prompter;
class Tdmod;

// The backups window (File > "Backups..."): the backups of the data folder, newest first,
// with when each was made, the command it preceded, its size and the shows and entries
// in it; a damaged one is named so and cannot be restored. "Back Up Now" makes one;
// "Restore" puts the chosen one back, the whole data folder or the one show chosen
// beside it, after keeping a backup of the present state. The main window closes the
// open show before the window opens and opens it again after.
class BackupsWindow : public QDialog {
    Q_OBJECT
public:
    BackupsWindow(Tdmod& m, Prompter& prompter, QWidget* parent = nullptr);

    // The commands, as the buttons run them.
    void backUpNowClick();
    void restoreClick();
    // Reads the backup folder again (checking archives not read before).
    void refresh();

    QTreeWidget* list() const { return list_; }
    QComboBox* whatBox() const { return what_; }     // "Everything" or one show of the chosen backup
    QPushButton* backUpNowButton() const { return backUpNow_; }
    QPushButton* restoreButton() const { return restore_; }
    QLabel* folderLabel() const { return folder_; }
    QLabel* lastLabel() const { return last_; }
    const std::vector<BackupArchive>& archives() const { return archives_; }

    enum Column { Made, Before, Size, Shows, Entries, State };

private:
    void buildList();
    void buildButtons();
    void chosenChanged();
    const BackupArchive* chosen() const;

    Tdmod& m_;
    Prompter& prompter_;
    QLabel* folder_;
    QLabel* last_;
    QTreeWidget* list_;
    QComboBox* what_;
    QPushButton *backUpNow_, *restore_, *close_;
    std::vector<BackupArchive> archives_;
    // Archives checked before, by path: read again only when their size changed.
    std::map<std::string, BackupArchive> checked_;
};

} // namespace bw
