#pragma once

#include <QDate>
#include <QDialog>

class QLabel;
class QPushButton;

namespace bw {

// Help > "About...": the program's icon, its name, "Version - " + the version and the
// date of the program file as a long date, in the DateFormat setting.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    TAboutBox(const QDate& programDate, bool british, QWidget* parent = nullptr);

    QLabel* productLabel() const { return product_; }
    QLabel* versionLabel() const { return version_; }
    QLabel* dateLabel() const { return date_; }
    QPushButton* okButton() const { return ok_; }

    // The date of the running program's file.
    static QDate programFileDate();

private:
    QLabel* product_;
    QLabel* version_;
    QLabel* date_;
    QPushButton* ok_;
};

} // namespace bw
