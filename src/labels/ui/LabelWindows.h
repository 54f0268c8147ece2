#pragma once

class QWidget;

namespace bw {

// The label windows of the open show, as the main window opens them (Reports > "Labels
// or Card Stock"). Both walk the entries table: the caller stops following it before
// and follows it again afterwards. They do nothing when no show is open.
void openExhibitNumberLabelsWindow(QWidget* parent);  // TArmbandLabForm
void openEntryAddressLabelsWindow(QWidget* parent);   // TMainLabelsForm
// "Return Address Labels": not made yet, says so.
void openReturnAddressLabels(QWidget* parent);

// The judges' labels (TJudgeLabelsForm), as the judges register opens them from its
// Reports > "Address Labels"; modal, on the register's current order.
void openJudgeLabelsWindow(QWidget* parent);

} // namespace bw
