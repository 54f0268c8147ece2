#pragma once

namespace bw {

struct CommandContext;
class Tdmod;

// The catalogue windows as the main window opens them (the menu has checked the club and
// secretary). Each says "You need some entries first!" for a show without entries;
// otherwise it compiles the catalogue and shows its window, modal.

// Reports > "Catalog " > "Print Booklet Format (5 1/2 x 8 1/2")": TCatalogBookletForm1.
void openBookletCatalogueWindow(const CommandContext& c);
// Reports > "Catalog " > "Preview Info && Send To File": TCatalogPreviewForm1.
void openCataloguePreviewWindow(const CommandContext& c);

// The same checks and the compilation; false when the window should not open.
bool compileCatalogueFor(Tdmod& m);

} // namespace bw
