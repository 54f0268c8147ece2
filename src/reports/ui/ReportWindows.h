#pragma once

namespace bw {

struct CommandContext;

// The windows of the show reports, as the main window opens them. Those that walk the
// entries table are run by the main window with its own reactions to that table off.
// Each does nothing when no show is open.

void openAwardCardsWindow(const CommandContext& c);       // TAwardCardForm1
void openExhibitorSlipsWindow(const CommandContext& c);   // TExhSlipsForm
void openEntryConfirmationWindow(const CommandContext& c); // TViewSlipsForm
void openIndexBookletWindow(const CommandContext& c);     // TExhibitorIndexForm, booklet
void openIndexFullPageWindow(const CommandContext& c);    // TExhibitorIndexForm, full page
void openIndexPreviewWindow(const CommandContext& c);     // TViewExhibitorsForm
void openNotesListing(const CommandContext& c);           // TNotesListForm
void openPrepaidListing(const CommandContext& c);         // TPrePaidListForm
void openVerifyByInputOrder(const CommandContext& c);     // the data input check, record order
void openVerifyByLastName(const CommandContext& c);       // the data input check, name order
void openSalutationsWindow(const CommandContext& c);      // TSalutesForm1
void openEmailConfirmationsWindow(const CommandContext& c); // TEmailConfirmForm

} // namespace bw
