/*
 * Builds line and list boxes for entries-table fields. Each box is named after its field, and its
 * length is capped at the field's width as found in the entries layout. withFilter wraps a typing
 * filter in otherwise default link options.
 */
#include "entries/ui/EntryBoxes.h"

#include <QComboBox>
#include <QLineEdit>

#include "data/Tables.h"

namespace bw {

namespace {

// The width of a field of the entries table, for the box's maximum length.
int fieldWidth(const xbase::FieldRef& field)
{
    // This is a linear search by name. A field absent from the layout gives 0, which the callers
    // take as no length limit.
    for (const xbase::FieldDef& f : layouts::Entries().fields)
        if (f.name == field.name()) return f.length;
    return 0;
}

} // namespace

QLineEdit* entryBox(const xbase::FieldRef& field, int width)
{
    auto* e = new QLineEdit;
    if (int n = fieldWidth(field)) e->setMaxLength(n);
    if (width) e->setMinimumWidth(width);
    e->setObjectName(fieldName(field));
    return e;
}

QComboBox* entryPickList(const xbase::FieldRef& field, bool editable)
{
    auto* c = new QComboBox;
    c->setEditable(editable);
    // NoInsert keeps typed text from being added to the list as a new item.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setObjectName(fieldName(field));
    if (editable && fieldWidth(field)) c->lineEdit()->setMaxLength(fieldWidth(field));
    return c;
}

FieldLink::Options withFilter(FieldLink::KeyFilter filter)
{
    FieldLink::Options o;
    o.keyFilter = std::move(filter);
    return o;
}

} // namespace bw
