#pragma once

namespace bw {

struct CommandContext;

// The windows of the mailing list and the e-mail lists, as the main window opens them.
void openMailingListWindow(const CommandContext& c);  // Databases > "Mailing List" (TMailForm)
void openShowEmailListing(const CommandContext& c);   // Reports > "List of Names && Email Addresses"
void openShowEmailString(const CommandContext& c);    // Reports > "List of Email Addresses (separated by commas)"

} // namespace bw
