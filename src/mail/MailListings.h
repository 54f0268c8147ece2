#pragma once

// The listings of the mailing list and of a show's e-mail addresses, built as rich text
// for the text listing window, and the line of e-mail addresses separated by commas.

#include <string>

namespace xbase {
class Table;
}

namespace bw {
class Tdmod;
namespace print {
class RichDoc;
}
} // namespace bw

namespace bw::mail {

// A person in the listings: the first name trimmed, a blank, and the last name at its
// full stored width, padded to at least 10 characters.
std::string listedName(const xbase::Table& table);

// "Address Info for Individuals in <list> Database": every record of the list not
// marked deleted, in the list's current order and filter.
void Build_FullListing(xbase::Table& mail, print::RichDoc& doc);
// "Info for STORED Records in Mailing Database": the stored records not marked deleted.
void Build_StoredListing(xbase::Table& mail, print::RichDoc& doc);

// "Email Addresses in <list> Database": names and e-mail of the records that have one.
void Build_ListEmailListing(xbase::Table& mail, print::RichDoc& doc);
// "Owner Email Addresses in Current Show": every exhibitor of the open show once where
// the same name follows in the table's order, with the e-mail or the name alone.
void Build_ShowEmailListing(Tdmod& m, print::RichDoc& doc);

// Every e-mail address of a table (entries or mailing list) in name order, once per
// person where the same name follows, each followed by a comma. The table's order is
// put back and it stands on its first record.
std::string emailString(xbase::Table& source);
void Build_EmailString(xbase::Table& source, print::RichDoc& doc);

} // namespace bw::mail
