#include "data/ui/DateMask.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace bw {

namespace {

bool holdsNoDigit(const QLineEdit* edit)
{
    for (QChar c : edit->text())
        if (c.isDigit()) return false;
    return true;
}

// Puts the cursor of an empty date box at its start after the box placed it itself
// (a mouse release comes after the press that placed it; focus is followed by the box's
// own placing, so that one is done once the event has been handled).
class EmptyDateStartsAtFirst : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::FocusIn)
            return false;
        // The box also sends events while it is being destroyed (its focus leaves it),
        // when it is no longer a line edit: then the cast finds none.
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (!edit) return false;
        if (event->type() == QEvent::MouseButtonRelease) {
            if (holdsNoDigit(edit)) edit->setCursorPosition(0);
        } else {
            QTimer::singleShot(0, edit, [edit] {
                if (holdsNoDigit(edit)) edit->setCursorPosition(0);
            });
        }
        return false;
    }
};

} // namespace

void setDateMask(QLineEdit* edit)
{
    edit->setInputMask("99/99/9999;_");
    edit->installEventFilter(new EmptyDateStartsAtFirst(edit));
}

} // namespace bw
