#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "data/ui/FieldName.h"

class QWidget;
class QKeyEvent;
class QLineEdit;

namespace bw {

class DataSource;
class Prompter;

// Ties one widget to one field of a data source, both ways:
//  - after every move (and refresh) the widget shows the current record's value,
//    trailing blanks removed;
//  - typing into the widget puts the table into edit state (when the data source may
//    start edits) and writes the value into the record buffer at once, so Save posts
//    what the controls hold and Cancel throws it away; when the data source may not
//    edit, the typing is undone.
//
// Widgets: QLineEdit (text; with DateMask a date typed as 99/99/9999), QComboBox (its
// text; picking from the list counts as typing), QCheckBox (a logical field).
//
// A key filter sees every character typed into a line edit before it is inserted and
// may replace it (capitals, auto-capitalisation); the link owns no rules of its own.
class FieldLink : public QObject {
    Q_OBJECT
public:
    // Decides the character to insert for a typed one, given the edit as it stands.
    using KeyFilter = std::function<QChar(const QLineEdit& edit, QChar typed)>;

    enum class DateOrder { DayMonthYear, MonthDayYear };

    struct Options {
        bool dateMask = false;          // the field is a date shown as 99/99/9999
        KeyFilter keyFilter;            // optional
        std::function<void(FieldLink&)> onExit;  // optional: run when the focus leaves
    };

    // The link is owned by the widget and dies with it.
    static FieldLink* bind(DataSource* source, QWidget* widget, const QString& field,
                           Options options);
    static FieldLink* bind(DataSource* source, QWidget* widget, const QString& field);
    static FieldLink* bind(DataSource* source, QWidget* widget, const xbase::FieldRef& field, Options options)
    {
        return bind(source, widget, fieldName(field), std::move(options));
    }
    static FieldLink* bind(DataSource* source, QWidget* widget, const xbase::FieldRef& field)
    {
        return bind(source, widget, fieldName(field));
    }
    ~FieldLink() override;

    // The date order used by every date link (the program-wide date format).
    static void setDateOrder(DateOrder order);
    static DateOrder dateOrder();

    // Converts between the table's YYYYMMDD and the shown form; blank stays blank.
    static QString dateToShown(const QString& yyyymmdd);
    static QString shownToDate(const QString& shown);   // "" when incomplete or invalid

    // Shows the table's value in the widget now.
    void showValue();
    // Writes the widget's value into the record buffer (starting an edit if allowed).
    void storeValue();

    QWidget* widget() const { return widget_; }
    const QString& field() const { return field_; }
    // The caption the box is shown under (its label, "&" removed), else the field name.
    QString caption() const;

    // Before a record of source is saved: a shown date box that holds part of a date
    // ("05/03/") or a date that does not exist (31/02/2023) is refused with a message
    // naming the box, the focus put in it, and false returned. Otherwise every date box
    // typed into hands its date to the record (an emptied box a blank date: a masked box
    // is not left by itself while it holds no whole date) and true is returned.
    static bool commitDates(const DataSource* source, Prompter& prompter);
    // The first such date box of source, null when there is none.
    static FieldLink* incompleteDate(const DataSource* source);

    // The convenience filter that turns every typed letter into a capital.
    static QChar capitals(const QLineEdit&, QChar typed) { return typed.toUpper(); }

    // A key filter on a line edit bound to no field (a settings box): the same filtering
    // as a link's, owned by the edit.
    static void filterTyping(QLineEdit* edit, KeyFilter filter);
    // Runs filter on one key pressed in edit: a replaced character is inserted as if it
    // had been typed (textEdited is sent) and true returned; false leaves the key as is.
    static bool filterKey(QLineEdit& edit, const QKeyEvent& key, const KeyFilter& filter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FieldLink(DataSource* source, QWidget* widget, const QString& field, Options options);
    void userEdited();
    QString widgetValue() const;

    QPointer<DataSource> source_;
    QWidget* widget_;
    QString field_;
    Options options_;
    bool showing_ = false;
    bool dateTyped_ = false;  // a date box typed into since its value was shown or stored
};

} // namespace bw
