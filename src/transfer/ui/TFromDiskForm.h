#pragma once

#include <QDialog>
#include <optional>

#include "transfer/Transfer.h"

class QLabel;
class QPushButton;

namespace bw {

class DriveBox;
class FileSystem;
class Tdmod;

// Tools > "Transfer A Show Between PC's" > "From A Disk": the files of a disk's
// BrindlewickData folder copied into the data folder, each replaced file kept as .BAK.
class TFromDiskForm : public QDialog {
    Q_OBJECT
public:
    TFromDiskForm(Tdmod& m, FileSystem& files, QWidget* parent = nullptr);

    DriveBox* driveBox() const { return drives_; }
    QPushButton* goButton() const { return go_; }
    QPushButton* closeButton() const { return close_; }
    QPushButton* yesButton() const { return yes_; }
    QPushButton* noButton() const { return no_; }
    QLabel* continueLabel() const { return continue_; }
    QLabel* clubLabel() const { return club_; }
    QLabel* numberLabel() const { return number_; }
    QLabel* dateLabel() const { return date_; }
    QLabel* progressLabel() const { return progress_; }

    void GoClick();
    void YesClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showDriveControls(bool on);
    void showQuestion(bool on);

    Tdmod& m_;
    FileSystem& files_;
    std::optional<DiskShow> disk_;
    QLabel* insert_;
    QLabel* selectDrive_;
    DriveBox* drives_;
    QPushButton* go_;
    QPushButton* close_;
    QLabel* contains_;
    QLabel* club_;
    QLabel* number_;
    QLabel* date_;
    QLabel* continue_;
    QPushButton* yes_;
    QPushButton* no_;
    QLabel* progress_;
};

} // namespace bw
