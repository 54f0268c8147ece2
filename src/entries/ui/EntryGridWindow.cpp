#include "entries/ui/EntryGridWindow.h"

#include "data/ui/DmodSources.h"
#include "data/Tdmod.h"
#include "entries/ui/TShowGridForm1.h"

namespace bw {

void openGridFormatWindow(QWidget* parent)
{
    if (!dmod || !dmodSources || !dmod->TzDbf1.isOpen()) return;
    TShowGridForm1 window(*dmod, dmodSources->DataSource1, parent);
    window.exec();
}

} // namespace bw
