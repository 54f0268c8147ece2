#pragma once

// The label stocks a user can choose from: the stocks the program ships
// (print::LabelStock::shipped) and those added in a label window, kept as data in
// userdata/labelstocks.ini of the data root. Each added stock is a section
// "Stock <name>" with its sheet and grid in millimetres:
//   PageWidth, PageHeight, Columns, Rows, LabelWidth, LabelHeight, ColumnPitch,
//   RowPitch, LeftMargin, TopMargin, Landscape (0/1)
// and section "Stocks" lists their names (keys 1, 2, ...).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "print/LabelPrinter.h"

namespace bw::labels {

std::string labelStocksPath(const std::string& dataRoot);

// The shipped stocks, then the user's in the order added (a user's stock bearing a
// shipped stock's name is left out).
std::vector<print::LabelStock> labelStocks(const std::string& dataRoot);

// The stock of that name, any letter case.
std::optional<print::LabelStock> findStock(const std::vector<print::LabelStock>& stocks, std::string_view name);

// What is wrong with a stock a user describes (empty when nothing): a name, at least one
// label, labels no larger than their pitch, and the grid on the sheet.
std::string stockProblem(const print::LabelStock& stock);

// Adds (or replaces) a user's stock; refuses a shipped stock's name and a stock with a
// problem, with the reason. Throws when the file cannot be written.
std::string addLabelStock(const std::string& dataRoot, const print::LabelStock& stock);

// "3 x 7 labels of 63.5 x 38.1 mm on A4": what a stock is, for the label windows.
std::string stockDescription(const print::LabelStock& stock);

} // namespace bw::labels
