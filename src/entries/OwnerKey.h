#pragma once

#include <string>
#include <string_view>

namespace xbase {
class Table;
}

namespace bw {

// The key of an entry's owner: last name, ", ", first name, trailing blanks removed, in
// capitals. Entries with the same key are one exhibitor: the confirmations by e-mail,
// the fees and payments, the slips' owner mode and the mailing list match owners by the
// same names.
std::string Owner_Key(const xbase::Table& entry);
std::string Owner_Key(std::string_view last, std::string_view first);

} // namespace bw
