#pragma once

#include "data/ui/FieldLink.h"

class QComboBox;
class QLineEdit;

namespace bw {

// Boxes for fields of the entries table, shared by the entry panel and the junior panel.

// A line box named after the field, as long as the field allows; width is its minimum.
QLineEdit* entryBox(const xbase::FieldRef& field, int width = 0);
// A list box named after the field; an editable one takes no more than the field holds.
QComboBox* entryPickList(const xbase::FieldRef& field, bool editable);
// Link options with only a typing filter.
FieldLink::Options withFilter(FieldLink::KeyFilter filter);

} // namespace bw
