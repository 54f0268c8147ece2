#pragma once

// A club's mailing list: which file is open, its club, opening a list chosen by file
// name, and the counters and modes the mailing list window shows.

#include <cstdint>
#include <string>

namespace xbase {
class Table;
}

namespace bw {
class Tdmod;
}

namespace bw::mail {

// The club of a list file: its file name without "Mail.dbf" (the whole name when it
// does not hold that text).
std::string listClub(const std::string& path);
// The list file's name without ".dbf", as the listings' headings show it.
std::string listName(const std::string& path);
// "Mailing List Database for " + the club of the open list.
std::string listCaption(const std::string& path);

// Opens a mailing list file chosen by name as the data module's list: exclusively, its
// index file indexs/ + the file's name with ".mdx" built anew with the list's three tags,
// order NAME, first record. An open list is closed first.
void Open_MailList(Tdmod& m, const std::string& path);

// The list a command works on without asking: the file given (a name alone is looked
// for in maildata/), else the list of clubId (created when missing).
void Open_ListFor(Tdmod& m, const std::string& file, const std::string& clubId);

// True when the folder holds a mailing list file (*.dbf).
bool hasListFiles(const std::string& folder);

// The open-file dialog "Specialty Show Mailing Lists" in maildata/, preset to the list
// opened last; the chosen list is opened (in place of the open one) and remembered as
// the list opened last. False, with nothing changed, when the dialog was cancelled.
bool Choose_MailList(Tdmod& m);

// The list the mailing list window opens when it is shown. folderHadLists tells whether
// maildata/ held a list file when the window was made: without one, the list of the open
// show's club (or of club slot 1) is opened, made when missing. With a show open, a list
// of another club is closed; the show club's list is opened when it exists, chosen in the
// dialog when another list had been open, and made new otherwise. With no show open, the
// user chooses. Returns whether a list is open afterwards.
bool Open_ListOnActivation(Tdmod& m, bool folderHadLists);

// Flips the stored mark of the current record and writes it; the new mark.
bool toggleStored(xbase::Table& mail);

// Deleted and stored records, each counted over every record by record number.
struct ListCounts {
    int deleted = 0;
    int stored = 0;
};
ListCounts countList(const xbase::Table& mail);

// The order tags of the list and the words the window uses for each.
struct ListOrder {
    const char* tag;
    const char* menuText;   // the Index menu entry
    const char* findLabel;  // "Enter " + findLabel + " to find: "
};
const ListOrder& listOrderOf(const std::string& tag);  // by the tag's first letter

// The last show processed as the window shows it: "??" for "Unknown".
std::string lastShowShown(const Tdmod& m);

} // namespace bw::mail
