#pragma once

namespace bw {

class CommandTable;

// The fees' items of the main menu (Reports).
void addFeesCommands(CommandTable& t);

} // namespace bw
