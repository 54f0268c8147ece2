#pragma once

class QWidget;

namespace bw {

// The windows of the mailing list and the e-mail lists, as the main window opens them.
void openMailingListWindow(QWidget* parent);      // Databases > "Mailing List" (TMailForm)
void openShowEmailListing(QWidget* parent);       // Reports > "List of Names && Email Addresses"
void openShowEmailString(QWidget* parent);        // Reports > "List of Email Addresses (separated by commas)"

} // namespace bw
