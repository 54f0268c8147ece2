/*
 * Binds one widget to one field of a DataSource's table: dataChanged makes showValue copy the
 * field into the widget, and user edits go back through storeValue, which first asks the source to
 * start editing. Date boxes show the stored yyyyMMdd text in the shared day/month order, store
 * only when left or in commitDates, and sit in a registry that incompleteDate and commitDates scan
 * before a save. Key filters replace single typed characters. Each link is a child of its widget
 * and is destroyed with it.
 */
#include "data/ui/FieldLink.h"
#include "data/ui/DateMask.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <vector>

#include "data/CommandGuard.h"
#include "data/Prompter.h"
#include "data/ui/DataSource.h"

namespace bw {

namespace {
// One order for all links, read at each conversion; boxes already shown keep their text until
// their next showValue.
FieldLink::DateOrder gDateOrder = FieldLink::DateOrder::MonthDayYear;

// Every date box bound now, for the check before a save.
std::vector<FieldLink*>& dateLinks()
{
    // Links add themselves when they have a date mask and remove themselves in their destructor.
    static std::vector<FieldLink*> links;
    return links;
}

// A combo box that is not editable has no line edit, so this gives null for it.
QLineEdit* lineEditOf(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e;
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->lineEdit();
    return nullptr;
}
} // namespace

void FieldLink::setDateOrder(DateOrder order) { gDateOrder = order; }
FieldLink::DateOrder FieldLink::dateOrder() { return gDateOrder; }

QString FieldLink::dateToShown(const QString& yyyymmdd)
{
    QString d = yyyymmdd.trimmed();
    // An empty or malformed field shows an empty box; otherwise yyyyMMdd is split into year, month
    // and day and rejoined with slashes in the current order.
    if (d.size() != 8)
        return QString();
    QString y = d.mid(0, 4), m = d.mid(4, 2), day = d.mid(6, 2);
    return gDateOrder == DateOrder::DayMonthYear ? day + "/" + m + "/" + y
                                                 : m + "/" + day + "/" + y;
}

QString FieldLink::shownToDate(const QString& shown)
{
    QStringList parts = shown.split('/');
    if (parts.size() != 3)
        return QString();
    bool ok1, ok2, ok3;
    int a = parts[0].trimmed().toInt(&ok1), b = parts[1].trimmed().toInt(&ok2),
        y = parts[2].trimmed().toInt(&ok3);
    // The year must be written with exactly four characters; QDate then rejects a day that its
    // month does not have, giving an empty result.
    if (!ok1 || !ok2 || !ok3 || parts[2].trimmed().size() != 4)
        return QString();
    int day = gDateOrder == DateOrder::DayMonthYear ? a : b;
    int month = gDateOrder == DateOrder::DayMonthYear ? b : a;
    QDate date(y, month, day);
    return date.isValid() ? date.toString("yyyyMMdd") : QString();
}

FieldLink* FieldLink::bind(DataSource* source, QWidget* widget, const QString& field,
                           Options options)
{
    // The link is parented to the widget, so the caller does not delete it.
    return new FieldLink(source, widget, field, std::move(options));
}

FieldLink* FieldLink::bind(DataSource* source, QWidget* widget, const QString& field)
{
    return new FieldLink(source, widget, field, Options());
}

FieldLink::FieldLink(DataSource* source, QWidget* widget, const QString& field, Options options)
    : QObject(widget), source_(source), widget_(widget), field_(field), options_(std::move(options))
{
    connect(source, &DataSource::dataChanged, this, &FieldLink::showValue);

    if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        // Check boxes and picks from a list store at once; clicked and activated come only from
        // the user.
        connect(check, &QCheckBox::clicked, this, guarded([this] { userEdited(); }));
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        connect(combo, &QComboBox::activated, this, guarded([this] { userEdited(); }));
        if (combo->lineEdit())
            connect(combo->lineEdit(), &QLineEdit::textEdited, this, guarded([this] { userEdited(); }));
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // Date boxes store lazily: typing only marks dateTyped_ and starts editing, so a
        // half-typed date never reaches the field.
        if (options_.dateMask) {
            setDateMask(edit);
            // A date is stored when the user leaves the box with a whole date or none (the
            // focus leaving it: the box tells editingFinished only for a whole date), and
            // before a save (commitDates).
            connect(edit, &QLineEdit::editingFinished, this, guarded([this] {
                // Leaving the box untouched stores nothing.
                if (dateTyped_) userEdited();
            }));
            connect(edit, &QLineEdit::textEdited, this, guarded([this] {
                dateTyped_ = true;
                if (source_) source_->startEditFromControl();
            }));
        } else {
            connect(edit, &QLineEdit::textEdited, this, guarded([this] { userEdited(); }));
        }
    }
    if (QLineEdit* e = lineEditOf(widget))
        e->installEventFilter(this);
    // The widget's own filter sees focus-out; the inner line edit's filter sees keys an editable
    // combo box hands on.
    widget->installEventFilter(this);
    if (options_.dateMask) dateLinks().push_back(this);
    // Fills the widget at once and clears dateTyped_.
    showValue();
}

FieldLink::~FieldLink()
{
    auto& links = dateLinks();
    links.erase(std::remove(links.begin(), links.end(), this), links.end());
}

QString FieldLink::caption() const
{
    // Uses the label whose buddy is this widget, without its '&' and trailing colons, e.g.
    // "&Breed:" gives "Breed"; falls back to the field name.
    for (QLabel* label : widget_->window()->findChildren<QLabel*>())
        if (label->buddy() == widget_) {
            QString text = label->text().remove('&').simplified();
            while (text.endsWith(':')) text.chop(1);
            if (!text.isEmpty()) return text;
        }
    return field_;
}

FieldLink* FieldLink::incompleteDate(const DataSource* source)
{
    for (FieldLink* link : dateLinks()) {
        // Only boxes of this source that are visible within their window are checked, so hidden
        // pages never block a save.
        if (link->source_ != source || !link->widget_->isVisibleTo(link->widget_->window())) continue;
        auto* edit = qobject_cast<QLineEdit*>(link->widget_);
        if (!edit) continue;
        QString digits = edit->text();
        digits.remove('/').remove('_').remove(' ');
        // A box with no digits counts as a blank date; digits that do not make a valid date make
        // it incomplete.
        if (!digits.isEmpty() && shownToDate(edit->text()).isEmpty()) return link;
    }
    return nullptr;
}

bool FieldLink::commitDates(const DataSource* source, Prompter& prompter)
{
    if (FieldLink* link = incompleteDate(source)) {
        auto* edit = qobject_cast<QLineEdit*>(link->widget_);
        const QString form = gDateOrder == DateOrder::DayMonthYear ? "dd/mm/yyyy" : "mm/dd/yyyy";
        QString digits = edit->text();
        digits.remove('/').remove('_').remove(' ');
        // Eight digits fill the mask, so the date itself does not exist; fewer mean it was only
        // partly typed.
        const QString what = digits.size() == 8 ? " holds " + edit->text() + ", a date that does not exist."
                                                : " does not hold a whole date: " + edit->text();
        prompter.Show_Message("Invalid Date", "!",
                              ("\"" + link->caption() + "\"" + what + ";;Type the whole date as " + form +
                               ", or empty the box to leave the date blank.")
                                  .toStdString());
        // Focus goes to the faulty box and false tells the caller not to save.
        edit->setFocus();
        return false;
    }
    // Walks a copy so that links created or destroyed while storing do not disturb the loop.
    for (FieldLink* link : std::vector<FieldLink*>(dateLinks()))
        if (link->source_ == source && link->dateTyped_) link->storeValue();
    return true;
}

QString FieldLink::widgetValue() const
{
    if (auto* check = qobject_cast<QCheckBox*>(widget_))
        return check->isChecked() ? "T" : "F";
    if (auto* combo = qobject_cast<QComboBox*>(widget_))
        return combo->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(widget_)) {
        if (options_.dateMask) {
            QString digits = edit->text();
            digits.remove('/').remove('_').remove(' ');
            // An emptied date box stores an empty value; a filled one its yyyyMMdd text, empty
            // when invalid.
            return digits.isEmpty() ? QString() : shownToDate(edit->text());
        }
        return edit->text();
    }
    return QString();
}

void FieldLink::showValue()
{
    if (!source_)
        return;
    xbase::Table* t = source_->table();
    QString value;
    // Only an open table positioned on a record, or inserting one, supplies a value; otherwise
    // widgets are cleared.
    bool hasRecord = t && t->isOpen() &&
                     (t->recNo() != 0 || t->state() == xbase::TableState::Insert);
    if (hasRecord)
        value = QString::fromStdString(t->text(field_.toStdString()));
    // Guards userEdited and the focus-out store while the widget is being filled.
    showing_ = true;
    if (auto* check = qobject_cast<QCheckBox*>(widget_)) {
        // Only a first letter T or Y, in either case, checks the box.
        QChar c = value.isEmpty() ? QChar('F') : value[0].toUpper();
        check->setChecked(c == 'T' || c == 'Y');
    } else if (auto* combo = qobject_cast<QComboBox*>(widget_)) {
        if (combo->isEditable())
            combo->setEditText(value);
        else
            combo->setCurrentIndex(combo->findText(value));
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget_)) {
        edit->setText(options_.dateMask ? dateToShown(value) : value);
    }
    // Showing the field discards a typed date not yet stored.
    dateTyped_ = false;
    showing_ = false;
}

void FieldLink::storeValue()
{
    if (!source_ || !source_->table())
        return;
    // When the source will not edit, the widget is reset to the field, undoing the typing.
    if (!source_->startEditFromControl()) {
        showValue();
        return;
    }
    QString value = widgetValue();
    if (options_.dateMask && value.isEmpty()) {
        QString typed = qobject_cast<QLineEdit*>(widget_)->text();
        typed.remove('/').remove('_').remove(' ');
        if (!typed.isEmpty())
            return;   // an incomplete or impossible date is not stored
    }
    std::string name = field_.toStdString();
    xbase::Table* t = source_->table();
    if (qobject_cast<QCheckBox*>(widget_))
        t->setFieldBool(name, value == "T");
    else
        t->setField(name, value.toStdString());
    dateTyped_ = false;
}

void FieldLink::userEdited()
{
    if (showing_)
        return;
    storeValue();
}

bool FieldLink::eventFilter(QObject* watched, QEvent* event)
{
    // A pending date is stored on focus-out before onExit runs, so onExit sees the stored value.
    if (event->type() == QEvent::FocusOut && watched == widget_ && dateTyped_ && !showing_)
        runCommand([this] { storeValue(); });
    if (event->type() == QEvent::FocusOut && watched == widget_ && options_.onExit)
        runCommand([this] { options_.onExit(*this); });
    if (event->type() != QEvent::KeyPress || !options_.keyFilter)
        return false;
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // An editable pick list with the focus passes its keys on to its line edit by a
    // direct call, past that edit's filters: filter them at the pick list.
    if (!edit)
        if (auto* combo = qobject_cast<QComboBox*>(watched))
            edit = combo->lineEdit();
    if (!edit)
        return false;
    return filterKey(*edit, *static_cast<QKeyEvent*>(event), options_.keyFilter);
}

bool FieldLink::filterKey(QLineEdit& edit, const QKeyEvent& key, const KeyFilter& filter)
{
    const QString text = key.text();
    // Only a single printable character is filtered; Enter, arrows and other keys pass untouched.
    if (text.size() != 1 || !text[0].isPrint())
        return false;
    const QChar replaced = filter(edit, text[0]);
    if (replaced == text[0])
        return false;
    // Insert the replacement as if it had been typed, so textEdited and the undo
    // history behave as for any key.
    edit.insert(QString(replaced));
    emit edit.textEdited(edit.text());
    // True swallows the original key, so it is not inserted twice.
    return true;
}

namespace {

class TypingFilter : public QObject {
public:
    // Parented to the edit, so it is destroyed with it.
    TypingFilter(QLineEdit* edit, FieldLink::KeyFilter filter) : QObject(edit), filter_(std::move(filter)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (!edit || event->type() != QEvent::KeyPress) return false;
        return FieldLink::filterKey(*edit, *static_cast<QKeyEvent*>(event), filter_);
    }

private:
    FieldLink::KeyFilter filter_;
};

} // namespace

void FieldLink::filterTyping(QLineEdit* edit, KeyFilter filter)
{
    // For line edits without a FieldLink; the edit owns the filter.
    edit->installEventFilter(new TypingFilter(edit, std::move(filter)));
}

} // namespace bw
