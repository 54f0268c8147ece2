/*
 * A date entry widget made of a masked line edit, a drop-down button that opens a calendar popup,
 * and a label giving the expected order. setBritish switches both the label and the format the
 * calendar reads and writes between day-first and month-first. The widget emits changed after the
 * user types or picks a date, and left when the edit loses focus.
 */
#include "data/CommandGuard.h"
#include "setup/ui/DateBox.h"

#include "data/ui/DateMask.h"

#include <QCalendarWidget>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace bw {

DateBox::DateBox(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    edit_ = new QLineEdit(this);
    setDateMask(edit_);
    // The edit is wide enough for the widest masked text plus a margin for the frame.
    edit_->setMaximumWidth(edit_->fontMetrics().horizontalAdvance("00/00/00000") + 16);
    button_ = new QToolButton(this);
    button_->setArrowType(Qt::DownArrow);
    button_->setToolTip("Pick the date from a calendar");
    // The button takes no focus, so clicking it does not pull focus from the edit and emit left.
    button_->setFocusPolicy(Qt::NoFocus);
    order_ = new QLabel(this);
    row->addWidget(edit_);
    row->addWidget(button_);
    row->addWidget(order_);
    row->addStretch();
    setBritish(false);
    setFocusProxy(edit_);
    edit_->installEventFilter(this);
    connect(edit_, &QLineEdit::textEdited, this, guarded([this] { changed(); }));
    connect(button_, &QToolButton::clicked, this, guarded([this] { dropCalendar(); }));
}

void DateBox::setBritish(bool british)
{
    british_ = british;
    order_->setText(british ? "(dd/mm/yyyy)" : "(mm/dd/yyyy)");
}

QString DateBox::text() const
{
    const QString t = edit_->text();
    // Text with no digit at all, such as separators alone, reads as empty, meaning no date.
    for (QChar c : t)
        if (c.isDigit()) return t;
    return QString();
}

void DateBox::setText(const QString& text)
{
    edit_->setText(text);
}

bool DateBox::eventFilter(QObject* watched, QEvent* event)
{
    // The event is passed on unchanged; the filter only adds the left signal.
    if (watched == edit_ && event->type() == QEvent::FocusOut) emit left();
    return QWidget::eventFilter(watched, event);
}

void DateBox::dropCalendar()
{
    const QString format = british_ ? "dd/MM/yyyy" : "MM/dd/yyyy";
    auto* popup = new QCalendarWidget;
    popup->setWindowFlags(Qt::Popup);
    // The popup deletes itself when it closes, so each click of the button makes a fresh one.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    QDate current = QDate::fromString(edit_->text(), format);
    // If the edit does not parse in the current format, the calendar opens on today.
    popup->setSelectedDate(current.isValid() ? current : QDate::currentDate());
    connect(popup, &QCalendarWidget::clicked, this, guarded([this, popup, format](QDate d) {
        edit_->setText(d.toString(format));
        popup->close();
        // setText does not emit textEdited, so a picked date emits changed here by hand.
        emit changed();
        edit_->setFocus();
    }));
    popup->move(edit_->mapToGlobal(QPoint(0, edit_->height())));
    popup->show();
}

} // namespace bw
