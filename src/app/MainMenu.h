#pragma once

#include <QStringList>

namespace bw {

// The main menu's layout: every item's path in menu order ("Menu|Submenu|Caption"; a
// caption "-" is a separator). Commands of the command table and the main window's own
// items are placed where their path stands here.
const QStringList& mainMenuLayout();

} // namespace bw
