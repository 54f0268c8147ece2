#pragma once

#include <QString>

#include "xbase/Field.h"

namespace bw {

// A field of the schema (tables::Judges::first) as the name a grid column or a field
// link is configured with.
inline QString fieldName(const xbase::FieldRef& field) { return QString::fromLatin1(field.name()); }

} // namespace bw
