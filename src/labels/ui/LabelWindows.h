#pragma once

class QWidget;

namespace bw {

struct CommandContext;
class Tdmod;

// The label windows of the open show, as the main window opens them (Reports > "Labels
// or Card Stock"). Both walk the entries table: the caller stops following it before
// and follows it again afterwards. They do nothing when no show is open.
void openExhibitNumberLabelsWindow(const CommandContext& c);  // TArmbandLabForm
void openEntryAddressLabelsWindow(const CommandContext& c);   // TMainLabelsForm
// "Return Address Labels": the club's return address on a label stock.
void openReturnAddressLabels(const CommandContext& c);

// The judges' labels (TJudgeLabelsForm), as the judges register opens them from its
// Reports > "Address Labels"; modal, on the register's current order.
void openJudgeLabelsWindow(Tdmod& m, QWidget* parent);

} // namespace bw
