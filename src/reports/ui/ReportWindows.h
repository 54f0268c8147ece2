#pragma once

class QWidget;

namespace bw {

class Tdmod;

// The windows of the show reports, as the main window opens them. Those that walk the
// entries table are run by the main window with its own reactions to that table off.
// Each does nothing when no show is open.

void openAwardCardsWindow(QWidget* parent);         // TAwardCardForm1
void openExhibitorSlipsWindow(QWidget* parent);     // TExhSlipsForm
void openEntryConfirmationWindow(QWidget* parent);  // TViewSlipsForm
void openIndexBookletWindow(QWidget* parent);       // TExhibitorIndexForm, booklet
void openIndexFullPageWindow(QWidget* parent);      // TExhibitorIndexForm, full page
void openIndexPreviewWindow(QWidget* parent);       // TViewExhibitorsForm
void openNotesListing(QWidget* parent);             // TNotesListForm
void openPrepaidListing(QWidget* parent);           // TPrePaidListForm
void openVerifyByInputOrder(QWidget* parent);       // the data input check, record order
void openVerifyByLastName(QWidget* parent);         // the data input check, name order
void openSalutationsWindow(QWidget* parent);        // TSalutesForm1

} // namespace bw
