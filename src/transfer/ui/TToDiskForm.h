#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace bw {

class DriveBox;
class FileSystem;
class Tdmod;

// Tools > "Transfer A Show Between PC's" > "To A Disk": one show, the shared tables and
// gendefs.ini copied to the folder BrindlewickData of a removable drive.
class TToDiskForm : public QDialog {
    Q_OBJECT
public:
    TToDiskForm(Tdmod& m, FileSystem& files, QWidget* parent = nullptr);

    DriveBox* driveBox() const { return drives_; }
    QPushButton* selectShowButton() const { return selectShow_; }
    QPushButton* goButton() const { return go_; }
    QPushButton* closeButton() const { return close_; }
    QLabel* clubLabel() const { return club_; }
    QLabel* numberLabel() const { return number_; }
    QLabel* dateLabel() const { return date_; }
    QLabel* progressLabel() const { return progress_; }

    void SelectShowClick();
    void GoClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();

    Tdmod& m_;
    FileSystem& files_;
    QString showPath_;
    DriveBox* drives_;
    QPushButton* selectShow_;
    QPushButton* go_;
    QPushButton* close_;
    QLabel* club_;
    QLabel* number_;
    QLabel* date_;
    QLabel* progress_;
};

} // namespace bw
