#include "entries/OwnerKey.h"

#include "data/Tables.h"
#include "data/Text.h"
#include "xbase/Table.h"

namespace bw {

std::string Owner_Key(std::string_view last, std::string_view first)
{
    return upperAscii(trim(last) + ", " + trim(first));
}

std::string Owner_Key(const xbase::Table& entry)
{
    return Owner_Key(entry.text(tables::Entries::last), entry.text(tables::Entries::first));
}

} // namespace bw
