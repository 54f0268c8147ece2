/*
 * Builds one table of window openers, with one field per menu command, each filled from a
 * subsystem's opener function, and hands out a single shared copy of it. The table is made on the
 * first call to windowCommands and kept for the rest of the program, so every caller sees and may
 * change the same instance.
 */
#include "app/WindowCommands.h"

// The subsystems' window headers. A subsystem that provides a window adds its opener
// below, one line per window.
#include "app/UtilityWindows.h"
#include "catalogue/ui/CatalogueWindows.h"
#include "entries/ui/EntryGridWindow.h"
#include "judges/ui/JudgeWindows.h"
#include "setup/ui/SetupWindows.h"
#include "numbering/ui/NumberingWindows.h"
#include "reports/ui/ReportWindows.h"
#include "transfer/ui/TransferWindows.h"
#include "labels/ui/LabelWindows.h"
#include "mail/ui/MailWindows.h"

namespace bw {

namespace {

// Fills a default-built WindowCommands one field at a time. Any field not assigned here keeps the
// struct's own default. Both judgeAssignments and specifyJudgeAssignments get
// openJudgeAssignmentsWindow, so those two commands open the same window.
WindowCommands makeWindowCommands()
{
    WindowCommands w;
    w.newShow = openNewShowWindow;
    w.showDates = openShowDatesWindow;
    w.classLibrary = openClassLibraryWindow;
    w.sections = openSectionsWindow;
    w.catalogueGroups = openCatalogGroupsWindow;
    w.breeds = openBreedsWindow;
    w.generalPreferences = openGeneralSettingsWindow;
    w.clubDefaults = openClubSettingsWindow;
    w.exhibitNumbers = openExhibitNumbersWindow;
    w.classCounts = openClassCountsWindow;
    w.judges = openJudgesWindow;
    w.judgeAssignments = openJudgeAssignmentsWindow;
    w.specifyJudgeAssignments = openJudgeAssignmentsWindow;
    w.bookletCatalogue = openBookletCatalogueWindow;
    w.cataloguePreview = openCataloguePreviewWindow;
    w.awardCards = openAwardCardsWindow;
    w.confirmationSlips = openExhibitorSlipsWindow;
    w.entryConfirmation = openEntryConfirmationWindow;
    w.exhibitorIndexBooklet = openIndexBookletWindow;
    w.exhibitorIndexFullPage = openIndexFullPageWindow;
    w.exhibitorIndexPreview = openIndexPreviewWindow;
    w.specialNotesListing = openNotesListing;
    w.prepaidCatalogueList = openPrepaidListing;
    w.verifyByInputOrder = openVerifyByInputOrder;
    w.verifyByLastName = openVerifyByLastName;
    w.salutations = openSalutationsWindow;
    w.transferToDisk = openTransferToDiskWindow;
    w.transferFromDisk = openTransferFromDiskWindow;
    w.calculator = openCalculator;
    w.gridFormat = openGridFormatWindow;
    w.calendar = openCalendar;
    w.about = openAboutBox;
    w.exhibitNumberLabels = openExhibitNumberLabelsWindow;
    w.entryAddressLabels = openEntryAddressLabelsWindow;
    w.returnAddressLabels = openReturnAddressLabels;
    w.mailingList = openMailingListWindow;
    w.namesAndEmails = openShowEmailListing;
    w.emailAddresses = openShowEmailString;
    return w;
}

} // namespace

WindowCommands& windowCommands()
{
    // A function-local static is built once, on the first call, and C++11 makes that
    // initialisation thread-safe. Later calls return a reference to the same object, so a change
    // made through one caller is seen by all of them.
    static WindowCommands commands = makeWindowCommands();
    return commands;
}

} // namespace bw
