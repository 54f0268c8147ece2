/*
 * Holds the main menu's layout as one function-local static list of "Menu|Submenu|Caption" paths,
 * built on the first call and then returned by reference, so every caller shares the same list.
 * The order of the strings is the order in which TBrindlewickMainForm::buildMenus places items.
 * Each path is matched exactly as written against command paths and the window's own items, so
 * captions must agree character for character, trailing spaces ("Judges ", "Catalog ") and the
 * doubled "&&" included.
 */
#include "app/MainMenu.h"

namespace bw {

// Paths that begin the same way, such as the three under "Reports|Catalog |", share one submenu,
// made the first time such a path is placed. A "-" caption becomes a separator, and "Index|*" is
// replaced by the entry orders' items.
const QStringList& mainMenuLayout()
{
    // A function-local static is built once, on the first call, under the C++11 rules for such
    // statics; the reference returned stays valid for the life of the program.
    static const QStringList layout = {
        "&File|&New Show",
        "&File|&Open Existing Show...",
        "&File|Close Current Show",
        "&File|-",
        "&File|Import Entries from a Spreadsheet (CSV)...",
        "&File|Export Entries to a Spreadsheet (CSV)...",
        "&File|-",
        "&File|Backups...",
        "&File|-",
        "&File|E&xit",

        "Databases|Mailing List",
        "Databases|Judges ",
        "Databases|Show Dates and Selected Classes",
        "Databases|Dog Master ",
        "Databases|Judge Assignments for Current Show",
        "Databases|Special Program Data|All Classes",
        "Databases|Special Program Data|Show Sections",
        "Databases|Special Program Data|Catalogue Groups",
        "Databases|Special Program Data|Breeds && Varieties",
        "Databases|Special Program Data|Salutations",

        "Index|*",   // the orders of the entries

        "View|View Entry Confirmation for Current Dog",
        "View|Hide Deletes",
        "View|Grid Format",

        "Reports|Class Counts for Show",
        "Reports|Print Exhibitor Confirmation Slips",
        "Reports|E-mail Confirmations...",
        "Reports|Catalog |Print Booklet Format (5 1/2 x 8 1/2\")",
        "Reports|Catalog |Preview Info && Send To File",
        "Reports|Exhibitor Index|Print Booklet Version",
        "Reports|Exhibitor Index|Print Full Page List with/without phone #'s",
        "Reports|Exhibitor Index|Preview && Send To File",
        "Reports|Labels or Card Stock|Entry Address Labels (for non-window envelopes)",
        "Reports|Labels or Card Stock|Exhibitor #'s (choice of 2 sizes)",
        "Reports|Labels or Card Stock|Return Address Labels (with Secretary Info)",
        "Reports|Labels or Card Stock|Award Cards (or J8168 Labels)",
        "Reports|Special Notes Listing",
        "Reports|Pre-Paid Catalog List and Count",
        "Reports|Fees and Payments|Exhibitors, Fees and Payments",
        "Reports|Fees and Payments|Fees Report (Preview && Send To File)",
        "Reports|List of Names && Email Addresses",
        "Reports|List of Email Addresses (separated by commas)",
        "Reports|Verify Data Input|By Input Order (Record #)",
        "Reports|Verify Data Input|By Owner's Last Name",
        "Reports|Results|Results List (Preview && Send To File)",
        "Reports|Results|Entry Analysis",

        "Tasks|Specify Judge Assignments",
        "Tasks|Judging Plan",
        "Tasks|Assign Exhibit Numbers",
        "Tasks|Enter Results",
        "Tasks|Permanently Remove Deletes",

        "Tools|Calendar",
        "Tools|Calculator",
        "Tools|-",
        "Tools|General Preferences",
        "Tools|Club Defaults",
        "Tools|Set Up My Club...",
        "Tools|Transfer A Show Between PC's|To A Disk",
        "Tools|Transfer A Show Between PC's|From A Disk",

        "&Help|How to ...|Read First - Setting Defaults",
        "&Help|How to ...|Starting A Show",
        "&Help|How to ...|General Tips",
        "&Help|How to ...|Add A New Show Class",
        "&Help|How to ...|Add A New Show Section",
        "&Help|How to ...|Transfer A Show Between PC's",
        "&Help|&About...",
        "&Help|Version History",
    };
    return layout;
}

} // namespace bw
