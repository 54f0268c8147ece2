#pragma once

namespace bw {

class CommandTable;

// Adds the catalogue's commands of the main menu.
void addCatalogueCommands(CommandTable& table);

} // namespace bw
