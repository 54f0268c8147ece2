#pragma once

#include <functional>
#include <string>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace bw {

struct CommandContext;

// Tools > "Transfer A Show Between PC's": the two transfer windows, modal. The caller
// stops following the entries table while they are open.
void openTransferToDiskWindow(const CommandContext& c);
void openTransferFromDiskWindow(const CommandContext& c);

// The progress line of a transfer window: shows each step's text at once, hides itself
// for "".
std::function<void(const std::string&)> progressLine(QLabel* label);

// The foot of a transfer window: "Go" and "Close" at the right, made into go and close.
void addGoAndClose(QVBoxLayout* layout, QWidget* window, QPushButton*& go, QPushButton*& close);

} // namespace bw
