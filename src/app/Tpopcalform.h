#pragma once

#include <QDialog>

class QCalendarWidget;
class QPushButton;

namespace bw {

// Tools > "Calendar": a month calendar and "Close", in a fixed frame without caption
// buttons, shown beside the main window (not modal).
class Tpopcalform : public QDialog {
    Q_OBJECT
public:
    explicit Tpopcalform(QWidget* parent = nullptr);

    QCalendarWidget* calendar() const { return calendar_; }
    QPushButton* closeButton() const { return close_; }

private:
    QCalendarWidget* calendar_;
    QPushButton* close_;
};

} // namespace bw
