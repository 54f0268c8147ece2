#pragma once

// Records of a test's open mailing list (m.Mail), with the fields given.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "data/Tdmod.h"

namespace bwtest {

// Appends a record with the fields given (the logical field "stored" as "T" or "F");
// marked deleted when asked. Returns its record number.
inline uint32_t addListRecord(bw::Tdmod& m, std::initializer_list<std::pair<const char*, std::string>> fields,
                              bool deleted = false)
{
    m.Mail.append();
    for (const auto& [name, value] : fields) m.Mail.setField(name, value);
    m.Mail.post();
    if (deleted) m.Mail.deleteRecord();
    return m.Mail.recNo();
}

} // namespace bwtest
