/*
 * Builds one DataSource per module table; only dsShow turns auto-edit off, so its bound controls
 * take typing only while its table is already editing.
 */
#include "data/ui/DmodSources.h"

#include "data/Tdmod.h"

namespace bw {

DmodSources::DmodSources(Tdmod& m)
    : dsDogs(&m.Dogs),
      dsShow(&m.Show),
      DataSource1(&m.TzDbf1),
      dsBreed(&m.Breeds),
      dsSections(&m.Sections),
      dsAllClass(&m.AllClasses),
      dsShowDate(&m.ShowDates),
      dsCatGroups(&m.CatGroups),
      dsJudges(&m.Judges),
      dsSaluts(&m.Salutations),
      dsClass(&m.ShowClasses),
      dsShwJudge(&m.ShwJudges),
      dsCatalog(&m.Catalog),
      dsMail(&m.Mail)
{
    dsShow.setAutoEdit(false);
}

} // namespace bw
