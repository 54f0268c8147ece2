#pragma once

#include "widgets/CommandTable.h"

namespace bw {

// Every subsystem's menu commands, in one table for the main window.
CommandTable programCommands();

} // namespace bw
